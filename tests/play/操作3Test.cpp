// Free play: the arrow states, undo, the mouse, the menu commands and the
// information boxes, driven frame by frame as the player would.
#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "data/設定.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadD;
using platform::kPadDown;
using platform::kPadLeft;
using platform::kPadRight;
using platform::kPadS;
using platform::kPadUp;
using platform::kPadZ;

class FreePlay : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
        cube = 面管理::GetInstance();
    }

    void SelectArrow(int k) {
        矢印カーソル::GetInstance()->ShowArrow(k);
        controller->SyncArrowState();
    }

    int Arrow() const { return 矢印カーソル::GetInstance()->iArrow; }

    面管理* cube = nullptr;
};

TEST_F(FreePlay, ArrowKeysMoveTheArrowOrTurnItsLayer) {
    struct {
        const char* name;
        int from;
        std::vector<int> keys;
        int arrowAfter;
        std::vector<std::string> logged;
        int turns;
    } cases[] = {
        {"→ on ７→ turns the middle row", 2, {kPadRight}, 2, {"７→"}, 1},
        {"the same key again turns again", 2, {kPadRight, kPadRight}, 2, {"７→", "７→"}, 2},
        {"← on ７→ only flips the arrow", 2, {kPadLeft}, 3, {}, 0},
        {"↓ from ３→ wraps to ４→", 4, {kPadDown}, 0, {}, 0},
        {"↑ from ４→ wraps to ３→", 0, {kPadUp}, 4, {}, 0},
        {"↓ on ５↓ turns the left column", 7, {kPadDown}, 7, {"５↓"}, 1},
        {"→ on a column walks the columns", 6, {kPadRight}, 8, {}, 0},
        {"A on ５↓ rotates the whole cube", 7, {kPadA}, 7, {"Ｂ↓"}, 0},
        {"A on ９← rolls the cube", 15, {kPadA}, 15, {"Ｃ←"}, 0},
        {"D three times from ４→ comes round", 0, {kPadD, kPadD, kPadD}, 0, {}, 0},
        {"D then S returns", 5, {kPadD, kPadS}, 5, {}, 0},
        {"S then D returns", 9, {kPadS, kPadD}, 9, {}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        cube->ResetSolved();
        cube->iTurnCount = 0;
        操作履歴::GetInstance()->Clear();
        SelectArrow(c.from);
        for (int key : c.keys) Tap(key);
        EXPECT_EQ(Arrow(), c.arrowAfter);
        EXPECT_EQ(controller->pArrowExec, 操作3::ArrowState(c.arrowAfter));
        std::vector<std::string> codes;
        for (const std::string& line : HistoryLines()) codes.push_back(line.substr(5, 6));
        EXPECT_EQ(codes, c.logged);
        EXPECT_EQ(cube->iTurnCount, c.turns);
    }
}

// Every arrow with every movement key: the arrow each key selects, or the
// arrow's own turn (T).
TEST_F(FreePlay, TheWholeArrowTable) {
    constexpr int T = -1;
    struct Row {
        const char* code;
        int down, up, right, left, s, d;
    };
    const Row table[18] = {
        {"４→", 2, 4, T, 1, 6, 17},    {"４←", 3, 5, 0, T, 7, 16},    {"７→", 4, 0, T, 3, 8, 15},
        {"７←", 5, 1, 2, T, 9, 14},    {"３→", 0, 2, T, 5, 10, 13},   {"３←", 1, 3, 4, T, 11, 12},
        {"５↑", 7, T, 8, 10, 17, 0},   {"５↓", T, 6, 9, 11, 16, 1},   {"８↑", 9, T, 10, 6, 15, 2},
        {"８↓", T, 8, 11, 7, 14, 3},   {"２↑", 11, T, 6, 8, 13, 4},   {"２↓", T, 10, 7, 9, 12, 5},
        {"１→", 14, 16, T, 13, 5, 11}, {"１←", 15, 17, 12, T, 4, 10}, {"９→", 16, 12, T, 15, 3, 9},
        {"９←", 17, 13, 14, T, 2, 8},  {"６→", 12, 14, T, 17, 1, 7},  {"６←", 13, 15, 16, T, 0, 6},
    };
    const char* keyNames[6] = {"↓", "↑", "→", "←", "S", "D"};
    const int keys[6] = {kPadDown, kPadUp, kPadRight, kPadLeft, kPadS, kPadD};
    for (int k = 0; k < 18; ++k) {
        const Row& row = table[k];
        const int targets[6] = {row.down, row.up, row.right, row.left, row.s, row.d};
        for (int n = 0; n < 6; ++n) {
            SCOPED_TRACE(testing::Message() << row.code << " " << keyNames[n]);
            cube->ResetSolved();
            cube->iTurnCount = 0;
            操作履歴::GetInstance()->Clear();
            SelectArrow(k);
            Tap(keys[n]);
            std::vector<std::string> codes;
            for (const std::string& line : HistoryLines()) codes.push_back(line.substr(5, 6));
            if (targets[n] == T) {
                EXPECT_EQ(Arrow(), k);
                EXPECT_EQ(codes, std::vector<std::string>{row.code});
                EXPECT_EQ(cube->iTurnCount, 1);
            } else {
                EXPECT_EQ(Arrow(), targets[n]);
                EXPECT_EQ(controller->pArrowExec, 操作3::ArrowState(targets[n]));
                EXPECT_TRUE(codes.empty());
            }
        }
    }
}

TEST_F(FreePlay, DVisitsTheArrowsAroundTheCube) {
    SelectArrow(0);
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        Tap(kPadD);
        seen.push_back(Arrow());
    }
    EXPECT_EQ(seen, (std::vector<int>{17, 6, 0}));
}

