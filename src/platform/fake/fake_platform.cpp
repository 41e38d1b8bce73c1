// The test backend: no window, a clock that moves only on flip or when a
// test advances it, scripted input and a log of everything the game drew,
// played, loaded and reported. Files are real (tests run in a temporary
// directory), so a missing picture fails to load as it would in the game;
// fuzz targets keep them in memory instead (memory_files.cpp).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/common/typed_text.h"
#include "platform/common/window_fit.h"
#include "platform/fake/fake.h"
#include "platform/fake/memory_files.h"
#include "platform/platform.h"

namespace {

// This size is used for font -1, and for any CreateFont asked for a size of zero or less.
constexpr int kDefaultFontSize = 16;  // the real backend's default font

struct MouseEntry {
    int button, x, y, action;
};

// Far more than a player can click between two frames, as in the real game:
// a log nobody reads keeps its newest entries.
constexpr std::size_t kMouseLogLimit = 256;

// One keystroke for the text input: typed text (UTF-8), or a key when none.
struct TextStroke {
    std::string utf8;
    fake::TextKey key;
};

struct State {
    int frames = 0;
    // GetMilliseconds adds frames * 1000 / 60 to this offset, which is why SetClock subtracts that
    // share.
    long long clockOffsetMs = 0;  // set or advanced by tests; flips add 1000/60 ms each
    bool windowClosed = false;
    // -1 means no close is planned; otherwise it is the frame count from which ProcessMessages
    // reports the window closed.
    int closeAfterFrames = -1;
    bool initialised = true;  // a test starts with the window open; Shutdown closes it

    int keys = 0;
    // GetPad ORs this into its result and clears it, even when a per-poll script decides the
    // result.
    int latched = 0;  // pad bits of keyboard keys tapped since the last GetPad
    // Flip moves the front entry into keys, one entry per flip.
    std::deque<int> keysPerFrame;
    // While this is non-empty, GetPad returns its front entry instead of keys | latched.
    std::deque<int> keysPerPoll;
    int polls = 0;

    std::deque<MouseEntry> mouseLog;
    int pointerX = 0, pointerY = 0;
    std::vector<fake::Point> pointerMoves;

    std::deque<int> randoms;
    // The fixed seed makes unscripted random numbers repeat from one Reset to the next.
    std::mt19937 rng{12345};

    std::deque<TextStroke> textStrokes;
    std::vector<fake::TextInputCall> textCalls;

    // -100 is chosen so that no real version matches until a test sets one.
    int winMajor = -100, winMinor = -100;
    std::set<std::string> classesRootKeys;
    std::set<std::string> currentUserKeys;
    int shellResult = 42;
    std::vector<fake::ShellCall> shellCalls;
    std::string desktopLanguages;

    std::vector<std::string> drawLog, previousFrameLog;
    std::vector<std::string> reports;
    std::vector<std::string> rawReports;
    std::vector<std::string> explanations;
    bool verboseReports = false;
    std::vector<std::string> soundLog;
    std::vector<std::string> pictureLog;
    std::vector<std::string> fontLog;
    std::vector<std::string> everything;

    // One counter serves pictures, sounds and fonts, so each handle names exactly one resource.
    // Handles are never reused until Reset.
    int nextHandle = 1;
    std::map<int, std::string> pictures;  // handle -> path (UTF-8)
    // FreePicture leaves entries here, so GetPictureSize also checks pictures.
    std::map<int, std::pair<int, int>> pictureSizes;
    std::map<int, bool> sounds;  // handle -> playing
    std::map<int, int> fonts;    // handle -> size in pixels
    // -1 means no blending; otherwise BlendSuffix adds the alpha to each draw line.
    int blendAlpha = -1;

    int windowSize = platform::kWindowNormal;
    int usableW = 0, usableH = 0, borderW = 0, borderH = 0;  // 0 x 0: any size fits
    int menuKeys = 0;
    int volume = 10;
    bool capturing = false;
    std::deque<int> capturedKeys;  // keyboard keys pressed while capturing

