// A turn shown over a few frames: it starts where the cube was, its layer
// turns the way the code turns it, it ends at rest on its last frame, and any
// other change of the cube ends it at once. And the net under the pointer:
// the layer a stroke turns and the arrow a click picks.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cube/CubeTest.h"

namespace cubetest {
namespace {

struct Box {
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// The cube's picture by facelet colour (every facelet its own colour): its
// pieces on the net, and the bounds of its quadrilateral in the views.
struct Picture {
    std::map<int, std::vector<Box>> net;
    std::map<int, Box> view;
};

int ColorOf(const std::string& word) {
    return static_cast<int>(std::strtol(word.c_str() + 1, nullptr, 16));
}

// The net's boxes, and a turning facelet's two triangles as one box around them.
constexpr int kNetRight = 490;

Picture Parse(const std::vector<std::string>& log) {
    Picture picture;
    int lastTriangle = -1;  // the colour of the net triangle just read
    for (const std::string& line : log) {
        std::istringstream in(line);
        std::string kind, color;
        in >> kind;
        if (kind == "box") {
            Box box{};
            in >> box.left >> box.top >> box.right >> box.bottom >> color;
            picture.net[ColorOf(color)].push_back(box);
        } else if (kind == "triangle") {
            int xy[6];
            for (int& v : xy) in >> v;
            in >> color;
            int c = ColorOf(color);
            if (c == 0xFFFFFF || c == 0x777777 || c == 0x000000) continue;  // the outline over the second view
            Box around = {std::min({xy[0], xy[2], xy[4]}), std::min({xy[1], xy[3], xy[5]}),
                          std::max({xy[0], xy[2], xy[4]}), std::max({xy[1], xy[3], xy[5]})};
            auto merge = [&around](Box& b) {
                b = {std::min(b.left, around.left), std::min(b.top, around.top), std::max(b.right, around.right),
                     std::max(b.bottom, around.bottom)};
            };
            if (around.right < kNetRight) {
                if (lastTriangle == c) {
                    merge(picture.net[c].back());
                } else {
                    picture.net[c].push_back(around);
                }
                lastTriangle = lastTriangle == c ? -1 : c;
                continue;
            }
            auto [it, fresh] = picture.view.emplace(c, around);
            if (!fresh) merge(it->second);
        }
    }
    return picture;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << " " << b.top << " " << b.right << " " << b.bottom << "]";
}

bool Near(const Box& a, const Box& b) {
    return std::abs(a.left - b.left) <= 2 && std::abs(a.top - b.top) <= 2 && std::abs(a.right - b.right) <= 2 &&
           std::abs(a.bottom - b.bottom) <= 2;
}

// Every facelet in the same place, give or take the rounding of a turned one.
void ExpectSamePlaces(const Picture& shown, const Picture& expected) {
    ASSERT_EQ(shown.net.size(), expected.net.size());
    for (const auto& [color, boxes] : expected.net) {
        ASSERT_EQ(shown.net.count(color), 1u) << std::hex << color;
        const std::vector<Box>& pieces = shown.net.at(color);
        ASSERT_EQ(pieces.size(), boxes.size()) << std::hex << color;
        for (std::size_t k = 0; k < boxes.size(); ++k)
            EXPECT_TRUE(Near(pieces[k], boxes[k]))
                << std::hex << color << std::dec << " " << pieces[k] << ", not " << boxes[k];
    }
    ASSERT_EQ(shown.view.size(), expected.view.size());
    for (const auto& [color, box] : expected.view) {
        ASSERT_EQ(shown.view.count(color), 1u) << std::hex << color;
        EXPECT_TRUE(Near(shown.view.at(color), box))
            << std::hex << color << std::dec << " " << shown.view.at(color) << ", not " << box;
    }
}

class TurnAnimation : public CubeTest {
protected:
    void SetUp() override {
        CubeTest::SetUp();
        Paint(Distinct());
    }

    std::vector<std::string> DrawCube() {
        fake::ClearDrawLog();
        EXPECT_TRUE(cube->Draw());
        return fake::DrawLog();
    }

