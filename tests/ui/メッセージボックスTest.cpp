// The message box: shown after SetText, drawn every frame, dismissed by A, C
// or a button release.
#include <string>
#include <vector>

#include "support/GameTest.h"
#include "ui/キー入力.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kMouseLeft;
using platform::kMouseMiddle;
using platform::kMouseRight;

// Execute reads the keys through the shared iLastKey and iKeyRepeat, so SetUp clears them; box is
// fetched again because TearDown deletes the singleton.
class MessageBoxTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        iLastKey = 0;
        iKeyRepeat = 0;
        box = メッセージボックス::GetInstance();
    }
    void TearDown() override {
        メッセージボックス::DeleteInstance();
        GameTest::TearDown();
    }
    void Give(const std::string& utf8) {
        std::string text = test::Sjis(utf8);
        // A failed ASSERT in this helper ends only Give; the calling test keeps running.
        ASSERT_TRUE(box->SetText(text.c_str(), static_cast<int>(text.size())));
    }

    メッセージボックス* box = nullptr;
};

TEST_F(MessageBoxTest, SetTextStartsShowing) {
    // A leftover result of 3 is set first to show that SetText clears it to 0 and arms Show as the
    // frame step.
    box->iResult = 3;
    Give("その名前は既に存在します");
    EXPECT_EQ(box->iResult, 0);
    EXPECT_EQ(box->pExec, &メッセージボックス::Show);
    ASSERT_TRUE(box->Execute());
    // With no layout given, the box uses 400,100 to 650,300 with text at 410,110, and with no
    // input the result stays 0.
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 400 100 650 300 #0000FF fill",
                                   "box 400 100 650 300 #FFFFFF frame",
                                   "text 410 110 #FFFFFF edge #000000 font -1 \"その名前は既に存在します\"",
                               }));
    EXPECT_EQ(box->iResult, 0) << "stays until dismissed";
}

TEST_F(MessageBoxTest, DrawsAtTheCallersLayout) {
    // The layout fields are set before SetText and used by Execute; the second line sits 24 px
    // below the first (15 to 39).
    box->iLeft = 10;
    box->iTop = 5;
    box->iRight = 485;
    box->iBottom = 390;
    box->iTextX = 20;
    box->iTextY = 15;
    Give("《遊び方》\n①先ずは");
    ASSERT_TRUE(box->Execute());
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 10 5 485 390 #0000FF fill",
                                   "box 10 5 485 390 #FFFFFF frame",
                                   "text 20 15 #FFFFFF edge #000000 font -1 \"《遊び方》\"",
                                   "text 20 39 #FFFFFF edge #000000 font -1 \"①先ずは\"",
                               }));
}