    bool drawLogging = true;                   // off: draw calls are checked but not written down (benchmarks)
    // Each armed call counts down by one; at zero the call fails once and the entry is erased.
    std::map<std::string, int> failCountdown;  // operation -> calls until failure
    std::set<std::string> failAlways;
    // An entry outlives its countdown and is overwritten only by rearming.
    std::map<std::string, int> failErrors;                 // operation -> errno of its armed failure
    std::map<std::type_index, int> instanceFailCountdown;  // class -> creations until failure
};

State& S() {
    static State state;
    return state;
}

// True when this call of the operation is armed to fail; errno then says why.
bool ShouldFail(const char* operation) {
    // failAlways wins and leaves the countdown untouched. FailCall("X", 2) lets the first call
    // through (2 to 1) and fails the second (1 to 0). An nth of 0 or less drops below zero and
    // never fails.
    State& s = S();
    bool fail = s.failAlways.count(operation) > 0;
    auto it = s.failCountdown.find(operation);
    if (!fail && it != s.failCountdown.end() && --it->second == 0) {
        s.failCountdown.erase(it);
        fail = true;
    }
    if (fail) {
        auto error = s.failErrors.find(operation);
        // EIO serves when no error was recorded for the operation.
        errno = error == s.failErrors.end() ? EIO : error->second;
    }
    return fail;
}

std::string Hex(int color) {
    char buf[16];
    // Only the low 24 bits are kept, as six upper-case hex digits: 255 gives "#0000FF".
    std::snprintf(buf, sizeof buf, "#%06X", color & 0xFFFFFF);
    return buf;
}

std::string Num(int v) {
    return std::to_string(v);
}

void LogDraw(const std::string& line) {
    S().drawLog.push_back(line);
    S().everything.push_back(line);
}

void LogTo(std::vector<std::string>& log, const std::string& line) {
    log.push_back(line);
    S().everything.push_back(line);
}

std::string BlendSuffix() {
    // With alpha 128 this adds " alpha 128"; with no blend, nothing.
    return S().blendAlpha >= 0 ? " alpha " + Num(S().blendAlpha) : "";
}

const char* FontTypeName(platform::FontType type) {
    switch (type) {
        case platform::kFontNormal:
            return "normal";
        case platform::kFontEdge:
            return "edge";
        case platform::kFontAntialiasing:
            return "antialiasing";
        case platform::kFontAntialiasing4x4:
            return "antialiasing4x4";
        case platform::kFontAntialiasing8x8:
            return "antialiasing8x8";
        case platform::kFontAntialiasingEdge4x4:
            return "antialiasing_edge4x4";
        case platform::kFontAntialiasingEdge8x8:
            return "antialiasing_edge8x8";
    }
    // Values outside the enum come out as "?".
    return "?";
}

// The file helpers on the disk, or in memory when a fuzz target asked for
// that; no failure injection here. Both read under the game's file rule.
std::FILE* Open(const char* path, const char* mode) {
    // On disk the platform's own file helper does the opening; in memory only reading modes are
    // held to the size cap here.
    if (!fake::memory::On()) return platform::detail::OpenFile(path, mode);
    std::FILE* file = fake::memory::OpenFile(path, mode);
    if (file != nullptr && mode[0] == 'r' && !platform::detail::WithinCap(file, platform::detail::KindOf(path))) {
        std::fclose(file);
        // A file over the cap is closed and refused with EFBIG, the same way for every kind of
        // read.
        errno = EFBIG;
        return nullptr;
    }
    return file;
}

// A picture or a sound read whole under the rule, as the real backend reads it.
bool ReadUnderRule(const char* path, platform::detail::FileKind kind, std::string& bytes) {
    using namespace platform::detail;
    // In memory the file opens without a kind check; the WithinCap below applies the cap in either
    // case.
    std::FILE* file =
        fake::memory::On() ? fake::memory::OpenFile(path, "rb") : OpenForReading(platform::ToUtf8(path), kind);
    if (file == nullptr) return false;
    bool ok = WithinCap(file, kind) && ReadRest(file, kind, bytes);
    // errno is saved because fclose may overwrite the reason a read failed.
    int error = errno;
    std::fclose(file);
    errno = error;
    return ok;
}
bool Exists(const char* path) {
    return fake::memory::On() ? fake::memory::FileExists(path) : platform::detail::FileExists(path);
}

// Reads the width and height of a BMP or PNG header, so tests see real sizes.
void ReadPictureSize(const std::string& bytes, int* w, int* h) {
    *w = 0;
    *h = 0;
    unsigned char head[32] = {};
    // At most 32 bytes are copied, and n counts those actually present, so a short file fails both
    // header tests and its size stays 0 x 0.
    std::size_t n = bytes.copy(reinterpret_cast<char*>(head), sizeof head);
    // BMP keeps its width at offset 18 and height at offset 22, little-endian; a negative height
    // (rows stored top-down) is turned positive.
    if (n >= 26 && head[0] == 'B' && head[1] == 'M') {
        *w = head[18] | head[19] << 8 | head[20] << 16 | head[21] << 24;
        int hh = head[22] | head[23] << 8 | head[24] << 16 | head[25] << 24;
        *h = hh < 0 ? -hh : hh;
    } else if (n >= 24 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G') {
        *w = head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
        *h = head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23];
    }
}

