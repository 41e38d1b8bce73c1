// Session recording and replay (--record, --replay): everything the game
// takes from outside, as it reaches the game through this layer — the pad
// bits after the keys are mapped, the mouse log and the pointer in logical
// coordinates, the text input's answer, the clipboard, the seed of the random
// numbers and the clock — so a replay depends on neither the window's size
// nor the key bindings. The file format is docs/recording.md.
//
// Input reaches the game at two points: message processing (once a frame)
// and the end of a text input. The recorder writes what changed there; the
// replay puts the same state in place there, ignoring the real keyboard and
// mouse. Answers to questions (the text input, the clipboard) are taken in
// the order the game asks them.
//
// The clock of a recorded or replayed session moves 1000/60 ms a frame; the
// recording notes every frame where the real clock had drifted more than
// kClockSlackMs from that, and the clock then jumps to the real one.
//
// A recording is written into "FILE.part" beside FILE and takes FILE's place
// when the game ends (or crashes), so a file is replaced only by a session
// that ran: a wrong option or a folder that cannot be played in leaves it.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/common/session_file.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

using session::Event;
using session::Kind;

constexpr int kBaseMs = 1000000;  // the clock at start (GetMilliseconds)
constexpr int kClockSlackMs = 200;
constexpr long kMaxFileBytes = 64L << 20;
constexpr int kNoPointer = -2147483647;

enum class Mode { kLive, kRecord, kReplay };

struct Session {
    Mode mode = Mode::kLive;
    bool headless = false;
    unsigned seed = 0;
    long long frame = 0;  // message processings so far
    long long clockFrame = 0;
    long long clockAt = kBaseMs;

    // Recording.
    std::FILE* file = nullptr;
    long long written = 0;            // bytes, never past the replay's limit
    std::string partPath, finalPath;  // absolute: the game may change its folder
    bool started = false;             // the game started: the recording is to take FILE's place
    long long lastWritten = 0;
    int seenHeld = 0;
    int seenX = kNoPointer, seenY = kNoPointer;
    std::vector<Event> pendingMouse;  // logged since the last input point
    std::vector<int> pendingKeys;     // caught by the key capture since then
    bool closeWritten = false;

    // Replay.
    session::Recording recording;
    std::size_t next = 0;
    bool hasResults = false;  // else results are taken live, as the game did before it wrote them

    std::string failure;  // set once: the first thing that went wrong
};

Session& T() {
    static Session session;
    return session;
}

bool Recording() {
    return T().mode == Mode::kRecord;
}

Event Make(Kind kind, int a = 0, int b = 0, int c = 0, int d = 0, std::string text = {}) {
    Event e;
    e.kind = kind;
    e.a = a, e.b = b, e.c = c, e.d = d;
    e.text = std::move(text);
    return e;
}

void Fail(const std::string& why) {
    if (T().failure.empty()) T().failure = why;
}

std::string At() {
    return "frame " + std::to_string(T().frame) + ": ";
}

// ---- recording ------------------------------------------------------------------

void Write(Event e) {
    Session& t = T();
    if (t.file == nullptr) return;
    e.frame = t.frame;
    std::string line = session::EventLine(e, t.lastWritten);
    if (t.written + static_cast<long long>(line.size()) > kMaxFileBytes) {
        Fail("the recording reached the " + std::to_string(kMaxFileBytes >> 20) +
             " MiB a replay reads; it holds the session up to there");
        std::fclose(t.file);
        t.file = nullptr;
        return;
    }
    t.written += static_cast<long long>(line.size());
    // Flushed line by line: a session that ends in a crash keeps what led to it.
    if (std::fputs(line.c_str(), t.file) < 0 || std::fflush(t.file) != 0) {
        Fail(std::string("the recording could not be written: ") + std::strerror(errno));
        std::fclose(t.file);
        t.file = nullptr;
        return;
    }
    t.lastWritten = e.frame;
}

// What changed at an input point: mouse log entries, the pad, the pointer.
void WriteInputState() {
    Session& t = T();
    Backend& b = B();
    for (const Event& e : t.pendingMouse) Write(e);
    t.pendingMouse.clear();
    for (int key : t.pendingKeys) Write(Make(Kind::kKey, key));
    t.pendingKeys.clear();
    int held = KeyBitsHeld() | b.padsHeld | (MenuKeysHeld() | b.menuHeld) << kRecordedMenuShift;
    int latched = b.latched | b.menuLatched << kRecordedMenuShift;
    if (held != t.seenHeld || latched != 0) {
        Write(Make(Kind::kPad, held, latched));
        t.seenHeld = held;
    }
    if (b.pointerX != t.seenX || b.pointerY != t.seenY) {
        Write(Make(Kind::kPointer, b.pointerX, b.pointerY));
        t.seenX = b.pointerX;
        t.seenY = b.pointerY;
    }
}

