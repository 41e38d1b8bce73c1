// The play sequence: the title and play in turn, a new game or a continued
// one, and the objects it creates, each of which may fail to be created.
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/プレイ.h"
#include "cube/キューブのラベル.h"
#include "cube/面管理.h"
#include "data/フォントリスト.h"
#include "data/効果音.h"
#include "macro/報酬情報リスト.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/タイトル画面.h"
#include "support/GameTest.h"
#include "ui/CommandList.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadRight;

// These are the three save files the tests write and compare, matched index for index with
// `kInitials`. A new game is expected to leave each `kSaves[i]` byte-identical to `kInitials[i]`.
const char* const kSaves[] = {"data/プレイヤー情報.csv", "data/トライアルモード情報リスト.csv",
                              "data/スピードモード情報リスト.csv"};
const char* const kInitials[] = {"data/プレイヤー情報_初期.csv", "data/トライアルモード情報リスト_初期.csv",
                                 "data/スピードモード情報リスト_初期.csv"};

// Each test starts from a freshly copied data folder, the fake clock at 10000 and a loaded font
// list. The pointer `play` stays null until `Start` runs, so `Frame`, `Tap` and `PointFreeCommand`
// may only be used after it.
class PlaySequence : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        test::CopyDataFolder();
        // The clock is set before `Start`, so the play sequence begins at the same fake time in
        // every test.
        fake::SetClock(10000);
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
    }

    // An `ASSERT` inside this helper returns only from the helper, not from the calling test.
    void Start() {
        play = プレイ::GetInstance();
        ASSERT_TRUE(play->Init());
    }

    // One frame of the play sequence with these keys held.
    void Frame(int keys = 0) {
        // The keys are set before the flip and the `Execute`, so the step run in this frame sees
        // them held.
        fake::SetKeys(keys);
        platform::Flip();
        ASSERT_TRUE(play->Execute());
    }
    // Each tap is one frame with the key held and then one frame with nothing held. Two taps of
    // the same key are therefore separated by a released frame.
    void Tap(int key) {
        Frame(key);
        Frame(0);
    }

    // Saves of a player who has played: level 3 in both modes, a cleared level 1.
    void WritePlayedSaves() {
        // The continue case checks values found in these lines: a selectable trial level of 3, an
        // `iExp` of 14000 from the second trial row and a clear count of 1 from the first speed
        // row.
        test::WriteSjis(kSaves[0], "3,25000,4,3,21000,2,1\n");
        test::WriteSjis(kSaves[1], "1,12000,10000,2,1,9,00:00:09,1\n2,14000,14000,1,2,20,00:00:20,2\n");
        test::WriteSjis(kSaves[2], "1,11000,10000,1,30,40,00:00:40,1\n2,16000,15000,1,60,70,00:01:10,2\n");
    }

    // This reads the raw bytes of each save in `kSaves` order, so a comparison also catches a
    // rewrite that keeps the same values.
    std::vector<std::string> Saves() const {
        std::vector<std::string> files;
        for (const char* path : kSaves) files.push_back(test::ReadBytes(path));
        return files;
    }

    // Opens the free-play menu and moves to the command with this identifier.
    void PointFreeCommand(int id) {
        Tap(kPadC);
        // The empty frame runs after `C` and before `cmdWindow.pCurrent` is read.
        Frame();
        const CommandList* menu = 操作3::GetInstance()->cmdWindow.pCurrent;
        ASSERT_NE(menu, nullptr);
        int line = 0;
        while (line < menu->Count() && menu->aCommands[line].iId != id) ++line;
        ASSERT_LT(line, menu->Count());
        // This counts the Down taps needed from `iSelected` to `line`, wrapping past the end. For
        // example, with 5 commands, 3 selected and the target at 1: (1 - 3 + 5) % 5 = 2 taps,
        // going 3→4→0→1.
        for (int i = (line - menu->iSelected + menu->Count()) % menu->Count(); i > 0; --i) Tap(kPadDown);
    }

    // The colors are flattened face by face, 6 faces of 9 = 54 values, so equal vectors mean every
    // sticker matches.
    std::vector<int> Colors() const {
        std::vector<int> colors;
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 9; ++i) colors.push_back(面管理::GetInstance()->GetColor(s, i));
        return colors;
    }

    プレイ* play = nullptr;
};

