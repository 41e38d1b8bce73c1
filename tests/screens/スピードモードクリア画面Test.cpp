// The speed clear screen: experience, the level record ranked by time, the
// 30-second titles, the next level with its reward macro, the saves, and the
// announcements after.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "data/セーブファイル.h"
#include "macro/操作マクロ.h"
#include "macro/計測時間.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/ModeSupport.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"

namespace {

using modetest::Level;
using modetest::Levels;
using modetest::Player;

const char* const kSpeedSave = "data/スピードモード情報リスト.csv";
const char* const kPlayerSave = "data/プレイヤー情報.csv";

// Pads hours, minutes and seconds to two digits each: 65 gives "00:01:05" and 3601 gives
// "01:00:01". The hour field widens past 99 hours, and the 16-byte buffer still holds it.
std::string TimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

class SpeedClear : public modetest::ModeTest {
protected:
    // The reward tables are reloaded after the base setup; Fresh repeats the same pair after
    // Restart so that every looped case starts from the same state.
    void SetUp() override {
        ModeTest::SetUp();
        LoadRewardTables();
    }

    // Called at the top of each loop case, because the clear screen changes the list, the player
    // and the saves.
    void Fresh() {
        Restart();
        LoadRewardTables();
    }

    // The screen after Update for a run of the level at this list position.
    スピードモードクリア画面* Cleared(int index, int ops, int seconds, bool updated = true) {
        // Update reads the turn count, the timer and the start screen's composed selection, so all
        // of them are set before it runs.
        面管理::GetInstance()->iTurnCount = ops;
        計測時間* timer = 計測時間::GetInstance();
        timer->iElapsed = seconds;
        // The elapsed text is set alongside the seconds, so the displayed time and the counted
        // time stay in step.
        std::strcpy(timer->szElapsedText, TimeText(seconds).c_str());
        スピードモード開始画面* start = スピードモード開始画面::GetInstance();
        start->iSelected = index;
        // Compose has the start screen take up the record at list position index, which is what
        // the clear screen then treats as the played level.
        start->Compose();
        auto* screen = スピードモードクリア画面::GetInstance();
        EXPECT_EQ(screen->Update(), updated);
        // Pointing the exec at Announce makes every later Frame step through the announcement
        // queue instead of running Update again.
        screen->SetExec(&スピードモードクリア画面::Announce);
        return screen;
    }

    // Presses A for one frame to leave the current announcement, then returns the lines of the one
    // that follows.
    std::vector<std::string> Next(スピードモードクリア画面* screen) {
        EXPECT_TRUE(Frame(screen, platform::kPadA));
        return WindowLines();
    }

