// Trial and speed mode through the play controller: starting, clearing by a
// player's turn, and the routes that never clear.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "cube/面管理.h"
#include "data/効果音.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/クリア画面.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "screens/レベルアップ画面.h"
#include "solver/解法.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadZ;

// The operation codes in arrow order, and the inverse of each scramble move.
const char* const kArrowCodes[18] = {"４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑",
                                     "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←", "６→", "６←"};
const char* const kInverseOfMove[18] = {"１←", "１→", "９←", "９→", "６←", "６→", "３←", "３→", "７←",
                                        "７→", "４←", "４→", "２↓", "２↑", "８↓", "８↑", "５↓", "５↑"};

class Modes : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Begin();
    }
    // A new game with the initial records, how-to-play closed.
    void Begin() {
        StartController(true);
        LoadRecords();
        Tap(kPadA);
        cube = 面管理::GetInstance();
    }
    // A fresh game in the same directory, for the next case of a table.
    void Restart() {
        PlayTest::Restart();
        Begin();
    }

    // Loads the progress records as the play sequence does for a new game.
    void LoadRecords() {
        プレイヤー情報* player = プレイヤー情報::GetInstance();
        ステージ情報リスト* trials = ステージ情報リスト::GetInstance();
        スピードステージ情報リスト* speeds = スピードステージ情報リスト::GetInstance();
        player->bLoadInitial = trials->bLoadInitial = speeds->bLoadInitial = true;
        ASSERT_TRUE(player->Load() && trials->Load() && speeds->Load());
        ASSERT_TRUE(player->Save() && trials->Save() && speeds->Save());
    }

    void StartTrial() {
        ChooseCommand(7);
        ASSERT_EQ(controller->pExec, &操作3::TrialStart);
        Tap(kPadA);
        ASSERT_EQ(controller->pExec, &操作3::TrialPlay);
        ASSERT_EQ(cube->iScrambleCount, 1);
    }

    // The code that undoes the level-1 scramble.
    std::string Answer() const { return kInverseOfMove[cube->aScrambleMoves[0]]; }

    // Makes a layer turn as the player does: select its arrow, press its key.
    void PlayerTurn(const std::string& code) { Tap(SelectTurn(code)); }
    // Selects the arrow of the turn; the key that makes it.
    int SelectTurn(const std::string& code) {
        int k = 0;
        while (code != kArrowCodes[k]) ++k;
        矢印カーソル::GetInstance()->ShowArrow(k);
        controller->SyncArrowState();
        bool forward = k % 2 == 0;
        return (k >= 6 && k < 12) ? (forward ? platform::kPadUp : platform::kPadDown)
                                  : (forward ? platform::kPadRight : platform::kPadLeft);
    }
    // A frame expected to fail: the controller's result.
    bool TryFrame(int keys) {
        fake::SetKeys(keys);
        platform::Flip();
        return controller->Execute();
    }

    bool Drew(const std::string& text) {
        for (const std::string& line : fake::DrawLog())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    面管理* cube = nullptr;
};

TEST_F(Modes, TrialLevel1IsClearedByTheAnsweringTurnAndUnlocksLevel2) {
    StartTrial();
    fake::ClearSoundLog();
    PlayerTurn(Answer());
    EXPECT_EQ(controller->pExec, &操作3::TrialClear);
    const std::vector<std::string>& sounds = fake::SoundLog();
    std::string clearSound = "play " + std::to_string(効果音::GetInstance()->hClear);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), clearSound), 1) << "the clear sound, in the frame of the turn";
    EXPECT_EQ(ステージ情報リスト::GetInstance()->At(0)->iClearCount, 1);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 2);
    EXPECT_NE(test::ReadUtf8("data/プレイヤー情報.csv").find("\n2,"), std::string::npos);
    Frame();
    EXPECT_TRUE(Drew("《レベル1をクリアしました！》"));
    EXPECT_TRUE(Drew("《トライアルの答え》")) << "the answer is shown while clearing";
    for (int i = 0; i < 10 && controller->pExec == &操作3::TrialClear; ++i) Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::TrialLevelUp);
    Frame();
    EXPECT_TRUE(Drew("《プレイヤーのレベルが上がりました！》"));
    Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::TrialStart);
    EXPECT_EQ(トライアルモード開始画面::GetInstance()->iSelectable, 2);
}

