// The trial clear screen: experience, the level record, titles, the next
// level with its reward macro, the saves, and the announcements after.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "data/セーブファイル.h"
#include "macro/報酬情報リスト.h"
#include "macro/操作マクロ.h"
#include "macro/計測時間.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/ModeSupport.h"
#include "screens/クリア画面.h"
#include "screens/トライアルモード開始画面.h"
#include "ui/キー入力.h"

namespace {

using modetest::Level;
using modetest::Levels;
using modetest::Player;

const char* const kTrialSave = "data/トライアルモード情報リスト.csv";
const char* const kPlayerSave = "data/プレイヤー情報.csv";
const char* const kMacro1 = "LBL01 最初の面の角を揃える(右面から)";

// One run: a 1-based level, its operation count and its elapsed seconds.
struct Clearing {
    int level = 1;
    int ops = 5;
    int seconds = 10;
};

// Formats seconds as hh:mm:ss. For example, 3725 gives 3725/3600 = 1, 3725/60 % 60 = 2 and 3725 %
// 60 = 5, so "01:02:05".
std::string TimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

// The four lines shown first after a counted clear, in the order Announce shows them.
std::vector<std::string> Summary(int level, int ops, int seconds, int exp) {
    return {"《レベル" + std::to_string(level) + "をクリアしました！》", "操作回数　　：" + std::to_string(ops),
            "計測時間　　：" + TimeText(seconds), "獲得経験値　：" + std::to_string(exp)};
}

std::vector<std::string> BestRun(const std::string& heading, int prevOps, const std::string& prevTime, int ops,
                                 const std::string& time) {
    return {heading, "－更新前－　：", "操作回数　　：" + std::to_string(prevOps), "計測時間　　：" + prevTime,
            "",      "－更新後－　：", "操作回数　　：" + std::to_string(ops),     "計測時間　　：" + time};
}

std::vector<std::string> MacroMessage(const std::string& name) {
    return {"《操作マクロを手に入れました！》",
            "マクロ名：",
            name,
            "",
            "マクロイメージは、操作マクロの実行後に6面が完成する場面を表しています",
            "操作マクロは、各キューブが、どの位置に、どの向きで移動するかを把握し、キューブの向きをマクロイメージに合せ"
            "てから使用してください"};
}

class TrialClear : public modetest::ModeTest {
protected:
    // Every clear needs the title, reward and award macro tables, so they are loaded before each
    // test.
    void SetUp() override {
        ModeTest::SetUp();
        LoadRewardTables();
    }

    // Restart drops the table singletons too, so they have to be loaded again for each case.
    void Fresh() {
        Restart();
        LoadRewardTables();
    }

    // The screen after Update for this run, with Announce as its state.
    クリア画面* Cleared(const Clearing& run, bool updated = true) {
        面管理::GetInstance()->iTurnCount = run.ops;
        計測時間* timer = 計測時間::GetInstance();
        timer->iElapsed = run.seconds;
        std::strcpy(timer->szElapsedText, TimeText(run.seconds).c_str());
        トライアルモード開始画面::GetInstance()->iSelected = run.level - 1;
        クリア画面* screen = クリア画面::GetInstance();
        EXPECT_EQ(screen->Update(), updated);
        screen->SetExec(&クリア画面::Announce);
        return screen;
    }

    // Advances once by the A key; the window's lines afterwards.
    std::vector<std::string> Next(クリア画面* screen) {
        EXPECT_TRUE(Frame(screen, platform::kPadA));
        return WindowLines();
    }