TEST_F(FreePlay, TurnsAndRotationsSoundDifferently) {
    SelectArrow(2);
    fake::ClearSoundLog();
    Tap(kPadRight);
    Tap(kPadA);
    // Loaded in order: turn 1+, rotate, undo, clear; handles follow the pictures and fonts.
    ASSERT_EQ(fake::SoundLog().size(), 2u);
    EXPECT_NE(fake::SoundLog()[0], fake::SoundLog()[1]);
}

TEST_F(FreePlay, AClickWaitsBehindANewArrowKey) {
    SelectArrow(1);                               // ４←
    fake::Press(platform::kMouseLeft, 617, 470);  // on the cube
    Frame();
    fake::Release(platform::kMouseLeft, 617, 470);
    Frame(kPadRight);  // the click and a new →: the arrow flips first, the turn waits
    EXPECT_EQ(Arrow(), 0);
    EXPECT_TRUE(HistoryLines().empty());
    Frame(0);
    ASSERT_EQ(HistoryLines().size(), 1u);
    EXPECT_EQ(HistoryLines()[0].substr(5, 6), "４→");
}

TEST_F(FreePlay, UndoTakesBackTheNewestAndTheArrowFollows) {
    SelectArrow(2);
    std::vector<int> solved = Colors();
    Tap(kPadA);  // Ａ→
    ASSERT_NE(Colors(), solved);
    Tap(kPadZ);
    EXPECT_EQ(Colors(), solved);
    EXPECT_TRUE(HistoryLines().empty());
    EXPECT_EQ(Arrow(), 3) << "the inverse Ａ← shows ７←";
    EXPECT_EQ(controller->pArrowExec, &操作3::ArrowState03);

    fake::ClearSoundLog();
    Tap(kPadZ);  // nothing left: only the sound, restarted
    ASSERT_FALSE(fake::SoundLog().empty());
    EXPECT_EQ(fake::SoundLog().back().substr(0, 4), "play");
    EXPECT_EQ(Colors(), solved);
}

TEST_F(FreePlay, ZAndCTogetherUndoFirstThenOpenTheMenu) {
    SelectArrow(2);
    Tap(kPadRight);
    Frame(kPadZ | kPadC);
    EXPECT_TRUE(HistoryLines().empty());
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    Frame(kPadZ | kPadC);
    EXPECT_EQ(controller->pExec, &操作3::FreeMenu);
}

// ---- the mouse ---------------------------------------------------------------

TEST_F(FreePlay, StrokesPickTheArrowUnderThePointer) {
    struct {
        int x, y, x0, y0, arrow;
    } cases[] = {
        {560, 480, 550, 470, 2},   // upper diamond, right and down: ７→
        {560, 480, 570, 470, 7},   // upper diamond, left and down: ５↓
        {640, 600, 630, 610, 14},  // right side, right and up: ９→
        {540, 555, 530, 545, 12},  // left side, along a row: １→
        {540, 560, 530, 550, 14},  // one row lower: ９→
        {700, 520, 690, 510, 0},   // right side near the top, along a row: ４→
        {700, 480, 690, 470, -1},  // just above the cube's right corner
        {300, 300, 290, 290, -1},  // off the cube
    };
    for (auto& c : cases) EXPECT_EQ(操作3::ArrowForStroke(c.x, c.y, c.x0, c.y0), c.arrow) << c.x << "," << c.y;
}

