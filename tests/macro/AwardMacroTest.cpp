// The shipped award macros do what their names say. Each case is the cube the
// macro is made for: a cube that meets the macro's goal (with the unsolved
// part stirred where that matters), then the macro taken back code by code
// as the game makes macro pictures. The case must show the situation the
// name describes with the solved part in place, and the macro must reach the
// goal without disturbing that part.
//
// Standard notation in the game's codes (slot 0 front, slot 1 top, slot 2
// right): R "２↑", U "４←", F "１←", L "５↓", D "３→", B "６→".
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cube/CubeTest.h"
#include "macro/獲得操作マクロ情報リスト.h"

namespace cubetest {
namespace {

constexpr Vec kUp{0, 1, 0}, kDown{0, -1, 0}, kRight{1, 0, 0}, kLeft{-1, 0, 0}, kFront{0, 0, 1};
constexpr int kTopSlot = 1;

struct Sticker {
    Vec position;  // the piece
    Vec facing;    // the direction this sticker faces
};

class AwardMacro : public CubeTest {
protected:
    void SetUp() override {
        CubeTest::SetUp();
        test::CopyFromRepository("data/獲得操作マクロ.csv");
        ASSERT_TRUE(獲得操作マクロ情報リスト::GetInstance()->Load());
    }

    static std::vector<std::string> Codes(int number) {
        char name[64], codes[512];
        int imageNo = 0;
        EXPECT_TRUE(獲得操作マクロ情報リスト::GetInstance()->GetMacroInfo(number, name, imageNo, codes));
        std::string text = codes;
        EXPECT_EQ(text.size() % 4, 0u) << number;
        std::vector<std::string> split;
        for (std::size_t i = 0; i + 4 <= text.size(); i += 4) split.push_back(text.substr(i, 4));
        return split;
    }

    // From the goal back to the case, last code first.
    void TakeBack(int number) {
        std::vector<std::string> codes = Codes(number);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            ASSERT_TRUE(cube->ApplyInverseCode(code->c_str()));
    }

    void Run(int number) {
        for (const std::string& code : Codes(number)) ASSERT_TRUE(cube->ApplyCode(code.c_str()));
    }

    void Stir(const std::vector<std::string>& utf8Codes) {
        for (const std::string& code : utf8Codes) ASSERT_TRUE(Apply(code));
    }

    bool Meets(int goal) {
        cube->SetGoal(goal);
        cube->bCleared = false;
        cube->CheckGoal();
        bool met = cube->bCleared;
        cube->bCleared = true;
        return met;
    }

    // Where the sticker that a solved cube shows at (home, homeFacing) is now.
    Sticker Locate(Vec home, Vec homeFacing) const {
        Colors now = Read();
        Colors solved = Solved();
        std::vector<int> piece;
        int color = 0;
        for (int s = 0; s < 6; ++s) {
            for (int i = 0; i < 9; ++i) {
                if (!(PiecePosition(s, i) == home)) continue;
                piece.push_back(solved[s * 9 + i]);
                if (Normal(s) == homeFacing) color = solved[s * 9 + i];
            }
        }
        std::sort(piece.begin(), piece.end());
        for (int s = 0; s < 6; ++s) {
            for (int i = 0; i < 9; ++i) {
                Vec p = PiecePosition(s, i);
                std::vector<int> here;
                for (int t = 0; t < 6; ++t)
                    for (int j = 0; j < 9; ++j)
                        if (PiecePosition(t, j) == p) here.push_back(now[t * 9 + j]);
                std::sort(here.begin(), here.end());
                if (here == piece && now[s * 9 + i] == color) return {p, Normal(s)};
            }
        }
        return {{9, 9, 9}, {0, 0, 0}};
    }

    // Every facelet of the pieces that kept() selects shows what it showed on reference.
    void ExpectKept(const Colors& reference, const std::function<bool(Vec)>& kept, const char* when) const {
        Colors now = Read();
        for (int f = 0; f < 54; ++f) {
            if (f % 9 == 4 || !kept(PiecePosition(f / 9, f % 9))) continue;
            EXPECT_EQ(now[f], reference[f]) << when << ": slot " << f / 9 << " facelet " << f % 9;
        }
    }

