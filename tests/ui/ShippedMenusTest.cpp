// The shipped menu files load, hold the identifiers their owners act on, and
// fit on the play screen.
#include <algorithm>
#include <cstring>

#include "data/フォントリスト.h"
#include "support/GameTest.h"
#include "ui/CommandWindow.h"

namespace {

class ShippedMenusTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A font list of our own: only the menu files are the shipped ones.
        test::WriteSjis("data/フォントリスト.csv", "メニュー,IPAゴシック,20,4,ANTIALIASING_EDGE_4X4\n");
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        test::CopyFromRepository("data/コマンドウィンドウ.ini");
        test::CopyFromRepository("data/操作3コマンド.ini");
        test::CopyFromRepository("data/操作マクロコマンド.ini");
    }
    void TearDown() override {
        フォントリスト::DeleteInstance();
        GameTest::TearDown();
    }
};

std::vector<int> SortedIds(const CommandList& list) {
    std::vector<int> ids;
    for (const Command& c : list.aCommands) ids.push_back(c.iId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(ShippedMenusTest, MenusHoldTheIdentifiersTheirOwnersHandle) {
    struct Case {
        const char* file;
        const char* key;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"data/操作3コマンド.ini", "CMD_001", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {"data/操作3コマンド.ini", "CMD_002", {1, 2, 3, 4, 5, 6, 7}},
        {"data/操作3コマンド.ini", "CMD_003", {1, 3, 4, 5, 6}},
        {"data/操作マクロコマンド.ini", "CMD_001", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        CommandWindow window;
        ASSERT_TRUE(window.LoadSettings());
        ASSERT_TRUE(window.Load(test::Sjis(c.file).c_str())) << c.file;
        ASSERT_TRUE(window.SelectList(c.key)) << c.file << " " << c.key;
        EXPECT_EQ(SortedIds(*window.pCurrent), c.ids) << c.file << " " << c.key;
        EXPECT_EQ(window.mapLists.size(), std::strcmp(c.file, "data/操作3コマンド.ini") == 0 ? 3u : 1u);
    }
    EXPECT_TRUE(fake::Reports().empty());
}

// The menu column stays clear of the cube net, the history panel and the
// perspective views, and every text fits its box (a double-byte character
// of the 20 px menu font is about 20 px wide). A menu with a text longer
// than the column holds grows over the history panel's frame and line
// numbers, never over its operation codes (x 740 on); every other menu keeps
// the column's width.
TEST_F(ShippedMenusTest, MenusFitBesideTheCube) {
    for (const char* file : {"data/操作3コマンド.ini", "data/操作マクロコマンド.ini"}) {
        CommandWindow window;
        ASSERT_TRUE(window.LoadSettings());
        ASSERT_TRUE(window.Load(test::Sjis(file).c_str()));
        for (const auto& [key, list] : window.mapLists) {
            const CommandLook& look = list.look;  // a long menu has lower lines
            int bottom = look.iY + look.iHeight * list.Count();
            EXPECT_LE(bottom, 431) << file << " " << key << ": above the perspective views";
            EXPECT_GE(look.iHeight - look.iOffsetY, 20) << file << " " << key << ": the 20 px menu font fits its line";
            EXPECT_GE(look.iX, 412) << "right of the cube net";
            EXPECT_LE(look.iX + look.iWidth, 740) << "left of the history's operation codes";
            bool fitsTheColumn = true;
            for (const Command& c : list.aCommands) {
                int textWidth = static_cast<int>(std::strlen(c.szText)) * 10;
                EXPECT_LE(look.iOffsetX + textWidth, look.iWidth) << test::Utf8(c.szText);
                fitsTheColumn = fitsTheColumn && 2 * look.iOffsetX + textWidth <= window.look.iWidth;
            }
            if (fitsTheColumn) {
                EXPECT_EQ(look.iWidth, window.look.iWidth) << file << " " << key;
            }
        }
    }
}

// The free-play menu may grow to 16 lines: its lines get just low enough to
// end above the perspective views, and the shorter menus keep their look.
TEST_F(ShippedMenusTest, SixteenFreePlayLinesStillEndAboveTheViews) {
    std::string lines;
    for (int id = 1; id <= 16; ++id) lines += "CMD_001=" + std::to_string(id) + ",コマンド\r\n";
    lines += "CMD_002=1,コマンド\r\n";
    test::WriteSjis("data/長いメニュー.ini", lines);
    CommandWindow window;
    ASSERT_TRUE(window.LoadSettings());
    ASSERT_TRUE(window.Load(test::Sjis("data/長いメニュー.ini").c_str()));
    const CommandLook& free = window.mapLists.at("CMD_001").look;
    EXPECT_EQ(free.iHeight, 26);
    EXPECT_LE(free.iY + 16 * free.iHeight, 431);
    EXPECT_GE(free.iHeight - free.iOffsetY, 20) << "the 20 px menu font still fits its line";
    EXPECT_EQ(window.mapLists.at("CMD_002").look.iHeight, window.look.iHeight);
    EXPECT_EQ(window.look.iHeight, 28);
}

}  // namespace
