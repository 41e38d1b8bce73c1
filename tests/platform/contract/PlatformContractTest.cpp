// What the game may count on from its platform, whichever backend it runs
// on: files, key capture, the mouse log, the clipboard and the text input.
// The cases are written once; each backend's test program links its own
// adapter (Backend.h), which feeds input as that backend receives it.
//
// Compiled like the game: narrow literals are Shift-JIS, u8"" ones UTF-8.
#include <gtest/gtest.h>
#ifdef _WIN32
#include "platform/win/win_api.h"  // the Win32 API without its macros over the platform's names
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/common/file_limits.h"
#include "platform/contract/Backend.h"
#include "platform/platform.h"

namespace {

using namespace platform::detail;

// Since C++20 u8 literals are char8_t, so their UTF-8 bytes are reinterpreted as a narrow
// std::string.
std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// Each case runs in a fresh temporary folder set as the working directory, with the backend reset
// through contract::Fresh; TearDown stops the platform if the case left it started, returns to the
// previous folder and deletes the temporary one.
class PlatformContract : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        std::random_device random;
        // A random suffix keeps runs from sharing a folder; create_directory returns false if the
        // folder already exists, which fails the case.
        directory = std::filesystem::temp_directory_path() / ("solarit-contract-" + std::to_string(random()));
        ASSERT_TRUE(std::filesystem::create_directory(directory));
        std::filesystem::current_path(directory);
        // Called after the change of folder, as Backend.h asks for a platform never set up in an
        // empty working folder.
        contract::Fresh();
    }
    void TearDown() override {
        // Shutdown runs while the case's folder is still current, before it is removed.
        if (started) Stop();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    void Start() {
        // A failing ASSERT returns from Start alone and leaves started false, so TearDown does not
        // call Shutdown for a platform that never came up.
        ASSERT_EQ(platform::Init(), 0);
        started = true;
        contract::Started();
    }
    void Stop() {
        contract::Stopping();
        // The adapter's hook runs before Shutdown, mirroring Started, which runs after Init.
        EXPECT_EQ(platform::Shutdown(), 0);
        started = false;
    }

    // A file written the way the game saves, through the platform.
    static bool Put(const char* path, const std::string& bytes) {
        std::FILE* file = platform::OpenFile(path, "wb");
        if (file == nullptr) return false;
        // An empty file needs no write; WriteBlock returning 1 means the one block was written
        // whole. CloseFile is checked too, so a failed close fails Put.
        bool written = bytes.empty() || platform::WriteBlock(file, bytes.data(), bytes.size()) == 1;
        return platform::CloseFile(file) == 0 && written;
    }
    // The whole file as the game reads it; errno (0 when it opened) in error.
    static std::string Get(const char* path, const char* mode, int* error) {
        // errno is cleared first so that a failed OpenFile reports its own error, not a leftover
        // one.
        errno = 0;
        std::FILE* file = platform::OpenFile(path, mode);
        *error = file == nullptr ? errno : 0;
        std::string bytes;
        if (file == nullptr) return bytes;
        char buffer[4096];
        // Plain fread in 4096-byte chunks until it returns 0; a file that failed to open gives an
        // empty string.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
        platform::CloseFile(file);
        return bytes;
    }

    bool started = false;

private:
    std::filesystem::path previous;
    std::filesystem::path directory;
};

// For cases that need the window: the platform is started right after the folder is set up.
class StartedContract : public PlatformContract {
protected:
    void SetUp() override {
        PlatformContract::SetUp();
        Start();
    }
};

// ---- files ----------------------------------------------------------------------------