TEST_F(PlaySequence, ANewGameSavesTheInitialRecordsAndContinueLeavesTheSaves) {
    struct Case {
        const char* name;
        std::vector<int> keys;  // on the title, which opens on "continue"
        bool newGame;
    };
    // Starting over the saves is asked first: A confirms.
    const Case cases[] = {{"continue", {kPadA}, false}, {"new game", {kPadDown, kPadA, kPadA}, true}};
    // Each case deletes all instances, resets the fakes, reloads the font list and rewrites the
    // saves. This way the new-game case never sees the continue case's objects or files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::DeleteAllInstances();
        fake::Reset();
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        WritePlayedSaves();
        // The snapshot is taken before `Start`, so the continue case shows that nothing was
        // written from `Init` through entering play.
        std::vector<std::string> played = Saves();
        Start();
        for (int key : c.keys) Tap(key);
        // This is an `ASSERT` because the checks below read the `操作3` instance.
        ASSERT_EQ(play->pExec, &プレイ::GamePhase);
        ASSERT_TRUE(操作3::Exists());
        if (c.newGame) {
            // A new game replaces every save with its `_初期` file byte for byte and opens in
            // `HowToPlay`. Continue keeps the saves and opens in `FreePlay`.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(test::ReadBytes(kSaves[i]), test::ReadBytes(kInitials[i]));
            EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 1);
            EXPECT_EQ(操作3::GetInstance()->pExec, &操作3::HowToPlay);
        } else {
            EXPECT_EQ(Saves(), played);
            EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 3);
            EXPECT_EQ(ステージ情報リスト::GetInstance()->At(1)->iExp, 14000);
            EXPECT_EQ(スピードステージ情報リスト::GetInstance()->At(0)->iClearCount, 1);
            EXPECT_EQ(操作3::GetInstance()->pExec, &操作3::FreePlay);
        }
    }
}

// Changing one's mind when asked whether to start over leaves every save as
// it was and the title waiting.
TEST_F(PlaySequence, StartingOverCanBeCalledOffWithTheSavesKept) {
    ASSERT_TRUE(フォントリスト::GetInstance()->Load());
    WritePlayedSaves();
    std::vector<std::string> played = Saves();
    Start();
    // Down leaves "continue", `A` asks whether to start over, and `C` answers no.
    for (int key : {kPadDown, kPadA, kPadC}) Tap(key);
    EXPECT_EQ(play->pExec, &プレイ::TitlePhase);
    EXPECT_FALSE(操作3::Exists());
    EXPECT_EQ(Saves(), played);
}

TEST_F(PlaySequence, BackToTheTitleEndsPlayAndAGameStartsAfreshOnTheSameCube) {
    Start();
    Tap(kPadA);  // no save yet: only "start"
    ASSERT_EQ(play->pExec, &プレイ::GamePhase);
    Tap(kPadA);  // close how-to-play
    // The two Right taps turn the cube. The `turned` snapshot is compared both after the return to
    // the title and after continuing, so the cube state survives both.
    Tap(kPadRight);
    Tap(kPadRight);
    std::vector<int> turned = Colors();
    // Selecting the command with `id` 12 and pressing `A` is what leads back to `TitlePhase` in
    // these tests.
    PointFreeCommand(12);
    Tap(kPadA);
    EXPECT_EQ(play->pExec, &プレイ::TitlePhase);
    EXPECT_FALSE(操作3::Exists());
    // The controller and all three record objects are deleted on the way back; continuing makes
    // them again.
    EXPECT_FALSE(プレイヤー情報::Exists());
    EXPECT_FALSE(ステージ情報リスト::Exists());
    EXPECT_FALSE(スピードステージ情報リスト::Exists());
    EXPECT_TRUE(タイトル画面::Exists());
    EXPECT_EQ(Colors(), turned);

    // Only the player save is rewritten, now starting with 4. The later level check of 4 shows the
    // file is read again on continue rather than kept in memory.
    test::WriteSjis(kSaves[0], "4,30000,5,2,16000,1\n");  // the records are read again
    Tap(kPadA);                                           // continue
    ASSERT_EQ(play->pExec, &プレイ::GamePhase);
    EXPECT_FALSE(タイトル画面::Exists());
    ASSERT_TRUE(操作3::Exists());
    EXPECT_EQ(操作3::GetInstance()->pExec, &操作3::FreePlay);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 4);
    EXPECT_TRUE(ステージ情報リスト::Exists() && スピードステージ情報リスト::Exists());
    EXPECT_EQ(Colors(), turned);
}