TEST_F(Modes, AClearAfterOpeningTheAnswerEarnsAndSavesNothing) {
    StartTrial();
    std::string saved = test::ReadBytes("data/プレイヤー情報.csv");
    ChooseCommand(2);  // the trial menu's answer
    EXPECT_TRUE(controller->bAnswerOpen);
    PlayerTurn(Answer());
    EXPECT_EQ(controller->pExec, &操作3::TrialClear);
    Frame();
    EXPECT_TRUE(Drew("《6面を完成させました！》"));
    EXPECT_EQ(test::ReadBytes("data/プレイヤー情報.csv"), saved);
    EXPECT_EQ(ステージ情報リスト::GetInstance()->At(0)->iClearCount, 0);
}

TEST_F(Modes, AnUndoBackIntoTheGoalDoesNotClear) {
    StartTrial();
    ASSERT_TRUE(cube->ApplyCode(test::Sjis(Answer()).c_str()));  // solved, but not by a player's turn
    操作履歴::GetInstance()->Add(test::Sjis(Answer()).c_str());
    PlayerTurn("７→");
    EXPECT_EQ(controller->pExec, &操作3::TrialPlay);
    Tap(kPadZ);  // back to the solved cube
    EXPECT_EQ(controller->pExec, &操作3::TrialPlay);
    Tap(kPadA);  // a whole-cube rotation never clears either
    EXPECT_EQ(controller->pExec, &操作3::TrialPlay);
}

TEST_F(Modes, AMacroReplayedFromTheXKeyClearsButNotFromTheMenu) {
    for (bool fromMenu : {true, false}) {
        SCOPED_TRACE(fromMenu ? "from the menu's list" : "from the X key");
        StartTrial();
        // A macro that passes through the goal and goes on turning.
        操作マクロ情報 macro;
        std::string codes = test::Sjis(Answer() + "７→７←");
        std::snprintf(macro.szCodes, sizeof macro.szCodes, "%s", codes.c_str());
        操作マクロ::GetInstance()->mapMacros[test::Sjis("通過")] = macro;
        if (fromMenu) {
            ChooseCommand(6);
        } else {
            Tap(platform::kPadX);
        }
        ASSERT_EQ(controller->pExec, &操作3::MacroList);
        Tap(kPadA);  // the macro's menu, then "run at once"
        const CommandList* menu = 操作マクロ::GetInstance()->cmdWindow.pCurrent;
        int line = 0;
        while (menu->aCommands[line].iId != 1) ++line;
        for (int i = (line - menu->iSelected + menu->Count()) % menu->Count(); i > 0; --i) Tap(platform::kPadDown);
        Tap(kPadA);
        Frame();
        if (fromMenu)
            EXPECT_EQ(controller->pExec, &操作3::TrialPlay);
        else
            EXPECT_EQ(controller->pExec, &操作3::TrialClear);
        test::DeleteAllInstances();
        SetUp();
    }
}

// A macro kept on screen checks no goal: whichever frame a key arrives in,
// the macro list that the C key reopens from there never clears the trial.
TEST_F(Modes, PlayingWithAMacroOnScreenLeavesNoTurnToJudge) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // frames with the macro on screen, the last one the C key
    };
    const Case cases[] = {
        {"C in the first frame", {kPadC}}, {"C after a quiet frame", {0, kPadC}}, {"undo, then C", {kPadZ, kPadC}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        StartTrial();
        操作マクロ情報 macro;  // passes through the goal and goes on turning
        std::string codes = test::Sjis(Answer() + "７→７←");
        std::snprintf(macro.szCodes, sizeof macro.szCodes, "%s", codes.c_str());
        操作マクロ::GetInstance()->mapMacros[test::Sjis("通過")] = macro;
        Tap(platform::kPadX);
        Frame(platform::kPadX);  // the list closes, the macro stays on screen
        for (int key : c.keys) Frame(key);
        ASSERT_EQ(controller->pExec, &操作3::MacroList);
        Frame();
        Tap(kPadA);  // the macro's menu, then "run at once"
        const CommandList* menu = 操作マクロ::GetInstance()->cmdWindow.pCurrent;
        int line = 0;
        while (menu->aCommands[line].iId != 1) ++line;
        for (int i = (line - menu->iSelected + menu->Count()) % menu->Count(); i > 0; --i) Tap(platform::kPadDown);
        Tap(kPadA);
        Frame();
        EXPECT_EQ(controller->pExec, &操作3::TrialPlay);
    }
}