TEST_F(FreePlay, ThePointerMustMoveTenPixelsToSelect) {
    SelectArrow(5);
    controller->iLastMouseX = 550;
    controller->iLastMouseY = 471;
    fake::SetPointer(559, 480);  // 9 and 9 away
    Frame();
    EXPECT_EQ(Arrow(), 5);
    fake::SetPointer(560, 481);  // 10 and 10 away
    Frame();
    EXPECT_EQ(Arrow(), 2);
    EXPECT_EQ(controller->iLastMouseX, 560);
}

TEST_F(FreePlay, ClicksOnTheCubeTurnOrRotateOnlyWhenReleasedNearby) {
    struct {
        const char* name;
        int button, dx, dy;
        std::vector<std::string> logged;
    } cases[] = {
        {"left release 9 px away turns", platform::kMouseLeft, 9, 9, {"７→"}},
        {"left release 10 px away does nothing", platform::kMouseLeft, 10, 0, {}},
        {"right release nearby rotates", platform::kMouseRight, 0, 5, {"Ａ→"}},
        {"right release far away does nothing", platform::kMouseRight, 0, 12, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        操作履歴::GetInstance()->Clear();
        SelectArrow(2);
        fake::Press(c.button, 617, 470);
        Frame();
        fake::Release(c.button, 617 + c.dx, 470 + c.dy);
        Frame();
        Frame();
        std::vector<std::string> codes;
        for (const std::string& line : HistoryLines()) codes.push_back(line.substr(5, 6));
        EXPECT_EQ(codes, c.logged);
    }
}

TEST_F(FreePlay, ClicksBesideTheCubeUndoOrOpenTheMenu) {
    SelectArrow(2);
    Tap(kPadRight);
    fake::Press(platform::kMouseLeft, 100, 650);
    Frame();
    fake::Release(platform::kMouseLeft, 130, 650);  // a drag: undo
    Frame();
    EXPECT_TRUE(HistoryLines().empty());

    操作マクロ::GetInstance()->mapMacros[test::Sjis("m")] = 操作マクロ情報{};
    fake::Press(platform::kMouseLeft, 100, 650);
    Frame();
    fake::Release(platform::kMouseLeft, 100, 650);  // a click: the macro list
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::MacroList);
    EXPECT_EQ(操作マクロ::GetInstance()->pExec, &操作マクロ::BrowseList);
    Tap(kPadC);  // back out of the list
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);

    fake::Press(platform::kMouseRight, 100, 650);
    Frame();
    fake::Release(platform::kMouseRight, 300, 100);  // a right release anywhere: the menu
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreeMenu);
}

TEST_F(FreePlay, TwoPressesInARowCancelEachOther) {
    SelectArrow(2);
    fake::Press(platform::kMouseLeft, 617, 470);
    Frame();
    fake::Press(platform::kMouseLeft, 617, 470);
    Frame();
    fake::Release(platform::kMouseLeft, 617, 470);
    Frame();
    Frame();
    EXPECT_TRUE(HistoryLines().empty());
}

