// The session recording file: a header, then one line per event, each
// starting with the number of frames since the previous event.
#include "platform/common/session_file.h"

#include <cstdio>
#include <cstring>

#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform::session {

namespace {

// Pointer and mouse coordinates are accepted within plus or minus 1,000,000.
constexpr long long kMaxCoordinate = 1000000;
constexpr std::size_t kMaxText = kClipboardLimit;  // the longest text the game takes in
constexpr const char* kTooLong = "too-long";
constexpr long long kMaxKey = 1023;  // key numbers are scan codes, below 512

// Maps each Kind to the word a line uses for it; Parse looks up by word, while EventLine and error
// messages look up by kind.
struct Name {
    Kind kind;
    const char* word;
};
constexpr Name kNames[] = {
    {Kind::kPad, "pad"},     {Kind::kPointer, "pointer"}, {Kind::kMouse, "mouse"}, {Kind::kClock, "clock"},
    {Kind::kInput, "input"}, {Kind::kPaste, "paste"},     {Kind::kCopy, "copy"},   {Kind::kKey, "key"},
    {Kind::kClose, "close"}, {Kind::kEnd, "end"},
};

struct Word {
    int value;
    const char* word;
};
// Each table maps an event's numeric field to its word and back; kInputs and kCopies both write -1
// as "failed".
constexpr Word kButtons[] = {{1, "left"}, {2, "right"}, {4, "middle"}};
constexpr Word kActions[] = {{0, "press"}, {1, "release"}};
constexpr Word kInputs[] = {{1, "entered"}, {2, "cancelled"}, {-1, "failed"}};
constexpr Word kCopies[] = {{0, "ok"}, {-1, "failed"}};

template <std::size_t N>
const char* WordOf(const Word (&words)[N], int value) {
    // A value not in the table comes out as "?".
    for (const Word& w : words)
        if (w.value == value) return w.word;
    return "?";
}

template <std::size_t N>
bool ValueOf(const Word (&words)[N], const std::string& word, int& value) {
    for (const Word& w : words) {
        if (word == w.word) {
            value = w.value;
            return true;
        }
    }
    return false;
}

const char* KindWord(Kind kind) {
    for (const Name& n : kNames)
        if (n.kind == kind) return n.word;
    return "?";
}

std::string Hex(int value) {
    char text[16];
    // Printed as unsigned upper-case hex, so 31 becomes "0x1F", which Number reads back in base
    // 16.
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

// A decimal number (or 0x hexadecimal) within [low, high].
bool Number(const std::string& word, long long low, long long high, long long& value) {
    std::size_t i = 0;
    bool negative = false;
    int base = 10;
    // A sign and a 0x prefix exclude each other, so "-0x10" fails on the x.
    if (i < word.size() && word[i] == '-') {
        negative = true;
        ++i;
    } else if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        i = 2;
    }
    // At most 12 digits keeps the value below 16^12, far inside long long, so the loop cannot
    // overflow. A bare "-" has no digits and fails here.
    if (i == word.size() || word.size() - i > 12) return false;
    value = 0;
    for (; i < word.size(); ++i) {
        char c = word[i];
        int digit = c >= '0' && c <= '9'                 ? c - '0'
                    : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
        if (digit < 0) return false;
        value = value * base + digit;
    }
    if (negative) value = -value;
    // The range applies after the sign, so "-5" checked against [0, 9] fails.
    return value >= low && value <= high;
}

// The words of a line; a quoted text, which may hold spaces, is one word.
bool SplitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (line[i] == '"') {
            // A backslash skips the character after it, so \" does not close the text. The word
            // keeps its quotes and escapes for Unquote.
            for (++i; i < line.size() && line[i] != '"'; ++i)
                if (line[i] == '\\') ++i;
            // The line ended without a closing quote.
            if (i >= line.size()) return false;
            ++i;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        }
        words.push_back(line.substr(start, i - start));
    }
    return true;
}