// ---- replay -----------------------------------------------------------------------

bool IsAnswer(Kind kind) {
    return kind == Kind::kInput || kind == Kind::kPaste || kind == Kind::kCopy || kind == Kind::kResult;
}

const Event* Next() {
    Session& t = T();
    return t.next < t.recording.events.size() ? &t.recording.events[t.next] : nullptr;
}

// Puts the recorded state of this frame in place, up to the next answer.
void ApplyInputState() {
    Session& t = T();
    Backend& b = B();
    for (const Event* e = Next(); e != nullptr && e->frame == t.frame && !IsAnswer(e->kind) && e->kind != Kind::kEnd;
         e = Next()) {
        switch (e->kind) {
            case Kind::kPad:
                b.keysDown.clear();  // the recorded bits stand for keys and pads alike
                b.padsHeld = e->a & ((1 << kRecordedMenuShift) - 1);
                b.latched = e->b & ((1 << kRecordedMenuShift) - 1);
                b.menuHeld = e->a >> kRecordedMenuShift;
                b.menuLatched = e->b >> kRecordedMenuShift;
                break;
            case Kind::kPointer:
                b.pointerX = e->a;
                b.pointerY = e->b;
                break;
            case Kind::kMouse:
                LogMouse(e->a, e->c, e->d, e->b);
                break;
            case Kind::kClock:
                t.clockFrame = t.frame;
                t.clockAt = e->a;
                break;
            case Kind::kKey:
                if (b.capturing) b.capturedKeys.push_back(e->a);
                break;
            case Kind::kClose:
                b.closed = true;
                break;
            default:
                break;
        }
        ++t.next;
    }
}

// The recorded answer to the game's question in this frame, or null when
// the recording holds another one: the replay has left the recorded course.
const Event* TakeAnswer(Kind kind, const char* question) {
    Session& t = T();
    const Event* e = Next();
    if (e == nullptr || e->frame != t.frame || e->kind != kind) {
        Fail(At() + "the game asks for " + question + ", which the recording does not hold here");
        B().closed = true;  // the next message processing ends the game
        return nullptr;
    }
    ++t.next;
    ApplyInputState();  // what the recording noted after the answer
    return e;
}

void ResetSession() {
    Session& t = T();
    if (t.file) std::fclose(t.file);
    if (!t.partPath.empty()) StopWatchingCrashes();
    t = Session{};
}

// FILE as an absolute path, and the temporary beside it.
bool RecordingPaths(const char* nativePath, std::string& finalPath, std::string& partPath, std::string& error) {
    if (!AbsoluteNativePath(nativePath, finalPath, error)) return false;
    partPath = finalPath + ".part";
    if (partPath.size() > kMaxCrashPath) {
        error = std::string(nativePath) + ": the name is too long";
        return false;
    }
    return true;
}

// The recording takes FILE's place once the game has run; otherwise it goes.
bool PlaceRecording(std::string& why) {
    Session& t = T();
    StopWatchingCrashes();
    if (!t.started) {
        RemoveNativeFile(t.partPath);
        return true;
    }
    std::string reason;
    if (ReplaceNativeFile(t.partPath, t.finalPath, reason)) return true;
    why = "the recording could not take the place of " + t.finalPath + " (" + reason + "); it is in " + t.partPath;
    return false;
}

// The file of a session about to start; null with the reason in error.
std::FILE* OpenBeforeStart(const char* nativePath, const char* mode, std::string& error) {
    if (T().mode != Mode::kLive || B().initialised) {
        error = "a session can only start once, before the game";
        return nullptr;
    }
    std::FILE* file = OpenNativeFile(nativePath, mode, error);
    if (file == nullptr && errno == EEXIST)
        error = std::string(nativePath) + " is in the way (a recording cut short?): move it away first";
    return file;
}

}  // namespace

// ---- hooks of the backend ----------------------------------------------------------------

bool SessionReplaying() {
    return T().mode == Mode::kReplay;
}

void StartSessionAtInit() {
    Session& t = T();
    Backend& b = B();
    if (t.mode == Mode::kLive) return;
    t.started = true;
    if (t.mode == Mode::kRecord) RenameOnCrash(true);
    b.rng.seed(t.seed);
    if (t.headless) b.pacing = false;
    if (t.mode == Mode::kRecord) {
        WriteInputState();  // the pointer where it stands at start
    } else {
        b.pointerX = b.pointerY = 0;
        ApplyInputState();
    }
}

