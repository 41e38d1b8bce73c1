// The 24 operations against a cube in space: every sticker must end where a
// rigid quarter turn of its layer puts it.
#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "cube/CubeTest.h"
#include "cube/キューブのラベル.h"

namespace cubetest {
namespace {

// ---- a reference cube in space ------------------------------------------------------

// Rows go front → right, columns front → top, slices top → left.
Vec Turn(Vec v, Axis axis, bool forward) {
    // Each axis case is a rigid quarter rotation, and its backward form undoes the forward one.
    // Forward about kY sends (1,0,0) to (0,0,-1), and backward sends (0,0,-1) back to (1,0,0).
    // Four forward turns give v again.
    Vec once;
    switch (axis) {
        case kY:
            once = forward ? Vec{v.z, v.y, -v.x} : Vec{-v.z, v.y, v.x};
            break;
        case kX:
            once = forward ? Vec{v.x, v.z, -v.y} : Vec{v.x, -v.z, v.y};
            break;
        default:
            once = forward ? Vec{-v.y, v.x, v.z} : Vec{v.y, -v.x, v.z};
            break;
    }
    return once;
}

// Picks the component of v along the axis, which is the layer coordinate that Reference compares
// with code.layer.
int Coordinate(const Vec& v, Axis axis) {
    return axis == kX ? v.x : axis == kY ? v.y : v.z;
}

// Searches the six slots in order and returns -1 when no slot's Normal equals n.
int SlotOfNormal(const Vec& n) {
    for (int s = 0; s < 6; ++s)
        if (Normal(s) == n) return s;
    return -1;
}

// Searches only the nine facelets of one slot for the one whose piece sits at position, returning
// -1 if none. The slot must be chosen first, because an edge or corner position is shared by
// facelets of several slots.
int IndexAt(int slot, const Vec& position) {
    for (int i = 0; i < 9; ++i)
        if (PiecePosition(slot, i) == position) return i;
    return -1;
}

// What a rigid turn does to the colours of a cube.
Colors Reference(const Colors& before, const Code& code) {
    // Writes into a copy while reading only from before, so a sticker moved early in the loop is
    // never read again as a source for a later one.
    Colors after = before;
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 9; ++i) {
            Vec p = PiecePosition(s, i);
            // A layer of 2 stands for the whole cube: the filter is skipped and every sticker
            // turns. Otherwise only stickers whose piece lies on code.layer along the axis move.
            if (code.layer != 2 && Coordinate(p, code.axis) != code.layer) continue;
            // Both the sticker's normal and its piece position are turned: the turned normal picks
            // the destination slot, and the turned position picks the facelet within it.
            int slot = SlotOfNormal(Turn(Normal(s), code.axis, code.forward));
            after[slot * 9 + IndexAt(slot, Turn(p, code.axis, code.forward))] = before[s * 9 + i];
        }
    }
    return after;
}

// Throws std::runtime_error for a text that is no entry of kCodes, so a mistyped code ends the
// test with an error rather than a wrong comparison.
const Code& Find(const std::string& utf8) {
    for (const Code& c : kCodes)
        if (utf8 == c.code) return c;
    throw std::runtime_error("no code " + utf8);
}

// ---- the pieces of the folded net -----------------------------------------------------

struct Facelet {
    int slot, index;
};

// Facelets grouped by the piece they belong to (corners 3, edges 2).
std::vector<std::vector<Facelet>> Pieces() {
    // Keyed by the position's coordinates, so facelets that share a piece fall into one group, in
    // the map's fixed key order.
    std::map<std::array<int, 3>, std::vector<Facelet>> byPosition;
    for (int s = 0; s < 6; ++s) {
        for (int i = 0; i < 9; ++i) {
            Vec p = PiecePosition(s, i);
            byPosition[{p.x, p.y, p.z}].push_back({s, i});
        }
    }
    std::vector<std::vector<Facelet>> pieces;
    // Groups of a single facelet, the face middles, are dropped, leaving only corners and edges.
    for (auto& [position, facelets] : byPosition)
        if (facelets.size() > 1) pieces.push_back(facelets);
    return pieces;
}

// Sorting each piece's colours makes a piece compare equal wherever it sits and however it is
// twisted. The multiset keeps pieces with equal colour sets counted separately.
std::multiset<std::vector<int>> PieceColors(const Colors& colors) {
    std::multiset<std::vector<int>> sets;
    for (const auto& piece : Pieces()) {
        std::vector<int> set;
        for (const Facelet& f : piece) set.push_back(colors[f.slot * 9 + f.index]);
        std::sort(set.begin(), set.end());
        sets.insert(set);
    }
    return sets;
}

class CubeTurnTest : public CubeTest {};

