// The speed start screen: its text and goal picture per goal, the level
// choice, the hint opened by X or a drag, and the start of a run.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "data/設定.h"
#include "macro/操作履歴.h"
#include "macro/計測時間.h"
#include "progress/プレイヤー情報.h"
#include "screens/ModeSupport.h"
#include "screens/スピードモード開始画面.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {

using modetest::Level;
using modetest::Levels;
using modetest::Player;
using platform::kMouseLeft;
using platform::kMouseRight;

// The goal lines of the start text and the panel's goal line, by goal.
struct GoalText {
    // The start text's goal lines, split where the window shows them; the first line follows the
    // condition label.
    std::vector<std::string> lines;
    std::string panel;
};
// Indexed by goal minus one, for goals 1 to 7; any other goal has no entry.
const GoalText kGoalTexts[] = {
    {{"1つの面にクロスを作るとクリアです", "何色でも構いません", "但し、側面の色を中心の色と合わせてください"},
     "クリア条件　　　　：クロスを作る"},
    {{"完全1面を作るとクリアです", "何色でも構いません", "但し、側面の色を中心の色と合わせてください"},
     "クリア条件　　　　：完全1面を作る"},
    {{"完全1面と中段までを揃えるとクリアです", "何色でも構いません"}, "クリア条件　　　　：中段まで揃える"},
    {{"完全1面と中段までを揃えることと、その反対の面にクロスを作るとクリアです",
      "反対の面のクロスは側面の色が揃っていなくても構いません"},
     "クリア条件　　　　：中段までとクロスを作る"},
    {{"完全1面と中段までを揃えることと、その反対の面を揃えるとクリアです",
      "反対の面は側面の色が揃っていなくても構いません"},
     "クリア条件　　　　：中段までと反対面を揃える"},
    {{"完全1面と中段までを揃えることと、その反対の面を揃え、更に角の位置を揃えるとクリアです",
      "反対の面は辺のみ側面の色が揃っていなくても構いません"},
     "クリア条件　　　　：4つのエッジ以外を揃える"},
    {{"6面を完成させるとクリアです"}, "クリア条件　　　　：6面完成"},
};

// The look suffix goes before the extension: goal 3 with "_記号" gives data/image/クリアイメージLV3_記号.png.
std::string PicturePath(int goal, const std::string& look = "") {
    return "data/image/クリアイメージLV" + std::to_string(goal) + look + ".png";
}

class SpeedStart : public modetest::ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        // A file is written at each of the seven standard paths so that LoadImages can succeed
        // without the repository's pictures.
        for (int goal = 1; goal <= 7; ++goal) test::WriteBytes(PicturePath(goal), "stand-in");
    }

    // A screen over these levels with this many selectable, pictures loaded.
    スピードモード開始画面* Open(const std::vector<Level>& levels, int selectable) {
        // LoadImages builds the start text as well as loading the pictures, so the list and the
        // player must be loaded first.
        LoadSpeedList(levels);
        Player player;
        player.iSpeedLevel = selectable;
        LoadPlayer(player);
        スピードモード開始画面* screen = スピードモード開始画面::GetInstance();
        EXPECT_TRUE(screen->LoadImages());
        return screen;
    }

    // One press and its release, one log entry per frame.
    void Gesture(スピードモード開始画面* screen, int button, int x1, int y1, int x2, int y2) {
        fake::Press(button, x1, y1);
        ASSERT_TRUE(Frame(screen));
        fake::Release(button, x2, y2);
        ASSERT_TRUE(Frame(screen));
    }
};

