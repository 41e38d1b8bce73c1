// The message window: line breaking (shared with the message box) and drawing.
#include <cstring>
#include <memory>

#include "support/GameTest.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {

// Both panels are singletons; TearDown deletes them so every test starts from a fresh instance,
// even a test ended early by a failed ASSERT.
class MessageWindowTest : public test::GameTest {
protected:
    void TearDown() override {
        メッセージウインドウ::DeleteInstance();
        メッセージボックス::DeleteInstance();
        GameTest::TearDown();
    }

    // The lines in use, as UTF-8.
    template <class Panel>
    static std::vector<std::string> Lines(const Panel& panel) {
        std::vector<std::string> lines;
        // Only the first iLineCount entries of aszLines are read, each converted from Shift-JIS so
        // expectations can be written in UTF-8; the template serves both the window and the box,
        // which share these member names.
        for (int i = 0; i < panel.iLineCount; ++i) lines.push_back(test::Utf8(panel.aszLines[i]));
        return lines;
    }
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

std::string Numbered(int count) {
    std::string text;
    // Every number ends in a line feed, so Numbered(n) breaks into n lines plus an empty last one:
    // Numbered(5) gives 6.
    for (int i = 1; i <= count; ++i) text += "行" + std::to_string(i) + "\n";
    return text;
}

TEST_F(MessageWindowTest, BreaksTextIntoLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // Lines hold 52 bytes, but a double-byte character that starts inside them is kept whole: 51
    // single bytes plus あ make a 53-byte line, 50 plus あ exactly 52, and 26 full-width characters
    // fill 52. Only the first 15 lines are kept, so Numbered(15), 16 lines with its empty last,
    // also shows 15.
    const Case cases[] = {
        {"52 bytes fill a line", Repeat("a", 52) + "bcd", {Repeat("a", 52), "bcd"}},
        {"double-byte at column 51 ends the line at 53 bytes",
         Repeat("a", 51) + "あい",
         {Repeat("a", 51) + "あ", "い"}},
        {"double-byte at column 50 fits exactly", Repeat("a", 50) + "あい", {Repeat("a", 50) + "あ", "い"}},
        {"full-width text wraps after 26 characters", Repeat("字", 30), {Repeat("字", 26), Repeat("字", 4)}},
        {"a line feed at the wrap makes no empty line", Repeat("a", 52) + "\nb", {Repeat("a", 52), "b"}},
        {"trailing line feed counts an empty last line", "abc\n", {"abc", ""}},
        {"empty lines are kept", "ab\n\ncd", {"ab", "", "cd"}},
        {"20 lines show the first 15",
         Numbered(20),
         {"行1", "行2", "行3", "行4", "行5", "行6", "行7", "行8", "行9", "行10", "行11", "行12", "行13", "行14",
          "行15"}},
        {"15 lines and a line feed",
         Numbered(15),
         {"行1", "行2", "行3", "行4", "行5", "行6", "行7", "行8", "行9", "行10", "行11", "行12", "行13", "行14",
          "行15"}},
        {"empty text", "", {""}},
    };
    for (const Case& c : cases) {
        // Each case gets a new instance and deletes it after, so no case sees the lines of the one
        // before.
        メッセージウインドウ* window = メッセージウインドウ::GetInstance();
        std::string sjis = test::Sjis(c.text);
        ASSERT_TRUE(window->SetText(sjis.c_str(), static_cast<int>(sjis.size()))) << c.name;
        EXPECT_EQ(Lines(*window), c.lines) << c.name;
        メッセージウインドウ::DeleteInstance();
    }
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(MessageWindowTest, StopsAtTheGivenLengthAndReplacesEarlierText) {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    std::string first = test::Sjis(Numbered(5));
    ASSERT_TRUE(window->SetText(first.c_str(), static_cast<int>(first.size())));
    ASSERT_EQ(window->iLineCount, 6);

    // The given length, not a terminator, ends the text: only "abc" of "abcdef" is read, and all 6
    // lines of the earlier text are replaced.
    ASSERT_TRUE(window->SetText("abcdef", 3));
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{"abc"}));

    // Zero length still gives one empty line, never zero lines.
    ASSERT_TRUE(window->SetText("", 0));
    EXPECT_EQ(Lines(*window), (std::vector<std::string>{""}));
}

TEST_F(MessageWindowTest, DrawsPanelThenLines) {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    std::string text = test::Sjis("《遊び方》\n\n二行目です\n");
    ASSERT_TRUE(window->SetText(text.c_str(), static_cast<int>(text.size())));
    // The panel is filled and then framed, then one text call per line at x 20 and y 15 plus 24
    // per line (15, 39, 63, 87); the empty second line and the empty line after the last line feed
    // are drawn too.
    ASSERT_TRUE(window->Draw());
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 10 5 485 390 #0000FF fill",
                                   "box 10 5 485 390 #FFFFFF frame",
                                   "text 20 15 #FFFFFF edge #000000 font -1 \"《遊び方》\"",
                                   "text 20 39 #FFFFFF edge #000000 font -1 \"\"",
                                   "text 20 63 #FFFFFF edge #000000 font -1 \"二行目です\"",
                                   "text 20 87 #FFFFFF edge #000000 font -1 \"\"",
                               }));
}