// A damaged player save may hold a selectable level of 0 or less: the start
// screens offer level 1, reported once, and a run plays and clears as usual.
TEST_F(Modes, ASelectableLevelBelowOneIsReadAsOne) {
    struct Case {
        const char* name;
        int command;
        const char* source;
    };
    const Case cases[] = {{"trial", 7, "下限超過 @ 開始画面共通.cpp"}, {"speed", 9, "下限超過 @ 開始画面共通.cpp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        プレイヤー情報* player = プレイヤー情報::GetInstance();
        player->iSelectableTrialLevel = 0;
        player->iSelectableSpeedLevel = -2;
        fake::ClearReports();
        ChooseCommand(c.command);
        Frame();
        EXPECT_TRUE(Drew("レベル　　　：1 / 1"));
        Tap(kPadA);
        ASSERT_TRUE(controller->pExec == &操作3::TrialPlay || controller->pExec == &操作3::SpeedPlay);
        if (c.command == 7) {
            EXPECT_EQ(cube->iScrambleCount, 1);
            PlayerTurn(Answer());
            EXPECT_EQ(controller->pExec, &操作3::TrialClear);
        } else {
            cube->ResetSolved();  // every cross is there
            PlayerTurn("４→");
            EXPECT_EQ(controller->pExec, &操作3::SpeedClear);
        }
        for (int i = 0; i < 20 && controller->pExec != &操作3::TrialStart && controller->pExec != &操作3::SpeedStart;
             ++i)
            Tap(kPadA);
        ASSERT_TRUE(controller->pExec == &操作3::TrialStart || controller->pExec == &操作3::SpeedStart);
        std::vector<std::string> chain = test::ReportChain();
        EXPECT_EQ(std::count(chain.begin(), chain.end(), c.source), 1) << "once while the screen lives";
        Tap(kPadC);
        ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    }
}

// Every screen the controller opens may fail to be created: the frame ends
// with a report instead of a crash.
TEST_F(Modes, AScreenThatCannotBeCreatedEndsTheFrameWithAReport) {
    enum Route { kMenu, kAnswerCommand, kClearingTurn, kSpeedClearingTurn, kClearScreenDone };
    struct Case {
        const char* name;
        const std::type_info& type;
        Route route;
        int command;
    };
    const Case cases[] = {
        {"trial start screen", typeid(トライアルモード開始画面), kMenu, 7},
        {"speed start screen", typeid(スピードモード開始画面), kMenu, 9},
        {"answer panel from the menu", typeid(トライアルの回答画面), kAnswerCommand, 2},
        {"answer panel at a clear", typeid(トライアルの回答画面), kClearingTurn, 0},
        {"clear screen", typeid(クリア画面), kClearingTurn, 0},
        {"speed clear screen", typeid(スピードモードクリア画面), kSpeedClearingTurn, 0},
        {"level-up screen", typeid(レベルアップ画面), kClearScreenDone, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        bool ok = true;
        switch (c.route) {
            case kMenu:
                PointCommand(c.command);
                fake::FailInstance(c.type);
                ok = TryFrame(kPadA);
                break;
            case kAnswerCommand:
                StartTrial();
                PointCommand(c.command);
                fake::FailInstance(c.type);
                ok = TryFrame(kPadA);
                break;
            case kClearingTurn:
                StartTrial();
                fake::FailInstance(c.type);
                ok = TryFrame(SelectTurn(Answer()));
                break;
            case kSpeedClearingTurn:
                ChooseCommand(9);
                Tap(kPadA);
                cube->ResetSolved();
                fake::FailInstance(c.type);
                ok = TryFrame(SelectTurn("４→"));
                break;
            case kClearScreenDone:
                StartTrial();
                PlayerTurn(Answer());
                fake::FailInstance(c.type);
                for (int i = 0; i < 10 && ok && controller->pExec == &操作3::TrialClear; ++i)
                    ok = TryFrame(kPadA) && TryFrame(0);
                break;
        }
        EXPECT_FALSE(ok);
        std::vector<std::string> chain = test::ReportChain();
        EXPECT_EQ(std::count(chain.begin(), chain.end(), "0を取得しました @ 操作3_トライアルとスピード.cpp"), 1);
    }
}

TEST_F(Modes, ChoosingTheLevelAgainFailsWhenTheStartScreenCannotBeComposed) {
    StartTrial();
    PointCommand(1);
    fake::ClearReports();
    fake::FailCall("CharByteCount");  // the message window cannot break the start text
    EXPECT_FALSE(TryFrame(kPadA));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "NGを取得しました @ 文字.cpp",
                                       "falseを取得しました @ メッセージウインドウ.cpp",
                                       "falseを取得しました @ トライアルモード開始画面.cpp",
                                       "falseを取得しました @ 操作3_トライアルとスピード.cpp",
                                       "falseを取得しました @ 操作3_トライアルとスピード.cpp",
                                   }));
}