// A real, small 24-bit BMP of the given size (black), so the game can load it back.
bool WriteBlackBmp(const char* path, int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes, so each row takes
    // 16.
    int rowBytes = (w * 3 + 3) & ~3;
    int dataSize = rowBytes * h;
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&](int at, int v) {
        header[at] = v & 0xFF;
        header[at + 1] = (v >> 8) & 0xFF;
        header[at + 2] = (v >> 16) & 0xFF;
        header[at + 3] = (v >> 24) & 0xFF;
    };
    // Header fields: file size at 2, pixel data offset 54 at 10, info size 40 at 14, width and
    // height, 1 plane at 26, 24 bits at 28, image size at 34. Everything else stays zero, meaning
    // no compression.
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    header[26] = 1;
    header[28] = 24;
    put32(34, dataSize);
    std::FILE* f = Open(path, "wb");
    if (!f) return false;
    // Only the fclose result decides success; the fwrite results are not checked.
    std::fwrite(header, 1, sizeof header, f);
    std::vector<unsigned char> row(rowBytes, 0);
    for (int y = 0; y < h; ++y) std::fwrite(row.data(), 1, row.size(), f);
    return std::fclose(f) == 0;
}

}  // namespace

// =============================================================================
namespace fake {

void Reset() {
    // Replacing the whole State also clears the failures armed through it. The clipboard and key
    // bindings live outside State, so they are reset here too. Files held in memory are kept.
    S() = State{};
    ResetClipboard();
    platform::ResetKeyBindings();
}

int FrameCount() {
    return S().frames;
}
int NowMilliseconds() {
    return platform::GetMilliseconds();
}
void AdvanceClock(int milliseconds) {
    S().clockOffsetMs += milliseconds;
}
void SetClock(int milliseconds) {
    // With 6 frames flipped (100 ms), SetClock(1000) stores 900, so the clock reads 1000 now and
    // goes on counting from there.
    S().clockOffsetMs = milliseconds - S().frames * 1000LL / 60;
}
void CloseWindow() {
    S().windowClosed = true;
}
void CloseWindowAfterFrames(int frames) {
    // The count is relative to now: at frame 10, CloseWindowAfterFrames(3) closes the window from
    // the first ProcessMessages once 13 frames have flipped.
    S().closeAfterFrames = S().frames + frames;
}

void SetUsableDesktop(int width, int height, int borderWidth, int borderHeight) {
    State& s = S();
    s.usableW = width, s.usableH = height, s.borderW = borderWidth, s.borderH = borderHeight;
}
void SetMenuKeys(int bits) {
    S().menuKeys = bits;
}

void SetKeys(int bits) {
    S().keys = bits;
    // The per-frame script is dropped so the next flip cannot overwrite the bits just set.
    S().keysPerFrame.clear();
}
void ScriptKeysPerFrame(const std::vector<int>& bitsPerFrame) {
    S().keysPerFrame.assign(bitsPerFrame.begin(), bitsPerFrame.end());
    // The first scripted entry applies at once; the rest follow one per Flip.
    if (!S().keysPerFrame.empty()) {
        S().keys = S().keysPerFrame.front();
        S().keysPerFrame.pop_front();
    }
}
void ScriptKeysPerPoll(const std::vector<int>& bitsPerPoll) {
    S().keysPerPoll.assign(bitsPerPoll.begin(), bitsPerPoll.end());
}
int PollCount() {
    return S().polls;
}

void PushMouse(int button, int x, int y, int action) {
    // Past the limit the oldest entry goes, so the newest 256 remain.
    if (S().mouseLog.size() >= kMouseLogLimit) S().mouseLog.pop_front();
    S().mouseLog.push_back({button, x, y, action});
}
void Press(int button, int x, int y) {
    PushMouse(button, x, y, platform::kMousePress);
}
void Release(int button, int x, int y) {
    PushMouse(button, x, y, platform::kMouseRelease);
}
void Click(int button, int x, int y) {
    Press(button, x, y);
    Release(button, x, y);
}
int MouseLogSize() {
    return static_cast<int>(S().mouseLog.size());
}
void SetPointer(int x, int y) {
    S().pointerX = x;
    S().pointerY = y;
}
const std::vector<Point>& PointerMoves() {
    return S().pointerMoves;
}

void ScriptRandom(const std::vector<int>& values) {
    // Values are appended to any still unread; the list is not replaced.
    for (int v : values) S().randoms.push_back(v);
}
void SeedRandom(unsigned seed) {
    S().rng.seed(seed);
}
void ScriptTextInput(const std::string& utf8Text) {
    TypeText(utf8Text);
    PressTextKey(kTextEnter);
}
void ScriptTextInputCancel() {
    PressTextKey(kTextEscape);
}
void TypeText(const std::string& utf8Text) {
    // Empty text is skipped because InputLine reads a stroke with empty text as a key, and this
    // one would count as Enter.
    if (!utf8Text.empty()) S().textStrokes.push_back({utf8Text, kTextEnter});
}
void PressTextKey(TextKey key) {
    S().textStrokes.push_back({"", key});
}
const std::vector<TextInputCall>& TextInputCalls() {
    return S().textCalls;
}

void SetWindowsVersion(int major, int minor) {
    S().winMajor = major;
    S().winMinor = minor;
}
void SetClassesRootKeyReadable(const std::string& utf8Key) {
    S().classesRootKeys.insert(utf8Key);
}
void SetCurrentUserKeyOpenable(const std::string& utf8Key) {
    S().currentUserKeys.insert(utf8Key);
}
void SetShellResult(int result) {
    S().shellResult = result;
}
const std::vector<ShellCall>& ShellCalls() {
    return S().shellCalls;
}
void SetDesktopLanguages(const std::string& languages) {
    S().desktopLanguages = languages;
}

const std::vector<std::string>& DrawLog() {
    return S().drawLog;
}
const std::vector<std::string>& PreviousFrameLog() {
    return S().previousFrameLog;
}
void ClearDrawLog() {
    S().drawLog.clear();
}
const std::vector<std::string>& Reports() {
    return S().reports;
}
const std::vector<std::string>& RawReports() {
    return S().rawReports;
}
const std::vector<std::string>& Explanations() {
    return S().explanations;
}
bool VerboseReports() {
    return S().verboseReports;
}
void ClearReports() {
    S().reports.clear();
    S().rawReports.clear();
}
const std::vector<std::string>& SoundLog() {
    return S().soundLog;
}
void ClearSoundLog() {
    S().soundLog.clear();
}
void SetSoundPlaying(int sound, bool playing) {
    // The count check keeps operator[] from adding an entry for a handle that was never loaded.
    if (S().sounds.count(sound)) S().sounds[sound] = playing;
}
const std::vector<std::string>& PictureLog() {
    return S().pictureLog;
}
const std::vector<std::string>& FontLog() {
    return S().fontLog;
}
const std::vector<std::string>& Everything() {
    return S().everything;
}

// The game's font is monospaced: a one-byte character takes half the size,
// a two-byte one the whole size (the real backend gives the same widths).
int TextWidth(const std::string& sjis, int font) {
    int size = kDefaultFontSize;
    if (font != -1) {
        auto it = S().fonts.find(font);
        // A font handle never created, or an unknown one, gives -1.
        if (it == S().fonts.end()) return -1;
        size = it->second;
    }
    int widest = 0, bytes = 0;
    // Going up to i == size lets the end of the text close the last line. With size 16, "ab\nあ"
    // has two lines of 2 bytes each, 16 pixels each, so the width is 16. '\r' is not counted.
    for (std::size_t i = 0; i <= sjis.size(); ++i) {
        if (i == sjis.size() || sjis[i] == '\n') {
            widest = std::max(widest, bytes * size / 2);
            bytes = 0;
        } else if (sjis[i] != '\r') {
            ++bytes;
        }
    }
    return widest;
}

int LineHeight(int font) {
    if (font == -1) return kDefaultFontSize;
    auto it = S().fonts.find(font);
    return it == S().fonts.end() ? -1 : it->second;
}

void SetDrawLogging(bool on) {
    S().drawLogging = on;
}

bool IsCapturingKeys() {
    return S().capturing;
}
void PressKeyboardKey(int key) {
    // While capturing, the key is queued for TakeCapturedKey; otherwise its bound pad bit waits in
    // latched for the next GetPad.
    if (S().capturing) {
        S().capturedKeys.push_back(key);
    } else {
        S().latched |= platform::PadBitOfKey(key);
    }
}

void FailCall(const std::string& operation, int nth, int error) {
    // Rearming an operation replaces its countdown and its errno.
    S().failCountdown[operation] = nth;
    S().failErrors[operation] = error;
}
void FailAlways(const std::string& operation, int error) {
    S().failAlways.insert(operation);
    S().failErrors[operation] = error;
}
void FailInstance(const std::type_info& type, int nth) {
    S().instanceFailCountdown[std::type_index(type)] = nth;
}

}  // namespace fake