// The game reads its settings before the window opens, so files need no Init.
TEST_F(PlatformContract, FilesReadUnderTheRuleOfTheirKind) {
    // A folder named like a table file, so that opening it must fail with EISDIR rather than being
    // read.
    ASSERT_EQ(platform::MakeDirectory("data"), 0);
    ASSERT_EQ(platform::MakeDirectory("saves.csv"), 0);
    struct Case {
        const char* path;
        long long size;  // -1: never written
        int error;
    };
    // The cap follows the extension: a file exactly at its cap is read whole, one byte more fails
    // with EFBIG; the Shift-JIS name 記録.csv must work like an ASCII one.
    for (Case c :
         {Case{"records.csv", 10, 0}, Case{"data/stages.csv", 10, 0}, Case{"記録.csv", 10, 0}, Case{"empty.csv", 0, 0},
          Case{"at-cap.csv", kTableCap, 0}, Case{"over-cap.csv", kTableCap + 1, EFBIG}, Case{"at-cap.ini", kIniCap, 0},
          Case{"over-cap.ini", kIniCap + 1, EFBIG}, Case{"over-cap.txt", kOtherCap + 1, EFBIG},
          Case{"missing.csv", -1, ENOENT}, Case{"data/missing.ini", -1, ENOENT}, Case{"saves.csv", -1, EISDIR},
          Case{"data", -1, EISDIR}}) {
        // Paths are Shift-JIS narrow literals, so the trace shows them converted to UTF-8.
        SCOPED_TRACE(platform::ToUtf8(c.path));
        std::string bytes(c.size < 0 ? 0 : c.size, 'x');
        if (c.size >= 0) {
            ASSERT_TRUE(Put(c.path, bytes));
        }
        // Text and binary mode must agree; the contents are all 'x', so no line-end translation
        // can change the size.
        for (const char* mode : {"r", "rb"}) {
            int error = -1;
            std::string read = Get(c.path, mode, &error);
            EXPECT_EQ(error, c.error) << mode;
            // Any failed open yields no bytes.
            EXPECT_EQ(read.size(), c.error == 0 ? bytes.size() : 0) << mode;
        }
    }
}