// ---- objects that cannot be created ----------------------------------------------------

struct Creation {
    const char* name;
    // A reference is enough here, because `typeid` yields objects of static storage duration.
    const std::type_info& type;
};

TEST_F(PlaySequence, AnObjectThatCannotBeCreatedFailsTheStartWithAReport) {
    const Creation cases[] = {
        {"cube", typeid(面管理)},
        {"history", typeid(操作履歴)},
        {"macros", typeid(操作マクロ)},
        {"labels", typeid(キューブのラベル)},
        {"timer", typeid(計測時間)},
        {"help", typeid(操作説明)},
        {"arrow cursor", typeid(矢印カーソル)},
        {"titles", typeid(称号リスト)},
        {"acquired macros", typeid(獲得操作マクロ情報リスト)},
        {"rewards", typeid(報酬情報リスト)},
        {"message box", typeid(メッセージボックス)},
        {"message window", typeid(メッセージウインドウ)},
        {"title screen", typeid(タイトル画面)},
        {"sound effects", typeid(効果音)},
    };
    for (const Creation& c : cases) {
        SCOPED_TRACE(c.name);
        test::DeleteAllInstances();
        fake::Reset();
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        // This arms a failed creation of this one type only, before `Init` tries to make it.
        fake::FailInstance(c.type);
        EXPECT_FALSE(プレイ::GetInstance()->Init());
        std::vector<std::string> chain = test::ReportChain();
        // The null result is reported exactly once by `プレイ.cpp`, and the chain's last line comes
        // from `プレイ.cpp`, whatever the failing object's own code reports first.
        EXPECT_EQ(std::count(chain.begin(), chain.end(), "0を取得しました @ プレイ.cpp"), 1);
        // `back()` on an empty vector is undefined, so emptiness is asserted first.
        ASSERT_FALSE(chain.empty());
        // If the last line lacked " @ ", `find` would give `npos` and `substr` would throw
        // `std::out_of_range`.
        EXPECT_EQ(chain.back().substr(chain.back().find(" @ ")), " @ プレイ.cpp");
    }
}

// These four objects are made only when the title is left with `A`, so their failure fails that
// `Execute`, while `Init` still succeeds.
TEST_F(PlaySequence, AControllerOrRecordThatCannotBeCreatedFailsTheTitle) {
    const Creation cases[] = {
        {"controller", typeid(操作3)},
        {"player info", typeid(プレイヤー情報)},
        {"trial records", typeid(ステージ情報リスト)},
        {"speed records", typeid(スピードステージ情報リスト)},
    };
    for (const Creation& c : cases) {
        SCOPED_TRACE(c.name);
        test::DeleteAllInstances();
        fake::Reset();
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        Start();
        // Reports from `Init` are cleared so the chain holds only the failing frame's lines.
        fake::ClearReports();
        fake::FailInstance(c.type);
        fake::SetKeys(kPadA);
        // `Execute` is called directly because `Frame` would assert that it succeeds.
        EXPECT_FALSE(play->Execute());
        EXPECT_EQ(test::ReportChain(),
                  (std::vector<std::string>{"0を取得しました @ プレイ.cpp", "falseを取得しました @ プレイ.cpp"}));
    }
}

TEST_F(PlaySequence, ATitleThatCannotBeCreatedAgainFailsTheReturnFromPlay) {
    Start();
    Tap(kPadA);
    Tap(kPadA);  // close how-to-play
    // `PointFreeCommand` ends with a released frame, so the `A` below is a fresh press.
    PointFreeCommand(12);
    fake::ClearReports();
    fake::FailInstance(typeid(タイトル画面));
    fake::SetKeys(kPadA);
    EXPECT_FALSE(play->Execute());
    // Only the null creation is reported, with no "false" line after it as on the way into play.
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"0を取得しました @ プレイ.cpp"});
}

}  // namespace