    int TopStickersShowingTop(const std::vector<int>& indices) const {
        int count = 0;
        for (int i : indices) count += cube->GetColor(kTopSlot, i) == cube->GetColor(kTopSlot, 4);
        return count;
    }
};

// ---- one piece into place ------------------------------------------------------------------------

struct PieceCase {
    const char* name;
    int number;
    int goal;        // 2: the first face, on top; 3: the first two layers, first face at the bottom
    Vec home;        // the piece the macro puts in place
    Vec homeFacing;  // its first-face (corner) or front (edge) sticker, and one more, as solved
    Vec otherFacing;
    Vec casePosition;  // where the case has the piece, and where those stickers face
    Vec caseFacing;
    Vec caseOtherFacing;
};

TEST_F(AwardMacro, FirstLayerAndMiddleLayerMacrosPutTheirPieceInPlace) {
    const PieceCase cases[] = {
        // Cross face on top; the corner waits right below its place.
        {"LBL01 corner, facing right", 1, 2, {1, 1, 1}, kUp, kFront, {1, -1, 1}, kRight, kFront},
        {"LBL02 corner, facing left", 2, 2, {-1, 1, 1}, kUp, kFront, {-1, -1, 1}, kLeft, kFront},
        {"LBL03 corner, facing down", 3, 2, {1, 1, 1}, kUp, kFront, {1, -1, 1}, kDown, kRight},
        // First face at the bottom; the edge waits above the front face.
        {"LBL04 edge to the right", 4, 3, {1, 0, 1}, kFront, kRight, {0, 1, 1}, kFront, kUp},
        {"LBL05 edge to the left", 5, 3, {-1, 0, 1}, kFront, kLeft, {0, 1, 1}, kFront, kUp},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool firstLayer = c.goal == 2;
        // The solved part: the first layer, or the first two; the piece itself aside.
        auto kept = [&](Vec p) { return (firstLayer ? p.y == 1 : p.y <= 0) && !(p == c.home); };
        ASSERT_TRUE(cube->ResetSolved());
        Stir({firstLayer ? "３→" : "４←"});  // the layer that is not solved yet
        Colors goal = Read();
        ASSERT_TRUE(Meets(c.goal));

        TakeBack(c.number);
        Sticker sticker = Locate(c.home, c.homeFacing);
        EXPECT_EQ(sticker.position, c.casePosition);
        EXPECT_EQ(sticker.facing, c.caseFacing);
        EXPECT_EQ(Locate(c.home, c.otherFacing).facing, c.caseOtherFacing);
        ExpectKept(goal, kept, "case");
        EXPECT_FALSE(Meets(c.goal));

        Run(c.number);
        EXPECT_TRUE(Meets(c.goal));
        ExpectKept(goal, kept, "after");
        EXPECT_EQ(Locate(c.home, c.homeFacing).position, c.home);
    }
}

// ---- the last layer ------------------------------------------------------------------------------

bool FirstTwoLayers(Vec p) {
    return p.y <= 0;
}

// Top facelets by where they sit: edges 1 (back), 3 (left), 5 (right), 7 (front).
const std::vector<int> kTopEdges = {1, 3, 5, 7};
const std::vector<int> kTopCorners = {0, 2, 6, 8};

TEST_F(AwardMacro, LBL06MakesTheCrossFromALine) {
    TakeBack(7);  // top corners twisted, top edges still showing the top colour
    Colors goal = Read();
    ASSERT_TRUE(Meets(4));
    TakeBack(6);
    EXPECT_FALSE(Meets(4));
    // A line from left to right.
    EXPECT_EQ(TopStickersShowingTop({3, 5}), 2);
    EXPECT_EQ(TopStickersShowingTop({1, 7}), 0);
    ExpectKept(goal, FirstTwoLayers, "case");
    Run(6);
    EXPECT_TRUE(Meets(4));
    ExpectKept(goal, FirstTwoLayers, "after");
}

TEST_F(AwardMacro, LBL07ColoursTheTopFaceFromTheSuneCase) {
    TakeBack(9);  // the top face whole, its edges out of place
    Colors goal = Read();
    ASSERT_TRUE(Meets(5));
    TakeBack(7);
    EXPECT_TRUE(Meets(4));
    EXPECT_FALSE(Meets(5));
    // The cross stays; one corner, the front-left one, shows the top colour.
    EXPECT_EQ(TopStickersShowingTop(kTopEdges), 4);
    EXPECT_EQ(TopStickersShowingTop(kTopCorners), 1);
    EXPECT_EQ(TopStickersShowingTop({6}), 1);
    ExpectKept(goal, FirstTwoLayers, "case");
    Run(7);
    EXPECT_TRUE(Meets(5));
    ExpectKept(goal, FirstTwoLayers, "after");
}

TEST_F(AwardMacro, LBL08PutsTheTopCornersInPlaceKeepingTheTopFace) {
    TakeBack(9);  // corners in place, edges not: only the edges' sides differ
    Colors goal = Read();
    ASSERT_TRUE(Meets(6));
    ASSERT_FALSE(Meets(7));
    TakeBack(8);
    EXPECT_TRUE(Meets(5));
    EXPECT_FALSE(Meets(6));
    // The front-left corner stays; the other three cycle.
    auto keptCase = [](Vec p) { return p.y <= 0 || p == Vec{-1, 1, 1} || (p.y == 1 && p.x * p.z == 0); };
    ExpectKept(goal, keptCase, "case");
    EXPECT_EQ(Locate({-1, 1, 1}, kFront).facing, kFront);
    Run(8);
    EXPECT_TRUE(Meets(6));
    ExpectKept(goal, keptCase, "after");
}

TEST_F(AwardMacro, LBL09PutsTheTopEdgesInPlaceAndSolvesTheCube) {
    Colors goal = Read();
    TakeBack(9);
    EXPECT_TRUE(Meets(6));
    EXPECT_FALSE(Meets(7));
    // The back edge stays; the other three cycle, their top colour up.
    auto keptCase = [](Vec p) { return p.y <= 0 || p == Vec{0, 1, -1} || (p.y == 1 && p.x * p.z != 0); };
    ExpectKept(goal, keptCase, "case");
    EXPECT_EQ(TopStickersShowingTop(kTopEdges), 4);
    Run(9);
    EXPECT_TRUE(Meets(7));
    EXPECT_EQ(Read(), Solved());
}

}  // namespace
}  // namespace cubetest