// The arguments of one kind of event, past its frame and kind words.
bool ReadArguments(Event& e, const std::vector<std::string>& args, std::string& why) {
    // count, numbers and text each set why and return false on a mismatch, so each case stops at
    // the first bad value.
    auto count = [&](std::size_t n) {
        if (args.size() == n) return true;
        why = std::string("'") + KindWord(e.kind) + "' takes " + std::to_string(n) + " value(s), not " +
              std::to_string(args.size());
        return false;
    };
    long long v[4] = {};
    // numbers fills v from index 0 whatever from is, so v[0] always holds the first value read.
    auto numbers = [&](std::size_t from, std::size_t n, long long low, long long high, const char* what) {
        for (std::size_t k = 0; k < n; ++k) {
            if (!Number(args[from + k], low, high, v[k])) {
                why = std::string("bad ") + what + " '" + args[from + k] + "'";
                return false;
            }
        }
        return true;
    };
    auto text = [&](const std::string& word) {
        // The word must begin with a quote; Unquote checks the rest of its form.
        if (word.size() < 2 || word.front() != '"' || !Unquote(word, e.text)) {
            why = "bad text " + word.substr(0, 40);
            return false;
        }
        // The limit is in Shift-JIS bytes after unquoting, not in the length the word takes on the
        // line.
        if (e.text.size() > kMaxText) {
            why = "a text longer than " + std::to_string(kMaxText) + " bytes";
            return false;
        }
        return true;
    };
    switch (e.kind) {
        case Kind::kPad:
            if (!count(2) || !numbers(0, 2, 0, 0xFFFF, "pad bits")) return false;
            e.a = int(v[0]), e.b = int(v[1]);
            return true;
        case Kind::kPointer:
            if (!count(2) || !numbers(0, 2, -kMaxCoordinate, kMaxCoordinate, "coordinate")) return false;
            e.a = int(v[0]), e.b = int(v[1]);
            return true;
        case Kind::kMouse:
            // The count is checked first, so args[0] to args[3] exist below.
            if (!count(4)) return false;
            if (!ValueOf(kButtons, args[0], e.a)) return why = "bad mouse button '" + args[0] + "'", false;
            if (!ValueOf(kActions, args[1], e.b)) return why = "bad mouse action '" + args[1] + "'", false;
            if (!numbers(2, 2, -kMaxCoordinate, kMaxCoordinate, "coordinate")) return false;
            e.c = int(v[0]), e.d = int(v[1]);
            return true;
        case Kind::kClock:
            if (!count(1) || !numbers(0, 1, 0, 0x7FFFFFFF, "clock")) return false;
            e.a = int(v[0]);
            return true;
        case Kind::kInput:
            // Only "entered" carries a text; "cancelled" and "failed" take the result word alone.
            if (args.empty() || !ValueOf(kInputs, args[0], e.a)) {
                why = "bad input result";
                return false;
            }
            if (e.a == 1) return count(2) && text(args[1]);
            return count(1);
        case Kind::kPaste:
            // A bare none or too-long is a marker. Written in quotes, args[0] keeps its quotes,
            // and the same word is read as text instead.
            if (args.size() == 1 && args[0] == "none") return e.a = 0, true;
            if (args.size() == 1 && args[0] == kTooLong) return e.a = 2, true;
            e.a = 1;
            return count(1) && text(args[0]);
        case Kind::kCopy:
            if (!count(1)) return false;
            if (!ValueOf(kCopies, args[0], e.a)) return why = "bad copy result '" + args[0] + "'", false;
            return true;
        case Kind::kKey:
            if (!count(1) || !numbers(0, 1, 0, kMaxKey, "key")) return false;
            e.a = int(v[0]);
            return true;
        case Kind::kClose:
        case Kind::kEnd:
            return count(0);
    }
    return false;
}

}  // namespace

std::string Header(unsigned seed, const std::string& comment) {
    // Parse requires this magic line first and the seed before any event, and it skips the # line
    // on reading.
    std::string text = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    if (!comment.empty()) text += "# " + comment + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    return text;
}