// =============================================================================
namespace platform {

void SetLogFileEnabled(bool) {}
void SetWindowed(bool) {}
int SetScreenMode(int, int, int, int) {
    return ShouldFail("SetScreenMode") ? -1 : 0;
}
void SetWindowTitle(const char*) {}
void SetRunWhileInactive(bool) {}

int Init() {
    if (ShouldFail("Init")) return -1;
    S().initialised = true;
    return 0;
}

int SelectBackBuffer() {
    return ShouldFail("SelectBackBuffer") ? -1 : 0;
}

int Flip() {
    State& s = S();
    if (ShouldFail("Flip")) return -1;
    ++s.frames;
    // The frame just drawn becomes PreviousFrameLog, the one before it is discarded, and drawLog
    // starts empty.
    s.previousFrameLog.swap(s.drawLog);
    s.drawLog.clear();
    // The next scripted keys take effect only after this flip.
    if (!s.keysPerFrame.empty()) {
        s.keys = s.keysPerFrame.front();
        s.keysPerFrame.pop_front();
    }
    return 0;
}

int ProcessMessages() {
    State& s = S();
    // After Shutdown, and until Init, the window reads as gone, as in the real game.
    if (ShouldFail("ProcessMessages") || !s.initialised) return -1;
    // Once the planned frame is reached, windowClosed stays set on every later call.
    if (s.closeAfterFrames >= 0 && s.frames >= s.closeAfterFrames) s.windowClosed = true;
    return s.windowClosed ? -1 : 0;
}

int ClearScreen() {
    return ShouldFail("ClearScreen") ? -1 : 0;
}

// Input the window had not handed over goes with it, as in the real game.
int Shutdown() {
    State& s = S();
    if (ShouldFail("Shutdown")) return -1;
    // The pending input below is cleared even on a second Shutdown; only the return value shows
    // the earlier state.
    bool wasInitialised = s.initialised;
    s.initialised = false;
    s.capturing = false;
    s.capturedKeys.clear();
    s.latched = 0;
    s.mouseLog.clear();
    return wasInitialised ? 0 : -1;
}

int DrawBox(int x1, int y1, int x2, int y2, int color, bool filled) {
    if (ShouldFail("DrawBox")) return -1;
    // With logging off, the call still answers the way a scripted failure decides.
    if (!S().drawLogging) return 0;
    LogDraw("box " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Hex(color) +
            (filled ? " fill" : " frame") + BlendSuffix());
    return 0;
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, bool filled) {
    if (ShouldFail("DrawTriangle")) return -1;
    if (!S().drawLogging) return 0;
    LogDraw("triangle " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Num(x3) + " " + Num(y3) +
            " " + Hex(color) + (filled ? " fill" : " frame") + BlendSuffix());
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness) {
    if (ShouldFail("DrawLine")) return -1;
    if (!S().drawLogging) return 0;
    LogDraw("line " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + Hex(color) + " thick " +
            Num(thickness) + BlendSuffix());
    return 0;
}

int SetAlphaBlend(int alpha) {
    if (ShouldFail("SetAlphaBlend")) return -1;
    S().blendAlpha = alpha;
    // Blend changes are logged whatever SetDrawLogging says.
    LogDraw("blend " + Num(alpha));
    return 0;
}

int ResetBlend() {
    if (ShouldFail("ResetBlend")) return -1;
    S().blendAlpha = -1;
    LogDraw("blend off");
    return 0;
}

int DrawText(int x, int y, const char* text, int color, int edgeColor) {
    if (ShouldFail("DrawText") || text == nullptr) return -1;
    if (!S().drawLogging) return 0;
    LogDraw("text " + Num(x) + " " + Num(y) + " " + Hex(color) + " edge " + Hex(edgeColor) + " font -1 \"" +
            ToUtf8(text) + "\"" + BlendSuffix());
    return 0;
}

int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor) {
    if (ShouldFail("DrawTextWithFont") || text == nullptr) return -1;
    // An unknown font fails even with logging off; DrawText's default font needs no such check.
    if (!S().fonts.count(font)) return -1;
    if (!S().drawLogging) return 0;
    LogDraw("text " + Num(x) + " " + Num(y) + " " + Hex(color) + " edge " + Hex(edgeColor) + " font " + Num(font) +
            " \"" + ToUtf8(text) + "\"" + BlendSuffix());
    return 0;
}

