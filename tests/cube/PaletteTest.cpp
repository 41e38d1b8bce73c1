// The player's palette: which colour table the cube reads, and what
// switching tables does to a turned cube.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cube/CubeTest.h"
#include "cube/色情報.h"
#include "data/設定.h"

namespace cubetest {
namespace {

// Colour of each face id in data/色情報_見分けやすい.csv.
constexpr int kColorBlindOfId[7] = {0, 0x3D9B82, 0xA03000, 0xFCB923, 0xFFFFFF, 0xA16DFA, 0x1A477D};

class PaletteTest : public CubeTest {
protected:
    void SetUp() override {
        CubeTest::SetUp();
        test::CopyFromRepository("data/色情報_見分けやすい.csv");
    }

    void UsePalette(int palette) {
        設定::GetInstance()->iPalette = palette;
        ASSERT_TRUE(cube->ReloadColors());
    }

    // The colour ids of the 54 facelets under a table.
    static std::vector<int> Ids(const Colors& colors, const int (&table)[7]) {
        std::vector<int> ids;
        for (int color : colors) ids.push_back(static_cast<int>(std::find(table, table + 7, color) - table));
        return ids;
    }
};

TEST_F(PaletteTest, TheCubeStartsInThePaletteOfTheSettings) {
    test::DeleteAllInstances();
    設定::GetInstance()->iPalette = 設定::kColorBlindPalette;
    ASSERT_TRUE(面管理::GetInstance()->Init());
    cube = 面管理::GetInstance();
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(cube->GetColor(slot, 4), kColorBlindOfId[kIdOfSlot[slot]]);
    EXPECT_TRUE(fake::Reports().empty());
}

// A missing colour-blind table must not keep the game from starting.
TEST_F(PaletteTest, WithoutTheColourBlindTableTheStandardOneIsUsed) {
    test::DeleteAllInstances();
    std::filesystem::remove(std::filesystem::u8path("data/色情報_見分けやすい.csv"));
    設定::GetInstance()->iPalette = 設定::kColorBlindPalette;
    ASSERT_TRUE(面管理::GetInstance()->Init());
    EXPECT_EQ(面管理::GetInstance()->GetColor(0, 4), kColorOfId[1]);
    std::vector<std::string> chain = test::ReportChain();
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.back(), "配色の色情報を読めないため標準の色情報を使います @ 色情報.cpp");
}

// Switching tables recolours every facelet, and the snapshot of a macro
// being made, by colour id: the turned cube stays the same cube.
TEST_F(PaletteTest, SwitchingTablesKeepsEveryFaceletsColourId) {
    for (const char* code : {"４→", "５↑", "１←", "Ａ→"}) ASSERT_TRUE(Apply(code));
    Colors turned = Read();
    cube->TakeSnapshot();
    UsePalette(設定::kColorBlindPalette);
    EXPECT_EQ(Ids(Read(), kColorBlindOfId), Ids(turned, kColorOfId));
    EXPECT_EQ(std::count(kColorBlindOfId, kColorBlindOfId + 7, Read()[0]), 1);
    cube->RestoreSnapshot();
    EXPECT_EQ(Ids(Read(), kColorBlindOfId), Ids(turned, kColorOfId)) << "the snapshot was recoloured too";

    UsePalette(設定::kStandardPalette);
    EXPECT_EQ(Read(), turned);
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(PaletteTest, AFailedSwitchLeavesTheColoursAsTheyWere) {
    Colors before = Read();
    test::WriteSjis("data/色情報.csv", "1,00\n2\n");  // neither table can be read
    std::filesystem::remove(std::filesystem::u8path("data/色情報_見分けやすい.csv"));
    設定::GetInstance()->iPalette = 設定::kColorBlindPalette;
    EXPECT_FALSE(cube->ReloadColors());
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(色情報::GetInstance()->IdOf(kColorOfId[3]), 3) << "the old table is back";
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ 面管理.cpp");
}

}  // namespace
}  // namespace cubetest
