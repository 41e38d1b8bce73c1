// The trial and speed level records: their files, bounds and the rules by
// which a clear updates the best run.
#include <cstdio>
#include <string>
#include <vector>

#include "progress/ステージ情報.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "support/GameTest.h"

namespace {

// The eighth column is one value under two names. Checked by the constant
// evaluator, which refuses whatever the language leaves undefined (such as
// reading a union member other than the one last written).
constexpr int ClearConditionOfScramble(int scramble) {
    // Writes the value through Scramble() and reads it back through ClearCondition(); because the
    // static_assert below makes the compiler evaluate this, a build in which the two accessors
    // name different union members stops compiling instead of failing at run time.
    ステージ情報 record;
    record.Scramble() = scramble;
    return record.ClearCondition();
}
static_assert(ClearConditionOfScramble(5) == 5);

// What tells the two lists apart.
template <class List>
struct ListFiles;

// Each specialization gives the save path, the shipped initial path, the header line Save writes
// (the two differ only in the last column's name) and the source file named in reports.
template <>
struct ListFiles<ステージ情報リスト> {
    static constexpr const char* kSave = "data/トライアルモード情報リスト.csv";
    static constexpr const char* kInitial = "data/トライアルモード情報リスト_初期.csv";
    static constexpr const char* kHeader =
        "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
        "スクランブルの手数\n";
    static constexpr const char* kSource = "ステージ情報リスト.cpp";
};

template <>
struct ListFiles<スピードステージ情報リスト> {
    static constexpr const char* kSave = "data/スピードモード情報リスト.csv";
    static constexpr const char* kInitial = "data/スピードモード情報リスト_初期.csv";
    static constexpr const char* kHeader =
        "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
        "クリア条件\n";
    static constexpr const char* kSource = "スピードステージ情報リスト.cpp";
};

template <class List>
class LevelList : public test::GameTest {
protected:
    using Files = ListFiles<List>;

    // Writes the text as Shift_JIS to the initial or save path and sets bLoadInitial to match, so
    // Load reads exactly the file just written; the list returned is the shared singleton.
    List* Loaded(const std::string& utf8Text, bool initial = false) {
        test::WriteSjis(initial ? Files::kInitial : Files::kSave, utf8Text);
        List* list = List::GetInstance();
        list->bLoadInitial = initial;
        EXPECT_TRUE(list->Load());
        return list;
    }

