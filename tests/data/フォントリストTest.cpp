/*
 * Tests the font list. It reads data/フォントリスト.csv, which the tests write in Shift-JIS, turns each
 * row's type cell into a platform font type, creates one platform font per row and lets GetFont
 * find a handle by identifier. The fake records every font it makes in FontLog, with handles
 * numbered from 1 in the order they are created. Report chains show which layers reported a
 * failure and in what order. Load must succeed before GetFont is asked.
 */
#include <string>
#include <vector>

#include "data/フォントリスト.h"
#include "support/GameTest.h"

namespace {

using FontList = test::GameTest;

// ParseType takes the first keyword that the cell is a prefix of: "E" gives edge, and
// "ANTIALIASING_E" gives edge 4x4 rather than 8x8. Any cell that is not such a prefix falls back
// to normal, whether it is longer than every keyword, like "EDGES", or matches none, like "BOLD".
// The empty cell also gives normal.
TEST_F(FontList, TypeKeywordsMatchOverTheCellsOwnLength) {
    struct {
        const char* cell;
        platform::FontType type;
    } cases[] = {
        {"NORMAL", platform::kFontNormal},
        {"EDGE", platform::kFontEdge},
        {"E", platform::kFontEdge},
        {"ANTIALIASING", platform::kFontAntialiasing},
        {"ANTI", platform::kFontAntialiasing},  // the first keyword that begins with it
        {"ANTIALIASING_4X4", platform::kFontAntialiasing4x4},
        {"ANTIALIASING_8X8", platform::kFontAntialiasing8x8},
        {"ANTIALIASING_E", platform::kFontAntialiasingEdge4x4},
        {"ANTIALIASING_EDGE_8X8", platform::kFontAntialiasingEdge8x8},
        {"", platform::kFontNormal},
        {"BOLD", platform::kFontNormal},
        {"EDGES", platform::kFontNormal},
    };
    for (auto& c : cases) EXPECT_EQ(フォントリスト::ParseType(c.cell), c.type) << c.cell;
}

TEST_F(FontList, LoadCreatesEveryFontAndTheLaterOfTwoIdentifiersWins) {
    test::WriteSjis("data/フォントリスト.csv",
                    "# 識別名,フォント名,サイズ,太さ,描画タイプ\n"
                    "メニュー,IPAゴシック,20,4,EDGE\n"
                    "見出し,IPAゴシック,32,6,ANTIALIASING_EDGE_8X8\n"
                    "メニュー,IPAゴシック,24,5,NORMAL\n");
    フォントリスト fonts;
    ASSERT_TRUE(fonts.Load());
    // The repeated "メニュー" row does not replace the first font. It makes a third font, so three are
    // created, and GetFont then returns the later row's handle, 3.
    EXPECT_EQ(fake::FontLog(),
              (std::vector<std::string>{"font 1 IPAゴシック 20 4 edge", "font 2 IPAゴシック 32 6 antialiasing_edge8x8",
                                        "font 3 IPAゴシック 24 5 normal"}));
    int handle = 0;
    ASSERT_TRUE(fonts.GetFont(test::Sjis("メニュー").c_str(), handle));
    EXPECT_EQ(handle, 3);
}

// Every font holds its face open: a list of more fonts than the game keeps at
// once is refused before any is made (21,867 rows once took the game to 6.7 GB).
TEST_F(FontList, AListOfMoreFontsThanTheGameKeepsIsRefused) {
    // Runs once at exactly the cap and once one row over. fake::Reset clears the fonts made in the
    // previous round.
    for (int rows : {platform::kMaxFonts, platform::kMaxFonts + 1}) {
        SCOPED_TRACE(rows);
        fake::Reset();
        std::string text = "# 識別名,フォント名,サイズ,太さ,描画タイプ\n";
        for (int i = 0; i < rows; ++i)
            text += "f" + std::to_string(i) + ",IPAゴシック," + std::to_string(8 + i) + ",4,EDGE\n";
        test::WriteSjis("data/フォントリスト.csv", text);
        フォントリスト fonts;
        bool fits = rows <= platform::kMaxFonts;
        EXPECT_EQ(fonts.Load(), fits);
        EXPECT_EQ(fake::FontLog().size(), fits ? static_cast<std::size_t>(rows) : 0u);
        // At the cap, every row is made, so one more CreateFont fails. Over the cap, Load makes
        // nothing, so that CreateFont still succeeds.
        EXPECT_EQ(platform::CreateFont("IPAゴシック", 16, 4, platform::kFontEdge) == -1, fits) << "one font more";
    }
}

TEST_F(FontList, UnknownIdentifierIsReportedByName) {
    test::WriteSjis("data/フォントリスト.csv", "a,IPAゴシック,16,3,NORMAL\n");
    フォントリスト fonts;
    ASSERT_TRUE(fonts.Load());
    // The handle is seeded with -7 to show that a failed lookup leaves it untouched.
    int handle = -7;
    EXPECT_FALSE(fonts.GetFont(test::Sjis("見出し").c_str(), handle));
    EXPECT_EQ(handle, -7);
    // The report names the identifier that was asked for, so a bad lookup can be traced to its
    // caller.
    EXPECT_EQ(test::ReportChain(),
              std::vector<std::string>{"フォントの識別名が存在しません(見出し) @ フォントリスト.cpp"});
}

TEST_F(FontList, FailuresReportTheirChain) {
    struct {
        const char* name;
        const char* contents;  // null: no file
        const char* failing;
        std::vector<std::string> chain;
    } cases[] = {
        {"missing file",
         nullptr,
         nullptr,
         {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ フォントリスト.cpp"}},
        {"font cannot be made",
         "a,IPAゴシック,16,3,NORMAL\n",
         "CreateFont",
         {"NGを取得しました @ 文字.cpp", "falseを取得しました @ フォントリスト.cpp"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::Reset();
        // A null content writes no file, so the CSV reader reports first and the list adds its own
        // false. A failing CreateFont is reported by the text wrapper before the list.
        if (c.contents) test::WriteSjis("data/フォントリスト.csv", c.contents);
        if (c.failing) fake::FailCall(c.failing);
        フォントリスト fonts;
        EXPECT_FALSE(fonts.Load());
        EXPECT_EQ(test::ReportChain(), c.chain);
    }
}

TEST_F(FontList, RecordsWithoutTheTypeColumnCreateNoFont) {
    test::WriteSjis("data/フォントリスト.csv", "a,IPAゴシック,16,3\n");
    フォントリスト fonts;
    // A row with only four cells gives no font, yet Load still succeeds.
    EXPECT_TRUE(fonts.Load());
    EXPECT_TRUE(fake::FontLog().empty());
}

TEST_F(FontList, TheShippedListLoads) {
    test::CopyFromRepository("data/フォントリスト.csv");
    フォントリスト fonts;
    ASSERT_TRUE(fonts.Load());
    int handle;
    // Every identifier listed here must resolve in the shipped list.
    for (const char* id : {"メニュー", "タイトル", "バンドルラベル", "バンドル本文", "バンドルボタン"})
        EXPECT_TRUE(fonts.GetFont(test::Sjis(id).c_str(), handle)) << id;
}

}  // namespace
