// The seven goal predicates on built cubes that just meet and just miss
// them, with every face as the base. Which facelets a goal needs is derived
// from where the folded net puts them, not from the game's tables.
#include <set>

#include "cube/CubeTest.h"

namespace cubetest {
namespace {

constexpr int kOpposite[6] = {5, 3, 4, 1, 2, 0};

using Needs = std::set<int>;  // facelets (slot * 9 + index) that must show their centre's colour

bool IsEdgeFacelet(int slot, int index) {
    Vec p = PiecePosition(slot, index);
    return (p.x != 0) + (p.y != 0) + (p.z != 0) == 2;
}

// Height of a facelet of a side face above the base: 1 touching it, 0 the
// middle layer, -1 the far layer.
int Height(int base, int slot, int index) {
    return PiecePosition(slot, index).Dot(Normal(base));
}

enum Relation { kEdge, kRow, kTwoRows, kAllButFarEdge };

void AddUniform(Needs& needs, int slot) {
    for (int i = 0; i < 9; ++i) needs.insert(slot * 9 + i);
}

void AddCross(Needs& needs, int slot) {
    for (int i : {1, 3, 5, 7}) needs.insert(slot * 9 + i);
}

void AddSides(Needs& needs, int base, Relation relation) {
    for (int s = 0; s < 6; ++s) {
        if (s == base || s == kOpposite[base]) continue;
        for (int i = 0; i < 9; ++i) {
            int h = Height(base, s, i);
            bool edge = IsEdgeFacelet(s, i);
            bool needed = relation == kEdge      ? h == 1 && edge
                          : relation == kRow     ? h == 1
                          : relation == kTwoRows ? h >= 0
                                                 : !(h == -1 && edge);
            if (needed) needs.insert(s * 9 + i);
        }
    }
}

Needs NeedsOf(int type, int base) {
    Needs needs;
    switch (type) {
        case 1:
            AddCross(needs, base);
            AddSides(needs, base, kEdge);
            break;
        case 2:
            AddUniform(needs, base);
            AddSides(needs, base, kRow);
            break;
        case 3:
            AddUniform(needs, base);
            AddSides(needs, base, kTwoRows);
            break;
        case 4:
            AddUniform(needs, base);
            AddSides(needs, base, kTwoRows);
            AddCross(needs, kOpposite[base]);
            break;
        case 5:
            AddUniform(needs, base);
            AddSides(needs, base, kTwoRows);
            AddUniform(needs, kOpposite[base]);
            break;
        case 6:
            AddUniform(needs, base);
            AddSides(needs, base, kAllButFarEdge);
            AddUniform(needs, kOpposite[base]);
            break;
        default:
            for (int s = 0; s < 6; ++s) AddUniform(needs, s);
            break;
    }
    return needs;
}

class CubeGoalTest : public CubeTest {
protected:
    // Centres keep their face colours; the needed facelets show their centre's
    // colour and every other facelet a colour of its own.
    static Colors Build(const Needs& needs) {
        Colors colors = Distinct();
        for (int f = 0; f < 54; ++f)
            if (f % 9 == 4 || needs.count(f)) colors[f] = kColorOfId[kIdOfSlot[f / 9]];
        return colors;
    }
    bool Judge(int type, const Colors& colors) {
        Paint(colors);
        cube->SetGoal(type);
        cube->bCleared = false;
        cube->CheckGoal();
        return cube->bCleared;
    }
};

TEST_F(CubeGoalTest, EachGoalIsMetExactlyWhenAllItsFaceletsMatch) {
    for (int type = 1; type <= 7; ++type) {
        for (int base = 0; base < 6; ++base) {
            SCOPED_TRACE(testing::Message() << "type " << type << " base slot " << base);
            Needs needs = NeedsOf(type, base);
            EXPECT_TRUE(Judge(type, Build(needs)));
            for (int f : needs) {
                if (f % 9 == 4) continue;
                Needs missing = needs;
                missing.erase(f);
                EXPECT_FALSE(Judge(type, Build(missing))) << "without slot " << f / 9 << " facelet " << f % 9;
            }
        }
    }
}

TEST_F(CubeGoalTest, NeededFaceletCounts) {
    // Cross: 4 + 4 side edges; first layer: 9 + 4 rows of 3; and so on.
    EXPECT_EQ(NeedsOf(1, 0).size(), 8u);
    EXPECT_EQ(NeedsOf(2, 0).size(), 21u);
    EXPECT_EQ(NeedsOf(3, 0).size(), 33u);
    EXPECT_EQ(NeedsOf(4, 0).size(), 37u);
    EXPECT_EQ(NeedsOf(5, 0).size(), 42u);
    EXPECT_EQ(NeedsOf(6, 0).size(), 50u);
}

TEST_F(CubeGoalTest, OnlyTheFirstFaceWithTwoLayersCountsForTheOppositeCross) {
    // Slot 0 and slot 1 both have their first two layers; only slot 1's
    // opposite face (slot 3) has a cross, slot 0's (slot 5) has none.
    Needs needs = NeedsOf(3, 0);
    Needs top = NeedsOf(3, 1);
    needs.insert(top.begin(), top.end());
    AddCross(needs, 3);
    ASSERT_EQ(needs.count(5 * 9 + 7), 0u);
    EXPECT_FALSE(Judge(4, Build(needs)));

    // Break slot 0's own face (not a facelet slot 1 needs): slot 1 comes first.
    Needs withoutFront = needs;
    withoutFront.erase(0 * 9 + 8);
    EXPECT_TRUE(Judge(4, Build(withoutFront)));

    // And with a cross behind slot 0 as well, slot 0 clears it.
    needs.insert(5 * 9 + 7);
    EXPECT_TRUE(Judge(4, Build(needs)));
}

TEST_F(CubeGoalTest, SolvedCubeMeetsEveryGoalAndUnknownTypesMeanAllFaces) {
    for (int type : {1, 2, 3, 4, 5, 6, 7, 0, 8, -1}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(Judge(type, Solved()));
    }
    Colors almost = Solved();
    almost[2 * 9 + 5] = kColorOfId[1];  // the right face's edge next to the back
    for (int type : {7, 0, 8}) EXPECT_FALSE(Judge(type, almost));
    EXPECT_TRUE(Judge(6, almost));  // with the front as base that edge is the last one left
}

TEST_F(CubeGoalTest, AllFacesCheckClearsTheFlagWhenNotMet) {
    Paint(Distinct());
    cube->SetGoal(7);
    cube->bCleared = true;
    cube->CheckGoal();
    EXPECT_FALSE(cube->bCleared);
}

TEST_F(CubeGoalTest, CrossGoalIsReachedByATurnThatLeavesAMatchedCross) {
    ASSERT_TRUE(Apply("４→"));  // no face keeps a cross with matching edges
    ASSERT_TRUE(Apply("２↑"));
    cube->SetGoal(1);
    cube->bCleared = false;
    cube->CheckGoal();
    ASSERT_FALSE(cube->bCleared);
    ASSERT_TRUE(Apply("２↓"));  // the bottom face is whole again with its edges
    EXPECT_TRUE(cube->bCleared);
}

TEST_F(CubeGoalTest, InitialGoalIsAllFaces) {
    EXPECT_TRUE(cube->pGoalCheck == &面管理::CheckAllFaces);
    cube->SetGoal(2);
    cube->SetGoal(7);
    EXPECT_TRUE(cube->pGoalCheck == &面管理::CheckAllFaces);
}

}  // namespace
}  // namespace cubetest
