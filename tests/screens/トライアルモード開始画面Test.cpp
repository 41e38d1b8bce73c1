// The trial start screen: its text, the level choice by keys and buttons, the
// start (a scramble as long as the level number) and the answer panel.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/ModeSupport.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "ui/メッセージウインドウ.h"

namespace {

using modetest::Level;
using modetest::Levels;
using modetest::Player;
using platform::kMouseLeft;
using platform::kMouseRight;

// Each test gets its screen through Open, which fills the trial list and the player record before
// composing, because Compose derives the selectable range and the shown level from both.
class TrialStart : public modetest::ModeTest {
protected:
    // A screen over these levels with this many selectable, composed.
    トライアルモード開始画面* Open(const std::vector<Level>& levels, int selectable) {
        LoadTrialList(levels);
        Player player;
        player.iTrialLevel = selectable;
        LoadPlayer(player);
        // The screen is a single instance that Open does not reset, so a test that wants fresh
        // selection state calls DeleteInstance before Open.
        トライアルモード開始画面* screen = トライアルモード開始画面::GetInstance();
        EXPECT_TRUE(screen->Compose());
        return screen;
    }
};

// With 5 levels, a player level of 6 is clamped to 5 selectable. The screen then holds the
// zero-based index 4 in iSelected and the one-based number 5 in iLevel; a player level of 1 gives
// 1, 0 and 1.
TEST_F(TrialStart, OpensOnTheHighestSelectableLevel) {
    struct Case {
        int levels, playerLevel, selectable;
    };
    // A player who cleared everything has a selectable level beyond the list.
    for (const Case& c : {Case{5, 3, 3}, Case{5, 6, 5}, Case{5, 1, 1}}) {
        // Without deleting, the index left by the previous case would survive into the next
        // Compose.
        トライアルモード開始画面::DeleteInstance();
        auto* screen = Open(Levels(c.levels, false), c.playerLevel);
        EXPECT_EQ(screen->iSelectable, c.selectable) << c.playerLevel;
        EXPECT_EQ(screen->iSelected, c.selectable - 1) << c.playerLevel;
        EXPECT_EQ(screen->iLevel, c.selectable) << c.playerLevel;
        // A fresh screen starts in the selection step, with no result chosen yet.
        EXPECT_EQ(screen->pExec, &トライアルモード開始画面::Select);
        EXPECT_EQ(screen->iResult, 0);
    }
}

TEST_F(TrialStart, StartText) {
    std::vector<Level> levels = Levels(3, false);
    // This replaces level 2 with a cleared record, whose numbers appear in the second case as 3000
    // / 14000, 4 clears, 2 as the fewest turns and 00:00:12.
    levels[1] = {2, 3000, 14000, 4, 2, 12, "00:00:12", 2};
    struct Case {
        const char* name;
        int selectable;
        int selected;
        std::vector<std::string> lines;
    };
    // A never-cleared level leaves out the count, fewest-turns and time lines. A single selectable
    // level leaves out the range line and the up/down hint. The clear condition is wrapped onto a
    // second line at a fixed width.
    const Case cases[] = {
        {"one level, never cleared",
         1,
         0,
         {"《トライアルモード》", "レベル　　　：1 / 1", "経験値　　　：0 / 10000",
          "クリア条件　：キューブをランダムに1回（90度）回した状", "態から、6面を完成させるとクリアです", "",
          "Ａキーを押すとトライアルを開始します", "Ｃキーを押すとフリーモードに戻ります", ""}},
        {"cleared level among three",
         3,
         1,
         {"《トライアルモード》", "レベル　　　：2 / 3", "経験値　　　：3000 / 14000", "クリア回数　：4",
          "最少操作回数：2", "計測時間　　：00:00:12", "クリア条件　：キューブをランダムに2回（90度）回した状",
          "態から、6面を完成させるとクリアです", "", "レベルは1～3を選択できます",
          "レベルを変えたい場合は↑↓キーを押してください", "Ａキーを押すとトライアルを開始します",
          "Ｃキーを押すとフリーモードに戻ります", ""}},
    };
    for (const Case& c : cases) {
        トライアルモード開始画面::DeleteInstance();
        auto* screen = Open(levels, c.selectable);
        // The index is set after Open and composed again, so the text follows the chosen level
        // rather than the highest selectable one.
        screen->iSelected = c.selected;
        ASSERT_TRUE(screen->Compose());
        EXPECT_EQ(WindowLines(), c.lines) << c.name;
    }
}

// The key lines name the keys bound now: ↑ on W, ↓ on S, A on Q, C on the space bar.
TEST_F(TrialStart, TheKeyLinesNameTheBoundKeys) {
    const int keys[platform::kPadBitCount] = {22, 80, 79, 26, 29, 27, 44, 20, 4, 7};
    ASSERT_EQ(platform::SetKeyBindings(keys, platform::kPadBitCount), 0);
    Open(Levels(3, false), 3);
    std::vector<std::string> lines = WindowLines();
    // The window ends with the change, start and back lines and then an empty line, so end()-4 up
    // to end()-1 picks exactly the three key lines.
    std::vector<std::string> keyLines(lines.end() - 4, lines.end() - 1);
    EXPECT_EQ(keyLines, (std::vector<std::string>{"レベルを変えたい場合はＷＳキーを押してください",
                                                  "Ｑキーを押すとトライアルを開始します",
                                                  "Spaceキーを押すとフリーモードに戻ります"}));
}

// Index 7 lies past the three levels: the list reports 上限超過, but Compose still returns true and
// keeps level 3 and its text.
TEST_F(TrialStart, AnIndexTheListCannotGiveKeepsWhatWasShown) {
    auto* screen = Open(Levels(3, false), 3);
    screen->iSelected = 7;
    fake::ClearReports();
    ASSERT_TRUE(screen->Compose());
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"上限超過 @ ステージ情報リスト.cpp"});
    EXPECT_EQ(screen->iLevel, 3);
    EXPECT_EQ(WindowLines()[1], "レベル　　　：3 / 3");
}