// The macro messages' layout, given after another caller used the large one.
TEST_F(MessageBoxTest, TheSmallLayoutWrapsAfter26BytesAndKeeps15Lines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    std::string twenty;
    // 'a' + i gives twenty one-letter lines, a to t; the first 15, a to o, are expected.
    for (int i = 0; i < 20; ++i) twenty += std::string(1, static_cast<char>('a' + i)) + "\n";
    std::vector<std::string> fifteen;
    for (int i = 0; i < 15; ++i) fifteen.push_back(std::string(1, static_cast<char>('a' + i)));
    const Case cases[] = {
        {"40 bytes wrap after 26", std::string(40, 'x'), {std::string(26, 'x'), std::string(14, 'x')}},
        {"a double-byte character across byte 26 ends the line at 27",
         std::string(25, 'y') + "あい",
         {std::string(25, 'y') + "あ", "い"}},
        {"20 lines keep their first 15", twenty, fifteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switching to the large layout and back shows that UseSmallLayout replaces the wrap
        // width, line limit and position the large one left.
        box->UseLargeLayout();
        box->UseSmallLayout();
        Give(c.text);
        // The log is cleared after SetText so only this frame's drawing is compared, with lines at
        // y 110 plus 24 per line.
        fake::ClearDrawLog();
        ASSERT_TRUE(box->Execute());
        std::vector<std::string> expected = {"box 400 100 650 300 #0000FF fill", "box 400 100 650 300 #FFFFFF frame"};
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            expected.push_back("text 410 " + std::to_string(110 + 24 * i) + " #FFFFFF edge #000000 font -1 \"" +
                               c.lines[i] + "\"");
        EXPECT_EQ(fake::DrawLog(), expected);
    }
}

struct Click {
    int button, action;
};

TEST_F(MessageBoxTest, DismissalByKeysAndReleases) {
    struct Case {
        const char* name;
        int keys;
        int heldBefore;  // iLastKey when the box opens
        std::vector<Click> clicks;
        int result;
    };
    const Case cases[] = {
        {"A key", platform::kPadA, 0, {}, 3},
        {"C key", platform::kPadC, 0, {}, 3},
        {"left release", 0, 0, {{kMouseLeft, platform::kMouseRelease}}, 3},
        {"right release", 0, 0, {{kMouseRight, platform::kMouseRelease}}, 3},
        {"left press alone", 0, 0, {{kMouseLeft, platform::kMousePress}}, 0},
        {"right press alone", 0, 0, {{kMouseRight, platform::kMousePress}}, 0},
        {"middle release", 0, 0, {{kMouseMiddle, platform::kMouseRelease}}, 0},
        {"another key", platform::kPadZ | platform::kPadDown, 0, {}, 0},
        {"A still held from before", platform::kPadA, platform::kPadA, {}, 0},
        {"nothing", 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        Give("メッセージ");
        // Set after Give, so the key counts as held when the box first polls; an A held this way
        // does not dismiss.
        iLastKey = c.heldBefore;
        fake::SetKeys(c.keys);
        for (const Click& click : c.clicks) fake::PushMouse(click.button, 300, 600, click.action);
        ASSERT_TRUE(box->Execute()) << c.name;
        // Only a new A or C, or a left or right release, sets result 3; presses alone, the middle
        // button and other keys leave 0.
        EXPECT_EQ(box->iResult, c.result) << c.name;
        EXPECT_FALSE(box->bLeftClicked || box->bRightClicked) << c.name << ": no click flag left over";
        // Releasing the keys for a frame lets KeyPressed clear the remembered key before the next
        // case.
        fake::SetKeys(0);
        box->Execute();  // let the keys go
    }
}

TEST_F(MessageBoxTest, OneClickEntryPerFrame) {
    Give("メッセージ");
    fake::Click(kMouseLeft, 450, 200);
    // Execute takes one mouse entry per frame: this frame sees only the press, and the next
    // frame's release dismisses with 3.
    ASSERT_TRUE(box->Execute());
    EXPECT_EQ(box->iResult, 0) << "the press was this frame's entry";
    EXPECT_EQ(fake::MouseLogSize(), 1);
    ASSERT_TRUE(box->Execute());
    EXPECT_EQ(box->iResult, 3);
}

TEST_F(MessageBoxTest, FailuresAreReportedAndLeaveTheStateAsItWas) {
    fake::FailCall("CharByteCount");
    // A failed SetText leaves pExec null, so the box is not shown, and reports the platform's NG
    // followed by the box's false.
    EXPECT_FALSE(box->SetText("ab", 2));
    EXPECT_EQ(box->pExec, nullptr);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"NGを取得しました @ 文字.cpp",
                                                             "falseを取得しました @ メッセージボックス.cpp"}));

    fake::ClearReports();
    Give("ab");
    // A failed draw gives the same chain, and Execute returns false.
    fake::FailCall("DrawText");
    EXPECT_FALSE(box->Execute());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"NGを取得しました @ 文字.cpp",
                                                             "falseを取得しました @ メッセージボックス.cpp"}));
}

}  // namespace