    // The index is 0-based: level n is record n - 1.
    static const ステージ情報& Record(int index) { return *ステージ情報リスト::GetInstance()->aRecords[index]; }
};

TEST_F(TrialClear, TimeFactorAtEveryStep) {
    struct Case {
        int seconds, factor;
    };
    // The factor falls in steps: up to 10 s gives 10000, 30 s gives 8000, 60 s gives 7000, 180 s
    // gives 6000, 300 s gives 5000, 600 s gives 4000, 1800 s gives 3000 and 3600 s gives 2000.
    // Anything slower gives 1000. At level 1 with selectable level 1, the experience equals the
    // factor.
    const Case cases[] = {{0, 10000},   {10, 10000},  {11, 8000},   {30, 8000},   {31, 7000},
                          {60, 7000},   {61, 6000},   {120, 6000},  {121, 6000},  {180, 6000},
                          {181, 5000},  {300, 5000},  {301, 4000},  {600, 4000},  {601, 3000},
                          {1800, 3000}, {1801, 2000}, {3600, 2000}, {3601, 1000}, {100000, 1000}};
    for (const Case& c : cases) {
        Fresh();
        LoadTrialList(Levels(3, false));
        LoadPlayer(Player{});
        Cleared({1, 5, c.seconds});
        EXPECT_EQ(WindowLines(), Wrapped(Summary(1, 5, c.seconds, c.factor))) << c.seconds << " s";
    }
}

TEST_F(TrialClear, ExperienceIsLevelTimesFactorOverTheSelectableLevel) {
    struct Case {
        int level, seconds, selectable, exp;
    };
    // Experience is level × factor / selectable, truncated. For example, 2 × 8000 / 3 = 5333.3,
    // which becomes 5333. At 100 s the factor is 6000, and 7 × 6000 / 9 = 4666.
    const Case cases[] = {
        {3, 25, 3, 8000},  // 3 x 8000 / 3
        {3, 25, 5, 4800},  // a lower level played earns less
        {2, 25, 3, 5333},  // truncated
        {7, 100, 9, 4666},
    };
    for (const Case& c : cases) {
        Fresh();
        LoadTrialList(Levels(10, false));
        Player player;
        player.iTrialLevel = c.selectable;
        player.iTrialExp = 500;
        LoadPlayer(player);
        Cleared({c.level, 9, c.seconds});
        EXPECT_EQ(WindowLines()[3], "獲得経験値　：" + std::to_string(c.exp));
        EXPECT_EQ(Record(c.level - 1).iExp, c.exp);
        EXPECT_EQ(Record(c.level - 1).iClearCount, 1);
        // The earned amount is added to the record and to the player's total (500 + exp). Both
        // clear counts start at 0 and become 1.
        EXPECT_EQ(プレイヤー情報::GetInstance()->iTrialExp, 500 + c.exp);
        EXPECT_EQ(プレイヤー情報::GetInstance()->iTrialClears, 1);
    }
}

TEST_F(TrialClear, ADamagedSelectableLevelNeverDividesByZero) {
    LoadTrialList(Levels(3, false));
    Player player;
    // A selectable level of 0 reads as divisor 1, so 1 × 10000 / 1 = 10000. The chain holds
    // exactly one 下限超過 report, from the single divisor call.
    player.iTrialLevel = 0;
    LoadPlayer(player);
    fake::ClearReports();
    Cleared({1, 5, 10});
    EXPECT_EQ(WindowLines()[3], "獲得経験値　：10000");
    std::vector<std::string> chain = test::ReportChain();
    EXPECT_EQ(std::count(chain.begin(), chain.end(), "下限超過 @ プレイヤー情報.cpp"), 1) << "the divisor's";
}

TEST_F(TrialClear, ALowerLevelUnlocksNothing) {
    std::vector<Level> levels = Levels(5, false);
    // Level 3's experience reaches 9000 + 4800 = 13800, past its 10000. Because level 3 is below
    // the selectable 5, nothing is unlocked and no announcement follows the summary.
    levels[2].iExp = 9000;
    LoadTrialList(levels);
    Player player;
    player.iTrialLevel = 5;
    LoadPlayer(player);
    クリア画面* screen = Cleared({3, 9, 25});
    EXPECT_GE(Record(2).iExp, Record(2).iNextExp);
    EXPECT_FALSE(screen->bLevelUp);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 5);
    EXPECT_EQ(Next(screen), Wrapped(Summary(3, 9, 25, 4800))) << "nothing to announce";
    // The A press on a clear with nothing to announce ends the screen with result 3 and leaves the
    // summary on show.
    EXPECT_EQ(screen->iResult, 3);
}