// With one selectable level the frame draws two boxes, the first being the blue fill, and one text
// per window line, with no buttons.
TEST_F(TrialStart, DrawsTheWindowAndTheButtonsOnlyWithSeveralLevels) {
    auto* screen = Open(Levels(3, false), 1);
    ASSERT_TRUE(Frame(screen));
    std::vector<std::string> single = fake::DrawLog();
    ASSERT_EQ(single.size(), 2u + WindowLines().size()) << "the window alone";
    EXPECT_EQ(single[0], "box 10 5 485 390 #0000FF fill");

    // Raising iSelectable without recomposing is enough for the buttons to appear, since the draw
    // checks it each frame; they sit at 200..235 and 240..275 across, 33..58 down.
    screen->iSelectable = 3;
    ASSERT_TRUE(Frame(screen));
    std::vector<std::string> log = fake::DrawLog();
    std::vector<std::string> buttons(log.end() - 4, log.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{
                           "box 200 33 235 58 #FFFFFF frame",
                           "text 210 38 #FFFFFF edge #000000 font -1 \"↑\"",
                           "box 240 33 275 58 #FFFFFF frame",
                           "text 250 38 #FFFFFF edge #000000 font -1 \"↓\"",
                       }));
}

// Mouse events are queued in this order before the frame so that the frame's input pass sees them.
struct Input {
    int keys = 0;
    std::vector<std::vector<int>> mouse;  // button, x, y, action
};

