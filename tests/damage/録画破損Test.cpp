// Damaged session recordings: every damage is refused with its line and a
// reason (the command line then ends with status 2), never read past its end
// or taken for a good recording. A recording of another format version is
// told apart from a damaged one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damage/DamageSupport.h"
#include "platform/common/session_file.h"

namespace {

using platform::session::Kind;
using platform::session::Parse;
using platform::session::Recording;

// A recording that parses whole: the header, a comment, the seed, then ten events, each led by a
// +N count of frames since the event before. The damage cases below count this recording's
// thirteen lines when they name a line.
const std::string kGood =
    "solarit-recording 1\n"
    "# solarit 1.04\n"
    "seed 4242\n"
    "+0 pointer 480 360\n"
    "+12 pad 0x80 0x80\n"
    "+3 pad 0x0 0x0\n"
    "+0 mouse left release 500 200\n"
    "+40 clock 1000900\n"
    "+1 input entered \"名前 \\\"x\\\" \\x82\"\n"
    "+0 paste \"R U R' U'\"\n"
    "+2 copy ok\n"
    "+5 close\n"
    "+0 end\n";

// Frames are running totals of the +N counts: 0, 12, 15, 15, 55 after the +40, then 56, 56, 58,
// 63, 63. So the fourth event is at 55 and the tenth at 63, and the header, comment and seed lines
// give no events.
TEST(DamagedRecording, TheGoodOneReadsWhole) {
    Recording r;
    std::string error;
    ASSERT_TRUE(Parse(kGood, r, error)) << error;
    EXPECT_EQ(r.seed, 4242u);
    ASSERT_EQ(r.events.size(), 10u);
    EXPECT_EQ(r.events[1].frame, 12);
    EXPECT_EQ(r.events[3].kind, Kind::kMouse);
    EXPECT_EQ(r.events[4].frame, 55);
    EXPECT_EQ(r.events[5].text, "\x96\xBC\x91\x4F \"x\" \x82");  // 名前 in Shift-JIS, a lone lead byte kept
    EXPECT_EQ(r.events[9].frame, 63);
    // Set by the closing "+0 end" event.
    EXPECT_TRUE(r.ended);
}

TEST(DamagedRecording, EachDamageNamesItsLine) {
    // Replaces only the first match, and std::string::replace throws std::out_of_range when find
    // returns npos, so every "from" must occur in the text.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* name;
        std::string text;
        const char* error;
        // The value Parse must write to its out flag; only the newer-format case expects true.
        bool versionMismatch;
    };
    // The frame errors follow the running totals: the close event adds its count to 58, so
    // +5000000 gives 5000058. With +1000000 on the copy as well, the copy reaches only 56 +
    // 1000000 = 1000056, under 1296000, so the failure falls on the close line at 2000056. 1296000
    // frames is six hours at 60 a second.
    const Case cases[] = {
        {"empty", "", "the file is empty", false},
        {"another program's file", "hello\n",
         "line 1: not a recording of the game (the first line is not "
         "'solarit-recording 1')",
         false},
        {"a newer format", replace(kGood, "recording 1", "recording 2"),
         "line 1: the recording is of format version 2; this game replays version 1", true},
        {"a bad version", replace(kGood, "recording 1", "recording one"), "line 1: bad format version", false},
        {"no seed", replace(kGood, "seed 4242\n", ""), "line 3: an event before the seed", false},
        {"header only", "solarit-recording 1\n", "no seed line", false},
        {"two seeds", replace(kGood, "seed 4242\n", "seed 1\nseed 2\n"), "line 4: a second seed", false},
        {"a huge seed", replace(kGood, "4242", "99999999999"), "line 3: bad seed", false},
        {"cut mid-line", kGood.substr(0, kGood.find("+3 pad") + 6), "line 6: 'pad' takes 2 value(s), not 0", false},
        {"cut inside a text", kGood.substr(0, kGood.find("名前") + 3), "line 9: a text without its closing quote",
         false},
        {"an unknown event", replace(kGood, "copy ok", "jump ok"), "line 11: unknown event 'jump'", false},
        {"a key beyond the scan codes", replace(kGood, "copy ok", "key 5000"), "line 11: bad key '5000'", false},
        {"no frame count", replace(kGood, "+5 close", "close"), "line 12: 'close' is not a frame count such as +12",
         false},
        {"a negative frame count", replace(kGood, "+5 close", "+-5 close"),
         "line 12: '+-5' is not a frame count such as +12", false},
        {"a damaged digit: hours of frames", replace(kGood, "+5 close", "+5000000 close"),
         "line 12: frame 5000058 is past the end of any recording (1296000 frames, six hours)", false},
        {"a huge frame count", replace(kGood, "+5 close", "+99999999999 close"),
         "line 12: frame 100000000057 is past the end of any recording (1296000 frames, six hours)", false},
        {"too many frames in all", replace(replace(kGood, "+5 close", "+1000000 close"), "+2 copy", "+1000000 copy"),
         "line 12: frame 2000056 is past the end of any recording (1296000 frames, six hours)", false},
        {"a frame count of more digits than any", replace(kGood, "+5 close", "+9999999999999 close"),
         "line 12: '+9999999999999' is not a frame count such as +12", false},
        {"non-numeric", replace(kGood, "480 360", "4x0 360"), "line 4: bad coordinate '4x0'", false},
        {"pad bits out of range", replace(kGood, "0x80 0x80", "0x80 0x10000"), "line 5: bad pad bits '0x10000'", false},
        {"a value too many", replace(kGood, "+5 close", "+5 close now"), "line 12: 'close' takes 0 value(s), not 1",
         false},
        {"a bad button", replace(kGood, "left release", "thumb release"), "line 7: bad mouse button 'thumb'", false},
        {"a bad escape", replace(kGood, "\\x82", "\\q"), "line 9: bad text \"名前 \\\"x\\\" \\q\"", false},
        {"a short escape", replace(kGood, "\\x82", "\\x8"), "line 9: bad text \"名前 \\\"x\\\" \\x8\"", false},
        {"a NUL byte", replace(kGood, "copy ok", std::string("copy\0ok", 7)), "line 11: a NUL byte", false},
        {"an event after the end", kGood + "+1 close\n", "line 14: an event after 'end'", false},
        {"CR LF line ends are fine, a bare CR is not", replace(kGood, "+2 copy ok\n", "+2 copy ok\r+0 close\n"),
         "line 11: 'copy' takes 1 value(s), not 2", false},
    };
    // Every damage must fail with exactly the expected message and set the version flag as
    // expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording r;
        std::string error;
        // Starts the flag at the opposite of the expected value, so the check below passes only if
        // Parse writes the flag, to false as well as to true.
        bool mismatch = !c.versionMismatch;
        EXPECT_FALSE(Parse(c.text, r, error, &mismatch));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(mismatch, c.versionMismatch);
    }
    std::string crlf;
    // Turns every LF into CR LF, and the whole recording must still parse. In the bare-CR case
    // above, the CR does not end the copy line, which is left with two values.
    for (char ch : kGood) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    Recording r;
    std::string error;
    EXPECT_TRUE(Parse(crlf, r, error)) << error;
}