int ReplayMessages() {
    Session& t = T();
    Backend& b = B();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The window goes on being shown; keys and the mouse are the recording's.
        if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            Fail(At() + "the replay was stopped by closing its window");
            b.closed = true;
        } else if (event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET ||
                   event.type == SDL_RENDER_DEVICE_RESET) {
            HandleCommonEvent(event);
        }
    }
    if (!b.children.empty()) ReapChildren();
    ++t.frame;  // as a recorded message processing counts, closed or not
    if (b.closed) return -1;
    const Event* e = Next();
    if (e != nullptr && e->frame < t.frame && e->kind != Kind::kEnd) {
        Fail("frame " + std::to_string(e->frame) + ": the recording holds an answer the game did not ask for");
    } else if (e == nullptr || (e->kind == Kind::kEnd && e->frame < t.frame)) {
        // The recording has run out. One cut short (no end line) has been
        // replayed to its end; after a proper end the game should have ended too.
        if (t.recording.ended) Fail(At() + "the game goes on after the recording's end");
        b.closed = true;
        return -1;
    }
    if (!t.failure.empty()) {
        b.closed = true;
        return -1;
    }
    ApplyInputState();
    return b.closed ? -1 : 0;
}

void RecordMessages() {
    Session& t = T();
    Backend& b = B();
    if (!Recording()) return;
    ++t.frame;
    if (t.frame > session::kMaxFrames && t.file != nullptr) {
        Fail("the session ran past the " + std::to_string(session::kMaxFrames) +
             " frames (six hours) a recording holds; the recording holds them");
        std::fclose(t.file);
        t.file = nullptr;
    }
    long long real = kBaseMs + (NowNs() - b.startNs) / 1000000;
    long long paced = t.clockAt + (t.frame - t.clockFrame) * 1000 / 60;
    if (real - paced > kClockSlackMs || paced - real > kClockSlackMs) {
        Write(Make(Kind::kClock, static_cast<int>(real)));
        t.clockFrame = t.frame;
        t.clockAt = real;
    }
    WriteInputState();
    if (b.closed && !t.closeWritten) {
        Write(Make(Kind::kClose));
        t.closeWritten = true;
    }
}

void RecordMouse(int button, int x, int y, int action) {
    Session& t = T();
    if (!Recording()) return;
    t.pendingMouse.push_back(Make(Kind::kMouse, button, action, x, y));
    t.seenX = x;
    t.seenY = y;
}

void RecordCapturedKey(int key) {
    if (Recording()) T().pendingKeys.push_back(key);
}

void RecordPointerMove(int x, int y) {
    if (!Recording()) return;
    T().seenX = x;
    T().seenY = y;
}

bool ReplayInputLine(int maxBytes, char* out, int& result) {
    if (!SessionReplaying()) return false;
    Backend& b = B();
    // The game goes on drawing over the frame as it was, as after a real input.
    Flush();
    b.bufferTouched = true;
    const Event* e = TakeAnswer(Kind::kInput, "a text input");
    result = kInputCancelled;
    if (e != nullptr && e->a == kInputEntered && e->text.size() > std::size_t(maxBytes)) {
        Fail(At() + "the recorded text is longer than the game's text input takes");
        b.closed = true;
    } else if (e != nullptr) {
        result = e->a;
        if (result == kInputEntered) std::memcpy(out, e->text.c_str(), e->text.size() + 1);
    }
    return true;
}

void RecordInputLine(int result, const char* text) {
    if (!Recording()) return;
    Event e = Make(Kind::kInput, result);
    if (result == kInputEntered) e.text = text;
    Write(e);
    WriteInputState();
    if (B().closed && !T().closeWritten) {  // closing the window cancelled the input
        Write(Make(Kind::kClose));
        T().closeWritten = true;
    }
}

bool SessionClock(int& milliseconds) {
    Session& t = T();
    if (t.mode == Mode::kLive) return false;
    milliseconds = static_cast<int>(t.clockAt + (t.frame - t.clockFrame) * 1000 / 60);
    return true;
}

bool ReplayPaste(std::string* text, int& result) {
    if (!SessionReplaying()) return false;
    const Event* e = TakeAnswer(Kind::kPaste, "the clipboard's text");
    result = e == nullptr ? -1 : e->a == 1 ? 0 : e->a == 2 ? kClipboardTooLong : -1;
    if (text) *text = result == 0 ? e->text : std::string();
    return true;
}