TEST_F(MessageWindowTest, PlatformFailuresAreReportedAndReturned) {
    struct Case {
        const char* operation;
        bool onDraw;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"CharByteCount", false, {"NGを取得しました @ 文字.cpp", "falseを取得しました @ メッセージウインドウ.cpp"}},
        {"DrawBox", true, {"NGを取得しました @ 図形.cpp", "falseを取得しました @ メッセージウインドウ.cpp"}},
        {"DrawText", true, {"NGを取得しました @ 文字.cpp", "falseを取得しました @ メッセージウインドウ.cpp"}},
    };
    // The report list is cleared per case, so each chain holds only that case's failure: the
    // platform's NG, then the panel's false.
    for (const Case& c : cases) {
        fake::ClearReports();
        メッセージウインドウ* window = メッセージウインドウ::GetInstance();
        if (c.onDraw) {
            // The text is set before the failure is armed, so only Draw fails.
            ASSERT_TRUE(window->SetText("ab", 2));
            fake::FailCall(c.operation);
            EXPECT_FALSE(window->Draw()) << c.operation;
        } else {
            // Failing the second CharByteCount call lets 'a' be stored before 'b' fails, so the
            // test can see that a failed SetText keeps the partial line.
            fake::FailCall(c.operation, 2);
            EXPECT_FALSE(window->SetText("ab", 2)) << c.operation;
            EXPECT_EQ(test::Utf8(window->aszLines[0]), "a") << "what was filled so far stays";
        }
        EXPECT_EQ(test::ReportChain(), c.chain) << c.operation;
        メッセージウインドウ::DeleteInstance();
    }
}

// A text whose given length ends on a lead byte: the lead byte is kept alone
// and the byte after the length (the buffer's end, or the next text) is
// never read into a line.
TEST_F(MessageWindowTest, ALeadByteEndingTheLengthStandsAlone) {
    struct Case {
        const char* name;
        std::string bytes;  // raw Shift-JIS; only the first length bytes are the text
        int length;
        std::string line;  // the last line, raw
    };
    const Case cases[] = {
        {"after single-byte text",
         "abc\x82"
         "Z",
         4, "abc\x82"},
        {"after a double-byte character",
         test::Sjis("あ") + "\x82"
                            "Z",
         3, test::Sjis("あ") + "\x82"},
        {"alone",
         "\x82"
         "Z",
         1, "\x82"},
        {"at the wrap",
         std::string(52, 'a') + "\x82"
                                "Z",
         53, "\x82"},
    };
    // The window gets exactly length bytes with no terminator; the box gets the same length from
    // the terminated string. In the wrap case 52 single bytes fill the first line, so the lead
    // byte starts the second line alone.
    for (const Case& c : cases) {
        // Exactly length bytes on the heap, so a read past them is also seen by AddressSanitizer.
        std::unique_ptr<char[]> text(new char[c.length]);
        std::memcpy(text.get(), c.bytes.data(), c.length);
        メッセージウインドウ* window = メッセージウインドウ::GetInstance();
        ASSERT_TRUE(window->SetText(text.get(), c.length)) << c.name;
        EXPECT_EQ(std::string(window->aszLines[window->iLineCount - 1]), c.line) << c.name;
        メッセージボックス* box = メッセージボックス::GetInstance();
        // In the small layout the box wraps after 26 bytes, so its lines differ from the window's,
        // but its last line must still end in the lone lead byte.
        box->UseSmallLayout();
        ASSERT_TRUE(box->SetText(c.bytes.c_str(), c.length)) << c.name;
        EXPECT_EQ(std::string(box->aszLines[box->iLineCount - 1]).back(), '\x82') << c.name;
        メッセージウインドウ::DeleteInstance();
        メッセージボックス::DeleteInstance();
    }
}

// The box breaks by its caller's layout: wrap at iLineBytes - 4, at most iMaxLines lines.
TEST_F(MessageWindowTest, BoxBreaksByItsLayout) {
    struct Case {
        const char* name;
        int maxLines, lineBytes;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"small layout wraps a 40-byte line after 26 bytes",
         15,
         30,
         Repeat("a", 40),
         {Repeat("a", 26), Repeat("a", 14)}},
        {"or after 27 when a double-byte character crosses column 26",
         15,
         30,
         Repeat("a", 25) + "あ" + Repeat("b", 13),
         {Repeat("a", 25) + "あ", Repeat("b", 13)}},
        {"large layout wraps at 52", 15, 56, Repeat("a", 60), {Repeat("a", 52), Repeat("a", 8)}},
        {"line limit", 3, 30, Numbered(5), {"行1", "行2", "行3"}},
        // A layout larger than the line buffers is held to what they take.
        {"oversized layout",
         40,
         200,
         Numbered(20) + Repeat("x", 120),
         {"行1", "行2", "行3", "行4", "行5", "行6", "行7", "行8", "行9", "行10", "行11", "行12", "行13", "行14",
          "行15"}},
        {"oversized width", 15, 200, Repeat("x", 120), {Repeat("x", 54), Repeat("x", 54), Repeat("x", 12)}},
    };
    // The layout fields are set straight on a fresh instance. The wrap width is iLineBytes minus
    // 4: 30 gives 26 and 56 gives 52, and a double-byte character crossing the limit is kept whole
    // (27 bytes). An oversized layout is clamped to 15 lines and 54 bytes per line, so 120 bytes
    // split 54, 54, 12.
    for (const Case& c : cases) {
        メッセージボックス* box = メッセージボックス::GetInstance();
        box->iMaxLines = c.maxLines;
        box->iLineBytes = c.lineBytes;
        std::string sjis = test::Sjis(c.text);
        ASSERT_TRUE(box->SetText(sjis.c_str(), static_cast<int>(sjis.size()))) << c.name;
        EXPECT_EQ(Lines(*box), c.lines) << c.name;
        メッセージボックス::DeleteInstance();
    }
}

}  // namespace