    void Show(const std::string& utf8Code, int frames) { cube->ShowTurn(test::Sjis(utf8Code).c_str(), frames); }
};

// Shown from its start, every turn looks like the cube before it: so each
// layer turns from where it was, the way its code turns the model, and the
// stickers of the faces a view does not show stay out of it.
TEST_F(TurnAnimation, EveryTurnStartsFromThePictureBeforeIt) {
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.code);
        Paint(Distinct());
        Picture before = Parse(DrawCube());
        ASSERT_TRUE(Apply(code.code));
        Show(code.code, 1000);
        ExpectSamePlaces(Parse(DrawCube()), before);
    }
}

// A turn of n frames: n - 1 frames between, then at rest; none at all for 0.
TEST_F(TurnAnimation, ATurnComesToRestOnItsLastFrame) {
    for (int frames : {0, 1, 6, 12}) {
        SCOPED_TRACE(frames);
        ASSERT_TRUE(Apply("２↑"));
        std::vector<std::string> rest = DrawCube();
        Show("２↑", frames);
        for (int f = 1; f < frames; ++f) EXPECT_NE(DrawCube(), rest) << "frame " << f;
        EXPECT_EQ(DrawCube(), rest) << "the last frame";
        EXPECT_FALSE(cube->TurnShowing());
        EXPECT_EQ(DrawCube(), rest) << "and after it";
    }
}

// The cube never waits for a turn to show: the next turn, a macro's code or
// a load ends the one showing, and the picture is the cube as it is.
TEST_F(TurnAnimation, AnyOtherChangeOfTheCubeEndsTheTurnShowing) {
    ASSERT_TRUE(Apply("４→"));
    Show("４→", 12);
    DrawCube();
    ASSERT_TRUE(Apply("Ｃ→"));
    std::vector<std::string> rest = DrawCube();
    EXPECT_FALSE(cube->TurnShowing());

    Show("Ｃ→", 12);
    ASSERT_TRUE(cube->SetColor(0, 4, 0x123456));
    Picture changed = Parse(DrawCube());
    EXPECT_EQ(changed.net.at(0x123456), (std::vector<Box>{{203, 303, 233, 333}})) << "at rest at once";
}

// A new turn starts from where the last one ended, not from its middle.
TEST_F(TurnAnimation, ANewTurnFinishesTheOneShowing) {
    ASSERT_TRUE(Apply("４→"));
    Picture afterFirst = Parse(DrawCube());
    Show("４→", 12);
    DrawCube();
    ASSERT_TRUE(Apply("２↑"));
    Show("２↑", 1000);
    ExpectSamePlaces(Parse(DrawCube()), afterFirst);
}

// On the net a sticker that changes faces slides along its row or column,
// cut where its face ends: a quarter of the way through (4 frames), the
// front's top right sticker of ４→ is partly on the front and partly on the
// right face; of ２↑ partly on the front and on the top. A sticker leaving
// the top for the back enters the back face at its top edge, where the two
// meet once the net is folded; one of １→ leaves the top's row to the left
// and comes down the left face's column.
TEST_F(TurnAnimation, OnTheNetStickersSlideAlongTheirLines) {
    struct Case {
        const char* code;
        int slot, index;  // where the sticker was
        std::vector<Box> pieces;
    } cases[] = {
        // the piece on the face it goes to, then the one on the face it leaves
        {"４→", 0, 2, {{276, 270, 298, 300}, {261, 270, 266, 300}}},
        {"２↑", 0, 2, {{236, 238, 266, 260}, {236, 270, 266, 275}}},
        {"２↑", 1, 2, {{382, 270, 412, 292}, {236, 164, 266, 169}}},
        {"１→", 1, 6, {{130, 270, 160, 292}, {170, 230, 175, 260}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " slot " + std::to_string(c.slot) + " facelet " + std::to_string(c.index));
        Paint(Distinct());
        int color = cube->GetColor(c.slot, c.index);
        ASSERT_TRUE(Apply(c.code));
        Show(c.code, 4);
        Picture quarter = Parse(DrawCube());
        EXPECT_EQ(quarter.net.at(color), c.pieces);
    }
}

// ---- the net under the pointer ----------------------------------------------------------------

// A stroke from any facelet of the net, any way, picks the layer through it
// that carries it that way: shown a quarter of the way, the facelet has gone
// 25 pixels that way from where it was.
TEST_F(TurnAnimation, AStrokeOnTheNetTurnsTheLayerUnderItTheWayItGoes) {
    struct Way {
        int dx, dy;
    } ways[] = {{40, 3}, {-40, -3}, {2, 40}, {-2, -40}};
    for (int slot = 0; slot < 6; ++slot) {
        for (int index = 0; index < 9; ++index) {
            for (const Way& way : ways) {
                SCOPED_TRACE("slot " + std::to_string(slot) + " facelet " + std::to_string(index) + " way " +
                             std::to_string(way.dx) + "," + std::to_string(way.dy));
                Paint(Distinct());
                const マス& cell = cube->aFaces[slot].aCells[index];
                Box was = {cell.iLeft, cell.iTop, cell.iRight, cell.iBottom};
                int color = cell.iColor;
                int x = cell.iLeft + 15, y = cell.iTop + 15;
                int arrow = cube->ArrowForNetStroke(x, y, x + way.dx, y + way.dy);
                ASSERT_GE(arrow, 0);
                ASSERT_LT(arrow, 18);
                ASSERT_TRUE(Apply(kCodes[arrow].code));
                Show(kCodes[arrow].code, 4);
                std::vector<Box> pieces = Parse(DrawCube()).net[color];
                bool moved = false;
                for (const Box& b : pieces) {
                    moved = moved || (way.dx > 10 && b.left == was.left + 25) ||
                            (way.dx < -10 && b.right == was.right - 25) || (way.dy > 10 && b.top == was.top + 25) ||
                            (way.dy < -10 && b.bottom == was.bottom - 25);
                }
                EXPECT_TRUE(moved) << kCodes[arrow].code;
            }
        }
    }
}

// A click on a facelet keeps the arrow's axis and way and moves it to the
// layer through that facelet; off the net there is none.
TEST_F(TurnAnimation, AClickOnTheNetPicksTheLayerThroughTheFaceletOnTheArrowsAxis) {
    for (int arrow = 0; arrow < 18; ++arrow) {
        for (int slot = 0; slot < 6; ++slot) {
            for (int index = 0; index < 9; ++index) {
                SCOPED_TRACE("arrow " + std::to_string(arrow) + " slot " + std::to_string(slot) + " facelet " +
                             std::to_string(index));
                Paint(Distinct());
                const マス& cell = cube->aFaces[slot].aCells[index];
                Box was = {cell.iLeft, cell.iTop, cell.iRight, cell.iBottom};
                int color = cell.iColor;
                int picked = cube->ArrowForNetClick(cell.iLeft + 3, cell.iBottom - 3, arrow);
                ASSERT_GE(picked, 0);
                EXPECT_EQ(picked / 6, arrow / 6) << "the same axis";
                EXPECT_EQ(picked % 2, arrow % 2) << "the same way";
                // Its layer moves the facelet (a face's middle stays when the face itself turns).
                if (index == 4) continue;
                ASSERT_TRUE(Apply(kCodes[picked].code));
                Show(kCodes[picked].code, 4);
                EXPECT_NE(Parse(DrawCube()).net[color], std::vector<Box>{was});
            }
        }
    }
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{272, 280}, {60, 280}, {180, 160}, {180, 475}, {617, 480}, {500, 300}}) {
        EXPECT_EQ(cube->ArrowForNetClick(x, y, 2), -1) << x << "," << y;
        EXPECT_EQ(cube->ArrowForNetStroke(x, y, x + 40, y), -1) << x << "," << y;
    }
}

}  // namespace
}  // namespace cubetest