    static std::string Source() { return Files::kSource; }
};

using Lists = ::testing::Types<ステージ情報リスト, スピードステージ情報リスト>;
// Every TYPED_TEST below runs once for the trial list and once for the speed list.
TYPED_TEST_SUITE(LevelList, Lists);

TYPED_TEST(LevelList, SavesWhatItLoadedWithTheHeaderAndLineFeeds) {
    // CR LF in, a 20-byte time text, an eighth value outside 1-7, a ninth cell.
    auto* list = this->Loaded(
        "# 任意の見出し,a,b\r\n"
        "1,2500,10000,3,12,95,00:01:35,1,x\r\n"
        "2,-4,14000,0,0,0,12345678901234567890,9,y\r\n");
    // Loading keeps -4 as it stands, cuts the 20-byte time to its first 15 bytes, keeps 9 although
    // goals run 1-7, and ignores the ninth cell.
    ASSERT_EQ(list->iStageCount, 2);
    ステージ情報* second = list->At(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->iExp, -4);
    EXPECT_EQ(std::string(second->szTime), "123456789012345");
    EXPECT_EQ(second->Scramble(), 9);

    // Save replaces the loaded header with kHeader, ends lines with LF and writes eight columns.
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(test::ReadUtf8(TestFixture::Files::kSave), std::string(TestFixture::Files::kHeader) +
                                                             "1,2500,10000,3,12,95,00:01:35,1\n"
                                                             "2,-4,14000,0,0,0,123456789012345,9\n");
    EXPECT_TRUE(fake::Reports().empty());
}

TYPED_TEST(LevelList, ANewGameReadsTheInitialFileAndSavesToTheSaveFile) {
    std::string initial = std::string(TestFixture::Files::kHeader) + "1,0,10000,0,0,0,--:--:--,1\n";
    auto* list = this->Loaded(initial, true);
    ASSERT_EQ(list->iStageCount, 1);
    EXPECT_EQ(list->At(0)->iNextExp, 10000);
    // The save goes to the save path while the initial file keeps its text.
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(test::ReadUtf8(TestFixture::Files::kSave), initial);
    EXPECT_EQ(test::ReadUtf8(TestFixture::Files::kInitial), initial);
}

TYPED_TEST(LevelList, AFailedLoadKeepsTheRecords) {
    // The one record loaded here must still be there after each failed load below.
    auto* list = this->Loaded("1,0,10000,0,0,0,--:--:--,1\n");
    fake::ClearReports();

    struct Case {
        const char* name;
        const char* file;  // UTF-8, or null for a missing file
        std::vector<std::string> chain;
    };
    const std::string source = this->Source();
    const Case cases[] = {
        {"missing file", nullptr, {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ " + source}},
        {"unequal lines",
         "1,0,10000,0,0,0,--:--:--,1\n2,0,10000,0,0,0,--:--:--\n",
         {"データフォーマット異常 @ CSVファイル.cpp", "falseを取得しました @ " + source}},
    };
    for (const Case& c : cases) {
        // Removing first leaves the missing-file case without a file; in the second case the
        // second line has seven cells to the first line's eight.
        test::RemoveFile(TestFixture::Files::kSave);
        if (c.file != nullptr) test::WriteSjis(TestFixture::Files::kSave, c.file);
        fake::ClearReports();
        EXPECT_FALSE(list->Load()) << c.name;
        // The CSV reader's report comes first, then the list's own report of the false it
        // received.
        EXPECT_EQ(test::ReportChain(), c.chain) << c.name;
        EXPECT_EQ(list->iStageCount, 1) << c.name;
        ASSERT_EQ(list->aRecords.size(), 1u) << c.name;
    }
}

TYPED_TEST(LevelList, OperationsOutsideTheListReportTheBoundAndTouchNothing) {
    auto* list = this->Loaded("1,0,10000,0,0,0,--:--:--,1\n");
    const std::string source = this->Source();
    // With one record, -1 and 1 are the nearest indexes on each side of the list.
    for (int index : {-1, 1}) {
        std::string message = (index < 0 ? "下限超過 @ " : "上限超過 @ ") + source;
        // The buffer keeps "keep" only if GetTime writes nothing for a bad index.
        char time[16] = "keep";
        fake::ClearReports();
        EXPECT_EQ(list->At(index), nullptr);
        EXPECT_FALSE(list->GetTime(index, time));
        EXPECT_FALSE(list->SetMinOps(index, 5));
        EXPECT_FALSE(list->SetTime(index, 5, "00:00:05"));
        // Each of the four calls adds one report of the bound it crossed.
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>(4, message)) << index;
        EXPECT_EQ(std::string(time), "keep");

        記録更新 update;
        fake::ClearReports();
        EXPECT_FALSE(list->RecordClear(index, 100, 5, 5, "00:00:05", update));
        // RecordClear reports twice: the bound, then the false it received.
        EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{message, "falseを取得しました @ " + source}));
    }
    // The failed calls left record 0 as loaded.
    ステージ情報* record = list->At(0);
    EXPECT_EQ(record->iExp, 0);
    EXPECT_EQ(record->iMinOps, 0);
    EXPECT_EQ(std::string(record->szTime), "--:--:--");
}

// A damaged save holding the largest numbers: a clear keeps them there
// instead of wrapping to negative.
TYPED_TEST(LevelList, AClearOnCountersAtTheirLargestKeepsThem) {
    // Experience and clear count start at 2147483647, the largest int; adding 2400 and 1 would
    // wrap, so the test expects both to stay at that value.
    auto* list = this->Loaded("1,2147483647,10000,2147483647,5,5,00:00:05,1\n");
    記録更新 update;
    ASSERT_TRUE(list->RecordClear(0, 2400, 4, 4, "00:00:04", update));
    EXPECT_EQ(list->At(0)->iExp, 2147483647);
    EXPECT_EQ(list->At(0)->iClearCount, 2147483647);
    // The run of 4 operations in 4 seconds beats 5 and 5 under either list's rule, so the best run
    // is replaced.
    EXPECT_EQ(list->At(0)->iMinOps, 4);
}