// Goal 8 stands for any goal outside the table. It gets an empty condition line, no picture draw
// and no condition line in the panel, so the panel's draw prefix shrinks from 4 entries to 3.
TEST_F(SpeedStart, StartTextAndPictureOfEveryGoal) {
    for (int goal = 1; goal <= 8; ++goal) {
        std::vector<Level> levels = Levels(1, true);
        levels[0].iEighth = goal;
        // The singleton is deleted so that each goal starts with a newly built screen.
        スピードモード開始画面::DeleteInstance();
        auto* screen = Open(levels, 1);
        bool known = goal <= 7;
        std::vector<std::string> expected = {"《スピードモード》", "レベル　　　：1 / 1", "経験値　　　：0 / 10000"};
        if (known) {
            const GoalText& text = kGoalTexts[goal - 1];
            expected.push_back("クリア条件　：" + text.lines[0]);
            expected.insert(expected.end(), text.lines.begin() + 1, text.lines.end());
        } else {
            expected.push_back("クリア条件　：");
        }
        expected.insert(expected.end(),
                        {"", "Ａキーを押すとスピードモードを開始します", "Ｃキーを押すとフリーモードに戻ります"});
        EXPECT_EQ(WindowLines(), Wrapped(expected)) << "goal " << goal;

        ASSERT_TRUE(Frame(screen));
        ASSERT_GE(fake::DrawLog().size(), 4u);
        // The panel is drawn first in a frame: the fill, the frame, the picture if the goal is
        // known, then the title.
        std::vector<std::string> panel(fake::DrawLog().begin(), fake::DrawLog().begin() + (known ? 4 : 3));
        std::vector<std::string> expectedPanel = {"box 40 415 480 705 #000000 fill",
                                                  "box 40 415 480 705 #FFFFFF frame"};
        if (known) expectedPanel.push_back("picture 45 420 " + PicturePath(goal) + " transparent");
        expectedPanel.push_back("text 185 420 #FFFFFF edge #000000 font -1 \"《クリアイメージ》\"");
        EXPECT_EQ(panel, expectedPanel) << "goal " << goal << ": no picture before a goal is known";

        // Pressing A starts the run, and szSpeedInfo is composed with the fixed 25-turn scramble.
        ASSERT_TRUE(Frame(screen, platform::kPadA));
        EXPECT_EQ(test::Utf8(screen->szSpeedInfo),
                  "《スピードモード》\n\nレベル　　　　　　：1\nスクランブルの手数：25\n" +
                      (known ? kGoalTexts[goal - 1].panel + "\n" : std::string()) + "操作回数　　　　　：0\n")
            << "goal " << goal;
    }
}

// The key lines name the keys bound now: X on J, A on Q, C on the space bar.
TEST_F(SpeedStart, TheKeyLinesNameTheBoundKeys) {
    // One key code per pad bit, in bind order; 0 from SetKeyBindings means the bindings were
    // accepted.
    const int keys[platform::kPadBitCount] = {81, 80, 79, 82, 29, 13, 44, 20, 22, 7};
    ASSERT_EQ(platform::SetKeyBindings(keys, platform::kPadBitCount), 0);
    Open(Levels(2, true), 2);
    std::vector<std::string> lines = WindowLines();
    // The three key lines sit just before the window's final empty line, wherever the text above
    // ends.
    std::vector<std::string> keyLines(lines.end() - 4, lines.end() - 1);  // the window ends on an empty line
    EXPECT_EQ(keyLines,
              (std::vector<std::string>{"Ｊキーを押すとヒントを表示します", "Ｑキーを押すとスピードモードを開始します",
                                        "Spaceキーを押すとフリーモードに戻ります"}));
}

// The first level has goal 3 and the second has goal 0. Stepping down and back up reaches goal 0,
// which leaves the condition at 0 but keeps goal 3's picture, slot 2, on show.
TEST_F(SpeedStart, AGoalOutsideTheTableKeepsThePreviousPicture) {
    std::vector<Level> levels = Levels(2, true);
    levels[0].iEighth = 3;
    levels[1].iEighth = 0;
    auto* screen = Open(levels, 2);
    ASSERT_TRUE(Frame(screen, platform::kPadDown));
    ASSERT_TRUE(Frame(screen, platform::kPadUp));
    EXPECT_EQ(screen->iClearCondition, 0);
    EXPECT_EQ(screen->hClearImage, screen->ahClearImages[2]);
    ASSERT_TRUE(screen->LoadImages());
    EXPECT_EQ(screen->hClearImage, screen->ahClearImages[2]) << "and after the pictures are loaded again";
}