int CreateFont(const char* face, int size, int thickness, FontType type) {
    // kMaxFonts is measured against the number of fonts held.
    if (ShouldFail("CreateFont") || face == nullptr || static_cast<int>(S().fonts.size()) >= kMaxFonts) return -1;
    int h = S().nextHandle++;
    S().fonts[h] = size > 0 ? size : kDefaultFontSize;
    LogTo(S().fontLog,
          "font " + Num(h) + " " + ToUtf8(face) + " " + Num(size) + " " + Num(thickness) + " " + FontTypeName(type));
    return h;
}

int CharByteCount(const char* text) {
    if (ShouldFail("CharByteCount")) return -1;
    return detail::CharByteCount(text);
}

// Any file passes for a picture once the rule lets it through: nothing decodes it.
int LoadPicture(const char* path) {
    if (ShouldFail("LoadPicture") || path == nullptr) return -1;
    std::string utf8 = ToUtf8(path);
    std::string bytes;
    // The handle is taken only after the file passes both the size cap and the header check, so a
    // failed load uses no number.
    if (!ReadUnderRule(path, detail::FileKind::kPicture, bytes) || !detail::PictureHeaderAllowed(bytes)) return -1;
    int h = S().nextHandle++;
    S().pictures[h] = utf8;
    int w, hh;
    ReadPictureSize(bytes, &w, &hh);
    // A header that is neither BMP nor PNG gives a size of 0 x 0.
    S().pictureSizes[h] = {w, hh};
    LogTo(S().pictureLog, "load " + Num(h) + " " + utf8);
    return h;
}