TYPED_TEST(LevelList, AnEmptyFileIsAListWithoutLevels) {
    test::WriteBytes(TestFixture::Files::kSave, "");
    auto* list = TypeParam::GetInstance();
    // An empty file loads as zero levels; the only report in the chain is At(0)'s upper bound, so
    // Load itself raised none.
    ASSERT_TRUE(list->Load());
    EXPECT_EQ(list->iStageCount, 0);
    EXPECT_EQ(list->At(0), nullptr);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"上限超過 @ " + this->Source()}));
    ASSERT_TRUE(list->Save());
    // Saving zero levels writes the header line alone.
    EXPECT_EQ(test::ReadUtf8(TestFixture::Files::kSave), TestFixture::Files::kHeader);
}

TYPED_TEST(LevelList, TimeTextsAreCutTo15BytesWithoutSplittingACharacter) {
    auto* list = this->Loaded("1,0,10000,0,0,0,--:--:--,1\n");
    // SetTime stores the seconds and the Shift_JIS text; GetTime copies the text back into a
    // 16-byte buffer.
    ASSERT_TRUE(list->SetTime(0, 3725, test::Sjis("01:02:05").c_str()));
    char time[16];
    ASSERT_TRUE(list->GetTime(0, time));
    EXPECT_EQ(std::string(time), "01:02:05");
    EXPECT_EQ(list->At(0)->iSeconds, 3725);

    // Eight two-byte characters make 16 bytes; a cut at 15 would split the eighth, so only seven
    // (14 bytes) are kept.
    ASSERT_TRUE(list->SetTime(0, 1, test::Sjis("一二三四五六七八").c_str()));  // 16 bytes
    EXPECT_EQ(test::Utf8(list->At(0)->szTime), "一二三四五六七");
    ASSERT_TRUE(list->SetMinOps(0, 17));
    EXPECT_EQ(list->At(0)->iMinOps, 17);
}

TYPED_TEST(LevelList, ASaveThatCannotWriteFailsAndKeepsTheOldFile) {
    auto* list = this->Loaded("1,0,10000,0,0,0,--:--:--,1\n");
    std::string before = test::ReadBytes(TestFixture::Files::kSave);
    list->At(0)->iExp = 500;
    // WriteBlock is made to fail, so no element is written.
    fake::FailCall("WriteBlock");
    fake::ClearReports();
    EXPECT_FALSE(list->Save());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"ファイル書き込み失敗　書き込み要素数=0 @ セーブファイル.cpp",
                                        "falseを取得しました @ " + this->Source()}));
    // The file on disk still holds the bytes from before the failed save, not the 500.
    EXPECT_EQ(test::ReadBytes(TestFixture::Files::kSave), before);
}

// ---- the rules of a clear ------------------------------------------------------------------

struct Best {
    int iMinOps;
    int iSeconds;
    std::string time;
};

struct Run {
    int ops;
    int seconds;
    std::string time;
};

// One clear: the best run before it, the run played, the best run expected after it, and the two
// flags RecordClear should set.
struct RuleCase {
    const char* name;
    Best before;
    Run run;
    Best after;
    bool minOpsUpdated;
    bool timeUpdated;
};

template <class List>
void CheckRules(const RuleCase& c) {
    SCOPED_TRACE(c.name);
    test::WriteSjis(ListFiles<List>::kSave, "3,1000,20000,4," + std::to_string(c.before.iMinOps) + "," +
                                                std::to_string(c.before.iSeconds) + "," + c.before.time + ",3\n");
    List* list = List::GetInstance();
    ASSERT_TRUE(list->Load());
    記録更新 update;
    ASSERT_TRUE(list->RecordClear(0, 2400, c.run.ops, c.run.seconds, c.run.time.c_str(), update));
    ステージ情報* record = list->At(0);
    EXPECT_EQ(record->iExp, 3400);
    EXPECT_EQ(record->iClearCount, 5);
    EXPECT_EQ(record->iMinOps, c.after.iMinOps);
    EXPECT_EQ(record->iSeconds, c.after.iSeconds);
    EXPECT_EQ(std::string(record->szTime), c.after.time);
    EXPECT_EQ(update.bMinOpsUpdated, c.minOpsUpdated);
    EXPECT_EQ(update.bTimeUpdated, c.timeUpdated);
    // The screen shows the best run as it was.
    EXPECT_EQ(update.iPrevMinOps, c.before.iMinOps);
    EXPECT_EQ(std::string(update.szPrevTime), c.before.time);
    // Deleting the singleton makes the next case load a fresh list instead of one still holding
    // this case's record.
    List::DeleteInstance();
}