// Result 1 starts the trial, 3 goes back and 0 means nothing was chosen. Down lowers the index and
// up raises it, with no wrap at either end. A level change in the same frame wins over A.
TEST_F(TrialStart, KeysAndClicks) {
    constexpr int kRelease = platform::kMouseRelease;
    constexpr int kPress = platform::kMousePress;
    struct Case {
        const char* name;
        int selected;  // of 3 selectable
        Input input;
        int expectSelected;
        int result;
    };
    // Only points strictly inside a button frame count as a button, so 201,34 moves up while
    // 200,40 on the border falls through to a plain left release, which starts. A right release
    // anywhere goes back; a press alone or a middle release does nothing.
    const Case cases[] = {
        {"down key", 1, {platform::kPadDown, {}}, 0, 0},
        {"up key", 1, {platform::kPadUp, {}}, 2, 0},
        {"A key starts", 1, {platform::kPadA, {}}, 1, 1},
        {"C key goes back", 1, {platform::kPadC, {}}, 1, 3},
        {"down and A together: only the level changes", 1, {platform::kPadDown | platform::kPadA, {}}, 0, 0},
        {"down at level 1", 0, {platform::kPadDown, {}}, 0, 0},
        {"up at the highest level", 2, {platform::kPadUp, {}}, 2, 0},
        {"up button, top left", 1, {0, {{kMouseLeft, 201, 34, kRelease}}}, 2, 0},
        {"up button, bottom right", 1, {0, {{kMouseLeft, 234, 57, kRelease}}}, 2, 0},
        {"down button, top left", 1, {0, {{kMouseLeft, 241, 34, kRelease}}}, 0, 0},
        {"down button, bottom right", 1, {0, {{kMouseLeft, 274, 57, kRelease}}}, 0, 0},
        {"on the up frame's left border", 1, {0, {{kMouseLeft, 200, 40, kRelease}}}, 1, 1},
        {"above the up button", 1, {0, {{kMouseLeft, 210, 33, kRelease}}}, 1, 1},
        {"below the down button", 1, {0, {{kMouseLeft, 250, 58, kRelease}}}, 1, 1},
        {"between the buttons", 1, {0, {{kMouseLeft, 237, 45, kRelease}}}, 1, 1},
        {"right of the down button", 1, {0, {{kMouseLeft, 275, 45, kRelease}}}, 1, 1},
        {"far away", 1, {0, {{kMouseLeft, 900, 700, kRelease}}}, 1, 1},
        {"right release anywhere", 1, {0, {{kMouseRight, 210, 40, kRelease}}}, 1, 3},
        {"a press alone", 1, {0, {{kMouseLeft, 900, 700, kPress}}}, 1, 0},
        {"middle release", 1, {0, {{platform::kMouseMiddle, 900, 700, kRelease}}}, 1, 0},
    };
    for (const Case& c : cases) {
        トライアルモード開始画面::DeleteInstance();
        auto* screen = Open(Levels(3, false), 3);
        screen->iSelected = c.selected;
        for (const auto& m : c.input.mouse) fake::PushMouse(m[0], m[1], m[2], m[3]);
        ASSERT_TRUE(Frame(screen, c.input.keys)) << c.name;
        EXPECT_EQ(screen->iSelected, c.expectSelected) << c.name;
        EXPECT_EQ(screen->iResult, c.result) << c.name;
        // The click flags are set from mouse input and must all be cleared by the end of the
        // frame, or a stale click would act on the next one.
        EXPECT_FALSE(screen->bUpClicked || screen->bDownClicked || screen->bStartClicked || screen->bBackClicked)
            << c.name << ": every click is consumed";
    }
}

// Pressing down at level 3 moves to level 2 and rebuilds the window text.
TEST_F(TrialStart, ALevelChangeRecomposesAndNoChangeDoesNot) {
    auto* screen = Open(Levels(3, false), 3);
    ASSERT_TRUE(Frame(screen, platform::kPadDown));
    EXPECT_EQ(WindowLines()[1], "レベル　　　：2 / 3");
    EXPECT_EQ(screen->iLevel, 2);

    screen->iSelected = 0;
    ASSERT_TRUE(screen->Compose());
    // A marker written into the window shows whether the next frame recomposes; at index 0 down
    // changes nothing, so the marker must survive.
    std::strcpy(メッセージウインドウ::GetInstance()->aszLines[1], "unchanged");
    ASSERT_TRUE(Frame(screen, platform::kPadDown));
    EXPECT_EQ(WindowLines()[1], "unchanged") << "nothing to compose at level 1";
}