int DrawPicture(int x, int y, int picture, bool transparent) {
    if (ShouldFail("DrawPicture")) return -1;
    auto it = S().pictures.find(picture);
    if (it == S().pictures.end()) return -1;
    if (!S().drawLogging) return 0;
    LogDraw("picture " + Num(x) + " " + Num(y) + " " + it->second + (transparent ? " transparent" : "") +
            BlendSuffix());
    return 0;
}

int FreePicture(int picture) {
    if (ShouldFail("FreePicture")) return -1;
    // erase returns 0 for an unknown or already freed handle, which gives -1.
    if (!S().pictures.erase(picture)) return -1;
    LogTo(S().pictureLog, "free " + Num(picture));
    return 0;
}

int GetPictureSize(int picture, int* width, int* height) {
    auto it = S().pictureSizes.find(picture);
    if (ShouldFail("GetPictureSize") || it == S().pictureSizes.end() || !S().pictures.count(picture)) return -1;
    if (width) *width = it->second.first;
    if (height) *height = it->second.second;
    return 0;
}

int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path) {
    if (ShouldFail("SaveScreenBmp") || path == nullptr) return -1;
    std::string utf8 = ToUtf8(path);
    // The size is x2 - x1 by y2 - y1. A zero or negative side writes nothing, logs nothing and
    // fails.
    if (!WriteBlackBmp(path, x2 - x1, y2 - y1)) return -1;
    LogTo(S().pictureLog, "save " + Num(x1) + " " + Num(y1) + " " + Num(x2) + " " + Num(y2) + " " + utf8);
    return 0;
}

int LoadSound(const char* path, int voices) {
    // voices is only checked to be at least 1.
    if (ShouldFail("LoadSound") || path == nullptr || voices < 1) return -1;
    std::string bytes;
    if (!ReadUnderRule(path, detail::FileKind::kSound, bytes) || !detail::SoundHeaderAllowed(bytes, detail::kGameMixer))
        return -1;
    int h = S().nextHandle++;
    S().sounds[h] = false;
    LogTo(S().soundLog, "load " + Num(h) + " " + ToUtf8(path));
    return h;
}

int PlaySound(int sound) {
    if (ShouldFail("PlaySound") || !S().sounds.count(sound)) return -1;
    S().sounds[sound] = true;
    LogTo(S().soundLog, "play " + Num(sound));
    return 0;
}

int IsSoundPlaying(int sound) {
    if (ShouldFail("IsSoundPlaying") || !S().sounds.count(sound)) return -1;
    return S().sounds[sound] ? 1 : 0;
}

int StopSound(int sound) {
    if (ShouldFail("StopSound") || !S().sounds.count(sound)) return -1;
    S().sounds[sound] = false;
    LogTo(S().soundLog, "stop " + Num(sound));
    return 0;
}

int FreeSound(int sound) {
    // Short-circuiting keeps an injected failure from freeing the sound.
    if (ShouldFail("FreeSound") || !S().sounds.erase(sound)) return -1;
    LogTo(S().soundLog, "free " + Num(sound));
    return 0;
}

int GetPad() {
    State& s = S();
    ++s.polls;
    // Taps count once: latched is cleared on every poll, even one whose result comes from
    // keysPerPoll, so a tap during a scripted poll is lost.
    int bits = s.keys | s.latched;
    s.latched = 0;
    if (!s.keysPerPoll.empty()) {
        bits = s.keysPerPoll.front();
        s.keysPerPoll.pop_front();
    }
    return bits;
}

int GetMenuKeys() {
    return S().menuKeys;
}

int TakeMouseLog(int* button, int* x, int* y, int* action) {
    State& s = S();
    if (s.mouseLog.empty()) return -1;
    MouseEntry e = s.mouseLog.front();
    s.mouseLog.pop_front();
    if (button) *button = e.button;
    if (x) *x = e.x;
    if (y) *y = e.y;
    if (action) *action = e.action;
    // Taking an entry moves the pointer to where it happened.
    s.pointerX = e.x;
    s.pointerY = e.y;
    return 0;
}

int GetPointer(int* x, int* y) {
    if (ShouldFail("GetPointer") || !S().initialised) return -1;
    if (x) *x = S().pointerX;
    if (y) *y = S().pointerY;
    return 0;
}

int MovePointer(int x, int y) {
    if (ShouldFail("MovePointer") || !S().initialised) return -1;
    S().pointerX = x;
    S().pointerY = y;
    S().pointerMoves.push_back({x, y});
    return 0;
}