// ネットで回す: on the net a stroke turns the layer along it and a click
// moves the arrow to the facelet's layer; without it the net is beside the
// cube, where a drag undoes and a click opens the macro list.
TEST_F(FreePlay, TheNetTurnsAndPicksTheArrowOnlyWithTurningOnTheNet) {
    struct Case {
        const char* what;
        bool onNet;
        int x1, y1, x2, y2;  // pressed, released
        std::vector<std::string> codes;
        int arrow;
        bool macroList;
    } cases[] = {
        {"a stroke right on the front's top row", true, 180, 280, 240, 282, {"７→", "４→"}, 0, false},
        {"a stroke up the back's left column", true, 392, 350, 390, 290, {"７→", "２↓"}, 11, false},
        {"a click on the front's bottom left facelet", true, 180, 345, 182, 346, {"７→"}, 4, false},
        {"off: a drag beside the cube undoes (the arrow follows)", false, 180, 280, 240, 282, {}, 3, false},
        {"off: a click beside the cube opens the macro list", false, 180, 345, 182, 346, {"７→"}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        StartController(false);
        設定::GetInstance()->bTurnOnNet = c.onNet;
        操作マクロ::GetInstance()->mapMacros[test::Sjis("m")] = 操作マクロ情報{};
        SelectArrow(2);
        Tap(kPadRight);
        fake::SetPointer(c.x1, c.y1);
        Frame();
        fake::Press(platform::kMouseLeft, c.x1, c.y1);
        Frame();
        fake::SetPointer(c.x2, c.y2);  // the pointer goes along with the button down
        Frame();
        fake::Release(platform::kMouseLeft, c.x2, c.y2);
        Frame();
        std::vector<std::string> codes;
        for (const std::string& line : HistoryLines()) codes.push_back(line.substr(5, 6));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(Arrow(), c.arrow);
        EXPECT_EQ(controller->pExec == &操作3::MacroList, c.macroList);
    }
}

// 回転アニメーション shows a turn over its frames while the cube, the history
// and the turn count have it at once; なし shows none.
TEST_F(FreePlay, AnimatedTurnsShowOverTheirFramesAndNeverDelayTheCube) {
    for (int animation : {設定::kNoAnimation, 設定::kFastAnimation, 設定::kNormalAnimation}) {
        SCOPED_TRACE(animation);
        Restart();
        StartController(false);
        cube = 面管理::GetInstance();
        設定::GetInstance()->iTurnAnimation = animation;
        SelectArrow(2);
        Frame(kPadRight);
        ASSERT_EQ(HistoryLines().size(), 1u);
        EXPECT_EQ(cube->iTurnCount, 1);
        for (int i = 3; i < 6; ++i) EXPECT_EQ(cube->GetColor(2, i), 0x009B48) << "the front's middle row on the right";
        int frames = 1;  // the frame that took the key drew the first
        while (cube->TurnShowing() && frames < 100) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, animation == 設定::kNoAnimation ? 1 : 設定::GetInstance()->TurnFrames());
    }
}

// ---- the menu ---------------------------------------------------------------------

TEST_F(FreePlay, ResetKeepsTheHistoryAndShuffleReplacesIt) {
    SelectArrow(2);
    Tap(kPadRight);
    std::vector<int> solved;
    cube->ResetSolved();
    solved = Colors();
    Tap(kPadRight);
    ChooseCommand(3);
    EXPECT_EQ(Colors(), solved);
    EXPECT_EQ(HistoryLines().size(), 2u);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);

    ChooseCommand(8);
    EXPECT_EQ(HistoryLines().size(), 25u);
    EXPECT_EQ(HistoryLines()[0].substr(0, 4), "   1");
    EXPECT_NE(Colors(), solved);
    EXPECT_TRUE(cube->bCleared) << "no goal check until the player's next turn";
}

TEST_F(FreePlay, SaveAndLoadBringBackTheCubeAndHistory) {
    SelectArrow(2);
    Tap(kPadRight);
    Tap(kPadA);
    std::vector<int> saved = Colors();
    ChooseCommand(1);
    EXPECT_EQ(test::ReadBytes("data/キューブの状態.csv").size() > 0, true);
    EXPECT_EQ(test::ReadUtf8("data/操作履歴.csv"), "   1 ７→ 00:00:00\n   2 Ａ→ 00:00:00\n");
    ChooseCommand(3);
    ChooseCommand(8);
    ChooseCommand(2);
    EXPECT_EQ(Colors(), saved);
    EXPECT_EQ(HistoryLines().size(), 2u);
}

TEST_F(FreePlay, AFailedLoadIsReportedAndPlayGoesOn) {
    ChooseCommand(2);  // nothing saved yet
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_FALSE(fake::Reports().empty());
}

TEST_F(FreePlay, HistoryCommandNeedsEntriesAndReturnsWithTheArrowInStep) {
    ChooseCommand(4);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    SelectArrow(2);
    Tap(kPadRight);
    Tap(kPadA);
    ChooseCommand(4);
    EXPECT_EQ(controller->pExec, &操作3::BrowseHistory);
    EXPECT_EQ(操作履歴::GetInstance()->iSelColor, 0xDC0000);
    Tap(kPadDown);  // back over Ａ→: the arrow shows its inverse's ７←
    Tap(kPadA);     // cut there
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(HistoryLines().size(), 1u);
    EXPECT_EQ(controller->pArrowExec, &操作3::ArrowState03);
}

TEST_F(FreePlay, BackToTheTitleEndsTheControllerInTheSameFrame) {
    ChooseCommand(12);
    EXPECT_EQ(controller->iResult, 3);
}