// The window stores multi-byte text, so a line split by bytes could cut a character in two. The
// 53- and 32-byte halves joining back into the whole UTF-8 text shows the break falls between
// characters.
TEST_F(SpeedStart, TheGoal4LineWrapsWithoutSplittingACharacter) {
    std::vector<Level> levels = Levels(1, true);
    levels[0].iEighth = 4;
    Open(levels, 1);
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    EXPECT_EQ(std::string(window->aszLines[3]).size(), 53u);
    EXPECT_EQ(std::string(window->aszLines[4]).size(), 32u);
    EXPECT_EQ(test::Utf8(window->aszLines[3]) + test::Utf8(window->aszLines[4]),
              "クリア条件　：完全1面と中段までを揃えることと、その反対の面にクロスを作るとクリアです");
}

// A cleared level adds its clear count, best operation count and time. Several selectable levels
// add the range and the up/down lines.
TEST_F(SpeedStart, StartTextOfAClearedLevelAmongSeveral) {
    std::vector<Level> levels = Levels(3, true);
    levels[2] = {3, 4200, 20000, 2, 31, 45, "00:00:45", 3};
    Open(levels, 3);
    EXPECT_EQ(WindowLines(), Wrapped({"《スピードモード》", "レベル　　　：3 / 3", "経験値　　　：4200 / 20000",
                                      "クリア回数　：2", "最少操作回数：31", "計測時間　　：00:00:45",
                                      "クリア条件　：完全1面と中段までを揃えるとクリアです", "何色でも構いません", "",
                                      "レベルは1～3を選択できます", "レベルを変えたい場合は↑↓キーを押してください",
                                      "Ｘキーを押すとヒントを表示します", "Ａキーを押すとスピードモードを開始します",
                                      "Ｃキーを押すとフリーモードに戻ります"}));
}

