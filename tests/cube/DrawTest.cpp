// The cube and its labels on the fake screen: draw calls at their places
// and in their colours.
#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "cube/CubeTest.h"
#include "cube/キューブのラベル.h"
#include "data/設定.h"

namespace cubetest {
namespace {

// Adds a helper that captures only the cube's own draw calls. The checks on the drawn lines come
// from the tests below.
class CubeDrawTest : public CubeTest {
protected:
    std::vector<std::string> DrawCube() {
        fake::ClearDrawLog();
        // EXPECT, not ASSERT: the log is returned even if Draw reports failure, so the test can
        // still inspect it.
        EXPECT_TRUE(cube->Draw());
        return fake::DrawLog();
    }
};

TEST_F(CubeDrawTest, CubeIsDrawnAsNetAndTwoViewsUnderAShadedOutline) {
    ASSERT_TRUE(Apply("４→"));
    std::vector<std::string> log = DrawCube();
    // 174 calls: the picture, then three per facelet (a net box and two view triangles), then 11
    // for the outline.
    ASSERT_EQ(log.size(), 1u + 54u * 3u + 11u);
    EXPECT_EQ(log[0], "picture 73 141 data/image/関係線.png transparent");

    // Facelets 0 and 8 of every slot: the net square and the two triangles.
    struct Case {
        int slot, index;
        const char* lines[3];
    };
    // After ４→ the top row of the band turns right: front facelet 0 turns orange (from the left),
    // right facelet 0 green (from the front), left facelet 0 blue (from the back), back facelet 0
    // red (from the right). Facelet 8 rows and the top face keep their colours.
    const Case cases[] = {
        {0,
         0,
         {"box 170 270 200 300 #FF5800 fill", "triangle 617 431 587 451 617 471 #FF5800 fill",
          "triangle 617 431 617 471 647 451 #FF5800 fill"}},
        {0,
         8,
         {"box 236 336 266 366 #009B48 fill", "triangle 617 523 587 543 617 563 #009B48 fill",
          "triangle 617 523 617 563 647 543 #009B48 fill"}},
        {1,
         0,
         {"box 170 164 200 194 #FFFFFF fill", "triangle 835 517 835 557 865 577 #FFFFFF fill",
          "triangle 835 517 865 577 865 537 #FFFFFF fill"}},
        {1,
         8,
         {"box 236 230 266 260 #FFFFFF fill", "triangle 901 477 901 517 931 537 #FFFFFF fill",
          "triangle 901 477 931 537 931 497 #FFFFFF fill"}},
        {2,
         0,
         {"box 276 270 306 300 #009B48 fill", "triangle 715 501 685 521 685 561 #009B48 fill",
          "triangle 715 501 685 561 715 541 #009B48 fill"}},
        {2,
         8,
         {"box 342 336 372 366 #B71234 fill", "triangle 649 633 619 653 619 693 #B71234 fill",
          "triangle 649 633 619 693 649 673 #B71234 fill"}},
        {3,
         0,
         {"box 170 376 200 406 #FFD500 fill", "triangle 519 501 519 541 549 561 #FFD500 fill",
          "triangle 519 501 549 561 549 521 #FFD500 fill"}},
        {3,
         8,
         {"box 236 442 266 472 #FFD500 fill", "triangle 585 633 585 673 615 693 #FFD500 fill",
          "triangle 585 633 615 693 615 653 #FFD500 fill"}},
        {4,
         0,
         {"box 64 270 94 300 #0046AD fill", "triangle 832 517 802 537 802 577 #0046AD fill",
          "triangle 832 517 802 577 832 557 #0046AD fill"}},
        {4,
         8,
         {"box 130 336 160 366 #FF5800 fill", "triangle 766 477 736 497 736 537 #FF5800 fill",
          "triangle 766 477 736 537 766 517 #FF5800 fill"}},
        {5,
         0,
         {"box 382 270 412 300 #B71234 fill", "triangle 899 606 869 626 899 646 #B71234 fill",
          "triangle 899 606 899 646 929 626 #B71234 fill"}},
        {5,
         8,
         {"box 448 336 478 366 #0046AD fill", "triangle 767 606 737 626 767 646 #0046AD fill",
          "triangle 767 606 767 646 797 626 #0046AD fill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " facelet " << c.index);
        // 1 skips the picture call. Slot 2 facelet 8, for example, starts at 1 + 26 * 3 = 79.
        std::size_t at = 1 + (c.slot * 9 + c.index) * 3;
        for (int n = 0; n < 3; ++n) EXPECT_EQ(log[at + n], c.lines[n]);
    }

    const std::vector<std::string> outline = {
        "blend 100",
        "triangle 833 429 735 497 833 558 #FFFFFF fill alpha 100",
        "triangle 833 429 833 558 932 497 #FFFFFF fill alpha 100",
        "triangle 736 499 736 626 833 693 #777777 fill alpha 100",
        "triangle 736 499 833 693 833 558 #777777 fill alpha 100",
        "triangle 930 499 833 558 833 693 #000000 fill alpha 100",
        "triangle 930 499 833 693 932 626 #000000 fill alpha 100",
        "line 833 558 833 693 #FFFFFF thick 3 alpha 100",
        "line 736 499 833 558 #FFFFFF thick 3 alpha 100",
        "line 932 499 833 558 #FFFFFF thick 3 alpha 100",
        "blend off",
    };
    // The outline is the last 11 calls: blend on, a white, a grey and a black pair of triangles,
    // three white edge lines, blend off.
    EXPECT_EQ(std::vector<std::string>(log.end() - outline.size(), log.end()), outline);
}

// The perspective quadrilateral P1..P4 of facelet i of a slot, as each view
// places its face (row = i / 3, col = i % 3).
std::array<int, 8> Quadrilateral(int slot, int i) {
    // Each case fixes P1 from row and col and gives P2..P4 as offsets from P1. The two triangles
    // drawn are P1P2P3 and P1P3P4.
    int row = i / 3, col = i % 3;
    auto quad = [](int x, int y, int dx2, int dy2, int dx3, int dy3, int dx4, int dy4) {
        return std::array<int, 8>{x, y, x + dx2, y + dy2, x + dx3, y + dy3, x + dx4, y + dy4};
    };
    switch (slot) {
        case 0:
            // The front is a diamond. Slot 0 facelet 8 (row 2, col 2) gives P1 = (617, 431 + 23 *
            // 4) = (617, 523), matching the first test.
            return quad(617 + 33 * (col - row), 431 + 23 * (col + row), -30, 20, 0, 40, 30, 20);
        case 1:
            // On the top face a column steps 33 right and 23 down, and a row steps 43 up. Facelet
            // 0 is at (835, 517).
            return quad(835 + 33 * col, 517 + 23 * col - 43 * row, 0, 40, 30, 60, 30, 20);
        case 2:
            return quad(715 - 33 * row, 501 + 43 * col + 23 * row, -30, 20, -30, 60, 0, 40);
        case 3:
            return quad(519 + 33 * col, 501 + 23 * col + 43 * row, 0, 40, 30, 60, 30, 20);
        case 4:
            return quad(832 - 33 * row, 517 - 43 * col + 23 * row, -30, 20, -30, 60, 0, 40);
        default:
            // Slot 5 is also a diamond, but mirrored: both row and col move it left.
            return quad(899 - 33 * (col + row), 606 + 23 * (row - col), -30, 20, 0, 40, 30, 20);
    }
}

// Facelets 0 and 8 lie on the diagonal that a transposed face keeps in
// place; 2 and 6 show a face drawn mirrored or transposed.
TEST_F(CubeDrawTest, CornersOffTheDiagonalSitWhereTheirViewPutsThem) {
    // Painting distinct colours makes each expected triangle's colour unique, so a facelet drawn
    // at another facelet's place fails the match.
    Paint(Distinct());
    std::vector<std::string> log = DrawCube();
    for (int slot = 0; slot < 6; ++slot) {
        for (int i : {2, 6}) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " facelet " << i);
            std::array<int, 8> p = Quadrilateral(slot, i);
            char colour[16];
            // Same six-digit upper-case hex form the fake writes, e.g. 0x300004 becomes "#300004".
            std::snprintf(colour, sizeof colour, "#%06X", cube->GetColor(slot, i));
            auto triangle = [&](int a, int b, int c) {
                return "triangle " + std::to_string(p[2 * a]) + " " + std::to_string(p[2 * a + 1]) + " " +
                       std::to_string(p[2 * b]) + " " + std::to_string(p[2 * b + 1]) + " " + std::to_string(p[2 * c]) +
                       " " + std::to_string(p[2 * c + 1]) + " " + colour + " fill";
            };
            std::size_t at = 1 + (slot * 9 + i) * 3;
            // Call at + 0 is the net box. The next two are the triangles, in the order P1P2P3 then
            // P1P3P4.
            EXPECT_EQ(log[at + 1], triangle(0, 1, 2));
            EXPECT_EQ(log[at + 2], triangle(0, 2, 3));
        }
    }
}

TEST_F(CubeDrawTest, SolvedCubeShowsFrontAndBackAsTheDiamonds) {
    // No painting: this is the solved cube straight from SetUp.
    std::vector<std::string> log = DrawCube();
    // The 18 triangles of slot 0 and of slot 5 all carry that face's colour.
    for (int slot : {0, 5}) {
        for (int i = 0; i < 9; ++i) {
            std::size_t at = 1 + (slot * 9 + i) * 3;
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%06X", kColorOfId[kIdOfSlot[slot]]);
            EXPECT_NE(log[at + 1].find(colour), std::string::npos) << log[at + 1];
            EXPECT_NE(log[at + 2].find(colour), std::string::npos) << log[at + 2];
        }
    }
}

TEST_F(CubeDrawTest, FaceletWithoutQuadrilateralIsDrawnInTheNetOnly) {
    // With iX1 zeroed, slot 2 facelet 4 loses its two triangles, so the whole log is two calls
    // shorter.
    cube->aFaces[2].aCells[4].iX1 = 0;
    std::vector<std::string> log = DrawCube();
    EXPECT_EQ(log.size(), 1u + 54u * 3u + 11u - 2u);
    // The box keeps its place. Boxes are 30 wide on a 33 step, so facelet 4 spans 309..339.
    EXPECT_EQ(log[1 + (2 * 9 + 4) * 3], "box 309 303 339 333 #B71234 fill");
    // The next call is already facelet 5's box, one step right at 342, with no triangles in
    // between.
    EXPECT_EQ(log[1 + (2 * 9 + 4) * 3 + 1], "box 342 303 372 333 #B71234 fill");
}

TEST_F(CubeDrawTest, DrawingFailuresAreReportedUpTheChain) {
    struct Case {
        const char* operation;
        int nth;
        std::vector<std::string> chain;
    };
    // Each case fails the nth call of one operation. The chain lists reports from the failing
    // primitive outward. DrawBox 20 is slot 2 facelet 1. DrawTriangle 108 + 3 is past the 108
    // facelet triangles, so it is the third outline triangle. DrawLine 3 is the third outline
    // line, since symbols are off.
    const Case cases[] = {
        {"DrawPicture", 1, {"NGを取得しました @ 画像.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"DrawBox",
         20,
         {"NGを取得しました @ 図形.cpp", "falseを取得しました @ キューブ.cpp", "falseを取得しました @ 面.cpp",
          "falseを取得しました @ 面管理.cpp"}},
        {"DrawTriangle",
         2,
         {"NGを取得しました @ 図形.cpp", "falseを取得しました @ キューブ.cpp", "falseを取得しました @ 面.cpp",
          "falseを取得しました @ 面管理.cpp"}},
        {"DrawTriangle",
         108 + 3,
         {"NGを取得しました @ 図形.cpp", "falseを取得しました @ 面管理.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"SetAlphaBlend", 1, {"NGを取得しました @ 画像.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"DrawLine",
         3,
         {"NGを取得しました @ 図形.cpp", "falseを取得しました @ 面管理.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"ResetBlend", 1, {"NGを取得しました @ 画像.cpp", "falseを取得しました @ 面管理.cpp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.operation << " " << c.nth);
        // Reports are cleared for each case, so each chain holds only that case's reports.
        fake::ClearReports();
        fake::FailCall(c.operation, c.nth);
        EXPECT_FALSE(cube->Draw());
        EXPECT_EQ(test::ReportChain(), c.chain);
    }
}

// ---- the symbols on the stickers -----------------------------------------------------------------------------

struct Spot {
    double x, y;
};

// The numbers of a draw line after its kind: "line 1 2 3 4 ..." gives 1 2 3 4 ...
std::vector<int> Numbers(const std::string& line, int count) {
    // Assumes the line holds at least count numbers after its first word. stoi reads the leading
    // integer of each remaining tail, so trailing words such as colours are ignored.
    std::vector<int> numbers;
    std::size_t at = line.find(' ');
    for (int i = 0; i < count; ++i) {
        numbers.push_back(std::stoi(line.substr(at + 1)));
        at = line.find(' ', at + 1);
    }
    return numbers;
}

// Inside the convex quadrilateral p[0..3] (either winding), edges included.
bool Inside(const std::vector<Spot>& p, double x, double y) {
    // sign remembers the first clear side. A point is outside once any edge puts it on the
    // opposite side.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Spot &a = p[i], &b = p[(i + 1) % 4];
        double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        // Cross values within ±0.5 count as on the edge, so vertices on a boundary pass. The value
        // is edge length times distance, so the tolerance is in area units.
        int s = cross > 0.5 ? 1 : cross < -0.5 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) return false;
        if (s != 0) sign = s;
    }
    return true;
}

// With the symbols off, the drawing is the cube as it always was.
TEST_F(CubeDrawTest, SymbolsAreOffByDefault) {
    // With bSymbols false, the call count is exactly the plain layout's 174.
    EXPECT_FALSE(設定::GetInstance()->bSymbols);
    EXPECT_EQ(DrawCube().size(), 1u + 54u * 3u + 11u);
}

// Every sticker carries the symbol of its colour in the net and in its view,
// inside the sticker and in ink that stands out from it.
TEST_F(CubeDrawTest, EveryStickerCarriesTheSymbolOfItsColour) {
    struct Case {
        int id;
        const char* name;
        int lines, triangles, ink;
    };
    // Indexed by face id - 1. lines and triangles count the calls for one symbol, and ink is the
    // stroke colour checked on each call.
    const Case cases[] = {
        {1, "○ green", 8, 0, 0x000000},  {2, "△ red", 3, 0, 0xFFFFFF},     {3, "□ yellow", 4, 0, 0x000000},
        {4, "＋ white", 2, 0, 0x000000}, {5, "＝ orange", 2, 0, 0x000000}, {6, "● blue", 0, 6, 0xFFFFFF},
    };
    設定::GetInstance()->bSymbols = true;
    std::vector<std::string> log = DrawCube();
    // Each facelet: its square, the square's symbol, its two triangles, their symbol.
    std::size_t at = 1;
    for (int slot = 0; slot < 6; ++slot) {
        // Slot 1 is id 4, so cases[3]: ＋ in black, two lines.
        const Case& c = cases[kIdOfSlot[slot] - 1];
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(testing::Message() << c.name << " slot " << slot << " facelet " << i);
            const マス& cell = cube->aFaces[slot].aCells[i];
            // The net square from the cell's bounds, and the view quadrilateral from its four
            // perspective corners. Each symbol must stay inside its own shape.
            std::vector<std::vector<Spot>> shapes = {{{double(cell.iLeft), double(cell.iTop)},
                                                      {double(cell.iRight), double(cell.iTop)},
                                                      {double(cell.iRight), double(cell.iBottom)},
                                                      {double(cell.iLeft), double(cell.iBottom)}},
                                                     {{double(cell.iX1), double(cell.iY1)},
                                                      {double(cell.iX2), double(cell.iY2)},
                                                      {double(cell.iX3), double(cell.iY3)},
                                                      {double(cell.iX4), double(cell.iY4)}}};
            for (const std::vector<Spot>& shape : shapes) {
                // Steps past the square (one call) or the two triangles (two calls), so at lands
                // on the first symbol call.
                at += &shape == &shapes[0] ? 1 : 2;  // the square, or the two triangles
                char ink[16];
                std::snprintf(ink, sizeof ink, "#%06X", c.ink);
                // at advances with n, so after the loop it points at the next shape's first call.
                for (int n = 0; n < c.lines + c.triangles; ++n, ++at) {
                    ASSERT_LT(at, log.size());
                    const std::string& line = log[at];
                    bool isLine = n < c.lines;
                    EXPECT_EQ(line.rfind(isLine ? "line " : "triangle ", 0), 0u) << line;
                    EXPECT_NE(line.find(ink), std::string::npos) << line;
                    // A line carries two endpoints (4 numbers) and a triangle three vertices (6).
                    // Every point must lie inside the shape.
                    std::vector<int> v = Numbers(line, isLine ? 4 : 6);
                    for (std::size_t k = 0; k + 1 < v.size(); k += 2)
                        EXPECT_TRUE(Inside(shape, v[k], v[k + 1])) << line;
                }
            }
        }
    }
    // After the last facelet exactly the 11 outline calls remain.
    EXPECT_EQ(log.size(), at + 11) << "then the outline";
}

// The symbol lies in the face's own perspective: the two strokes of ＝ on
// the top of the first view run along its rows, down to the right.
TEST_F(CubeDrawTest, SymbolsFollowThePerspectiveOfTheViews) {
    // Every front facelet becomes orange, id 5, whose symbol is two strokes.
    for (int i = 0; i < 9; ++i) cube->aFaces[0].aCells[i].iColor = kColorOfId[5];  // ＝
    設定::GetInstance()->bSymbols = true;
    std::vector<std::string> log = DrawCube();
    // Facelet 0 of slot 0: square, 2 strokes, 2 triangles, 2 strokes.
    std::vector<int> net = Numbers(log[2], 4), view = Numbers(log[6], 4);
    EXPECT_EQ(net[1], net[3]) << "level in the net: " << log[2];
    EXPECT_GT(view[2], view[0]) << log[6];
    EXPECT_GT(view[3], view[1]) << "falling to the right in the view: " << log[6];
    double slope = double(view[3] - view[1]) / (view[2] - view[0]);
    // Slot 0's quadrilateral has its top edge from P1 to P4, offset (30, 20), slope 2/3. A stroke
    // along a row should match within 0.1.
    EXPECT_NEAR(slope, 20.0 / 30.0, 0.1) << "along the facelet's top edge (30, 20)";
}

// ---- labels ----------------------------------------------------------------------------------

TEST_F(CubeDrawTest, EveryArrowNumberMarksItsLetterDigitAndArrow) {
    // Two arrow numbers per digit, in kCodes order: 0..5 the rows, 6..11 the columns, 12..17 the
    // slices. k / 6 picks the letter Ａ, Ｂ or Ｃ.
    const char* digits[18] = {"４", "４", "７", "７", "３", "３", "５", "５", "８",
                              "８", "２", "２", "１", "１", "９", "９", "６", "６"};
    const char* letters[3] = {"Ａ", "Ｂ", "Ｃ"};
    for (int k = 0; k < 18; ++k) {
        SCOPED_TRACE(k);
        bool column = k >= 6 && k < 12;
        // Even numbers are the forward arrow, ↑ for columns and → otherwise.
        std::string arrow = column ? (k % 2 ? "↓" : "↑") : (k % 2 ? "←" : "→");
        キューブのラベル::DeleteInstance();
        // 17 - k never equals k, so the expected transcript shows that the second Mark replaces
        // the first.
        キューブのラベル::GetInstance()->Mark(17 - k);  // something else first
        キューブのラベル::GetInstance()->Mark(k);
        EXPECT_EQ(DrawLabels(), Labels({letters[k / 6], digits[k], arrow}, column ? "↓↑" : "←→"));
    }
}

TEST_F(CubeDrawTest, ArrowNumberOutOfRangeMarksNothing) {
    キューブのラベル* labels = キューブのラベル::GetInstance();
    // Both values fall outside 0..17. Each one is reported, upper bound before lower bound in call
    // order, and neither marks a label or adds an arrow pair.
    labels->Mark(18);
    labels->Mark(-1);
    EXPECT_EQ(DrawLabels(), Labels({}, ""));
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"上限超過 @ キューブのラベル.cpp", "下限超過 @ キューブのラベル.cpp"}));
}

TEST_F(CubeDrawTest, LabelDrawingFailureIsReported) {
    // The 24 letter and digit labels come first, so call 25 is the first arrow. Mark(0) makes sure
    // that arrow is drawn.
    fake::FailCall("DrawText", 25);  // the first of the arrow pair
    キューブのラベル::GetInstance()->Mark(0);
    EXPECT_FALSE(キューブのラベル::GetInstance()->Draw());
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 文字.cpp", "falseを取得しました @ キューブのラベル.cpp"}));
}

}  // namespace
}  // namespace cubetest
