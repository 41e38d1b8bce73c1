// The player's palette and the symbols on the stickers: which colour table
// the cube reads, what switching tables does to a turned cube, and where
// the symbols are drawn.
#include <algorithm>
#include <cmath>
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

// ---- symbols -----------------------------------------------------------------------------

class SymbolTest : public CubeTest {
protected:
    std::vector<std::string> DrawCube() {
        fake::ClearDrawLog();
        EXPECT_TRUE(cube->Draw());
        return fake::DrawLog();
    }
};

struct Point {
    double x, y;
};

// The numbers of a draw line after its kind: "line 1 2 3 4 ..." gives 1 2 3 4 ...
std::vector<int> Numbers(const std::string& line, int count) {
    std::vector<int> numbers;
    std::size_t at = line.find(' ');
    for (int i = 0; i < count; ++i) {
        numbers.push_back(std::stoi(line.substr(at + 1)));
        at = line.find(' ', at + 1);
    }
    return numbers;
}

// Inside the convex quadrilateral p[0..3] (either winding), edges included.
bool Inside(const std::vector<Point>& p, double x, double y) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Point &a = p[i], &b = p[(i + 1) % 4];
        double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        int s = cross > 0.5 ? 1 : cross < -0.5 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}

// With the symbols off, the drawing is the cube as it always was.
TEST_F(SymbolTest, OffByDefault) {
    EXPECT_FALSE(設定::GetInstance()->bSymbols);
    EXPECT_EQ(DrawCube().size(), 1u + 54u * 3u + 11u);
}

// Every sticker carries the symbol of its colour in the net and in its view,
// inside the sticker and in ink that stands out from it.
TEST_F(SymbolTest, EveryStickerCarriesTheSymbolOfItsColour) {
    struct Case {
        int id;
        const char* name;
        int lines, triangles, ink;
    };
    const Case cases[] = {
        {1, "○ green", 8, 0, 0x000000},  {2, "△ red", 3, 0, 0xFFFFFF},     {3, "□ yellow", 4, 0, 0x000000},
        {4, "＋ white", 2, 0, 0x000000}, {5, "＝ orange", 2, 0, 0x000000}, {6, "● blue", 0, 6, 0xFFFFFF},
    };
    設定::GetInstance()->bSymbols = true;
    std::vector<std::string> log = DrawCube();
    // Each facelet: its square, the square's symbol, its two triangles, their symbol.
    std::size_t at = 1;
    for (int slot = 0; slot < 6; ++slot) {
        const Case& c = cases[kIdOfSlot[slot] - 1];
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << c.name << " slot " << slot << " facelet " << i);
            const マス& cell = cube->aFaces[slot].aCells[i];
            std::vector<std::vector<Point>> shapes = {{{double(cell.iLeft), double(cell.iTop)},
                                                       {double(cell.iRight), double(cell.iTop)},
                                                       {double(cell.iRight), double(cell.iBottom)},
                                                       {double(cell.iLeft), double(cell.iBottom)}},
                                                      {{double(cell.iX1), double(cell.iY1)},
                                                       {double(cell.iX2), double(cell.iY2)},
                                                       {double(cell.iX3), double(cell.iY3)},
                                                       {double(cell.iX4), double(cell.iY4)}}};
            for (const std::vector<Point>& shape : shapes) {
                at += &shape == &shapes[0] ? 1 : 2;  // the square, or the two triangles
                char ink[16];
                std::snprintf(ink, sizeof ink, "#%06X", c.ink);
                for (int n = 0; n < c.lines + c.triangles; ++n, ++at) {
                    ASSERT_LT(at, log.size());
                    const std::string& line = log[at];
                    bool isLine = n < c.lines;
                    EXPECT_EQ(line.rfind(isLine ? "line " : "triangle ", 0), 0u) << line;
                    EXPECT_NE(line.find(ink), std::string::npos) << line;
                    std::vector<int> v = Numbers(line, isLine ? 4 : 6);
                    for (std::size_t k = 0; k + 1 < v.size(); k += 2)
                        EXPECT_TRUE(Inside(shape, v[k], v[k + 1])) << line;
                }
            }
        }
    }
    EXPECT_EQ(log.size(), at + 11) << "then the outline";
}

// The symbol lies in the face's own perspective: the two strokes of ＝ on
// the top of the first view run along its rows, down to the right.
TEST_F(SymbolTest, SymbolsFollowThePerspectiveOfTheViews) {
    for (int i = 0; i < 9; ++i) cube->aFaces[0].aCells[i].iColor = kColorOfId[5];  // ＝
    設定::GetInstance()->bSymbols = true;
    std::vector<std::string> log = DrawCube();
    // Facelet 0 of slot 0: square, 2 strokes, 2 triangles, 2 strokes.
    std::vector<int> net = Numbers(log[2], 4), view = Numbers(log[6], 4);
    EXPECT_EQ(net[1], net[3]) << "level in the net: " << log[2];
    EXPECT_GT(view[2], view[0]) << log[6];
    EXPECT_GT(view[3], view[1]) << "falling to the right in the view: " << log[6];
    double slope = double(view[3] - view[1]) / (view[2] - view[0]);
    EXPECT_NEAR(slope, 20.0 / 30.0, 0.1) << "along the facelet's top edge (30, 20)";
}

}  // namespace
}  // namespace cubetest