TEST_F(TrialClear, BestRunRules) {
    struct Case {
        const char* name;
        int minOps, seconds;  // the best before
        int ops, runSeconds;  // this run
        bool minOpsUpdated, timeUpdated;
        int afterOps, afterSeconds;
    };
    // A clear with fewer operations updates the best at any time. With the same count it needs
    // strictly fewer seconds. More operations never update. A record with 0 operations has no best
    // yet: the run is stored without an announcement.
    const Case cases[] = {
        {"first clear", 0, 0, 8, 40, false, false, 8, 40},
        {"fewer operations, slower", 8, 40, 7, 90, true, false, 7, 90},
        {"same operations, 1 s faster", 8, 40, 8, 39, false, true, 8, 39},
        {"same operations, as fast", 8, 40, 8, 40, false, false, 8, 40},
        {"same operations, slower", 8, 40, 8, 41, false, false, 8, 40},
        {"more operations, faster", 8, 40, 9, 5, false, false, 8, 40},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<Level> levels = Levels(3, false);
        // A record that has never been cleared has 0 clears and the "--:--:--" time. Otherwise it
        // has one clear and the best time text.
        levels[1] = {2, 0, 14000, c.minOps ? 1 : 0, c.minOps, c.seconds, c.minOps ? TimeText(c.seconds) : "--:--:--",
                     2};
        LoadTrialList(levels);
        Player player;
        player.iTrialLevel = 3;
        LoadPlayer(player);
        クリア画面* screen = Cleared({2, c.ops, c.runSeconds});
        EXPECT_EQ(screen->bMinOpsUpdated, c.minOpsUpdated) << c.name;
        EXPECT_EQ(screen->bTimeUpdated, c.timeUpdated) << c.name;
        EXPECT_EQ(Record(1).iMinOps, c.afterOps) << c.name;
        EXPECT_EQ(Record(1).iSeconds, c.afterSeconds) << c.name;
        EXPECT_EQ(test::Utf8(Record(1).szTime), TimeText(c.afterSeconds)) << c.name;
        EXPECT_EQ(Record(1).iClearCount, c.minOps ? 2 : 1) << c.name;

        std::vector<std::string> next = Next(screen);
        if (c.minOpsUpdated || c.timeUpdated) {
            const char* heading = c.minOpsUpdated ? "《最少操作回数を更新しました！》" : "《計測時間を更新しました！》";
            EXPECT_EQ(next, Wrapped(BestRun(heading, c.minOps, TimeText(c.seconds), c.ops, TimeText(c.runSeconds))))
                << c.name;
            // Steps past the best-run announcement before the result is read.
            Next(screen);
        }
        EXPECT_EQ(screen->iResult, 3) << c.name;
    }
}