// The damages every file of the game meets, for good measure: each either
// fails with a line named or (a comment damaged) still reads.
TEST(DamagedRecording, TheCommonDamagesNeverReadPastTheEnd) {
    for (damage::Kind kind : damage::AllKinds()) {
        if (kind == damage::kMissing) continue;
        SCOPED_TRACE(damage::NameOf(kind));
        std::string text = damage::Damage(kGood, kind, damage::kCsv);
        Recording r;
        std::string error;
        // A damage may still parse, and that is accepted. A failure must carry a message that
        // starts with "line " or is one of the two messages that name no line.
        if (!Parse(text, r, error)) {
            EXPECT_FALSE(error.empty());
            EXPECT_TRUE(error.rfind("line ", 0) == 0 || error == "the file is empty" || error == "no seed line")
                << error;
        }
    }
}

TEST(DamagedRecording, TextsComeBackAsTheyWent) {
    // Each text must come back byte for byte through Quote then Unquote. The last entry is built
    // with an explicit length of 4 so its embedded NUL is kept.
    const std::string texts[] = {
        "",
        "plain",
        "\"quoted\" \\ back",
        "\x96\xBC\x91\x4F",  // 名前
        "\x82",
        "tab\there\nline",
        "\xB1\xB2",  // half-width kana
        "\xED\x40",  // an NEC-selected character, which UTF-8 would bring back as another code
        std::string("\x81\x40\x00x", 4),
    };
    for (const std::string& text : texts) {
        std::string quoted = platform::session::Quote(text), back;
        EXPECT_TRUE(platform::session::Unquote(quoted, back)) << quoted;
        EXPECT_EQ(back, text) << quoted;
    }
}

}  // namespace