// Only a file on a disk is read, never a device or a pipe, and nothing waits
// for one to open: a folder of data files is often copied and shared. Each
// system has its own kind of those; files in memory have none.
TEST_F(PlatformContract, OnlyFilesOnADiskAreRead) {
#ifdef CONTRACT_MEMORY_FILES
    GTEST_SKIP() << "files in memory are all plain files";
#endif
    struct Case {
        const char* what;
        const char* path;
    };
#ifdef _WIN32
    // A pipe with a server waiting: opening it would connect to the server.
    HANDLE pipe = CreateNamedPipeW(L"\\\\.\\pipe\\solarit-contract", PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_NOWAIT,
                                   1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    const Case cases[] = {{"the null device", "NUL"},
                          {"the console", "CON"},
                          {"a serial port", "COM1"},
                          {"the null device with an extension", "data/nul.csv"},
                          {"a pipe", "//./pipe/solarit-contract"}};
#else
    ASSERT_EQ(mkfifo("pipe.csv", 0644), 0);  // no writer: opening it would wait for one
    // A link with a data-file name whose target is a device, which must be refused even though its
    // name looks like a file.
    ASSERT_EQ(symlink("/dev/zero", "zero.ini"), 0);
    const Case cases[] = {
        {"a named pipe", "pipe.csv"}, {"a link to a device", "zero.ini"}, {"the null device", "/dev/null"}};
#endif
    ASSERT_EQ(platform::MakeDirectory("data"), 0);
    for (const Case& c : cases) {
        int error = -1;
        // Every kind is refused with ENXIO, and CopyFile refuses it too without leaving copy.csv
        // behind.
        std::string read = Get(c.path, "rb", &error);
        EXPECT_EQ(error, ENXIO) << c.what;
        EXPECT_EQ(platform::CopyFile(c.path, "copy.csv"), -1) << c.what;
        EXPECT_FALSE(platform::FileExists("copy.csv")) << c.what;
    }
#ifdef _WIN32
    BOOL connected = ConnectNamedPipe(pipe, nullptr);  // answers at once: the pipe never waits
    DWORD why = GetLastError();
    // ERROR_PIPE_LISTENING means no client ever connected, so OpenFile and CopyFile never opened
    // the pipe.
    EXPECT_TRUE(!connected && why == ERROR_PIPE_LISTENING) << "a client opened the pipe";
    CloseHandle(pipe);
#endif
}

// FileCap picks the cap from the extension alone, whatever the folder: .png and .bmp share
// kPictureCap, .wav has kSoundCap and .txt falls to kOtherCap.
TEST_F(PlatformContract, EachKindHasItsCap) {
    struct Case {
        const char* path;
        long long cap;
    };
    for (Case c : {Case{"a.csv", kTableCap}, Case{"data/menu.ini", kIniCap}, Case{"cube.png", kPictureCap},
                   Case{"back.bmp", kPictureCap}, Case{"clear.wav", kSoundCap}, Case{"readme.txt", kOtherCap}})
        EXPECT_EQ(platform::FileCap(c.path), c.cap) << c.path;
}

TEST_F(PlatformContract, WrittenFilesReadBackAndAreListed) {
    ASSERT_EQ(platform::MakeDirectory("saves"), 0);
    // CRLF, a two-byte Shift-JIS character, an embedded NUL and "end": sizeof raw - 1 drops only
    // the literal's terminator, so the string holds 13 bytes, NUL included.
    const char raw[] = "1,2,3\r\n\x82\xa0\0end";
    std::string bytes(raw, sizeof raw - 1);
    std::FILE* file = platform::OpenFile("saves/記録.csv", "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(platform::WriteBlock(file, bytes.data(), bytes.size()), 1u);
    EXPECT_EQ(platform::SyncFile(file), 0);
    EXPECT_EQ(platform::CloseFile(file), 0);
    EXPECT_EQ(platform::SyncFolder("saves"), 0);

    int error = -1;
    // The binary read returns the 13 bytes exactly: no CRLF translation and no stop at the NUL.
    EXPECT_EQ(Get("saves/記録.csv", "rb", &error), bytes);
    EXPECT_TRUE(platform::FileExists("saves/記録.csv"));
    std::vector<std::string> names;
    ASSERT_EQ(platform::ListFiles("saves", &names), 0);
    // Names come back as Shift-JIS narrow strings.
    EXPECT_EQ(names, std::vector<std::string>{"記録.csv"});
    ASSERT_TRUE(Put("top.csv", "top"));
    ASSERT_EQ(platform::ListFiles(".", &names), 0);
    // The vector held 記録.csv before; getting only top.csv shows ListFiles replaces its contents,
    // and the folder saves is left out.
    EXPECT_EQ(names, std::vector<std::string>{"top.csv"}) << "folders are not listed";
    EXPECT_EQ(platform::ListFiles("none", &names), -1);
}

// MakeDirectory succeeds again on an existing folder, makes only one level (none/inner fails) and
// never replaces a file, whose contents stay as written.
TEST_F(PlatformContract, FoldersAreMadeOnceAndNeverOverAFile) {
    EXPECT_EQ(platform::MakeDirectory("saves"), 0);
    EXPECT_EQ(platform::MakeDirectory("saves"), 0) << "already there";
    EXPECT_EQ(platform::MakeDirectory("saves/年"), 0);
    // FileExists is true for a folder as well.
    EXPECT_TRUE(platform::FileExists("saves/年"));
    ASSERT_TRUE(Put("taken", "a file"));
    EXPECT_EQ(platform::MakeDirectory("taken"), -1);
    EXPECT_EQ(platform::MakeDirectory("none/inner"), -1);
    int error = -1;
    EXPECT_EQ(Get("taken", "rb", &error), "a file");
}

TEST_F(PlatformContract, RenameReplacesCopyNeverDoes) {
    ASSERT_TRUE(Put("old.csv", "old"));
    ASSERT_TRUE(Put("new.csv", "new"));
    // Writing past the read cap succeeds; only reading and copying the file are refused.
    ASSERT_TRUE(Put("big.csv", std::string(kTableCap + 1, 'x')));
    int error = -1;

    // Rename replaces the existing old.csv and removes new.csv.
    EXPECT_EQ(platform::RenameFile("new.csv", "old.csv"), 0);
    EXPECT_EQ(Get("old.csv", "rb", &error), "new");
    EXPECT_FALSE(platform::FileExists("new.csv"));

    EXPECT_EQ(platform::CopyFile("old.csv", "copy.csv"), 0);
    EXPECT_EQ(Get("copy.csv", "rb", &error), "new");
    ASSERT_TRUE(Put("other.csv", "other"));
    errno = 0;
    // Copy onto an existing file fails with EEXIST and leaves that file as it was.
    EXPECT_EQ(platform::CopyFile("other.csv", "copy.csv"), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(Get("copy.csv", "rb", &error), "new");

    struct Refused {
        const char* from;
        int error;
    };
    ASSERT_EQ(platform::MakeDirectory("folder.csv"), 0);
    // Copy refuses a source with the same errno reading it would give, and creates no target.
    for (Refused r : {Refused{"missing.csv", ENOENT}, Refused{"big.csv", EFBIG}, Refused{"folder.csv", EISDIR}}) {
        errno = 0;
        EXPECT_EQ(platform::CopyFile(r.from, "refused.csv"), -1) << r.from;
        EXPECT_EQ(errno, r.error) << r.from;
        EXPECT_FALSE(platform::FileExists("refused.csv")) << r.from;
    }

    EXPECT_EQ(platform::RemoveFile("old.csv"), 0);
    EXPECT_FALSE(platform::FileExists("old.csv"));
    // Removing what is already gone fails.
    EXPECT_EQ(platform::RemoveFile("old.csv"), -1);
}

// ---- keys -----------------------------------------------------------------------------

constexpr int kKeyA = 4, kKeyQ = 20, kKeyZ = 29;

// Before Init every input call fails or reads nothing, while key names and bindings already work.
TEST_F(PlatformContract, BeforeTheWindowNoKeyIsCaptured) {
    EXPECT_EQ(platform::ProcessMessages(), -1) << "no window to take messages from";
    EXPECT_EQ(platform::GetPad(), 0);
    EXPECT_EQ(platform::BeginKeyCapture(), -1);
    EXPECT_EQ(platform::EndKeyCapture(), -1);
    int key = -1;
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);
    // Names and bindings are the player's settings: read before the window opens.
    char name[16] = "";
    // 4 is the USB HID usage of the A key, 20 of Q and 29 of Z.
    EXPECT_EQ(platform::GetKeyName(kKeyA, name, sizeof name), 0);
    EXPECT_STREQ(name, "A");
    EXPECT_EQ(platform::PadBitOfKey(kKeyZ), platform::kPadZ);
}

// While capturing, taps queue up in the order pressed and set no pad bit; ending the capture
// discards what was not taken, and later taps reach the pad again.
TEST_F(StartedContract, CapturedKeysSetNoPadBit) {
    EXPECT_EQ(platform::GetPad(), 0);
    ASSERT_EQ(platform::BeginKeyCapture(), 0);
    contract::TapKey(kKeyQ);
    contract::TapKey(kKeyZ);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), 0);
    int key = -1;
    ASSERT_EQ(platform::TakeCapturedKey(&key), 0);
    EXPECT_EQ(key, kKeyQ);
    ASSERT_EQ(platform::TakeCapturedKey(&key), 0);
    EXPECT_EQ(key, kKeyZ);
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);

    contract::TapKey(kKeyA);
    platform::ProcessMessages();
    ASSERT_EQ(platform::EndKeyCapture(), 0);
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1) << "ending the capture drops what it kept";
    contract::TapKey(kKeyZ);
    platform::ProcessMessages();
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);
    // The tap shows in GetPad once; the next call reads 0 because the key was let go.
    EXPECT_EQ(platform::GetPad(), platform::kPadZ) << "a tap reads as down once";
    EXPECT_EQ(platform::GetPad(), 0);
}