TEST_F(SpeedStart, LoadImagesReleasesThePreviousPicturesFirst) {
    // Entries already in the log belong to the cube, so only those after this mark are compared.
    std::size_t before = fake::PictureLog().size();  // the cube's own picture
    auto* screen = Open(Levels(2, true), 2);
    std::vector<std::string> loads;
    // The seven pictures load in goal order, one log entry each, with the handle that was stored.
    for (int goal = 1; goal <= 7; ++goal)
        loads.push_back("load " + std::to_string(screen->ahClearImages[goal - 1]) + " " + PicturePath(goal));
    EXPECT_EQ(std::vector<std::string>(fake::PictureLog().begin() + before, fake::PictureLog().end()), loads);

    int first[7];
    std::copy(screen->ahClearImages, screen->ahClearImages + 7, first);
    // A nonzero result is set to show that LoadImages resets it.
    screen->iResult = 1;
    ASSERT_TRUE(screen->LoadImages());
    std::vector<std::string> again(fake::PictureLog().begin() + before + 7, fake::PictureLog().end());
    // 14 entries: all seven old handles are freed before any of the seven new loads.
    ASSERT_EQ(again.size(), 14u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(again[i], "free " + std::to_string(first[i]));
    EXPECT_EQ(again[7].substr(0, 5), "load ");
    EXPECT_EQ(screen->iResult, 0);
    // The current picture is reset to the one for the selected level's goal.
    EXPECT_EQ(screen->hClearImage, screen->ahClearImages[1]);

    スピードモード開始画面::DeleteInstance();
    std::vector<std::string> last(fake::PictureLog().end() - 7, fake::PictureLog().end());
    // Deleting the screen frees the seven handles it holds last.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(last[i].substr(0, 5), "free ") << "the destructor releases them";
}

TEST_F(SpeedStart, ReloadingTakesTheSelectableLevelsAnew) {
    // LoadImages reads the selectable level from the player each time but keeps iSelected, so the
    // counter shows 2 / 3.
    auto* screen = Open(Levels(5, true), 2);
    プレイヤー情報::GetInstance()->iSelectableSpeedLevel = 3;
    ASSERT_TRUE(screen->LoadImages());
    EXPECT_EQ(screen->iSelectable, 3);
    EXPECT_EQ(screen->iSelected, 1) << "the selected level is kept";
    EXPECT_EQ(WindowLines()[1], "レベル　　　：2 / 3");
}

// The goal pictures are shipped in every look the settings offer, each
// drawn in its own colours, and the screen shows the one chosen.
TEST_F(SpeedStart, TheShippedGoalPicturesOfTheLookChosenFitThePanel) {
    struct Look {
        int palette;
        bool symbols;
        const char* suffix;
    } looks[] = {
        {設定::kStandardPalette, false, ""},
        {設定::kColorBlindPalette, false, "_見分けやすい"},
        {設定::kStandardPalette, true, "_記号"},
        {設定::kColorBlindPalette, true, "_見分けやすい_記号"},
    };
    std::vector<std::string> goal3Bytes;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.suffix);
        設定* settings = 設定::GetInstance();
        settings->iPalette = look.palette;
        settings->bSymbols = look.symbols;
        // The shipped pictures of this look replace the written ones for all seven goals.
        for (int goal = 1; goal <= 7; ++goal) test::CopyFromRepository(PicturePath(goal, look.suffix));
        goal3Bytes.push_back(test::ReadBytes(PicturePath(3, look.suffix)));
        スピードモード開始画面::DeleteInstance();
        std::vector<Level> levels = Levels(1, true);
        levels[0].iEighth = 3;
        auto* screen = Open(levels, 1);
        for (int goal = 1; goal <= 7; ++goal) {
            int width = 0, height = 0;
            ASSERT_EQ(platform::GetPictureSize(screen->ahClearImages[goal - 1], &width, &height), 0) << goal;
            EXPECT_GT(width, 0) << goal;
            // A 430 × 280 limit keeps a picture drawn at 45,420 inside the 40,415 to 480,705 panel
            // frame: 475 < 480 and 700 < 705.
            EXPECT_LE(width, 430) << goal;
            EXPECT_GT(height, 0) << goal;
            EXPECT_LE(height, 280) << goal;
        }
        ASSERT_TRUE(Frame(screen));
        ASSERT_GE(fake::DrawLog().size(), 3u);
        EXPECT_EQ(fake::DrawLog()[2], "picture 45 420 " + PicturePath(3, look.suffix) + " transparent");
    }
    std::sort(goal3Bytes.begin(), goal3Bytes.end());
    // After sorting, unique returns end only when no two looks ship identical goal-3 bytes.
    EXPECT_EQ(std::unique(goal3Bytes.begin(), goal3Bytes.end()), goal3Bytes.end()) << "every look is drawn apart";
}

TEST_F(SpeedStart, AMissingGoalPictureFailsTheLoad) {
    // The fourth goal's picture is removed, so the load stops at slot 3.
    test::RemoveFile("data/image/クリアイメージLV4.png");
    LoadSpeedList(Levels(2, true));
    LoadPlayer(Player{});
    auto* screen = スピードモード開始画面::GetInstance();
    fake::ClearReports();
    EXPECT_FALSE(screen->LoadImages());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"NGを取得しました @ 画像.cpp",
                                                             "NGを取得しました @ スピードモード開始画面.cpp"}));
    // The failing slot holds -1 while earlier slots keep their handles.
    EXPECT_EQ(screen->ahClearImages[3], -1);
    EXPECT_NE(screen->ahClearImages[2], -1);
}