TEST_F(TrialClear, ExperienceTitles) {
    struct Case {
        int before;
        std::vector<int> held;
        std::vector<int> after;
        int title;  // announced, 0 = none
    };
    // Level 1, 10 seconds: 10000 experience.
    const Case cases[] = {
        {89999, {}, {}, 0},
        {90000, {}, {1}, 1},
        {95000, {1}, {1}, 0},
        {195000, {}, {4}, 4},  // only the title of the new total's range
        {195000, {1}, {1, 4}, 4},
        {290000, {}, {5}, 5},
        {390000, {}, {6}, 6},
        {490000, {}, {7}, 7},
        {995000, {1, 4, 5, 6, 7}, {1, 4, 5, 6, 7, 8}, 8},
        {2000000, {8}, {8}, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<Level> levels = Levels(3, false);
        // Keeps the clear from passing level 1, so the level-up and its macro add no
        // announcements.
        levels[0].iNextExp = 1000000;  // no level-up in the way
        LoadTrialList(levels);
        Player player;
        player.iTrialExp = c.before;
        player.titles = c.held;
        LoadPlayer(player);
        クリア画面* screen = Cleared({1, 5, 10});
        std::vector<int> titles(プレイヤー情報::GetInstance()->aTitles.begin(),
                                プレイヤー情報::GetInstance()->aTitles.end());
        EXPECT_EQ(titles, c.after) << c.before;
        EXPECT_EQ(screen->bTitleGained, c.title != 0) << c.before;
        if (c.title == 0) continue;
        EXPECT_EQ(screen->iTitleNo, c.title);
        // Indexed by title id. The ids not tested here are left empty.
        const char* names[] = {"",
                               "キューブ見習い",
                               "",
                               "",
                               "キューブ初段",
                               "キューブ二段",
                               "キューブ三段",
                               "キューブ師範",
                               "キューブ名人"};
        EXPECT_EQ(Next(screen), Wrapped({"《称号を取得しました！》", "トライアルモードで多大な合計経験値を獲得しました",
                                         std::string("『") + names[c.title] + "』の称号を取得しました",
                                         "これからも更なる経験値獲得を目指してください"}));
    }
}

TEST_F(TrialClear, TheLevel7Title) {
    struct Case {
        int ops;
        std::vector<int> held;
        bool granted;
    };
    // Only level 7 in at most 7 operations grants title 3, and not when it is already held.
    // Selectable level 9 keeps level 7 from being the last level passed.
    for (const Case& c : {Case{7, {}, true}, Case{1, {}, true}, Case{8, {}, false}, Case{7, {3}, false}}) {
        Fresh();
        LoadTrialList(Levels(10, false));
        Player player;
        player.iTrialLevel = 9;
        player.titles = c.held;
        LoadPlayer(player);
        クリア画面* screen = Cleared({7, c.ops, 10});
        EXPECT_EQ(screen->bLevel7Title, c.granted) << c.ops;
        EXPECT_EQ(プレイヤー情報::GetInstance()->HasTitle(3), c.granted || !c.held.empty()) << c.ops;
        if (!c.granted) continue;
        EXPECT_EQ(Next(screen),
                  Wrapped({"《称号を取得しました！》", "レベル7を操作回数7以下でクリアしました",
                           "『七手の魔術師』の称号を取得しました", "これからも更なる称号取得を目指してください"}));
    }
    // Level 6 in few operations earns nothing.
    クリア画面::DeleteInstance();
    Cleared({6, 3, 10});
    EXPECT_FALSE(クリア画面::GetInstance()->bLevel7Title);
}

TEST_F(TrialClear, PassingALevelUnlocksTheNextWithItsRewardMacro) {
    std::vector<Level> levels = Levels(20, false);
    // 500 + 10000 reaches the needed 10000. The level goes up to 2, and award macro 1 is added to
    // mapMacros.
    levels[0].iExp = 500;  // 500 + 10000 passes 10000
    LoadTrialList(levels);
    LoadPlayer(Player{});
    クリア画面* screen = Cleared({1, 1, 10});
    EXPECT_TRUE(screen->bLevelUp);
    EXPECT_TRUE(screen->bMacroAcquired);
    EXPECT_EQ(screen->iMacroNo, 1);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 2);
    操作マクロ* macros = 操作マクロ::GetInstance();
    ASSERT_EQ(macros->mapMacros.count(test::Sjis(kMacro1)), 1u);
    int imageId = macros->mapMacros.at(test::Sjis(kMacro1)).iImageId;

    EXPECT_EQ(Next(screen), Wrapped(MacroMessage(kMacro1)));
    EXPECT_TRUE(screen->bShowMacroImage);
    EXPECT_EQ(screen->iResult, 0);
    // With no key the frame only redraws. The last four draw calls are the macro picture panel,
    // and the call just before them is the prompt under the window.
    ASSERT_TRUE(Frame(screen));
    std::vector<std::string> log = fake::DrawLog();
    std::vector<std::string> panel(log.end() - 4, log.end());
    EXPECT_EQ(panel, (std::vector<std::string>{
                         "box 40 415 480 705 #000000 fill",
                         "box 40 415 480 705 #FFFFFF frame",
                         "picture 45 420 data/マクロ画像/" + std::to_string(imageId) + ".bmp transparent",
                         "text 185 420 #FFFFFF edge #000000 font -1 \"《マクロイメージ》\"",
                     }));
    EXPECT_EQ(log[log.size() - 5],
              "text 20 393 #FFFFFF edge #000000 font -1 \"ＡキーかＣキー、またはクリックで次へ進みます\"")
        << "under the window, how to go on";
    // Leaving the macro picture gives result 1 and clears bLevelUp.
    Next(screen);
    EXPECT_EQ(screen->iResult, 1) << "the level-up screen follows";
    EXPECT_FALSE(screen->bLevelUp);
}