std::string EventLine(const Event& e, long long previousFrame) {
    // Frames are written relative to previousFrame: events at frames 100 and 112 give "+12" for
    // the second, and Parse sums the deltas back.
    std::string line = "+" + std::to_string(e.frame - previousFrame) + " " + KindWord(e.kind);
    switch (e.kind) {
        case Kind::kPad:
            line += " " + Hex(e.a) + " " + Hex(e.b);
            break;
        case Kind::kPointer:
            line += " " + std::to_string(e.a) + " " + std::to_string(e.b);
            break;
        case Kind::kMouse:
            line += std::string(" ") + WordOf(kButtons, e.a) + " " + WordOf(kActions, e.b) + " " + std::to_string(e.c) +
                    " " + std::to_string(e.d);
            break;
        case Kind::kClock:
            line += " " + std::to_string(e.a);
            break;
        case Kind::kInput:
            line += std::string(" ") + WordOf(kInputs, e.a);
            if (e.a == 1) line += " " + Quote(e.text);
            break;
        case Kind::kPaste:
            // e.a selects the form: 1 is a quoted text, 2 the too-long marker, and anything else
            // none.
            line += " " + (e.a == 1 ? Quote(e.text) : std::string(e.a == 2 ? kTooLong : "none"));
            break;
        case Kind::kCopy:
            line += std::string(" ") + WordOf(kCopies, e.a);
            break;
        case Kind::kKey:
            line += " " + std::to_string(e.a);
            break;
        case Kind::kClose:
        case Kind::kEnd:
            break;
    }
    return line + "\n";
}

bool Parse(const std::string& text, Recording& recording, std::string& error, bool* versionMismatch) {
    // recording is reset first, so after a failure it holds the events read before the bad line,
    // not the caller's earlier contents.
    recording = Recording{};
    if (versionMismatch) *versionMismatch = false;
    bool seedSeen = false;
    long long frame = 0;
    std::size_t lineStart = 0;
    std::vector<std::string> words;
    // number counts lines from 1 for error messages. The loop ends once lineStart passes the text,
    // so a final newline adds no empty line.
    for (int number = 1; lineStart < text.size(); ++number) {
        std::size_t end = text.find('\n', lineStart);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(lineStart, end - lineStart);
        lineStart = end + 1;
        // A CRLF file reads the same as an LF file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // A NUL anywhere in a line rejects the whole file.
        if (line.find('\0') != std::string::npos) return fail("a NUL byte");
        if (number == 1) {
            std::string magic = std::string(kMagic) + " ";
            if (line.compare(0, magic.size(), magic) != 0)
                return fail(std::string("not a recording of the game (the first line is not '") + kMagic + " " +
                            std::to_string(kFormatVersion) + "')");
            long long version = 0;
            if (!Number(line.substr(magic.size()), 0, 1000000, version)) return fail("bad format version");
            // versionMismatch is set only when the first line is well formed but names another
            // version.
            if (version != kFormatVersion) {
                if (versionMismatch) *versionMismatch = true;
                return fail("the recording is of format version " + std::to_string(version) +
                            "; this game replays version " + std::to_string(kFormatVersion));
            }
            continue;
        }
        // Blank and # lines are skipped anywhere after the first line, even after end.
        if (line.empty() || line[0] == '#') continue;
        if (recording.ended) return fail("an event after 'end'");
        if (!SplitWords(line, words)) return fail("a text without its closing quote");
        if (words.empty()) continue;  // spaces only
        if (words[0] == "seed") {
            long long seed = 0;
            if (seedSeen) return fail("a second seed");
            // The seed must be the first line after the header that is neither blank nor a
            // comment.
            if (!recording.events.empty()) return fail("the seed after the first event");
            if (words.size() != 2 || !Number(words[1], 0, 0xFFFFFFFFLL, seed)) return fail("bad seed");
            recording.seed = static_cast<unsigned>(seed);
            seedSeen = true;
            continue;
        }
        if (!seedSeen) return fail("an event before the seed");
        long long delta = 0;
        if (words[0].size() < 2 || words[0][0] != '+' || !Number(words[0].substr(1), 0, 999999999999LL, delta))
            return fail("'" + words[0].substr(0, 40) + "' is not a frame count such as +12");
        // Checked before adding, and delta is at most 999,999,999,999, so frame stays far from
        // overflow.
        if (frame + delta > kMaxFrames)
            return fail("frame " + std::to_string(frame + delta) + " is past the end of any recording (" +
                        std::to_string(kMaxFrames) + " frames, six hours)");
        if (words.size() < 2) return fail("a frame count without an event");
        Event e;
        // frame accumulates: deltas +10 and then +5 put events at frames 10 and 15.
        e.frame = frame += delta;
        bool known = false;
        // Each word in kNames is unique, so at most one entry matches.
        for (const Name& n : kNames) {
            if (words[1] == n.word) {
                e.kind = n.kind;
                known = true;
            }
        }
        if (!known) return fail("unknown event '" + words[1].substr(0, 40) + "'");
        std::string why;
        // Arguments start after the +N word and the kind word.
        if (!ReadArguments(e, std::vector<std::string>(words.begin() + 2, words.end()), why)) return fail(why);
        if (e.kind == Kind::kEnd) recording.ended = true;
        recording.events.push_back(std::move(e));
    }
    // Empty text never enters the loop, so it is caught here; a text with only a header line
    // reaches the seed check instead.
    if (text.empty()) {
        error = "the file is empty";
        return false;
    }
    if (!seedSeen) {
        error = "no seed line";
        return false;
    }
    return true;
}