// A left release within 9 pixels of its press counts as a start click, giving result 1. A release
// 10 or more pixels off in either axis opens the hint, except at level 1, which has none. A
// release on the up or down button moves the level, and a right release anywhere goes back with
// result 3.
TEST_F(SpeedStart, KeysClicksAndDrags) {
    struct Case {
        const char* name;
        int level;  // selected, of 3
        int keys;
        int button, x1, y1, x2, y2;  // press then release; button 0 = no gesture
        int selected, result;
        bool hint;
    };
    const Case cases[] = {
        {"down key", 2, platform::kPadDown, 0, 0, 0, 0, 0, 1, 0, false},
        {"up key", 2, platform::kPadUp, 0, 0, 0, 0, 0, 3, 0, false},
        {"up at the highest level", 3, platform::kPadUp, 0, 0, 0, 0, 0, 3, 0, false},
        {"X key at level 2", 2, platform::kPadX, 0, 0, 0, 0, 0, 2, 0, true},
        {"X key at level 1", 1, platform::kPadX, 0, 0, 0, 0, 0, 1, 0, false},
        {"A key", 2, platform::kPadA, 0, 0, 0, 0, 0, 2, 1, false},
        {"C key", 2, platform::kPadC, 0, 0, 0, 0, 0, 2, 3, false},
        {"click in place", 2, 0, kMouseLeft, 300, 300, 300, 300, 2, 1, false},
        {"9 pixels right and down", 2, 0, kMouseLeft, 300, 300, 309, 309, 2, 1, false},
        {"9 pixels left and up", 2, 0, kMouseLeft, 300, 300, 291, 291, 2, 1, false},
        {"10 pixels right", 2, 0, kMouseLeft, 300, 300, 310, 300, 2, 0, true},
        {"10 pixels up", 2, 0, kMouseLeft, 300, 300, 300, 290, 2, 0, true},
        {"drag at level 1", 1, 0, kMouseLeft, 300, 300, 400, 300, 1, 0, false},
        {"drag onto the up button", 2, 0, kMouseLeft, 600, 600, 201, 34, 3, 0, false},
        {"down button", 2, 0, kMouseLeft, 274, 57, 274, 57, 1, 0, false},
        {"right button anywhere", 2, 0, kMouseRight, 100, 100, 600, 600, 2, 3, false},
    };
    for (const Case& c : cases) {
        スピードモード開始画面::DeleteInstance();
        auto* screen = Open(Levels(3, true), 3);
        screen->iSelected = c.level - 1;
        // Compose is rerun after iSelected is set directly, so the text and picture match the
        // chosen level.
        ASSERT_TRUE(screen->Compose());
        if (c.button != 0) Gesture(screen, c.button, c.x1, c.y1, c.x2, c.y2);
        // The key frame runs after the gesture frames, so a case can test keys, a gesture or both.
        ASSERT_TRUE(Frame(screen, c.keys)) << c.name;
        EXPECT_EQ(screen->iSelected + 1, c.selected) << c.name;
        EXPECT_EQ(screen->iResult, c.result) << c.name;
        EXPECT_EQ(screen->pExec == &スピードモード開始画面::ShowHint, c.hint) << c.name;
        // Every click flag must be cleared by the frame that handles it; otherwise it would act
        // again on the next frame.
        EXPECT_FALSE(screen->bUpClicked || screen->bDownClicked || screen->bStartClicked || screen->bBackClicked ||
                     screen->bHintClicked)
            << c.name << ": every gesture is consumed";
    }
}

TEST_F(SpeedStart, APressRemembersWhereItWas) {
    auto* screen = Open(Levels(2, true), 2);
    // A press alone only stores its position; nothing happens until the release.
    fake::Press(kMouseRight, 123, 456);
    ASSERT_TRUE(Frame(screen));
    EXPECT_EQ(screen->iPressX, 123);
    EXPECT_EQ(screen->iPressY, 456);
    EXPECT_EQ(screen->iResult, 0);
}