// At these points the buttons would be if several levels were selectable. With one level, a left
// release there neither moves the index nor starts the trial.
TEST_F(TrialStart, WithOneLevelAClickOnTheButtonsChangesNothing) {
    auto* screen = Open(Levels(3, false), 1);
    for (int x : {210, 250}) {
        fake::PushMouse(kMouseLeft, x, 40, platform::kMouseRelease);
        ASSERT_TRUE(Frame(screen));
        EXPECT_EQ(screen->iSelected, 0);
        EXPECT_EQ(screen->iResult, 0) << "not a start either";
    }
}

// The answer's lines, split into the step numbers and the codes.
struct Answer {
    std::vector<std::string> numbers;
    std::vector<std::string> codes;  // Shift-JIS
};

// Each answer line is a right-aligned two-character step number, one separator and the turn code.
// For example " 1 ５↓" splits into " 1" and "５↓".
Answer ReadAnswer(const char* sjis) {
    std::istringstream lines(sjis);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(test::Utf8(line), "《トライアルの答え》");
    Answer answer;
    // The panel text ends in an empty line, which stops the loop before the trailing newline.
    while (std::getline(lines, line) && !line.empty()) {
        answer.numbers.push_back(line.substr(0, 2));
        answer.codes.push_back(line.substr(3));
    }
    return answer;
}

// iEighth is only the announced count shown in the panel, while the scramble length follows the
// level number. The cube is first turned, given goal 1 and a count of 40 so that starting can be
// seen to reset the count and re-arm the check.
TEST_F(TrialStart, ScramblesAsManyTurnsAsTheLevelNumberWhateverTheRecordSays) {
    struct Case {
        int level, announced;
    };
    for (const Case& c : {Case{1, 1}, Case{5, 9}, Case{7, 2}, Case{20, 0}}) {
        std::vector<Level> levels = Levels(20, false);
        levels[c.level - 1].iEighth = c.announced;
        トライアルモード開始画面::DeleteInstance();
        トライアルの回答画面::DeleteInstance();
        auto* screen = Open(levels, c.level);
        面管理* cube = 面管理::GetInstance();
        ASSERT_TRUE(cube->ApplyCode(test::Sjis("１→").c_str()));  // the cube as play left it
        cube->SetGoal(1);
        cube->iTurnCount = 40;

        ASSERT_TRUE(Frame(screen, platform::kPadA));
        ASSERT_EQ(screen->iResult, 1) << c.level;
        EXPECT_EQ(cube->iScrambleCount, c.level);
        EXPECT_EQ(cube->iTurnCount, 0);
        EXPECT_FALSE(cube->bCleared) << "the goal check is armed";
        EXPECT_EQ(cube->pGoalCheck, &面管理::CheckAllFaces);
        EXPECT_EQ(test::Utf8(screen->szTrialInfo),
                  "《トライアルモード》\n\nレベル　　　　　　：" + std::to_string(c.level) + "\nスクランブルの手数：" +
                      std::to_string(c.announced) + "\nクリア条件　　　　：6面完成\n操作回数　　　　　：0\n");

        トライアルの回答画面* panel = トライアルの回答画面::GetInstance();
        ASSERT_TRUE(panel->Compose());
        Answer answer = ReadAnswer(panel->szAnswer);
        // There is one answer line per scramble turn, so level 20 needs twenty lines.
        ASSERT_EQ(answer.codes.size(), static_cast<std::size_t>(c.level));
        for (int i = 0; i < c.level; ++i) {
            char number[16];
            // The "%2d" format pads single digits, so step 1 becomes " 1" and step 12 stays "12".
            std::snprintf(number, sizeof number, "%2d", i + 1);
            EXPECT_EQ(answer.numbers[i], number);
            ASSERT_TRUE(cube->ApplyCode(answer.codes[i].c_str())) << test::Utf8(answer.codes[i]);
        }
        // Clearing the flag and running CheckAllFaces directly judges only the cube as the answer
        // left it.
        cube->bCleared = false;
        cube->CheckAllFaces();
        EXPECT_TRUE(cube->bCleared) << "the answer solves the scramble of level " << c.level;
    }
}