    // Looks a record up by its list position, not by its level number.
    static const ステージ情報& Record(int index) { return *スピードステージ情報リスト::GetInstance()->aRecords[index]; }
};

// Each boundary is inclusive, e.g. 30 s still gives 10000 and 31 s gives 8000. Each row is run in
// a fresh state.
TEST_F(SpeedClear, TimeFactorAtEveryStep) {
    struct Case {
        int seconds, factor;
    };
    const Case cases[] = {{0, 10000},   {10, 10000},  {11, 10000},  {30, 10000},  {31, 8000},
                          {60, 8000},   {61, 7000},   {120, 7000},  {121, 6000},  {180, 6000},
                          {181, 5000},  {300, 5000},  {301, 4000},  {600, 4000},  {601, 3000},
                          {1800, 3000}, {1801, 2000}, {3600, 2000}, {3601, 1000}, {99999, 1000}};
    for (const Case& c : cases) {
        Fresh();
        std::vector<Level> levels = Levels(10, true);
        // A huge next-level threshold keeps any level-up out of the window.
        levels[7].iNextExp = 1000000;
        LoadSpeedList(levels);
        Player player;
        player.iSpeedLevel = 8;
        LoadPlayer(player);
        // When the played level equals the selectable level, experience equals the time factor: 8
        // × 10000 / 8 = 10000.
        Cleared(7, 30, c.seconds);  // level 8: no 30-second title in the way
        EXPECT_EQ(WindowLines(),
                  Wrapped({"《レベル8をクリアしました！》", "操作回数　　：30", "計測時間　　：" + TimeText(c.seconds),
                           "獲得経験値　：" + std::to_string(c.factor)}))
            << c.seconds << " s";
    }
}

// Experience is the played level times the time factor divided by the selectable level, truncated:
// level 8 at selectable 9 gives 8 × 10000 / 9 = 8888. A run of 30 s or less grants that level's
// title unless it is already held.
TEST_F(SpeedClear, ExperienceAndThe30SecondTitles) {
    struct Case {
        int level, seconds, selectable;
        std::vector<int> held;
        int exp;
        int title;  // 0 = none granted
    };
    // For example, level 1 at selectable 4 gives 1 × 10000 / 4 = 2500 and title 11, while level 2
    // at 31 s gives 2 × 8000 / 2 = 8000 and no title.
    const Case cases[] = {
        {2, 25, 2, {}, 10000, 12}, {2, 25, 2, {12}, 10000, 0}, {2, 30, 2, {}, 10000, 12}, {2, 31, 2, {}, 8000, 0},
        {1, 5, 4, {}, 2500, 11},   {3, 5, 3, {}, 10000, 15},   {4, 5, 4, {}, 10000, 16},  {5, 5, 5, {}, 10000, 17},
        {6, 5, 6, {}, 10000, 18},  {7, 5, 7, {}, 10000, 14},   {8, 5, 9, {}, 8888, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<Level> levels = Levels(10, true);
        // Raising every threshold keeps level-ups from changing the experience or adding
        // announcements.
        for (Level& level : levels) level.iNextExp = 1000000;
        LoadSpeedList(levels);
        Player player;
        player.iSpeedLevel = c.selectable;
        player.iSpeedExp = 700;
        player.titles = c.held;
        LoadPlayer(player);
        // The list position is one less than the level.
        auto* screen = Cleared(c.level - 1, 20, c.seconds);
        std::string name = "level " + std::to_string(c.level) + ", " + std::to_string(c.seconds) + " s";
        EXPECT_EQ(WindowLines()[3], "獲得経験値　：" + std::to_string(c.exp)) << name;
        EXPECT_EQ(Record(c.level - 1).iExp, c.exp) << name;
        EXPECT_EQ(プレイヤー情報::GetInstance()->iSpeedExp, 700 + c.exp) << name;
        EXPECT_EQ(プレイヤー情報::GetInstance()->iSpeedClears, 1) << name;
        EXPECT_EQ(screen->bTitleGained, c.title != 0) << name;
        if (c.title == 0) continue;
        EXPECT_EQ(screen->iTitleNo, c.title) << name;
        EXPECT_TRUE(プレイヤー情報::GetInstance()->HasTitle(c.title)) << name;
        const char* titleName = nullptr;
        ASSERT_TRUE(称号リスト::GetInstance()->GetName(c.title, titleName));
        EXPECT_EQ(Next(screen), Wrapped({"《称号を取得しました！》", "計測時間が30秒以下でクリアしました",
                                         "『" + test::Utf8(titleName) + "』の称号を取得しました",
                                         "これからも更なるスピードアップを目指してください"}))
            << name;
    }
}

// The record is replaced only when the run is strictly faster than an earlier clear. Its operation
// count follows the faster run even when that count is higher, and a tie with fewer operations
// changes nothing.
TEST_F(SpeedClear, BestRunRules) {
    struct Case {
        const char* name;
        int minOps, seconds;  // the best before
        int ops, runSeconds;  // this run
        bool timeUpdated;
        int afterOps, afterSeconds;
    };
    const Case cases[] = {
        {"first clear", 0, 0, 40, 100, false, 40, 100},
        {"faster with more operations", 40, 100, 55, 99, true, 55, 99},
        {"slower with fewer operations", 40, 100, 20, 101, false, 40, 100},
        {"as fast with fewer operations", 40, 100, 20, 100, false, 40, 100},
        {"a first run of 0 seconds", 0, 0, 40, 0, false, 40, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        std::vector<Level> levels = Levels(10, true);
        // A best time of 0 marks an uncleared level, with no clears and dashes for the time text.
        levels[8] = {9, 0, 60000, c.seconds ? 1 : 0, c.minOps, c.seconds, c.seconds ? TimeText(c.seconds) : "--:--:--",
                     7};
        LoadSpeedList(levels);
        Player player;
        player.iSpeedLevel = 9;
        LoadPlayer(player);
        auto* screen = Cleared(8, c.ops, c.runSeconds);
        EXPECT_EQ(screen->bTimeUpdated, c.timeUpdated) << c.name;
        EXPECT_EQ(Record(8).iMinOps, c.afterOps) << c.name;
        EXPECT_EQ(Record(8).iSeconds, c.afterSeconds) << c.name;
        // The clear count goes up by one whether or not the record changes.
        EXPECT_EQ(Record(8).iClearCount, c.seconds ? 2 : 1) << c.name;
        if (c.timeUpdated) {
            EXPECT_EQ(
                Next(screen),
                Wrapped({"《計測時間を更新しました！》", "－更新前－　：", "操作回数　　：" + std::to_string(c.minOps),
                         "計測時間　　：" + TimeText(c.seconds), "", "－更新後－　：",
                         "操作回数　　：" + std::to_string(c.ops), "計測時間　　：" + TimeText(c.runSeconds)}))
                << c.name;
        }
        // With no time update, the clear lines are the only announcement, so one A ends the screen
        // with result 3.
        Next(screen);
        EXPECT_EQ(screen->iResult, 3) << c.name;
    }
}

// The announcements come in a fixed order: the clear, the time update, the title, the level-up,
// the macro, then the end.
TEST_F(SpeedClear, AnnouncementOrderOfALevelUp) {
    std::vector<Level> levels = Levels(10, true);
    // The level already holds 5000 experience. 20 s at selectable 1 adds 1 × 10000 / 1 = 10000,
    // making 15000, which reaches the 10000 threshold and so raises the level.
    levels[0] = {1, 5000, 10000, 1, 50, 100, "00:01:40", 1};
    LoadSpeedList(levels);
    LoadPlayer(Player{});
    auto* screen = Cleared(0, 30, 20);
    EXPECT_EQ(WindowLines(), Wrapped({"《レベル1をクリアしました！》", "操作回数　　：30", "計測時間　　：00:00:20",
                                      "獲得経験値　：10000"}));
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableSpeedLevel, 2);
    EXPECT_EQ(Next(screen),
              Wrapped({"《計測時間を更新しました！》", "－更新前－　：", "操作回数　　：50", "計測時間　　：00:01:40",
                       "", "－更新後－　：", "操作回数　　：30", "計測時間　　：00:00:20"}));
    EXPECT_EQ(Next(screen),
              Wrapped({"《称号を取得しました！》", "計測時間が30秒以下でクリアしました",
                       "『クロスの早業師』の称号を取得しました", "これからも更なるスピードアップを目指してください"}));
    EXPECT_EQ(Next(screen), Wrapped({"《スピードモードのレベルが上がりました！》", "レベル　　　：1 → 2"}));
    // The macro picture is drawn only while the macro announcement is shown.
    EXPECT_FALSE(screen->bShowMacroImage);
    EXPECT_EQ(Next(screen),
              Wrapped({"《操作マクロを手に入れました！》", "マクロ名：", "LBL01 最初の面の角を揃える(右面から)", "",
                       "マクロイメージは、操作マクロの実行後に6面が完成する場面を表しています",
                       "操作マクロは、各キューブが、どの位置に、どの向きで移動するかを把握し、キューブの向きをマクロイ"
                       "メージに合せてから使用してください"}));
    EXPECT_TRUE(screen->bShowMacroImage);
    ASSERT_TRUE(Frame(screen));
    std::vector<std::string> log = fake::DrawLog();
    int imageId = 操作マクロ::GetInstance()->mapMacros.at(test::Sjis("LBL01 最初の面の角を揃える(右面から)")).iImageId;
    // The picture path is built from the image id of the macro that was added to the list; it is
    // the second-to-last draw entry of the frame.
    EXPECT_EQ(log[log.size() - 2], "picture 45 420 data/マクロ画像/" + std::to_string(imageId) + ".bmp transparent");
    // The result stays 0 until the last announcement is passed.
    EXPECT_EQ(screen->iResult, 0);
    Next(screen);
    EXPECT_EQ(screen->iResult, 3) << "a speed clear never leads to the level-up screen";
}

TEST_F(SpeedClear, TheSpeedRewardLineDecidesTheMacro) {
    // The shipped table gives speed level 2 the macro of trial level 4.
    std::vector<Level> levels = Levels(10, true);
    // 100 s at selectable 2 adds 2 × 7000 / 2 = 7000 to the 14000 already held.
    levels[1].iExp = 14000;
    LoadSpeedList(levels);
    Player player;
    player.iSpeedLevel = 2;
    LoadPlayer(player);
    auto* screen = Cleared(1, 30, 100);
    EXPECT_TRUE(screen->bLevelUp);
    EXPECT_EQ(screen->iMacroNo, 4);
    EXPECT_TRUE(screen->bMacroAcquired);
    EXPECT_EQ(操作マクロ::GetInstance()->mapMacros.count(test::Sjis("LBL04 中段を揃える(右面から)")), 1u);
}

TEST_F(SpeedClear, PassingTheLastLevelClearsTheMode) {
    std::vector<Level> levels = Levels(3, true);
    // 19000 plus 3 × 7000 / 3 = 7000 gives 26000. Passing the last level sets the all-cleared flag
    // instead of the level-up flag and grants title 13.
    levels[2].iExp = 19000;
    LoadSpeedList(levels);
    Player player;
    player.iSpeedLevel = 3;
    LoadPlayer(player);
    auto* screen = Cleared(2, 30, 100);
    EXPECT_FALSE(screen->bLevelUp);
    EXPECT_TRUE(screen->bAllCleared);
    // Passing the last level still raises the selectable level one past the list's length.
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableSpeedLevel, 4);
    EXPECT_TRUE(プレイヤー情報::GetInstance()->HasTitle(13));
    EXPECT_EQ(Next(screen), Wrapped({"《スピードモードを全てクリアしました！》", "",
                                     "全レベルクリアおめでとうございます！", "『スピード制覇者』の称号を取得しました",
                                     "これからは6面完成の更なるスピードアップを目指してください！"}));
    Next(screen);
    EXPECT_EQ(screen->iResult, 3);
}

TEST_F(SpeedClear, ALowerLevelUnlocksNothing) {
    std::vector<Level> levels = Levels(5, true);
    levels[1].iExp = 14000;
    LoadSpeedList(levels);
    Player player;
    player.iSpeedLevel = 4;
    LoadPlayer(player);
    auto* screen = Cleared(1, 30, 100);
    EXPECT_EQ(WindowLines()[3], "獲得経験値　：3500");  // 2 x 7000 / 4
    // Clearing a level below the selectable one never raises it, whatever experience the record
    // ends with.
    EXPECT_FALSE(screen->bLevelUp);
    EXPECT_EQ(プレイヤー情報::GetInstance()->iSelectableSpeedLevel, 4);
}

TEST_F(SpeedClear, ThePlayedLevelComesFromTheShownRecord) {
    std::vector<Level> levels = Levels(3, true);
    // The screen trusts the record's own level field: a record saying 2 at position 0 credits
    // position 1.
    levels[0].iLevel = 2;  // the first line claims level 2
    LoadSpeedList(levels);
    Player player;
    player.iSpeedLevel = 3;
    LoadPlayer(player);
    Cleared(0, 30, 100);
    EXPECT_EQ(Record(1).iClearCount, 1) << "the record at position iLevel - 1";
    EXPECT_EQ(Record(0).iClearCount, 0);

    Fresh();
    // A level of 0 falls below the list's lower bound, so the lookup fails and Update returns
    // false, with each layer adding its report.
    levels[0].iLevel = 0;
    LoadSpeedList(levels);
    LoadPlayer(player);
    fake::ClearReports();
    Cleared(0, 30, 100, false);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "下限超過 @ スピードステージ情報リスト.cpp",
                                       "falseを取得しました @ スピードステージ情報リスト.cpp",
                                       "falseを取得しました @ スピードモードクリア画面.cpp",
                                   }));
}