TEST_F(FreePlay, BackingOutOfTheMenuReturnsToPlay) {
    Tap(kPadC);
    Frame(0);
    Tap(kPadC);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
}

TEST_F(FreePlay, AboutBoxShowsItsTextUntilDismissed) {
    ChooseCommand(11);
    EXPECT_EQ(controller->pExec, &操作3::AboutBox);
    Frame();
    bool shown = false;
    for (const std::string& line : fake::DrawLog())
        if (line.find("《ソラリットについて》") != std::string::npos) shown = true;
    EXPECT_TRUE(shown);
    Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
}

// ---- a macro kept on screen ---------------------------------------------------------------

class MacroOnScreen : public FreePlay {
protected:
    void SetUp() override {
        FreePlay::SetUp();
        macros = 操作マクロ::GetInstance();
        for (const char* name : {"a", "b", "c"}) macros->mapMacros[name] = 操作マクロ情報{};
        Tap(platform::kPadX);
        fake::SetPointer(100, 600);  // away from the list and the cube
        Tap(kPadDown);
        Tap(kPadDown);
        Tap(platform::kPadX);  // close the list, keep macro "c" on screen
        ASSERT_EQ(controller->pExec, &操作3::PlayWithMacro);
    }
    操作マクロ* macros = nullptr;
};

TEST_F(MacroOnScreen, CReturnsToTheListWithThePointerOnItsHighlight) {
    std::size_t moves = fake::PointerMoves().size();
    Frame(kPadC);
    EXPECT_EQ(controller->pExec, &操作3::MacroList);
    EXPECT_EQ(macros->iResult, 0);
    ASSERT_EQ(fake::PointerMoves().size(), moves + 1);
    EXPECT_EQ(fake::PointerMoves().back().x, 700);
    EXPECT_EQ(fake::PointerMoves().back().y, 26 + 2 * 18 + 10) << "10 below the top of the third line's highlight";
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    const std::vector<std::string>& log = fake::DrawLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "box 493 62 947 82 #DC0000 fill"), log.end());
}

TEST_F(MacroOnScreen, UndoAlsoForgetsARightClickBesideTheCube) {
    fake::Press(platform::kMouseRight, 100, 650);
    Frame();
    fake::Release(platform::kMouseRight, 100, 650);
    Frame();
    ASSERT_TRUE(controller->bMenuRequest) << "not acted on with a macro on screen";
    EXPECT_EQ(controller->pExec, &操作3::PlayWithMacro);
    Frame(kPadZ);
    EXPECT_FALSE(controller->bMenuRequest);
}

// Back to the list the pointer move is part of the way; back to play it is not.
TEST_F(MacroOnScreen, AFailedPointerMoveEndsTheProgramOnlyOnTheWayToTheList) {
    const std::vector<std::string> chain = {"NGを取得しました @ マウス.cpp",
                                            "falseを取得しました @ 操作3_フリーモード.cpp"};
    fake::ClearReports();
    fake::FailCall("MovePointer");
    fake::SetKeys(kPadC);
    platform::Flip();
    EXPECT_FALSE(controller->Execute()) << "the macro on screen, C: to the list";
    EXPECT_EQ(test::ReportChain(), chain);

    Frame(0);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    fake::ClearReports();
    fake::FailCall("MovePointer");
    Frame(kPadC);  // the list, C: back to play, which goes on
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(test::ReportChain(), chain);
}

// ---- starting ------------------------------------------------------------------------

class Starting : public test::PlayTest {};

TEST_F(Starting, ANewGameShowsHowToPlayAndStartsTheTimerWhenClosed) {
    StartController(true);
    EXPECT_EQ(controller->pExec, &操作3::HowToPlay);
    Frame();
    for (const std::string& line : fake::DrawLog())
        EXPECT_EQ(line.find("計測時間"), std::string::npos) << "no timer while the box is open";
    fake::AdvanceClock(5000);
    Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(std::string(計測時間::GetInstance()->szElapsedText), "00:00:00");
    EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, 2);
    EXPECT_EQ(controller->pArrowExec, &操作3::ArrowState02);
}

TEST_F(Starting, AContinuedGameEntersFreePlayWithTheTimerRunning) {
    StartController(false);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_NE(計測時間::GetInstance()->iStartSecond, 0);
    EXPECT_EQ(test::Utf8(controller->szModeTitle), "《フリーモード》\n");
}

