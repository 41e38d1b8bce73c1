// The level-up screen after a trial clear that unlocked a level: its text and
// how the player dismisses it.
#include <string>
#include <vector>

#include "progress/プレイヤー情報.h"
#include "screens/レベルアップ画面.h"
#include "support/GameTest.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

namespace {

// Each test starts with a composed screen whose player can now select level 4, and the
// announcement test expects the window to read "3 → 4".
class LevelUp : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        プレイヤー情報::GetInstance()->iSelectableTrialLevel = 4;
        screen = レベルアップ画面::GetInstance();
        // Compose must succeed before any Frame call; a failure stops the test here.
        ASSERT_TRUE(screen->Compose());
    }

    // One frame of the screen with these keys held.
    bool Frame(int keys) {
        fake::SetKeys(keys);
        // The log is cleared before Execute so that DrawLog holds only this frame's draw calls.
        fake::ClearDrawLog();
        return screen->Execute();
    }

    レベルアップ画面* screen = nullptr;
};

TEST_F(LevelUp, AnnouncesTheNewSelectableLevel) {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    ASSERT_GE(window->iLineCount, 2);
    EXPECT_EQ(test::Utf8(window->aszLines[0]), "《プレイヤーのレベルが上がりました！》");
    EXPECT_EQ(test::Utf8(window->aszLines[1]), "レベル　　　：3 → 4");

    ASSERT_TRUE(Frame(0));
    EXPECT_EQ(screen->iResult, 0);
    std::vector<std::string> log = fake::DrawLog();
    ASSERT_GE(log.size(), 4u);
    // Entry 0 is the blue window fill and entry 3 the second message line at y 39.
    EXPECT_EQ(log[0], "box 10 5 485 390 #0000FF fill");
    EXPECT_EQ(log[3], "text 20 39 #FFFFFF edge #000000 font -1 \"レベル　　　：3 → 4\"");
}

// Under the window a line says how to go on, naming the keys bound now.
TEST_F(LevelUp, AHintUnderTheWindowNamesTheBoundKeys) {
    struct Case {
        const char* what;
        // One key code per pad bit, in the order SetKeyBindings takes them.
        int keys[platform::kPadBitCount];
        const char* hint;
    };
    const Case cases[] = {
        {"the usual keys", {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, "ＡキーかＣキー、またはクリックで次へ進みます"},
        {"A on Q, C on the space bar",
         {81, 80, 79, 82, 29, 27, 44, 20, 22, 7},
         "ＱキーかSpaceキー、またはクリックで次へ進みます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::SetKeyBindings(c.keys, platform::kPadBitCount), 0);
        ASSERT_TRUE(Frame(0));
        std::vector<std::string> log = fake::DrawLog();
        // The last three draw calls are the hint strip: fill, frame and text at y 393, just below
        // the window's bottom edge at 390.
        std::vector<std::string> strip(log.end() - 3, log.end());
        EXPECT_EQ(strip, (std::vector<std::string>{
                             "box 10 390 485 412 #0000FF fill", "box 10 390 485 412 #FFFFFF frame",
                             std::string("text 20 393 #FFFFFF edge #000000 font -1 \"") + c.hint + "\""}));
    }
}

TEST_F(LevelUp, AOrCOrAMouseReleaseDismissesIt) {
    struct Case {
        const char* name;
        int keys;
        void (*mouse)();
        int result;
    };
    const Case cases[] = {
        {"nothing", 0, [] {}, 0},
        {"A", platform::kPadA, [] {}, 3},
        {"C", platform::kPadC, [] {}, 3},
        {"X does nothing", platform::kPadX, [] {}, 0},
        {"left release", 0, [] { fake::Release(platform::kMouseLeft, 700, 600); }, 3},
        {"right release", 0, [] { fake::Release(platform::kMouseRight, 5, 5); }, 3},
        {"a press alone", 0, [] { fake::Press(platform::kMouseLeft, 700, 600); }, 0},
    };
    for (const Case& c : cases) {
        // Both are reset before each case so that neither a previous result nor a key held in the
        // previous frame carries over.
        screen->iResult = 0;
        iLastKey = 0;
        c.mouse();
        ASSERT_TRUE(Frame(c.keys)) << c.name;
        EXPECT_EQ(screen->iResult, c.result) << c.name;
        // A dismissing click must leave both click flags cleared after the frame.
        EXPECT_FALSE(screen->bLeftClicked || screen->bRightClicked) << c.name;
        while (fake::MouseLogSize() > 0) Frame(0);
    }
}

TEST_F(LevelUp, EachDismissalNeedsANewPress) {
    ASSERT_TRUE(Frame(platform::kPadA));
    screen->iResult = 0;
    // A still held from the previous frame does not dismiss again.
    ASSERT_TRUE(Frame(platform::kPadA));
    EXPECT_EQ(screen->iResult, 0);
    ASSERT_TRUE(Frame(0));
    // Releasing for one frame and then pressing counts as a new press and yields 3.
    ASSERT_TRUE(Frame(platform::kPadA));
    EXPECT_EQ(screen->iResult, 3);
}

TEST_F(LevelUp, AWindowThatCannotBeDrawnFailsTheFrame) {
    // A failed box draw makes Execute return false and adds a report naming the screen's source
    // file.
    fake::FailCall("DrawBox");
    EXPECT_FALSE(Frame(0));
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ レベルアップ画面.cpp");
}

}  // namespace