class ClearRules : public test::GameTest {};

TEST_F(ClearRules, TrialRanksFewestOperationsFirst) {
    // A first clear takes the run's values yet sets neither flag; fewer operations win even when
    // slower and raise only the operations flag, and at equal operations only a strictly shorter
    // time replaces the best.
    const RuleCase cases[] = {
        {"first clear", {0, 0, "--:--:--"}, {9, 40, "00:00:40"}, {9, 40, "00:00:40"}, false, false},
        {"fewer operations, slower", {9, 40, "00:00:40"}, {8, 300, "00:05:00"}, {8, 300, "00:05:00"}, true, false},
        {"same operations, faster", {9, 40, "00:00:40"}, {9, 39, "00:00:39"}, {9, 39, "00:00:39"}, false, true},
        {"same operations, slower", {9, 40, "00:00:40"}, {9, 41, "00:00:41"}, {9, 40, "00:00:40"}, false, false},
        {"same operations, same time", {9, 40, "00:00:40"}, {9, 40, "00:00:40"}, {9, 40, "00:00:40"}, false, false},
        {"more operations, faster", {9, 40, "00:00:40"}, {10, 5, "00:00:05"}, {9, 40, "00:00:40"}, false, false},
    };
    for (const RuleCase& c : cases) CheckRules<ステージ情報リスト>(c);
}

TEST_F(ClearRules, SpeedRanksTimeAlone) {
    // Time alone decides: a shorter run replaces operations and time together and raises only the
    // time flag, even with more operations, while an equal or longer time changes nothing.
    const RuleCase cases[] = {
        {"first clear", {0, 0, "--:--:--"}, {30, 50, "00:00:50"}, {30, 50, "00:00:50"}, false, false},
        {"faster, more operations", {30, 50, "00:00:50"}, {45, 49, "00:00:49"}, {45, 49, "00:00:49"}, false, true},
        {"faster, fewer operations", {30, 50, "00:00:50"}, {20, 10, "00:00:10"}, {20, 10, "00:00:10"}, false, true},
        {"slower, fewer operations", {30, 50, "00:00:50"}, {10, 51, "00:00:51"}, {30, 50, "00:00:50"}, false, false},
        {"same time, fewer operations", {30, 50, "00:00:50"}, {10, 50, "00:00:50"}, {30, 50, "00:00:50"}, false, false},
        // A run of 0 seconds leaves the level looking uncleared: the next clear counts as the first again.
        {"0 seconds on an uncleared level", {0, 0, "--:--:--"}, {12, 0, "00:00:00"}, {12, 0, "00:00:00"}, false, false},
        {"after a 0-second clear", {12, 0, "00:00:00"}, {40, 90, "00:01:30"}, {40, 90, "00:01:30"}, false, false},
    };
    for (const RuleCase& c : cases) CheckRules<スピードステージ情報リスト>(c);
}

TEST_F(ClearRules, TheRecordAtThePlayedIndexIsTheOneUpdated) {
    // Two records with goals 1 and 2; the clear is played at index 1.
    test::WriteSjis("data/スピードモード情報リスト.csv", "1,0,10000,0,0,0,--:--:--,1\n2,0,15000,0,0,0,--:--:--,2\n");
    スピードステージ情報リスト* list = スピードステージ情報リスト::GetInstance();
    ASSERT_TRUE(list->Load());
    EXPECT_EQ(list->At(1)->ClearCondition(), 2);
    記録更新 update;
    ASSERT_TRUE(list->RecordClear(1, 10000, 20, 25, "00:00:25", update));
    // Record 0 keeps its zero clears, and the saved second line shows experience 10000, one clear,
    // 20 operations and 25 seconds.
    EXPECT_EQ(list->At(0)->iClearCount, 0);
    EXPECT_EQ(list->At(1)->iExp, 10000);
    ASSERT_TRUE(list->Save());
    EXPECT_EQ(test::ReadUtf8("data/スピードモード情報リスト.csv"),
              std::string(ListFiles<スピードステージ情報リスト>::kHeader) +
                  "1,0,10000,0,0,0,--:--:--,1\n2,10000,15000,1,20,25,00:00:25,2\n");
}

}  // namespace