TEST_F(TrialClear, RewardLinesThatGiveNoNewMacro) {
    struct Case {
        const char* name;
        std::string rewards;  // data/報酬情報リスト.csv
        bool alreadyHad;
        int macroNo;
    };
    const std::string header = "# トライアルレベル,予備,スピードレベル,予備,獲得操作マクロ番号,予備\n";
    // With no line for level 1, iMacroNo stays -1. With two lines for level 1, the first one's 0
    // is taken and the later 3 is unused. A macro already held keeps its number 1, but is not
    // counted as acquired.
    const Case cases[] = {
        {"no line for the level", header + "2,0,0,0,2,0\n", false, -1},
        {"macro number 0", header + "1,0,0,0,0,0\n1,0,0,0,3,0\n", false, 0},
        {"the player has it already", header + "1,0,0,0,1,0\n", true, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        test::WriteSjis("data/報酬情報リスト.csv", c.rewards);
        報酬情報リスト::DeleteInstance();
        ASSERT_TRUE(報酬情報リスト::GetInstance()->Load());
        if (c.alreadyHad) {
            bool had = false;
            // Adds the macro beforehand, so the clear finds it held and mapMacros keeps its size.
            ASSERT_TRUE(操作マクロ::GetInstance()->AddAcquiredMacro(test::Sjis(kMacro1).c_str(), 1, "", had));
        }
        std::size_t macros = 操作マクロ::GetInstance()->mapMacros.size();
        LoadTrialList(Levels(5, false));
        LoadPlayer(Player{});
        クリア画面* screen = Cleared({1, 1, 10});
        EXPECT_TRUE(screen->bLevelUp) << c.name;
        EXPECT_FALSE(screen->bMacroAcquired) << c.name;
        EXPECT_EQ(screen->iMacroNo, c.macroNo) << c.name;
        EXPECT_EQ(操作マクロ::GetInstance()->mapMacros.size(), macros) << c.name;
        EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 2) << c.name;
        Next(screen);
        EXPECT_EQ(screen->iResult, 1) << c.name << ": straight to the level-up screen";
    }
}

TEST_F(TrialClear, ARewardMacroMissingFromTheTableFailsTheClear) {
    // Macro 42 is missing from the award macro table. Update fails before anything is written, so
    // the trial list file stays byte for byte the same.
    test::WriteSjis("data/報酬情報リスト.csv", "# 見出し\n1,0,0,0,42,0\n");
    報酬情報リスト::DeleteInstance();
    ASSERT_TRUE(報酬情報リスト::GetInstance()->Load());
    LoadTrialList(Levels(5, false));
    LoadPlayer(Player{});
    std::string listBefore = test::ReadBytes(kTrialSave);
    fake::ClearReports();
    Cleared({1, 1, 10}, false);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "キーが見つからない @ 獲得操作マクロ情報リスト.cpp",
                                       "falseを取得しました @ クリア画面の部品.cpp",
                                       "falseを取得しました @ クリア画面.cpp",
                                       "falseを取得しました @ クリア画面.cpp",
                                   }));
    EXPECT_EQ(test::ReadBytes(kTrialSave), listBefore) << "nothing saved";
}

TEST_F(TrialClear, AnnouncementOrderOfAClearWithEverything) {
    std::vector<Level> levels = Levels(20, false);
    // 9000 + 10000 passes 10000, 4 operations beat the best of 6, and the player's 95000 + 10000
    // reaches title 1. The announcements come in the order: summary, best run, title, macro.
    levels[0] = {1, 9000, 10000, 3, 6, 50, "00:00:50", 1};
    LoadTrialList(levels);
    Player player;
    player.iTrialExp = 95000;
    LoadPlayer(player);
    クリア画面* screen = Cleared({1, 4, 8});
    EXPECT_EQ(WindowLines(), Wrapped(Summary(1, 4, 8, 10000)));
    EXPECT_EQ(Next(screen), Wrapped(BestRun("《最少操作回数を更新しました！》", 6, "00:00:50", 4, "00:00:08")));
    EXPECT_EQ(Next(screen),
              Wrapped({"《称号を取得しました！》", "トライアルモードで多大な合計経験値を獲得しました",
                       "『キューブ見習い』の称号を取得しました", "これからも更なる経験値獲得を目指してください"}));
    EXPECT_EQ(Next(screen), Wrapped(MacroMessage(kMacro1)));
    EXPECT_EQ(screen->iResult, 0);
    Next(screen);
    EXPECT_EQ(screen->iResult, 1);
}