TEST_F(CubeTurnTest, FoldedNetHasEightCornersAndTwelveEdges) {
    int corners = 0, edges = 0;
    for (const auto& piece : Pieces()) {
        std::set<int> slots;
        for (const Facelet& f : piece) slots.insert(f.slot);
        // Two stickers of one piece on one slot would mean the folded net joins the wrong
        // facelets.
        ASSERT_EQ(slots.size(), piece.size()) << "two stickers of one piece on one face";
        (piece.size() == 3 ? corners : edges) += 1;
    }
    EXPECT_EQ(corners, 8);
    EXPECT_EQ(edges, 12);
}

TEST_F(CubeTurnTest, EveryCodeTurnsItsLayerRigidly) {
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.code);
        Paint(Distinct());
        ASSERT_TRUE(Apply(code.code));
        // With distinct colours every sticker is traceable, so any misplaced one shows as a
        // difference from the reference.
        EXPECT_EQ(Read(), Reference(Distinct(), code));
    }
}

TEST_F(CubeTurnTest, RandomSequencesFollowTheReferenceAndKeepPiecesWhole) {
    // Fixed seeds give the same random sequences on every run, so a failure repeats.
    std::mt19937 random(20240607);
    const auto original = PieceColors(Solved());
    Colors distinct = Distinct();
    Colors expected = distinct;
    Paint(distinct);
    for (int step = 0; step < 300; ++step) {
        const Code& code = kCodes[random() % std::size(kCodes)];
        ASSERT_TRUE(Apply(code.code));
        expected = Reference(expected, code);
    }
    EXPECT_EQ(Read(), expected);

    // Starting from solved, every piece must keep its own set of colours. A turn that tore
    // stickers apart would leave the multiset different from the solved one.
    for (int run = 0; run < 20; ++run) {
        ASSERT_TRUE(cube->ResetSolved());
        for (int step = 0; step < 40; ++step) ASSERT_TRUE(Apply(kCodes[random() % std::size(kCodes)].code));
        ASSERT_EQ(PieceColors(Read()), original) << "run " << run;
    }
}

TEST_F(CubeTurnTest, InverseAndFourfoldRestoreTheCube) {
    std::mt19937 random(7);
    Colors start = Distinct();
    // All 54 colours stay distinct after the shuffle, so a turn that moves any sticker changes
    // Read() and the inequality below can hold.
    std::shuffle(start.begin(), start.end(), random);  // any colouring will do
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.code);
        Paint(start);
        ASSERT_TRUE(Apply(code.code));
        EXPECT_NE(Read(), start);
        ASSERT_TRUE(ApplyInverse(code.code));
        EXPECT_EQ(Read(), start);
        for (int n = 0; n < 4; ++n) ASSERT_TRUE(Apply(code.code));
        EXPECT_EQ(Read(), start);
    }
}