// Level 1 has no hint, and levels 8 and up share one text.
TEST_F(SpeedStart, HintTexts) {
    struct Case {
        int level;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> later = {
        "更に時間を短縮するには、もっと効率の良い操作マクロを手に入れるとよいでしょう",
        "操作マクロは自分で作成することもできます", "より効率的な操作マクロを手に入れて、記録の更新に挑みましょう"};
    const Case cases[] = {
        {2,
         {"①1つの面にクロスを作ります", "②以下の操作マクロを使って、クロスの面の角を揃えます", "",
          "LBL01 最初の面の角を揃える(右面から)", "LBL02 最初の面の角を揃える(左面から)",
          "LBL03 最初の面の角を揃える(裏面から)", "※上記の操作マクロはトライアルモードで入手できます"}},
        {3,
         {"①1つの面に完全1面を作ります", "②その面をひっくり返して完全1面を下段にします",
          "③以下の操作マクロを使って、中段を揃えます", "", "LBL04 中段を揃える(右面から)",
          "LBL05 中段を揃える(左面から)"}},
        {4,
         {"①レベル3までの手順で完全1面と中段を揃えます", "②以下の操作マクロを使って、上段の面にクロスを作ります", "",
          "LBL06 上段の面にクロスを作る"}},
        {5,
         {"①レベル4までの手順で上段の面にクロスを作ります", "②以下の操作マクロを使って、上段の面を揃えます", "",
          "LBL07 上段の面を揃える"}},
        {6,
         {"①レベル5までの手順で上段の面を揃えます", "②以下の操作マクロを使って、上段角の側面を揃えます", "",
          "LBL08 上段角の側面を揃える"}},
        {7,
         {"①レベル6までの手順で上段角の側面を揃えます", "②以下の操作マクロを使って、上段辺の側面を揃えます", "",
          "LBL09 上段辺の側面を揃える"}},
        {8, later},
        {10, later},
    };
    for (const Case& c : cases) {
        スピードモード開始画面::DeleteInstance();
        auto* screen = Open(Levels(10, true), c.level);
        ASSERT_TRUE(Frame(screen, platform::kPadX)) << c.level;
        ASSERT_EQ(screen->pExec, &スピードモード開始画面::ShowHint) << c.level;
        メッセージボックス* box = メッセージボックス::GetInstance();
        // The box lines begin with the level's heading and are compared after wrapping.
        std::vector<std::string> expected = {"《レベル" + std::to_string(c.level) + "のヒント》"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        std::vector<std::string> shown;
        for (int i = 0; i < box->iLineCount; ++i) shown.push_back(test::Utf8(box->aszLines[i]));
        EXPECT_EQ(shown, Wrapped(expected)) << c.level;
        // The hint uses the large box layout, given as edges, text origin, line count and bytes
        // per line.
        EXPECT_EQ(std::vector<int>({box->iLeft, box->iTop, box->iRight, box->iBottom, box->iTextX, box->iTextY,
                                    box->iMaxLines, box->iLineBytes}),
                  std::vector<int>({10, 5, 485, 390, 20, 15, 15, 56}))
            << "the large layout";
    }
}

TEST_F(SpeedStart, WhileTheHintIsShownOnlyTheBoxReacts) {
    auto* screen = Open(Levels(3, true), 3);
    ASSERT_TRUE(Frame(screen, platform::kPadX));
    // The down key goes to the hint box, so the level stays the same.
    ASSERT_TRUE(Frame(screen, platform::kPadDown));
    EXPECT_EQ(screen->iSelected, 2);
    EXPECT_EQ(screen->pExec, &スピードモード開始画面::ShowHint);
    std::vector<std::string> log = fake::DrawLog();
    ASSERT_GE(log.size(), 6u);
    // The goal panel is still drawn underneath the box.
    EXPECT_EQ(log[2], "picture 45 420 data/image/クリアイメージLV3.png transparent");
    EXPECT_EQ(log[4], "box 10 5 485 390 #0000FF fill") << "the box, not the window";
    // The level buttons are not drawn while the hint is open.
    for (const std::string& line : log) EXPECT_EQ(line.find("box 200 33"), std::string::npos) << "no level buttons";

    // A closes the hint and returns to Select without starting a run.
    ASSERT_TRUE(Frame(screen, platform::kPadA));
    EXPECT_EQ(screen->pExec, &スピードモード開始画面::Select);
    EXPECT_EQ(screen->iResult, 0) << "closing the hint does not start";

    ASSERT_TRUE(Frame(screen, platform::kPadX));
    fake::Click(kMouseRight, 700, 700);
    // The click's press and release are handled in two frames.
    ASSERT_TRUE(Frame(screen));
    ASSERT_TRUE(Frame(screen));
    EXPECT_EQ(screen->pExec, &スピードモード開始画面::Select) << "a right release closes it too";
    EXPECT_EQ(screen->iResult, 0);
}

TEST_F(SpeedStart, TheStartEmptiesTheHistoryScramblesTwentyFiveAndSetsTheGoal) {
    struct Case {
        int goal;
        // A pointer to the 面管理 goal check expected for each goal.
        void (面管理::*check)();
    };
    const Case cases[] = {{1, &面管理::CheckCross},
                          {2, &面管理::CheckFirstFace},
                          {3, &面管理::CheckFirstTwoLayers},
                          {4, &面管理::CheckTwoLayersAndCross},
                          {5, &面管理::CheckTwoLayersAndFace},
                          {6, &面管理::CheckCorners},
                          {7, &面管理::CheckAllFaces}};
    for (const Case& c : cases) {
        std::vector<Level> levels = Levels(1, true);
        levels[0].iEighth = c.goal;
        スピードモード開始画面::DeleteInstance();
        auto* screen = Open(levels, 1);
        操作履歴* history = 操作履歴::GetInstance();
        // The history gets one entry and the cube a turn count, so the start has something to
        // empty.
        history->Add(test::Sjis("１→").c_str());
        面管理* cube = 面管理::GetInstance();
        cube->iTurnCount = 17;
        // The clock reads 90500 and the timer's start second becomes 90, so the clock is divided
        // by 1000 and truncated.
        fake::SetClock(90500);

        ASSERT_TRUE(Frame(screen, platform::kPadA));
        EXPECT_EQ(screen->iResult, 1);
        EXPECT_EQ(history->iCount, 0);
        // Every start scrambles 25 turns and resets the turn count and the cleared flag.
        EXPECT_EQ(cube->iScrambleCount, 25);
        EXPECT_EQ(cube->iTurnCount, 0);
        EXPECT_FALSE(cube->bCleared);
        EXPECT_EQ(cube->pGoalCheck, c.check) << "goal " << c.goal;
        計測時間* timer = 計測時間::GetInstance();
        EXPECT_EQ(timer->iStartSecond, 90);
        EXPECT_EQ(timer->iElapsed, 0);
    }
}

TEST_F(SpeedStart, TheSpeedPanel) {
    auto* screen = Open(Levels(2, true), 2);
    ASSERT_TRUE(Frame(screen, platform::kPadA));
    面管理::GetInstance()->iTurnCount = 3;
    // The panel is composed again after the turn count changes, so it shows 3 operations.
    screen->ComposeSpeedInfo();
    fake::ClearDrawLog();
    // The panel draws only its frame and one multi-line text; the scramble count and goal line
    // come from the level chosen at the start.
    ASSERT_TRUE(screen->DrawSpeedInfo());
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 15 546 430 680 #FFFFFF frame",
                                   "text 25 556 #FFFFFF edge #000000 font -1 \"《スピードモード》\n\n"
                                   "レベル　　　　　　：2\nスクランブルの手数：25\nクリア条件　　　　：完全1面を作る\n"
                                   "操作回数　　　　　：3\n\"",
                               }));
}

TEST_F(SpeedStart, DrawingFailuresAreReportedAndEndTheFrame) {
    auto* screen = Open(Levels(2, true), 2);
    fake::ClearReports();
    // A failed picture draw is reported at 画像.cpp, and the frame then returns false through the
    // screen.
    fake::FailCall("DrawPicture");
    EXPECT_FALSE(Frame(screen));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"NGを取得しました @ 画像.cpp",
                                                             "falseを取得しました @ スピードモード開始画面.cpp"}));
    fake::ClearReports();
    // When the window's text draw fails, the window's report is added between the two.
    fake::FailCall("DrawText", 2);  // the window's first line
    EXPECT_FALSE(Frame(screen));
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 文字.cpp", "falseを取得しました @ メッセージウインドウ.cpp",
                                        "falseを取得しました @ スピードモード開始画面.cpp"}));
}

}  // namespace
