// The shipped initial progress files: a new game loads them, and saving at
// once reproduces them byte for byte (the same header lines, LF line ends).
#include <string>

#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "support/GameTest.h"

namespace {

// Each test starts from a fresh copy of one shipped initial file, checks its values, then checks
// that the save written from it matches it byte for byte.
class ShippedProgress : public test::GameTest {
protected:
    template <class T>
    T* NewGame(const std::string& initialPath) {
        // Copy first: Load reads the initial path only because bLoadInitial is set, and Save then
        // writes the save path, which each test compares with this copy.
        test::CopyFromRepository(initialPath);
        T* loaded = T::GetInstance();
        loaded->bLoadInitial = true;
        EXPECT_TRUE(loaded->Load());
        EXPECT_TRUE(loaded->Save());
        return loaded;
    }
};

TEST_F(ShippedProgress, TrialLevelsScrambleAsOftenAsTheirNumberAndGrowHarder) {
    const std::string initial = "data/トライアルモード情報リスト_初期.csv";
    ステージ情報リスト* list = NewGame<ステージ情報リスト>(initial);
    ASSERT_EQ(list->iStageCount, 20);
    int lastNextExp = 0;
    for (int i = 0; i < list->iStageCount; ++i) {
        const ステージ情報& r = *list->aRecords[i];
        EXPECT_EQ(r.iLevel, i + 1);
        // Level n is scrambled n times, so level 1 takes one turn and level 20 takes twenty.
        EXPECT_EQ(r.Scramble(), i + 1);
        // lastNextExp starts at 0, so the first threshold must be positive and each later one
        // larger than the one before it.
        EXPECT_GT(r.iNextExp, lastNextExp) << r.iLevel;
        EXPECT_EQ(r.iExp + r.iClearCount + r.iMinOps + r.iSeconds, 0) << r.iLevel;
        EXPECT_EQ(std::string(r.szTime), "--:--:--");
        lastNextExp = r.iNextExp;
    }
    // One fast clear (10000) opens level 2; the last level takes several.
    EXPECT_EQ(list->aRecords[0]->iNextExp, 10000);
    EXPECT_GE(list->aRecords[19]->iNextExp, 60000);
    EXPECT_EQ(test::ReadBytes("data/トライアルモード情報リスト.csv"), test::ReadBytes(initial));
}

TEST_F(ShippedProgress, SpeedLevelsTakeTheGoalsInOrder) {
    const std::string initial = "data/スピードモード情報リスト_初期.csv";
    スピードステージ情報リスト* list = NewGame<スピードステージ情報リスト>(initial);
    ASSERT_GE(list->iStageCount, 10);
    int lastNextExp = 0;
    for (int i = 0; i < list->iStageCount; ++i) {
        const ステージ情報& r = *list->aRecords[i];
        EXPECT_EQ(r.iLevel, i + 1);
        // The goal follows the level up to 7 and then stays there: level 8 (i = 7) and every later
        // level keep goal 7.
        EXPECT_EQ(r.ClearCondition(), i < 7 ? i + 1 : 7) << r.iLevel;
        EXPECT_GT(r.iNextExp, lastNextExp) << r.iLevel;
        EXPECT_EQ(r.iSeconds, 0);
        lastNextExp = r.iNextExp;
    }
    EXPECT_EQ(test::ReadBytes("data/スピードモード情報リスト.csv"), test::ReadBytes(initial));
}

TEST_F(ShippedProgress, ANewPlayerStartsAtLevelOneOfBothModes) {
    const std::string initial = "data/プレイヤー情報_初期.csv";
    プレイヤー情報* player = NewGame<プレイヤー情報>(initial);
    EXPECT_EQ(player->iSelectableTrialLevel, 1);
    EXPECT_EQ(player->iSelectableSpeedLevel, 1);
    EXPECT_EQ(player->iTrialExp + player->iTrialClears + player->iSpeedExp + player->iSpeedClears, 0);
    EXPECT_TRUE(player->aTitles.empty());
    EXPECT_EQ(test::ReadBytes("data/プレイヤー情報.csv"), test::ReadBytes(initial));
    // Loading and saving a shipped file must raise no report at all.
    EXPECT_TRUE(fake::Reports().empty());
}

}  // namespace
