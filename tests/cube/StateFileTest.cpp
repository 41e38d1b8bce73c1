// data/キューブの状態.csv: one line of nine colour ids per face.
#include <functional>

#include "cube/CubeTest.h"

namespace cubetest {
namespace {

const char* kPath = "data/キューブの状態.csv";

// Line(1) gives "1,1,1,1,1,1,1,1,1\n": nine copies of the id, with commas between them and a
// newline after the ninth.
std::string Line(int id) {
    std::string line;
    for (int i = 0; i < 9; ++i) line += std::to_string(id) + (i < 8 ? "," : "\n");
    return line;
}

std::string Repeat(const std::string& line, int times) {
    std::string text;
    for (int n = 0; n < times; ++n) text += line;
    return text;
}

class CubeStateFileTest : public CubeTest {};

TEST_F(CubeStateFileTest, SaveWritesColourIdsFacePerLine) {
    ASSERT_TRUE(Apply("４→"));
    ASSERT_TRUE(cube->SetColor(3, 8, 0x123456));  // not in the colour table
    ASSERT_TRUE(cube->SaveState());
    // After "４→", the first three facelets of slots 0, 2, 4 and 5 show another face's id. The
    // colour 0x123456 is not in the table, so it is written as id 0, the last value of line four.
    EXPECT_EQ(test::ReadBytes(kPath),
              "5,5,5,1,1,1,1,1,1\n"
              "4,4,4,4,4,4,4,4,4\n"
              "1,1,1,2,2,2,2,2,2\n"
              "3,3,3,3,3,3,3,3,0\n"
              "6,6,6,5,5,5,5,5,5\n"
              "2,2,2,6,6,6,6,6,6\n");
    // A successful save leaves no ".tmp" file beside the state file.
    EXPECT_FALSE(test::Exists(std::string(kPath) + ".tmp"));
}

TEST_F(CubeStateFileTest, LoadGivesBackWhatWasSavedAndOnlyColours) {
    const char* codes[] = {"４→", "５↑", "１←", "Ｂ↓", "９→", "２↓", "６←", "Ｃ→", "３←", "８↑"};
    for (const char* code : codes) ASSERT_TRUE(Apply(code));
    Colors saved = Read();
    ASSERT_TRUE(cube->SaveState());

    ASSERT_TRUE(cube->ResetSolved());
    cube->iTurnCount = 42;
    cube->bCleared = false;
    cube->iLastMove = 7;
    // The turn count, the cleared flag and the last move are set to odd values first, so the test
    // can show that loading restores colours only.
    ASSERT_TRUE(cube->LoadState());
    EXPECT_EQ(Read(), saved);
    EXPECT_EQ(cube->iTurnCount, 42);
    EXPECT_FALSE(cube->bCleared);
    EXPECT_EQ(cube->iLastMove, 7);
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(CubeStateFileTest, LoadRecolours) {
    struct Case {
        const char* name;
        std::string file;
        // Expected colour of each facelet, given the colour painted before the load.
        std::function<int(int slot, int index, int painted)> expected;
        // The number of "上限超過" reports the load should raise, counted separately for each case.
        int upperBoundReports;
    };
    auto keep = [](int, int, int painted) { return painted; };
    // The cases show how loading treats short input and extra input. Missing records or values
    // leave those facelets as painted. A tenth value in each of the six records is reported once
    // per record. A seventh record is ignored without a report. Ids 9, 0, -1 and 300 paint black,
    // and an empty file changes nothing yet still succeeds.
    const Case cases[] = {
        {"all ones", Repeat(Line(1), 6), [](int, int, int) { return kColorOfId[1]; }, 0},
        {"two records", Line(6) + Line(5),
         [&](int s, int i, int p) { return s == 0   ? kColorOfId[6]
                                           : s == 1 ? kColorOfId[5]
                                                    : keep(s, i, p); }, 0},
        {"five values a record", Repeat("2,2,2,2,2\n", 6),
         [&](int s, int i, int p) { return i < 5 ? kColorOfId[2] : keep(s, i, p); }, 0},
        {"ten values a record", Repeat("3,3,3,3,3,3,3,3,3,4\n", 6), [](int, int, int) { return kColorOfId[3]; }, 6},
        {"seventh record ignored", Repeat(Line(4), 6) + Line(1), [](int, int, int) { return kColorOfId[4]; }, 0},
        {"unknown ids are black", Line(9) + Line(0) + Line(-1) + Line(300) + Line(1) + Line(1),
         [](int s, int, int) { return s < 4 ? 0 : kColorOfId[1]; }, 0},
        {"empty file", "", keep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Distinct colours make every kept facelet detectable, and clearing reports first keeps
        // each case's count separate.
        Paint(Distinct());
        fake::ClearReports();
        test::WriteBytes(kPath, c.file);
        ASSERT_TRUE(cube->LoadState());
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 9; ++i)
                EXPECT_EQ(cube->GetColor(s, i), c.expected(s, i, Distinct()[s * 9 + i])) << s << "/" << i;
        EXPECT_EQ(test::ReportsContaining("上限超過").size(), static_cast<std::size_t>(c.upperBoundReports));
    }
}

TEST_F(CubeStateFileTest, UnknownIdSavesBackAsZero) {
    test::WriteBytes(kPath, Line(9) + Line(4) + Line(2) + Line(3) + Line(5) + Line(6));
    ASSERT_TRUE(cube->LoadState());
    ASSERT_TRUE(cube->SaveState());
    // Id 9 loaded as black, and black has no id in the table, so it is saved back as 0.
    EXPECT_EQ(test::ReadBytes(kPath), Line(0) + Line(4) + Line(2) + Line(3) + Line(5) + Line(6));
}

TEST_F(CubeStateFileTest, LoadFailuresAreReportedAndKeepTheCube) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no file
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"missing", nullptr, {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"ragged", "1,1,1\n1,1\n", {"データフォーマット異常 @ CSVファイル.cpp", "falseを取得しました @ 面管理.cpp"}},
    };
    // "missing" must run first, because the "ragged" case writes the file and nothing removes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.file) test::WriteBytes(kPath, c.file);
        Paint(Distinct());
        fake::ClearReports();
        EXPECT_FALSE(cube->LoadState());
        EXPECT_EQ(test::ReportChain(), c.chain);
        // A failed load leaves every painted colour in place.
        EXPECT_EQ(Read(), Distinct());
    }
}

TEST_F(CubeStateFileTest, FailedSaveKeepsTheOldFile) {
    test::WriteBytes(kPath, "old");
    // When the block write fails, the old file must survive untouched, and the report shows that
    // zero elements were written.
    fake::FailCall("WriteBlock");
    EXPECT_FALSE(cube->SaveState());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"ファイル書き込み失敗　書き込み要素数=0 @ セーブファイル.cpp",
                                        "falseを取得しました @ 面管理.cpp"}));
    EXPECT_EQ(test::ReadBytes(kPath), "old");

    fake::ClearReports();
    // A failure to open the file is reported by the save-file layer, and the old file is still
    // kept.
    fake::FailCall("OpenFile");
    EXPECT_FALSE(cube->SaveState());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0以外を取得しました @ セーブファイル.cpp",
                                                             "falseを取得しました @ 面管理.cpp"}));
    EXPECT_EQ(test::ReadBytes(kPath), "old");
}

}  // namespace
}  // namespace cubetest