TEST_F(CubeTurnTest, WholeCubeRotationIsItsThreeLayersUncounted) {
    struct Case {
        const char* rotation;
        const char* layers[3];
    };
    const Case cases[] = {
        {"Ａ→", {"４→", "７→", "３→"}}, {"Ａ←", {"４←", "７←", "３←"}}, {"Ｂ↑", {"５↑", "８↑", "２↑"}},
        {"Ｂ↓", {"５↓", "８↓", "２↓"}}, {"Ｃ→", {"１→", "９→", "６→"}}, {"Ｃ←", {"１←", "９←", "６←"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        Paint(Distinct());
        // Set by hand so the check below shows that a whole-cube rotation leaves the count
        // unchanged.
        cube->iTurnCount = 5;
        ASSERT_TRUE(Apply(c.rotation));
        Colors rotated = Read();
        EXPECT_EQ(cube->iTurnCount, 5);

        // Painting leaves iTurnCount as it was, so the three layer turns count on from 5 to 8, one
        // each.
        Paint(Distinct());
        for (const char* layer : c.layers) ASSERT_TRUE(Apply(layer));
        EXPECT_EQ(Read(), rotated);
        EXPECT_EQ(cube->iTurnCount, 8);
    }
}

TEST_F(CubeTurnTest, SolvedCubeAfterTopAndLeftLayers) {
    ASSERT_TRUE(Apply("４→"));
    EXPECT_EQ(cube->GetColor(0, 0), kColorOfId[5]);
    EXPECT_EQ(cube->GetColor(0, 3), kColorOfId[1]);
    EXPECT_EQ(cube->GetColor(2, 2), kColorOfId[1]);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(cube->GetColor(1, i), kColorOfId[4]);

    // Back to solved so that ５↑ is checked from the same start as ４→.
    ASSERT_TRUE(cube->ResetSolved());
    ASSERT_TRUE(Apply("５↑"));
    for (int i : {0, 3, 6}) EXPECT_EQ(cube->GetColor(0, i), kColorOfId[3]);
    for (int i : {8, 5, 2}) EXPECT_EQ(cube->GetColor(5, i), kColorOfId[4]);
    EXPECT_EQ(cube->GetColor(5, 0), kColorOfId[6]);
}

TEST_F(CubeTurnTest, CountedTurnsJudgeTheGoalButUndoAndRotationsDoNot) {
    cube->SetGoal(7);
    ASSERT_TRUE(Apply("４→"));
    // Cleared by hand so the two checks that follow see only what an undo and a rotation do to the
    // flag.
    cube->bCleared = false;
    ASSERT_TRUE(ApplyInverse("４→"));  // solved again, but an undo judges nothing
    EXPECT_FALSE(cube->bCleared);
    ASSERT_TRUE(Apply("Ａ→"));
    EXPECT_FALSE(cube->bCleared);

    ASSERT_TRUE(Apply("４→"));
    EXPECT_FALSE(cube->bCleared);
    ASSERT_TRUE(Apply("４←"));
    // A counted turn that leaves the cube solved sets the flag.
    EXPECT_TRUE(cube->bCleared);

    // A cleared cube is not judged again: the flag stays even when unsolved.
    ASSERT_TRUE(Apply("２↑"));
    EXPECT_TRUE(cube->bCleared);
}

TEST_F(CubeTurnTest, CodeIsReadFromItsFirstFourBytes) {
    Paint(Distinct());
    ASSERT_TRUE(Apply("１← 00:00:12"));
    EXPECT_EQ(Read(), Reference(Distinct(), Find("１←")));
}

TEST_F(CubeTurnTest, TextsThatAreNoCodeChangeNothing) {
    const char* texts[] = {"", "４", "４ →", "→４", "Ｄ→", "abcd", "４↑", "Ａ↑", "Ｂ→"};
    Paint(Distinct());
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Every non-code text returns true from both Apply and ApplyInverse, yet leaves colours,
        // turn count and the undo flag untouched.
        EXPECT_TRUE(Apply(text));
        EXPECT_TRUE(ApplyInverse(text));
        EXPECT_EQ(Read(), Distinct());
        EXPECT_EQ(cube->iTurnCount, 0);
        EXPECT_FALSE(cube->bUndoing);
    }
    // A null code is also accepted without change, shows no label and files no report.
    EXPECT_TRUE(cube->ApplyCode(nullptr));
    EXPECT_FALSE(キューブのラベル::Exists());  // nothing was shown
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(CubeTurnTest, BadLayerOrSlotIsReportedAndChangesNothing) {
    struct Case {
        const char* name;
        // Each case calls one method of 面管理 directly and gives the report chain it must file. A
        // failed bounds check comes first, followed by any passing-on of its false result.
        bool (*call)(面管理*);
        std::vector<std::string> chain;
    };
    // Row 0 falls below and column 4 above what TurnRowRight and TurnColumnDown accept. Slots 6
    // and -1 lie outside the six slots, and facelet 9 lies outside the nine.
    const Case cases[] = {
        {"row 0",
         [](面管理* c) { return c->TurnRowRight(0); },
         {"下限超過 @ 面管理.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"column 4",
         [](面管理* c) { return c->TurnColumnDown(4); },
         {"上限超過 @ 面管理.cpp", "falseを取得しました @ 面管理.cpp"}},
        {"copy from slot 6", [](面管理* c) { return c->CopyRow(6, 0, 1); }, {"上限超過 @ 面管理.cpp"}},
        {"copy to slot -1", [](面管理* c) { return c->CopyColumn(0, -1, 1); }, {"下限超過 @ 面管理.cpp"}},
        {"rotate slot 6", [](面管理* c) { return c->RotateFaceClockwise(6); }, {"上限超過 @ 面管理.cpp"}},
        {"facelet 9",
         [](面管理* c) { return c->SetColor(0, 9, 1); },
         {"上限超過 @ 面.cpp", "falseを取得しました @ 面管理.cpp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paint(Distinct());
        fake::ClearReports();
        // Each bad call must return false, file exactly its chain, and leave the colours and turn
        // count as painted.
        EXPECT_FALSE(c.call(cube));
        EXPECT_EQ(test::ReportChain(), c.chain);
        EXPECT_EQ(Read(), Distinct());
        EXPECT_EQ(cube->iTurnCount, 0);
    }
    fake::ClearReports();
    // An out-of-range read returns 0 and files one report: a bad facelet is reported from 面.cpp, a
    // bad slot from 面管理.cpp.
    EXPECT_EQ(cube->GetColor(0, -1), 0);
    EXPECT_EQ(cube->GetColor(6, 0), 0);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"下限超過 @ 面.cpp", "上限超過 @ 面管理.cpp"}));
}

}  // namespace
}  // namespace cubetest