int GetMilliseconds() {
    // One frame adds 16 ms (1000 / 60, rounded down), and 60 frames add exactly 1000.
    return static_cast<int>(S().clockOffsetMs + S().frames * 1000LL / 60);
}

int GetRandom(int max) {
    State& s = S();
    // Scripted values come back as they are, even when they lie outside 0 to max.
    if (!s.randoms.empty()) {
        int v = s.randoms.front();
        s.randoms.pop_front();
        return v;
    }
    if (max <= 0) return 0;
    // Both ends are included, so max 3 gives 0 to 3.
    return std::uniform_int_distribution<int>(0, max)(s.rng);
}

// The scripted keystrokes go through the real game's line editor; when they
// run out, the input is cancelled (a test that scripted no line wants none).
int InputLine(int x, int y, int maxBytes, char* out, bool cancelAllowed) {
    State& s = S();
    // out needs room for maxBytes plus a terminator, since the editor never holds more than
    // maxBytes.
    if (ShouldFail("InputLine") || !s.initialised || out == nullptr || maxBytes < 0) return -1;
    // The call is recorded before any stroke is read, so a call that found no strokes is still
    // logged.
    s.textCalls.push_back({x, y, maxBytes, cancelAllowed});
    // A cancelled input leaves out as an empty string.
    out[0] = '\0';
    detail::LineEditor editor{maxBytes, "", ""};
    while (!s.textStrokes.empty()) {
        TextStroke stroke = s.textStrokes.front();
        s.textStrokes.pop_front();
        if (!stroke.utf8.empty()) {
            editor.Append(stroke.utf8.c_str());
            continue;
        }
        if (stroke.key == fake::kTextBackspace) editor.Backspace();
        // Escape is ignored when cancelling is not allowed, and reading goes on with the next
        // stroke.
        if (stroke.key == fake::kTextEscape && cancelAllowed) return kInputCancelled;
        if (stroke.key == fake::kTextEnter) {
            editor.text.copy(out, editor.text.size());
            out[editor.text.size()] = '\0';
            return kInputEntered;
        }
    }
    // Running out of strokes cancels even when cancelAllowed is false.
    return kInputCancelled;
}

void Report(const char* line) {
    // A null line is stored as empty. The raw log keeps the exact bytes; the readable log is UTF-8
    // with one trailing line feed removed.
    S().rawReports.push_back(line ? line : "");
    std::string text = ToUtf8(line ? line : "");
    if (!text.empty() && text.back() == '\n') text.pop_back();
    LogTo(S().reports, text);
}

void SetVerboseReports(bool verbose) {
    S().verboseReports = verbose;
}

void ExplainFailure(const std::string& sentence) {
    S().explanations.push_back(sentence);
}

std::FILE* OpenFile(const char* path, const char* mode) {
    if (ShouldFail("OpenFile")) return nullptr;
    return Open(path, mode);
}

std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    if (ShouldFail("WriteBlock")) {
        // A full disk: part of the data may reach the file, the block does not.
        if (file && count > 1) std::fwrite(data, count / 2, 1, file);
        return 0;
    }
    return detail::WriteBlock(file, data, count);
}

int SyncFile(std::FILE* file) {
    if (ShouldFail("SyncFile")) return -1;
    // A file held in memory only needs a flush.
    if (fake::memory::Owns(file)) return std::fflush(file) == 0 ? 0 : -1;
    return detail::SyncFile(file);
}

int CloseFile(std::FILE* file) {
    if (ShouldFail("CloseFile")) {
        // On an injected failure the file is still closed, so the stream is gone whatever the
        // caller does next.
        detail::CloseFile(file);
        return -1;
    }
    return detail::CloseFile(file);
}

int RemoveFile(const char* path) {
    if (ShouldFail("RemoveFile")) return -1;
    return fake::memory::On() ? fake::memory::RemoveFile(path) : detail::RemoveFile(path);
}
int RenameFile(const char* from, const char* to) {
    if (ShouldFail("RenameFile")) return -1;
    return fake::memory::On() ? fake::memory::RenameFile(from, to) : detail::RenameFile(from, to);
}
int CopyFile(const char* from, const char* to) {
    if (ShouldFail("CopyFile")) return -1;
    return fake::memory::On() ? fake::memory::CopyFile(from, to) : detail::CopyFile(from, to);
}
bool FileExists(const char* path) {
    return Exists(path);
}
int MakeDirectory(const char* path) {
    if (ShouldFail("MakeDirectory")) return -1;
    return fake::memory::On() ? fake::memory::MakeDirectory(path) : detail::MakeDirectory(path);
}
int SyncFolder(const char* path) {
    if (ShouldFail("SyncFolder")) return -1;
    // In memory, syncing a folder succeeds only if that path is held.
    return fake::memory::On() ? (fake::memory::FileExists(path) ? 0 : -1) : detail::SyncFolder(path);
}
int ListFiles(const char* folder, std::vector<std::string>* names) {
    if (ShouldFail("ListFiles")) return -1;
    return fake::memory::On() ? fake::memory::ListFiles(folder, names) : detail::ListFiles(folder, names);
}

