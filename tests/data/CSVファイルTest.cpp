// Reading tables: the record rules, comments, and the failure messages.
#include <string>
#include <vector>

#include "data/CSVファイル.h"
#include "support/GameTest.h"

namespace {

using CsvFile = test::GameTest;

// One table to read and what Open must give back for it.
struct ReadCase {
    const char* name;
    std::string bytes;  // file contents (UTF-8, converted to Shift-JIS)
    bool ok;
    int records;
    std::vector<std::string> cells;  // every cell in order, or the failure message
};

// Collects the cells record by record, RecordCount × ValuesPerRecord of them, each turned back
// into UTF-8 to compare with the expected strings.
std::vector<std::string> AllCells(const CSVファイル& csv) {
    std::vector<std::string> cells;
    for (int r = 0; r < csv.RecordCount(); ++r)
        for (int c = 0; c < csv.ValuesPerRecord(); ++c) cells.push_back(test::Utf8(csv.Cell(r, c)));
    return cells;
}

TEST_F(CsvFile, ReadsRecordsOrFailsWithItsMessage) {
    // Text after the last LF is dropped, yet a file whose only record lacks its LF fails. An empty
    // last value keeps the CR of a CR LF and fails after a bare LF.
    const ReadCase cases[] = {
        {"empty file", "", true, 0, {}},
        {"LF and CR LF", "1,2\n3,4\r\n", true, 2, {"1", "2", "3", "4"}},
        {"header comment with commas", "# a,b,c\n1,2\n3,4\n", true, 2, {"1", "2", "3", "4"}},
        {"leading comma", ",5\n", true, 1, {"", "5"}},
        {"Japanese text", "赤,FF0000\n", true, 1, {"赤", "FF0000"}},
        {"trailing text without comma ignored", "1,2\nxyz", true, 1, {"1", "2"}},
        {"CR LF empty last value keeps the CR", "1,\r\n", true, 1, {"1", "\r"}},
        {"unequal records", "1,2\n3,4,5\n", false, 0, {"データフォーマット異常"}},
        {"no final line feed",
         "1,2",
         false,
         0,
         {"データ件数検出失敗：iValueCount=1 iRecordCount=0 iBeforeParameterCount=0"}},
        {"empty line among records", "1,2\n\n3,4\n", false, 0, {"データフォーマット異常"}},
        {"empty last value with bare LF", "1,\n", false, 0, {"データ保持失敗"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the report checks see only this Open's reports.
        fake::ClearReports();
        test::WriteSjis("data/t.csv", c.bytes);
        CSVファイル csv;
        ASSERT_EQ(csv.Open(test::Sjis("data/t.csv").c_str()), c.ok);
        if (c.ok) {
            EXPECT_EQ(csv.RecordCount(), c.records);
            EXPECT_EQ(AllCells(csv), c.cells);
            EXPECT_TRUE(fake::Reports().empty());
        } else {
            // A failed Open leaves exactly one report: the expected message followed by " @
            // CSVファイル.cpp".
            ASSERT_EQ(test::ReportChain().size(), 1u);
            EXPECT_EQ(test::ReportChain()[0], c.cells[0] + " @ CSVファイル.cpp");
        }
    }
}

TEST_F(CsvFile, MissingFileFailsWithTheOpenMessage) {
    CSVファイル csv;
    EXPECT_FALSE(csv.Open(test::Sjis("data/ない.csv").c_str()));
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"0以外を取得しました @ CSVファイル.cpp"});
}

// Each of the three reads out of range returns nullptr and adds one report: a column past the
// last, a record past the last, and a negative record.
TEST_F(CsvFile, CellBeyondTheLastIsReportedNotRead) {
    test::WriteSjis("t.csv", "1,2\n");
    CSVファイル csv;
    ASSERT_TRUE(csv.Open("t.csv"));
    EXPECT_EQ(csv.Cell(0, 2), nullptr);
    EXPECT_EQ(csv.Cell(1, 0), nullptr);
    EXPECT_EQ(csv.Cell(-1, 0), nullptr);
    EXPECT_EQ(test::ReportsContaining("インデックス最大値超過").size(), 3u);
}

// Values beyond int are clamped, so 99999999999999 becomes 2147483647. The lowest value is written
// as -2147483647 - 1 because the literal 2147483648 does not fit an int.
TEST_F(CsvFile, NumbersFollowAtoiAndStayInRange) {
    struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"  -7", -7},
                 {"+3x", 3},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999999", 2147483647},
                 {"-99999999999999", -2147483647 - 1}};
    for (auto& c : cases) EXPECT_EQ(CSVファイル::ParseInt(c.text), c.value) << c.text;
    // ParseHex gives the same value with or without the 0x prefix.
    EXPECT_EQ(CSVファイル::ParseHex("FF0000"), 0xFF0000);
    EXPECT_EQ(CSVファイル::ParseHex("0xFF0000"), 0xFF0000);
}

TEST_F(CsvFile, HashInsideAValueNeverReadsOutOfBounds) {
    // The counting pass takes the rest of the first line as a comment, the storing
    // pass keeps "#" inside the value: the storing stops at the values counted.
    test::WriteSjis("t.csv", "a#b,c\nd,e\n");
    CSVファイル csv;
    ASSERT_TRUE(csv.Open("t.csv"));
    EXPECT_EQ(AllCells(csv), (std::vector<std::string>{"a#b", "c"}));
}

TEST_F(CsvFile, CloseAndReopenReadsAfresh) {
    test::WriteSjis("a.csv", "1,2\n");
    test::WriteSjis("b.csv", "3\n4\n5\n");
    CSVファイル csv;
    ASSERT_TRUE(csv.Open("a.csv"));
    // The second Open on the same object replaces the first table. The counts are therefore
    // b.csv's 3 records of 1 value, not a.csv's 1 record of 2.
    ASSERT_TRUE(csv.Open("b.csv"));
    EXPECT_EQ(csv.RecordCount(), 3);
    EXPECT_EQ(csv.ValuesPerRecord(), 1);
}

}  // namespace