TEST_F(TrialClear, PassingTheLastLevelClearsTheModeAndReturns3) {
    std::vector<Level> levels = Levels(7, false);
    // 20 s gives a factor of 8000, so 7 × 8000 / 7 = 8000, and 31000 + 8000 passes 32000. This is
    // the last level, so the selectable level goes to 8 without a level-up.
    levels[6] = {7, 31000, 32000, 2, 7, 30, "00:00:30", 7};
    LoadTrialList(levels);
    Player player;
    player.iTrialLevel = 7;
    LoadPlayer(player);
    // Same count as the best, faster, level 7 in seven operations, the last level passed.
    クリア画面* screen = Cleared({7, 7, 20});
    EXPECT_FALSE(screen->bLevelUp);
    EXPECT_TRUE(screen->bAllCleared);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 8) << "beyond the list: all cleared";
    std::vector<int> titles(プレイヤー情報::GetInstance()->aTitles.begin(),
                            プレイヤー情報::GetInstance()->aTitles.end());
    // Title 3 is stored before title 2, yet the all-cleared message is announced before the level
    // 7 title.
    EXPECT_EQ(titles, (std::vector<int>{3, 2}));

    EXPECT_EQ(Next(screen), Wrapped(BestRun("《計測時間を更新しました！》", 7, "00:00:30", 7, "00:00:20")));
    EXPECT_EQ(Next(screen), Wrapped({"《トライアルモードを全てクリアしました！》",
                                     "全レベルクリアおめでとうございます！", "『トライアル制覇者』の称号を取得しました",
                                     "これからもより少ない操作回数で、かつ早い時間でのクリアを目指してください"}));
    EXPECT_EQ(Next(screen),
              Wrapped({"《称号を取得しました！》", "レベル7を操作回数7以下でクリアしました",
                       "『七手の魔術師』の称号を取得しました", "これからも更なる称号取得を目指してください"}));
    EXPECT_EQ(screen->iResult, 0);
    Next(screen);
    EXPECT_EQ(screen->iResult, 3) << "no level-up screen after the last level";
}

TEST_F(TrialClear, WithTheAnswerViewedNothingIsEarnedOrSaved) {
    LoadTrialList(Levels(3, false));
    LoadPlayer(Player{});
    // Saves first so that both files exist and can be compared after the clear.
    ASSERT_TRUE(ステージ情報リスト::GetInstance()->Save());
    ASSERT_TRUE(プレイヤー情報::GetInstance()->Save());
    std::string list = test::ReadBytes(kTrialSave);
    std::string player = test::ReadBytes(kPlayerSave);
    ステージ情報リスト::GetInstance()->bAnswerViewed = true;

    クリア画面* screen = Cleared({1, 1, 5});
    // With the answer viewed, only three lines are shown, with no experience line, and neither
    // file changes.
    EXPECT_EQ(WindowLines(), Wrapped({"《6面を完成させました！》", "操作回数　　：1", "計測時間　　：00:00:05"}));
    EXPECT_EQ(test::ReadBytes(kTrialSave), list);
    EXPECT_EQ(test::ReadBytes(kPlayerSave), player);
    EXPECT_EQ(Record(0).iExp, 0);
    EXPECT_EQ(Record(0).iClearCount, 0);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iTrialExp, 0);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableTrialLevel, 1);
    // The C key also ends the screen, here with result 3.
    ASSERT_TRUE(Frame(screen, platform::kPadC));
    EXPECT_EQ(screen->iResult, 3);
}

TEST_F(TrialClear, SavesThePlayerInfoThenTheList) {
    LoadTrialList(Levels(3, false));
    LoadPlayer(Player{});
    Cleared({1, 4, 12});
    Player player;
    player.iTrialExp = 8000;
    player.iTrialClears = 1;
    EXPECT_EQ(test::ReadUtf8(kPlayerSave), modetest::PlayerText(player));
    std::vector<Level> levels = Levels(3, false);
    levels[0] = {1, 8000, 10000, 1, 4, 12, "00:00:12", 1};
    EXPECT_EQ(test::ReadUtf8(kTrialSave), modetest::TrialListText(levels));

    // A save that fails leaves its file as it was and the other one saved;
    // the clear counts all the same, and the next try writes what is missing.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        Fresh();
        LoadTrialList(Levels(3, false));
        LoadPlayer(Player{});
        std::string list = test::ReadBytes(kTrialSave);
        std::string before = test::ReadBytes(kPlayerSave);
        fake::FailCall("RenameFile", failing, ENOSPC);
        Cleared({1, 4, 12});
        EXPECT_EQ(test::ReadBytes(kPlayerSave) != before, failing == 2);
        EXPECT_EQ(test::ReadBytes(kTrialSave) != list, failing == 1);
        ASSERT_TRUE(セーブファイル::RetryUnsaved());
        EXPECT_EQ(test::ReadUtf8(kPlayerSave), modetest::PlayerText(player));
        EXPECT_EQ(test::ReadUtf8(kTrialSave), modetest::TrialListText(levels));
    }
}