TEST_F(Modes, SpeedModeStartsFromA25TurnScrambleWithTheLevelsGoalAndReturns) {
    ChooseCommand(9);
    ASSERT_EQ(controller->pExec, &操作3::SpeedStart);
    Tap(kPadA);
    ASSERT_EQ(controller->pExec, &操作3::SpeedPlay);
    EXPECT_EQ(cube->iScrambleCount, 25);
    EXPECT_EQ(cube->iTurnCount, 0);
    EXPECT_TRUE(cube->pGoalCheck == &面管理::CheckCross) << "level 1: a cross";
    EXPECT_EQ(操作履歴::GetInstance()->iCount, 0);
    ChooseCommand(1);  // choose the level again
    EXPECT_EQ(controller->pExec, &操作3::SpeedStart);
    Tap(kPadC);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
}

TEST_F(Modes, SpeedLevel1IsClearedByTheFirstTurnThatLeavesACross) {
    ChooseCommand(9);
    Tap(kPadA);
    ASSERT_EQ(controller->pExec, &操作3::SpeedPlay);
    cube->ResetSolved();  // every face has its cross; a top-layer turn keeps the bottom one
    fake::AdvanceClock(12000);
    PlayerTurn("４→");
    EXPECT_EQ(controller->pExec, &操作3::SpeedClear);
    EXPECT_EQ(スピードステージ情報リスト::GetInstance()->At(0)->iClearCount, 1);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSpeedClears, 1);
    for (int i = 0; i < 10 && controller->pExec == &操作3::SpeedClear; ++i) Tap(kPadA);
    EXPECT_EQ(controller->pExec, &操作3::SpeedStart);
}

// ---- the solver in the modes -------------------------------------------------------------------------
// A trial's par is looked for from its start and told after the clear (and
// in the answer); a hint shows the first move of an answer and counts as
// seeing the answer; a speed run towards the cross is told its shortest cross.

constexpr int kHint = 7;