TEST_F(Starting, FreePlayDrawsTheWholePlayScreen) {
    StartController(false);
    Frame();
    const std::vector<std::string>& log = fake::DrawLog();
    auto has = [&](const std::string& text) {
        for (const std::string& line : log)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("box 170 270 200 300"));               // first facelet of the front face
    EXPECT_TRUE(has("《操作履歴》"));                      // history panel
    EXPECT_TRUE(has("《操作説明》"));                      // help panel
    EXPECT_TRUE(has("picture 607 489"));                   // the arrow on view 1 (７→)
    EXPECT_TRUE(has("box 15 546 430 680 #FFFFFF frame"));  // mode box
    EXPECT_TRUE(has("計測時間"));                          // timer
}

// Player info, about and how to play wait for a key or a click: a line
// under the panel says which, naming the keys bound now.
TEST_F(FreePlay, PanelsThatWaitSayHowToGoOn) {
    const int keys[platform::kPadBitCount] = {81, 80, 79, 82, 29, 27, 44, 20, 22, 7};  // A on Q, C on the space bar
    ASSERT_EQ(platform::SetKeyBindings(keys, platform::kPadBitCount), 0);
    struct Case {
        const char* what;
        int command;
        const char* hint;
    };
    const Case cases[] = {
        {"player info", 10, "Spaceキーかクリックで閉じます"},
        {"about", 11, "ＱキーかSpaceキー、またはクリックで閉じます"},
        {"how to play", 13, "ＱキーかSpaceキー、またはクリックで閉じます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseCommand(c.command);
        Frame();
        const auto& log = fake::DrawLog();
        std::string line = std::string("text 20 393 #FFFFFF edge #000000 font -1 \"") + c.hint + "\"";
        EXPECT_NE(std::find(log.begin(), log.end(), line), log.end());
        Tap(kPadC);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    }
}

// The notice after save, load and shuffle, as drawn this frame (UTF-8), or
// empty: right of the mode's name in the mode box.
std::string NoticeShown() {
    for (const std::string& line : fake::DrawLog())
        if (line.rfind("text 250 556 ", 0) == 0) {
            std::size_t open = line.find('"');
            return line.substr(open, line.find('"', open + 1) + 1 - open);
        }
    return "";
}

// Save, load and shuffle are each followed by a notice that fades by itself
// within a second and a half while play goes on under it.
TEST_F(FreePlay, SaveLoadAndShuffleShowANoticeThatFades) {
    struct Case {
        const char* what;
        int command;
        const char* shown;
    };
    const Case cases[] = {
        {"save", 1, "\"保存しました\""}, {"load", 2, "\"読み込みました\""}, {"shuffle", 8, "\"シャッフルしました\""}};
    auto blended = [](const char* alpha) {
        return std::find(fake::DrawLog().begin(), fake::DrawLog().end(), alpha) != fake::DrawLog().end();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseCommand(c.command);  // its last frame is the notice's first
        ASSERT_EQ(controller->pExec, &操作3::FreePlay);
        EXPECT_EQ(NoticeShown(), c.shown);
        EXPECT_TRUE(blended("blend 255"));
        std::size_t before = HistoryLines().size();
        int frames = 1;
        bool faded = false;
        for (; frames < 200; ++frames) {
            Frame(frames == 5 ? kPadZ : 0);
            if (frames == 5) {
                EXPECT_EQ(HistoryLines().size(), before - (before > 0 ? 1 : 0)) << "Z undoes under it";
            }
            if (NoticeShown().empty()) break;
            faded = faded || blended("blend 85");
        }
        EXPECT_EQ(frames, 90) << "frames until it is gone";
        EXPECT_TRUE(faded);
    }
}

// No notice where nothing happened (a load without a save, a save that
// failed), nor when the player turned notices off.
TEST_F(FreePlay, NoNoticeForAFailureOrWhenTurnedOff) {
    ChooseCommand(2);
    EXPECT_EQ(NoticeShown(), "") << "a load without a save";
    fake::FailCall("RenameFile", 1, ENOSPC);
    ChooseCommand(1);
    EXPECT_EQ(NoticeShown(), "") << "a save that failed";
    Frame();
    Tap(kPadA);  // the failure's message box
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    設定::GetInstance()->bNotices = false;
    ChooseCommand(8);
    EXPECT_EQ(NoticeShown(), "") << "turned off";
}

}  // namespace
