// The session recording file (docs/recording.md): what the game took from
// outside, frame by frame, as a versioned text file. Reading and writing
// only; the SDL backend records and replays with it (sdl/sdl_session.cpp).
#pragma once

#include <string>
#include <vector>

namespace platform::session {

constexpr int kFormatVersion = 1;
constexpr const char* kMagic = "solarit-recording";
// A recording holds at most six hours at 60 frames a second: a replay never
// runs longer, whatever a damaged digit says.
constexpr long long kMaxFrames = 6LL * 60 * 60 * 60;

enum class Kind {
    kPad,      // a: held bits, b: bits pressed since the game last read the pad
    kPointer,  // a, b: x, y
    kMouse,    // a: button (1 left, 2 right, 4 middle), b: 0 press / 1 release, c, d: x, y
    kClock,    // a: milliseconds the game reads from this frame on
    kInput,    // a: 1 entered (text), 2 cancelled, -1 failed
    kPaste,    // a: 1 with text, 0 none, 2 a text longer than platform::kClipboardLimit
    kCopy,     // a: 0 written, -1 failed
    kKey,      // a: a key caught while the settings panel waits for a new binding
    kClose,    // the window was closed
    kEnd,      // the session ended
};

struct Event {
    long long frame = 0;  // the first message processing is frame 1
    Kind kind = Kind::kEnd;
    int a = 0, b = 0, c = 0, d = 0;
    std::string text;  // Shift-JIS: the text entered or pasted
};

struct Recording {
    unsigned seed = 0;
    std::vector<Event> events;  // in file order, frames never decreasing
    bool ended = false;         // the last event is kEnd
};

// The first lines of a recording: the format line, a comment, the seed.
std::string Header(unsigned seed, const std::string& comment);
// One event as a line (with its line feed), its frame written relative to
// previousFrame.
std::string EventLine(const Event& event, long long previousFrame);
// Reads a whole recording. On failure error says what is wrong and where
// ("line 12: ..."), and versionMismatch tells a file of another format
// version from a damaged one.
bool Parse(const std::string& text, Recording& recording, std::string& error, bool* versionMismatch = nullptr);

// Shift-JIS text as a quoted string: characters as UTF-8, the rest (and
// control bytes, " and \) as escapes; and back.
std::string Quote(const std::string& sjis);
bool Unquote(const std::string& quoted, std::string& sjis);

}  // namespace platform::session