// Stopping the platform discards the captured keys; after a restart capture is off, so a tap
// reaches the pad.
TEST_F(StartedContract, ClosingTheWindowEndsTheCapture) {
    ASSERT_EQ(platform::BeginKeyCapture(), 0);
    contract::TapKey(kKeyQ);
    platform::ProcessMessages();
    Stop();
    int key = -1;
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);
    EXPECT_EQ(platform::ProcessMessages(), -1);
    Start();
    contract::TapKey(kKeyZ);
    platform::ProcessMessages();
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);
    EXPECT_EQ(platform::GetPad(), platform::kPadZ);
}

// ---- the mouse --------------------------------------------------------------------------

struct MouseEntry {
    int button, x, y, action;
    // The defaulted comparison lets EXPECT_EQ compare whole vectors of entries field by field.
    bool operator==(const MouseEntry&) const = default;
};

std::vector<MouseEntry> TakeAll() {
    std::vector<MouseEntry> taken;
    // Drains the log until TakeMouseLog returns nonzero; e is reused for each entry.
    for (MouseEntry e{}; platform::TakeMouseLog(&e.button, &e.x, &e.y, &e.action) == 0;) taken.push_back(e);
    return taken;
}

// Before Init there is no log or pointer, and moving the pointer fails.
TEST_F(PlatformContract, BeforeTheWindowThereIsNoPointer) {
    int x = -1, y = -1, button = -1, action = -1;
    EXPECT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), -1);
    EXPECT_EQ(platform::GetPointer(&x, &y), -1);
    EXPECT_EQ(platform::MovePointer(10, 10), -1);
}