bool InstanceCreationFails(const std::type_info& type) {
    auto& countdown = S().instanceFailCountdown;
    auto it = countdown.find(std::type_index(type));
    // FailInstance(type, 2): the first creation takes the count from 2 to 1 and succeeds; the
    // second takes it to 0, fails, and the entry is erased.
    if (it == countdown.end() || --it->second > 0) return false;
    countdown.erase(it);
    return true;
}

bool IsWindowsVersion(int major, int minor) {
    return S().winMajor == major && S().winMinor == minor;
}
bool CanReadClassesRootKey(const char* key) {
    // Keys are compared after conversion to UTF-8, the form in which tests register them.
    return key && S().classesRootKeys.count(ToUtf8(key)) > 0;
}
bool CanOpenCurrentUserKey(const char* key) {
    return key && S().currentUserKeys.count(ToUtf8(key)) > 0;
}

std::string DesktopLanguages() {
    return S().desktopLanguages;
}

int ShellOpen(const char* verb, const char* file, const char* parameters, int showCommand) {
    // Null arguments are recorded as empty strings, and the answer is always the scripted result.
    S().shellCalls.push_back(
        {ToUtf8(verb ? verb : ""), ToUtf8(file ? file : ""), ToUtf8(parameters ? parameters : ""), showCommand});
    return S().shellResult;
}

// ---- the player's settings -------------------------------------------------------------

int SetWindowSize(int size) {
    // A size that does not fit is lowered, using the 960 x 720 picture. On a usable 1500 x 1100
    // desktop without borders, double (1920 x 1440) does not fit but one-and-a-half (1440 x 1080)
    // does, so that is stored and 0 is returned.
    if (size < kWindowNormal || size > kWindowFullScreen || ShouldFail("SetWindowSize")) return -1;
    State& s = S();
    s.windowSize = WindowSizeFits(size)
                       ? size
                       : LargestFittingWindowSize(size, 960, 720, s.borderW, s.borderH, s.usableW, s.usableH);
    return 0;
}

int GetWindowSize() {
    return S().windowSize;
}

bool WindowSizeFits(int size) {
    const State& s = S();
    // Full screen always fits, and so does every size while no usable desktop has been set.
    if (size == kWindowFullScreen || s.usableW <= 0 || s.usableH <= 0) return true;
    int halves = HalvesOfWindowSize(size);
    return WindowFits(960 * halves / 2, 720 * halves / 2, s.borderW, s.borderH, s.usableW, s.usableH);
}

int SetSoundVolume(int level) {
    if (level < 0 || level > 10) return -1;
    S().volume = level;
    return 0;
}

int GetSoundVolume() {
    return S().volume;
}

// The names of the keys tests use: letters, digits, the arrows, Return,
// Escape, space and one keypad key (SDL's names).
int GetKeyName(int key, char* out, int size) {
    std::string name;
    // These are USB HID usages: 4 to 29 are A to Z, 30 to 38 are 1 to 9, 39 is 0, and 79 to 82 are
    // the arrows. Any other key fails.
    if (key >= 4 && key <= 29) name = std::string(1, static_cast<char>('A' + key - 4));
    if (key >= 30 && key <= 38) name = std::string(1, static_cast<char>('1' + key - 30));
    if (key == 39) name = "0";
    if (key == 40) name = "Return";
    if (key == 41) name = "Escape";
    if (key == 44) name = "Space";
    if (key >= 79 && key <= 82) name = key == 79 ? "Right" : key == 80 ? "Left" : key == 81 ? "Down" : "Up";
    if (key == 96) name = "Keypad 8";
    // size must hold the terminator too, so "Return" needs at least 7.
    if (name.empty() || out == nullptr || static_cast<int>(name.size()) >= size) return -1;
    name.copy(out, name.size());
    out[name.size()] = '\0';
    return 0;
}

// Either way, keys pressed before do not count; without a window no key comes.
static int SetKeyCapture(bool on) {
    // Starting and ending a capture both drop queued keys; without a window, capture cannot
    // change.
    if (!S().initialised) return -1;
    S().capturing = on;
    S().capturedKeys.clear();
    return 0;
}
int BeginKeyCapture() {
    return SetKeyCapture(true);
}
int EndKeyCapture() {
    return SetKeyCapture(false);
}

int TakeCapturedKey(int* key) {
    State& s = S();
    // Keys come out in the order they were pressed, and -1 means none is left.
    if (s.capturedKeys.empty()) return -1;
    if (key) *key = s.capturedKeys.front();
    s.capturedKeys.pop_front();
    return 0;
}

}  // namespace platform