class Solver : public Modes {
protected:
    void WaitForRunSearch() {
        for (int i = 0; i < 6000 && !controller->pRunSearch->Finished(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_TRUE(controller->pRunSearch->Finished());
    }
    // Frames, each after a short wait, while the hint is looked for (the
    // solver's tables are built by the program's first search).
    void WaitForHint() {
        for (int i = 0; i < 6000 && controller->pExec == &操作3::HintSearch; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        ASSERT_EQ(controller->pExec, &操作3::TrialPlay);
    }
    // The fewest codes from the cube as it is.
    int Distance() const {
        解答 answer = 解法::Shortest(解法::Read(*cube), 60000);
        EXPECT_TRUE(answer.bProven);
        return answer.Count();
    }
    // Clears level 1 by the answering turn, with the par search as it is then.
    void ClearLevel1() {
        PlayerTurn(Answer());
        ASSERT_EQ(controller->pExec, &操作3::TrialClear);
        Frame();
    }
    std::string AnswerPanel() const { return test::Utf8(トライアルの回答画面::GetInstance()->szAnswer); }
};

TEST_F(Solver, ATrialClearShowsTheParInTheSummaryAndTheAnswer) {
    StartTrial();
    WaitForRunSearch();
    ClearLevel1();
    EXPECT_TRUE(Drew("獲得経験値"));
    EXPECT_TRUE(Drew("最短手数　　：1"));
    EXPECT_FALSE(Drew("以下"));
    EXPECT_NE(AnswerPanel().find("\n最短手数　　：1\n"), std::string::npos) << AnswerPanel();
}

// A par not proven by the clear is told by the scramble undone, an upper bound.
TEST_F(Solver, AParStillSearchedAtTheClearIsShownAsAnUpperBound) {
    StartTrial();
    cube->TakeSnapshot();
    for (const char* code : {"７→", "２↑", "１←", "５↓", "９→", "３←", "８↑", "６→", "４←", "２↓", "７←", "１→", "５↑",
                             "９←", "３→", "８↓", "６←", "４→"})
        ASSERT_TRUE(cube->ApplyCode(test::Sjis(code).c_str()));
    // A deep cube and a long budget: the search is still at work at the clear.
    controller->pRunSearch = std::make_unique<解法探索>(解法探索::kShortest, 解法::Read(*cube), 60000);
    cube->RestoreSnapshot();
    ClearLevel1();
    EXPECT_TRUE(Drew("最短手数　　：1 以下"));
    EXPECT_NE(AnswerPanel().find("最短手数　　：1 以下"), std::string::npos) << AnswerPanel();
    EXPECT_FALSE(controller->pRunSearch) << "the clear stops the search";
}

TEST_F(Solver, AHintShowsTheFirstMoveOfAShortestAnswerAndCountsAsSeeingIt) {
    StartTrial();
    for (const char* code : {"７→", "２↑", "１←"}) PlayerTurn(code);
    ASSERT_EQ(controller->pExec, &操作3::TrialPlay);
    int before = Distance();
    ASSERT_FALSE(ステージ情報リスト::GetInstance()->bAnswerViewed);
    ChooseCommand(kHint);
    EXPECT_TRUE(ステージ情報リスト::GetInstance()->bAnswerViewed);
    WaitForHint();
    // The arrow's own key makes the hinted move, and the cube is one code nearer.
    PlayerTurn(kArrowCodes[矢印カーソル::GetInstance()->iArrow]);
    EXPECT_EQ(Distance(), before - 1);
}

TEST_F(Solver, AClearAfterAHintEarnsNothing) {
    StartTrial();
    std::string saved = test::ReadBytes("data/プレイヤー情報.csv");
    ChooseCommand(kHint);
    WaitForHint();
    EXPECT_EQ(std::string(kArrowCodes[矢印カーソル::GetInstance()->iArrow]), Answer()) << "level 1: the answer itself";
    ClearLevel1();
    EXPECT_TRUE(Drew("《6面を完成させました！》"));
    EXPECT_TRUE(Drew("最短手数　　："));
    EXPECT_EQ(test::ReadBytes("data/プレイヤー情報.csv"), saved);
    EXPECT_EQ(ステージ情報リスト::GetInstance()->At(0)->iClearCount, 0);
}

TEST_F(Solver, ASpeedClearTowardsTheCrossShowsTheShortestCross) {
    ChooseCommand(9);
    Tap(kPadA);
    ASSERT_EQ(controller->pExec, &操作3::SpeedPlay);
    ASSERT_TRUE(controller->pRunSearch) << "level 1's goal is the cross";
    WaitForRunSearch();
    const 解答 cross = *controller->pRunSearch->Answer();
    ASSERT_EQ(cross.eResult, 解答::kAnswered);
    ASSERT_GT(cross.Count(), 0);
    for (const std::string& code : cross.aCodes) PlayerTurn(test::Utf8(code));
    ASSERT_EQ(controller->pExec, &操作3::SpeedClear) << "the cross answer reaches the goal";
    Frame();
    EXPECT_TRUE(Drew("最短クロス　：" + std::to_string(cross.Count())));
}

TEST_F(Solver, ASpeedRunTowardsAnotherGoalHasNoCrossLine) {
    プレイヤー情報::GetInstance()->iSelectableSpeedLevel = 2;  // opens on level 2: the first face
    ChooseCommand(9);
    Tap(kPadA);
    ASSERT_EQ(controller->pExec, &操作3::SpeedPlay);
    EXPECT_FALSE(controller->pRunSearch);
    cube->ResetSolved();
    PlayerTurn("４→");
    ASSERT_EQ(controller->pExec, &操作3::SpeedClear);
    Frame();
    EXPECT_TRUE(Drew("獲得経験値"));
    EXPECT_FALSE(Drew("最短クロス"));
}

}  // namespace