std::string Quote(const std::string& sjis) {
    std::string out = "\"";
    auto escape = [&out](unsigned char c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += hex;
    };
    for (std::size_t i = 0; i < sjis.size();) {
        unsigned char c = static_cast<unsigned char>(sjis[i]);
        // A lead byte is taken together with the byte after it when one follows; a lead byte at
        // the very end is taken alone.
        std::size_t size = detail::CharByteCount(sjis.c_str() + i) == 2 && i + 1 < sjis.size() ? 2 : 1;
        std::string character = sjis.substr(i, size);
        i += size;
        // Only the first byte is tested, so a trail byte equal to a backslash stays inside its
        // character and is not escaped alone.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // Only what converts both ways unchanged is written as UTF-8.
            std::string utf8 = ToUtf8(character);
            // A "?" in the converted text counts as a failed conversion, just as a mismatch on the
            // way back does, and the character's bytes are then written as \xHH.
            if (utf8.find('?') == std::string::npos && ToSjis(utf8) == character) {
                out += utf8;
            } else {
                for (unsigned char byte : character) escape(byte);
            }
        }
    }
    return out + "\"";
}

bool Unquote(const std::string& quoted, std::string& sjis) {
    sjis.clear();
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    std::string run;  // UTF-8 waiting to be converted
    // flush converts the pending UTF-8 before a raw byte is appended, so the bytes keep the order
    // in which they were written.
    auto flush = [&] {
        sjis += ToSjis(run);
        run.clear();
    };
    // The loop stops before the closing quote, and an unescaped quote inside the text fails.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '"') return false;
        if (c != '\\') {
            run += c;
            continue;
        }
        // A backslash needs a character after it that is not the closing quote.
        if (++i + 1 >= quoted.size()) return false;
        char e = quoted[i];
        if (e == '"' || e == '\\') {
            run += e;
        } else if (e == 'x' && i + 3 < quoted.size()) {
            long long byte = 0;
            if (!Number("0x" + quoted.substr(i + 1, 2), 0, 255, byte)) return false;
            flush();
            // The escaped byte goes in as it is and never passes through ToSjis, so "\x41" gives
            // the byte 0x41.
            sjis += static_cast<char>(byte);
            i += 2;
        } else {
            return false;
        }
    }
    flush();
    return true;
}

}  // namespace platform::session