void RecordPaste(int result, const std::string& text) {
    int recorded = result == 0 ? 1 : result == kClipboardTooLong ? 2 : 0;
    if (Recording()) Write(Make(Kind::kPaste, recorded, 0, 0, 0, result == 0 ? text : std::string()));
}

bool ReplayCopy(int& result) {
    if (!SessionReplaying()) return false;
    const Event* e = TakeAnswer(Kind::kCopy, "to write the clipboard");
    result = e != nullptr ? e->a : -1;
    return true;
}

void RecordCopy(int result) {
    if (Recording()) Write(Make(Kind::kCopy, result));
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

bool StartRecording(const char* nativePath, const std::string& comment, std::string& error) {
    Session& t = T();
    std::string finalPath, partPath;
    if (!RecordingPaths(nativePath, finalPath, partPath, error)) return false;
    std::FILE* file = OpenBeforeStart(partPath.c_str(), "wx", error);  // never over a file already there
    if (file == nullptr) return false;
    ResetSession();
    std::random_device device;
    t.seed = device();
    std::string header = session::Header(t.seed, comment);
    if (std::fputs(header.c_str(), file) < 0 || std::fflush(file) != 0) {
        error = partPath + ": " + std::strerror(errno);
        std::fclose(file);
        RemoveNativeFile(partPath);
        return false;
    }
    t.file = file;
    t.written = static_cast<long long>(header.size());
    t.mode = Mode::kRecord;
    t.partPath = partPath;
    t.finalPath = finalPath;
    WatchCrashes(partPath, finalPath);
    return true;
}

bool StartReplay(const char* nativePath, bool headless, std::string& error, bool* versionMismatch) {
    if (versionMismatch) *versionMismatch = false;
    Session& t = T();
    std::FILE* file = OpenBeforeStart(nativePath, "rb", error);
    if (file == nullptr) return false;
    std::string text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, n);
        if (long(text.size()) > kMaxFileBytes) break;
    }
    bool readFailed = std::ferror(file) != 0;
    std::fclose(file);
    if (readFailed) {
        error = std::string(nativePath) + ": cannot be read";
        return false;
    }
    if (long(text.size()) > kMaxFileBytes) {
        error =
            std::string(nativePath) + ": larger than any recording (" + std::to_string(kMaxFileBytes >> 20) + " MiB)";
        return false;
    }
    ResetSession();
    if (!session::Parse(text, t.recording, error, versionMismatch)) {
        error = std::string(nativePath) + ": " + error;
        ResetSession();
        return false;
    }
    t.seed = t.recording.seed;
    t.hasResults = std::any_of(t.recording.events.begin(), t.recording.events.end(),
                               [](const Event& e) { return e.kind == Kind::kResult; });
    t.headless = headless;
    t.mode = Mode::kReplay;
    if (headless) {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    return true;
}

bool TakeResult(bool ready, std::string& text) {
    Session& t = T();
    if (t.mode == Mode::kReplay && t.hasResults) {
        const Event* e = Next();
        if (e == nullptr || e->frame != t.frame || e->kind != Kind::kResult) return false;
        text = e->text;
        ++t.next;
        ApplyInputState();  // what the recording noted after the result
        return true;
    }
    if (ready && Recording()) Write(Make(Kind::kResult, 0, 0, 0, 0, text));
    return ready;
}

int FinishSession(std::string& error) {
    Session& t = T();
    int result = 0;
    if (t.mode == Mode::kRecord) {
        Write(Make(Kind::kEnd));
        if (t.file != nullptr && std::fclose(t.file) != 0) Fail("the recording could not be written");
        t.file = nullptr;
        std::string why;
        if (!PlaceRecording(why)) Fail(why);
    } else if (t.mode == Mode::kReplay && t.failure.empty()) {
        const Event* e = Next();
        if (e != nullptr && e->kind == Kind::kEnd && e->frame != t.frame) {
            Fail("the game ended at frame " + std::to_string(t.frame) + ", the recorded one at frame " +
                 std::to_string(e->frame));
        } else if (e != nullptr && e->kind != Kind::kEnd) {
            Fail("the game ended at frame " + std::to_string(t.frame) +
                 " with the recording still going (its next "
                 "event is at frame " +
                 std::to_string(e->frame) + ")");
        }
    }
    if (!t.failure.empty()) {
        error = t.failure;
        result = -1;
    }
    ResetSession();
    return result;
}

}  // namespace platform