TEST_F(TrialClear, EachAnnouncementNeedsANewPressOrAClick) {
    std::vector<Level> levels = Levels(20, false);
    levels[0] = {1, 9000, 10000, 3, 6, 50, "00:00:50", 1};
    LoadTrialList(levels);
    LoadPlayer(Player{});
    クリア画面* screen = Cleared({1, 4, 8});
    // Treats the first A as new. Later frames with A still held do not advance.
    iLastKey = 0;
    fake::SetKeys(platform::kPadA);
    ASSERT_TRUE(screen->Execute());
    std::vector<std::string> first = WindowLines();
    ASSERT_TRUE(screen->Execute());
    ASSERT_TRUE(screen->Execute());
    EXPECT_EQ(WindowLines(), first) << "A held down";
    fake::SetKeys(0);

    // A mouse press alone changes nothing. The left release advances to the macro message, and a
    // right release anywhere advances again, to result 1.
    fake::Press(platform::kMouseLeft, 600, 600);
    ASSERT_TRUE(screen->Execute());
    EXPECT_EQ(WindowLines(), first) << "a press alone";
    fake::Release(platform::kMouseLeft, 600, 600);
    ASSERT_TRUE(screen->Execute());
    EXPECT_EQ(WindowLines(), Wrapped(MacroMessage(kMacro1)));
    fake::Release(platform::kMouseRight, 10, 10);
    ASSERT_TRUE(screen->Execute());
    EXPECT_EQ(screen->iResult, 1);
}

TEST_F(TrialClear, TitleNamesAreCutTo31Bytes) {
    struct Case {
        std::string name, shown;
    };
    // 1 + 15 × 2 = 31 bytes fits exactly. In the second case a sixteenth character would need
    // bytes 31 and 32, so it is dropped whole.
    const Case cases[] = {
        {"Aあいうえおかきくけこさしすせそたちつてと", "Aあいうえおかきくけこさしすせそ"},  // 31 bytes
        {"あいうえおかきくけこさしすせそた", "あいうえおかきくけこさしすせそ"},            // 30: no half character
    };
    for (const Case& c : cases) {
        Fresh();
        test::WriteSjis("data/称号リスト.csv", "# 称号ID,称号名\n1," + c.name + "\n");
        称号リスト::DeleteInstance();
        ASSERT_TRUE(称号リスト::GetInstance()->Load());
        std::vector<Level> levels = Levels(3, false);
        levels[0].iNextExp = 1000000;
        LoadTrialList(levels);
        Player player;
        player.iTrialExp = 90000;
        LoadPlayer(player);
        クリア画面* screen = Cleared({1, 5, 10});
        EXPECT_EQ(Next(screen),
                  Wrapped({"《称号を取得しました！》", "トライアルモードで多大な合計経験値を獲得しました",
                           "『" + c.shown + "』の称号を取得しました", "これからも更なる経験値獲得を目指してください"}));
    }
}

TEST_F(TrialClear, AMissingTitleNameFailsTheAnnouncement) {
    // The table lacks title 1. Update still succeeds, and the failure only appears on the frame
    // that announces the title.
    test::WriteSjis("data/称号リスト.csv", "# 称号ID,称号名\n2,トライアル制覇者\n");
    称号リスト::DeleteInstance();
    ASSERT_TRUE(称号リスト::GetInstance()->Load());
    std::vector<Level> levels = Levels(3, false);
    levels[0].iNextExp = 1000000;
    LoadTrialList(levels);
    Player player;
    player.iTrialExp = 90000;
    LoadPlayer(player);
    クリア画面* screen = Cleared({1, 5, 10});
    fake::ClearReports();
    EXPECT_FALSE(Frame(screen, platform::kPadA));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "キーが見つからない @ 称号リスト.cpp",
                                       "falseを取得しました @ クリア画面の部品.cpp",
                                       "falseを取得しました @ クリア画面.cpp",
                                   }));
}

TEST_F(TrialClear, AnUnreachableRecordFailsTheClear) {
    LoadTrialList(Levels(3, false));
    LoadPlayer(Player{});
    fake::ClearReports();
    // Level 4 has no record among 3 levels. Update fails before any experience reaches the player,
    // which stays at 0.
    Cleared({4, 5, 10}, false);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "上限超過 @ ステージ情報リスト.cpp",
                                       "falseを取得しました @ ステージ情報リスト.cpp",
                                       "falseを取得しました @ クリア画面.cpp",
                                   }));
    EXPECT_EQ(プレイヤー情報::GetInstance()->iTrialExp, 0);
}

}  // namespace