TEST_F(SpeedClear, SavesThePlayerInfoThenTheList) {
    LoadSpeedList(Levels(3, true));
    Player player;
    player.iSpeedLevel = 3;
    player.titles = {1};
    LoadPlayer(player);
    // Level 3 at 65 s and selectable 3 gives 3 × 7000 / 3 = 7000, with 44 operations kept as the
    // best.
    Cleared(2, 44, 65);
    player.iSpeedExp = 7000;  // 3 x 7000 / 3
    player.iSpeedClears = 1;
    EXPECT_EQ(test::ReadUtf8(kPlayerSave), modetest::PlayerText(player));
    std::vector<Level> levels = Levels(3, true);
    levels[2] = {3, 7000, 10000, 1, 44, 65, "00:01:05", 3};
    EXPECT_EQ(test::ReadUtf8(kSpeedSave), modetest::SpeedListText(levels));

    // A save that fails is kept for the next try; the clear counts all the same.
    for (int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        Fresh();
        LoadSpeedList(Levels(3, true));
        LoadPlayer(Player{});
        std::string list = test::ReadBytes(kSpeedSave);
        std::string before = test::ReadBytes(kPlayerSave);
        // Failing the first rename leaves the player file unchanged while the list is still
        // written, and failing the second does the reverse. This shows the player info is saved
        // first.
        fake::FailCall("RenameFile", failing, ENOSPC);
        Cleared(0, 30, 100);
        EXPECT_EQ(test::ReadBytes(kPlayerSave) != before, failing == 2);
        EXPECT_EQ(test::ReadBytes(kSpeedSave) != list, failing == 1);
        // RetryUnsaved writes the save that failed, so afterwards both files differ from before
        // the run.
        ASSERT_TRUE(セーブファイル::RetryUnsaved());
        EXPECT_NE(test::ReadBytes(kPlayerSave), before);
        EXPECT_NE(test::ReadBytes(kSpeedSave), list);
    }
}

}  // namespace