// DrawTrialInfo draws the text that ComposeTrialInfo last built, so the new turn count of 12 shows
// only after composing again.
TEST_F(TrialStart, TheTrialPanelFollowsTheTurnCount) {
    auto* screen = Open(Levels(3, false), 2);
    ASSERT_TRUE(Frame(screen, platform::kPadA));
    面管理::GetInstance()->iTurnCount = 12;
    screen->ComposeTrialInfo();
    fake::ClearDrawLog();
    ASSERT_TRUE(screen->DrawTrialInfo());
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 15 546 430 680 #FFFFFF frame",
                                   "text 25 556 #FFFFFF edge #000000 font -1 \"《トライアルモード》\n\n"
                                   "レベル　　　　　　：2\nスクランブルの手数：2\nクリア条件　　　　：6面完成\n"
                                   "操作回数　　　　　：12\n\"",
                               }));
}

TEST_F(TrialStart, TheAnswerPanel) {
    auto* screen = Open(Levels(3, false), 2);
    // The answer undoes the scramble in reverse order with each turn inverted: "４→" then "５↑"
    // becomes "５↓" then "４←".
    fake::ScriptRandom({10, 16});  // "４→" then "５↑"
    ASSERT_TRUE(Frame(screen, platform::kPadA));
    トライアルの回答画面* panel = トライアルの回答画面::GetInstance();
    ASSERT_TRUE(panel->Compose());
    fake::ClearDrawLog();
    ASSERT_TRUE(panel->Draw());
    EXPECT_EQ(fake::DrawLog(),
              (std::vector<std::string>{
                  "box 495 5 680 390 #0000FF fill",
                  "box 495 5 680 390 #FFFFFF frame",
                  "text 505 10 #FFFFFF edge #000000 font -1 \"《トライアルの答え》\n 1 ５↓\n 2 ４←\n\n\"",
              }));
}

// A failing draw is reported at each level it passes through, and Frame returns false. A text or
// box failing inside the window passes through メッセージウインドウ on its way up.
TEST_F(TrialStart, FailuresAreReportedAndEndTheFrame) {
    auto* screen = Open(Levels(3, false), 3);
    struct Case {
        const char* operation;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"DrawBox",
         {"NGを取得しました @ 図形.cpp", "falseを取得しました @ メッセージウインドウ.cpp",
          "falseを取得しました @ トライアルモード開始画面.cpp"}},
        {"DrawText",
         {"NGを取得しました @ 文字.cpp", "falseを取得しました @ メッセージウインドウ.cpp",
          "falseを取得しました @ トライアルモード開始画面.cpp"}},
    };
    for (const Case& c : cases) {
        fake::ClearReports();
        fake::FailCall(c.operation);
        EXPECT_FALSE(Frame(screen)) << c.operation;
        EXPECT_EQ(test::ReportChain(), c.chain) << c.operation;
    }
    // A button failing after the window.
    fake::ClearReports();
    // The window's fill and frame are the first two boxes, so the third is the up button's frame,
    // and its failure skips メッセージウインドウ in the chain.
    fake::FailCall("DrawBox", 3);
    EXPECT_FALSE(Frame(screen));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"NGを取得しました @ 図形.cpp",
                                                             "falseを取得しました @ トライアルモード開始画面.cpp"}));
}

}  // namespace