TEST_F(StartedContract, MouseLogKeepsPressesAndReleasesInOrder) {
    using platform::kMousePress, platform::kMouseRelease;
    std::vector<MouseEntry> queued = {
        {platform::kMouseLeft, 10, 20, kMousePress},      {platform::kMouseLeft, 11, 21, kMouseRelease},
        {platform::kMouseRight, 0, 0, kMousePress},       {platform::kMouseMiddle, 959, 719, kMousePress},
        {platform::kMouseRight, 500, 400, kMouseRelease}, {platform::kMouseMiddle, 959, 719, kMouseRelease}};
    for (const MouseEntry& e : queued) contract::QueueMouse(e.button, e.x, e.y, e.action);
    ASSERT_EQ(platform::ProcessMessages(), 0);
    EXPECT_EQ(TakeAll(), queued);
    int x = -1, y = -1;
    // GetPointer reports the point of the last entry, 959, 719.
    ASSERT_EQ(platform::GetPointer(&x, &y), 0);
    EXPECT_EQ(x, 959);
    EXPECT_EQ(y, 719);

    // Taking stops at what has come; the next frame brings the next clicks.
    contract::QueueMouse(platform::kMouseLeft, 5, 6, kMousePress);
    platform::ProcessMessages();
    EXPECT_EQ(TakeAll(), (std::vector<MouseEntry>{{platform::kMouseLeft, 5, 6, kMousePress}}));
    // A second drain straight after finds nothing: each entry is taken once.
    EXPECT_EQ(TakeAll(), std::vector<MouseEntry>{});
    ASSERT_EQ(platform::GetPointer(&x, &y), 0);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

TEST_F(StartedContract, UnreadMouseLogKeepsTheNewestEntries) {
    // 300 presses are queued but the log keeps 256, dropping the oldest 44, so the first left has
    // x = 300 - 256 = 44 and the last x = 299.
    for (int i = 0; i < 300; ++i) contract::QueueMouse(platform::kMouseLeft, i, 0, platform::kMousePress);
    platform::ProcessMessages();
    std::vector<MouseEntry> taken = TakeAll();
    ASSERT_EQ(taken.size(), 256u);
    EXPECT_EQ(taken.front().x, 300 - 256);
    EXPECT_EQ(taken.back().x, 299);
}

TEST_F(StartedContract, ClosingTheWindowDropsTheMouseLog) {
    contract::QueueMouse(platform::kMouseLeft, 1, 2, platform::kMousePress);
    platform::ProcessMessages();
    Stop();
    Start();
    platform::ProcessMessages();
    // After a restart the press queued earlier is gone.
    EXPECT_EQ(TakeAll(), std::vector<MouseEntry>{});
}

TEST_F(StartedContract, PointerGoesWhereTheGameMovesIt) {
    int x = -1, y = -1;
    ASSERT_EQ(platform::MovePointer(123, 45), 0);
    ASSERT_EQ(platform::GetPointer(&x, &y), 0);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

// ---- the clipboard ------------------------------------------------------------------------

TEST_F(StartedContract, ClipboardTextComesBackAsShiftJis) {
    struct Case {
        std::string copied;  // UTF-8, put there by another program
        int result;
        std::string pasted;  // Shift-JIS
    };
    for (const Case& c :
         {Case{U8(u8"R U' F2"), 0, "R U' F2"}, Case{U8(u8"面を回す"), 0, "面を回す"},
          Case{U8(u8"R\u00a0U\u2009F\u200b2"), 0, "R U F2"}, Case{"", -1, ""},
          Case{std::string(platform::kClipboardLimit, 'R'), 0, std::string(platform::kClipboardLimit, 'R')},
          Case{std::string(platform::kClipboardLimit + 1, 'R'), platform::kClipboardTooLong, ""},
          Case{std::string(4 * platform::kClipboardLimit + 1, 'R'), platform::kClipboardTooLong, ""}}) {
        SCOPED_TRACE(c.copied.substr(0, 20));
        contract::CopyElsewhere(c.copied);
        std::string text = "stale";
        EXPECT_EQ(platform::GetClipboardText(&text), c.result);
        EXPECT_EQ(text, c.pasted);
    }
}

TEST_F(StartedContract, ClipboardHoldsWhatTheGameCopied) {
    // Full-width letters, the ideographic space and the full-width apostrophe round-trip as the
    // same Shift-JIS bytes.
    ASSERT_EQ(platform::SetClipboardText("Ｒ　Ｕ’"), 0);
    std::string text;
    EXPECT_EQ(platform::GetClipboardText(&text), 0);
    EXPECT_EQ(text, "Ｒ　Ｕ’");
    ASSERT_EQ(platform::SetClipboardText(""), 0);
    // An empty text set reads back like an empty clipboard: -1 and "".
    EXPECT_EQ(platform::GetClipboardText(&text), -1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(platform::SetClipboardText(nullptr), -1);
}

// ---- the text input -----------------------------------------------------------------------

using contract::TextKey;

// Keystrokes: typed text (UTF-8), or "\n" Enter, "\x1b" Esc, "\b" Backspace.
void Queue(const std::vector<std::string>& strokes) {
    for (const std::string& s : strokes) {
        if (s == "\n") {
            contract::PressTextKey(TextKey::kEnter);
        } else if (s == "\x1b") {
            contract::PressTextKey(TextKey::kEscape);
        } else if (s == "\b") {
            contract::PressTextKey(TextKey::kBackspace);
        } else {
            contract::TypeText(s);
        }
    }
}

// Runs one input; the line read back as UTF-8.
int Input(int maxBytes, bool cancelAllowed, std::string* utf8) {
    // The buffer is filled with 'X' rather than zeros, so the line read back ends only where
    // InputLine put its terminator.
    std::vector<char> buffer(maxBytes + 16, 'X');
    int result = platform::InputLine(25, 445, maxBytes, buffer.data(), cancelAllowed);
    *utf8 = platform::ToUtf8(buffer.data());
    return result;
}

TEST_F(StartedContract, TextInputReadsTheLineAsTyped) {
    struct Case {
        const char* what;
        std::vector<std::string> strokes;
        int maxBytes;
        bool cancelAllowed;
        int result;
        std::string line;
    };
    const int kEntered = platform::kInputEntered, kCancelled = platform::kInputCancelled;
    for (const Case& c : {
             // maxBytes counts Shift-JIS bytes: with 5, "aあいう" keeps a (1) + あ (2) + い (2) = 5 and
             // drops う; half-width kana take one byte each; Backspace removes a whole two-byte
             // character and frees its room; the emoji is dropped while ① is kept; Esc is ignored
             // when cancelling is not allowed.
             Case{"typed, then Enter", {"ab", U8(u8"あい"), "\n"}, 46, true, kEntered, U8(u8"abあい")},
             Case{"Enter at once", {"\n"}, 46, true, kEntered, ""},
             Case{"past the limit", {U8(u8"aあいう"), "\n"}, 5, true, kEntered, U8(u8"aあい")},
             Case{"half-width kana", {U8(u8"ｱｲｳｴｵ"), "\n"}, 3, true, kEntered, U8(u8"ｱｲｳ")},
             Case{"no room at all", {"a", "\n"}, 0, true, kEntered, ""},
             Case{"backspace takes a whole character", {U8(u8"aあ"), "\b", "b", "\n"}, 46, true, kEntered, "ab"},
             Case{"backspace on nothing", {"\b", U8(u8"漢"), "\b", "\b", "\n"}, 46, true, kEntered, ""},
             Case{"room again after backspace", {"abcd", "\b", "x", "\n"}, 4, true, kEntered, "abcx"},
             Case{"what Shift-JIS cannot hold", {U8(u8"a😀b"), U8(u8"①"), "\n"}, 46, true, kEntered, U8(u8"ab①")},
             Case{"Esc cancels", {"abc", "\x1b"}, 46, true, kCancelled, ""},
             Case{"Esc when it may not", {"abc", "\x1b", "\n"}, 46, false, kEntered, "abc"},
         }) {
        SCOPED_TRACE(c.what);
        Queue(c.strokes);
        std::string line;
        EXPECT_EQ(Input(c.maxBytes, c.cancelAllowed, &line), c.result);
        EXPECT_EQ(line, c.line);
    }
}

// Each input starts with an empty line, and the game's frames go on between.
TEST_F(StartedContract, EachTextInputStartsEmpty) {
    std::string line;
    Queue({"first", "\n"});
    EXPECT_EQ(Input(46, true, &line), platform::kInputEntered);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(platform::ProcessMessages(), 0);
    EXPECT_EQ(platform::GetPad(), 0) << "typing is not playing";
    Queue({"second", "\x1b"});
    EXPECT_EQ(Input(46, true, &line), platform::kInputCancelled);
    EXPECT_EQ(line, "");
    Queue({"third", "\n"});
    EXPECT_EQ(Input(46, true, &line), platform::kInputEntered);
    EXPECT_EQ(line, "third");
}

TEST_F(PlatformContract, NoTextInputBeforeTheWindow) {
    char out[8] = "X";
    // Before Init the input fails; after it, a negative maxBytes or a null buffer fail as well.
    EXPECT_EQ(platform::InputLine(25, 445, 7, out, true), -1);
    Start();
    EXPECT_EQ(platform::InputLine(25, 445, -1, out, true), -1);
    EXPECT_EQ(platform::InputLine(25, 445, 7, nullptr, true), -1);
}

}  // namespace
