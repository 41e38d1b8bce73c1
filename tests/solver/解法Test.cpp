// The solver against the game's own cube: every answer, played as codes on
// the cube, must leave it solved (or with the speed mode's cross); the
// shortest answers must agree with a plain breadth-first search in the
// game's count, where every code is one move; and a cube that cannot be
// solved must be refused with its reason.
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

#include "cube/記法.h"
#include "solver/Pieces.h"
#include "solver/Search.h"
#include "solver/SolverTest.h"

namespace solvertest {
namespace {

using solver::Flaw;

constexpr int kGenerousBudget = 60000;  // milliseconds: never reached by these small cases

// ---- the cube as the solver sees it ----------------------------------------------------

TEST_F(SolverTest, TheSolversFaceletsTurnAsTheGamesCubeForEveryCode) {
    Colors labels(54);
    for (int i = 0; i < 54; ++i) labels[i] = i;
    for (const char* const* codes : {kLayerCodes, kRotations}) {
        for (int k = 0; k < (codes == kLayerCodes ? 18 : 6); ++k) {
            SCOPED_TRACE(codes[k]);
            記法::回転 turn;
            ASSERT_TRUE(記法::TurnOf(test::Sjis(codes[k]).c_str(), turn));
            ASSERT_STREQ(test::Utf8(記法::CodeOf(turn)).c_str(), codes[k]);
            solver::Facelets turned = solver::Turned(Board(labels), turn.iAxis, turn.iLayer, turn.iSense);
            EXPECT_EQ(Colors(turned.begin(), turned.end()), After(labels, codes[k]));
        }
    }
}

// Every coordinate reads back the position it was set to.
TEST(SolverCoordinates, EveryValueReadsBackAsItWasSet) {
    using solver::CubieCube;
    struct Coordinate {
        const char* name;
        int count;
        void (CubieCube::*set)(int);
        int (CubieCube::*get)() const;
    };
    const Coordinate coordinates[] = {
        {"twist", solver::kTwistCount, &CubieCube::SetTwist, &CubieCube::Twist},
        {"flip", solver::kFlipCount, &CubieCube::SetFlip, &CubieCube::Flip},
        {"corners", solver::kPermutationCount, &CubieCube::SetCornerPermutation, &CubieCube::CornerPermutation},
        {"middle layer", solver::kSliceSortedCount, &CubieCube::SetSliceSorted, &CubieCube::SliceSorted},
        {"up-down edges", solver::kPermutationCount, &CubieCube::SetUpDownEdges, &CubieCube::UpDownEdges},
        {"down cross", solver::kDownCrossCount, &CubieCube::SetDownCross, &CubieCube::DownCross},
    };
    for (const Coordinate& c : coordinates) {
        SCOPED_TRACE(c.name);
        for (int value = 0; value < c.count; ++value) {
            CubieCube cube = CubieCube::Solved();
            (cube.*c.set)(value);
            ASSERT_EQ((cube.*c.get)(), value);
        }
    }
}

// ---- answers ---------------------------------------------------------------------------

struct Case {
    std::string name;
    Colors colors;
};

std::vector<std::vector<int>> EdgeFacelets() {
    std::map<std::array<int, 3>, std::vector<int>> byPiece;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) {
            cubetest::Vec p = cubetest::PiecePosition(s, i);
            byPiece[{p.x, p.y, p.z}].push_back(s * 9 + i);
        }
    std::vector<std::vector<int>> edges;
    for (const auto& [position, facelets] : byPiece)
        if (facelets.size() == 2) edges.push_back(facelets);
    return edges;
}

TEST_F(SolverTest, EveryAnswerLeavesEveryFaceOneColour) {
    Colors superflip = Solved();
    for (const auto& edge : EdgeFacelets()) std::swap(superflip[edge[0]], superflip[edge[1]]);
    std::vector<Case> cases = {
        {"solved", Solved()},
        {"a pure rotation", AfterAll(Solved(), {"Ａ→", "Ｂ↑", "Ｃ←"})},
        {"superflip", superflip},
        {"the centres moved by slices", AfterAll(Solved(), {"７→", "８↑", "９←", "７→"})},
    };
    for (const char* code : kLayerCodes) cases.push_back({std::string("one move ") + code, After(Solved(), code)});
    for (unsigned seed = 1; seed <= 4; ++seed) cases.push_back({"random " + std::to_string(seed), Scrambled(seed, 40)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        解答 answer = 解法::Solve(Board(c.colors));
        EXPECT_EQ(Solves(c.colors, answer), "");
        EXPECT_LE(answer.Count(), 32);
        EXPECT_EQ(MakesCross(c.colors, 解法::Cross(Board(c.colors))), "");
    }
    EXPECT_EQ(解法::Solve(Board(cases.back().colors)).aCodes, 解法::Solve(Board(cases.back().colors)).aCodes)
        << "the same cube, another answer";
    EXPECT_EQ(解法::Solve(Board(Solved())).Count(), 0);
    EXPECT_EQ(解法::Solve(Board(cases[1].colors)).Count(), 0) << "rotations are free";
}

// The two-phase search's own count must be the count of the moves it gives:
// the shortest search trusts it to beat or prove a known answer. Its first
// answer (no nodes to refine it) is found otherwise than its later ones, so
// both are checked.
TEST_F(SolverTest, TheTwoPhaseCountIsThatOfItsMovesAndTheySolve) {
    struct Budget {
        const char* name;
        long long nodes;
    } budgets[] = {{"first answer", 0}, {"refined", 200000}};
    std::mt19937 random(7);
    for (int n = 0; n < 40; ++n) {
        solver::CubieCube start = solver::CubieCube::Solved();
        for (int k = 0; k < 30; ++k) start = start.Then(solver::FaceMoveCube(random() % solver::kFaceMoveCount));
        for (const Budget& b : budgets) {
            SCOPED_TRACE(std::string(b.name) + ", cube " + std::to_string(n));
            solver::Found found = solver::SearchTwoPhase(solver::FaceletsOf(start), b.nodes, 0, {});
            ASSERT_TRUE(found.bFound);
            EXPECT_EQ(found.iCost, solver::CostOf(found.aFaceMoves));
            solver::CubieCube end = start;
            for (int m : found.aFaceMoves) end = end.Then(solver::FaceMoveCube(m));
            EXPECT_EQ(end, solver::CubieCube::Solved());
        }
    }
}

TEST_F(SolverTest, OneMoveIsOneCodeAndAHalfTurnTwo) {
    for (const char* code : kLayerCodes) {
        SCOPED_TRACE(code);
        Colors once = After(Solved(), code);
        解答 shortest = 解法::Shortest(Board(once), kGenerousBudget);
        EXPECT_TRUE(shortest.bProven);
        EXPECT_EQ(shortest.Count(), 1);
        EXPECT_EQ(Solves(once, shortest), "");
        Colors twice = After(once, code);
        shortest = 解法::Shortest(Board(twice), kGenerousBudget);
        EXPECT_EQ(shortest.Count(), 2);
        EXPECT_EQ(Solves(twice, shortest), "");
    }
}

// A known answer (a trial's scramble undone) bounds the search: proven when
// nothing is shorter, beaten when something is, ignored when it is wrong.
TEST_F(SolverTest, AKnownAnswerIsProvenBeatenOrIgnored) {
    auto undone = [](std::vector<int> moves) {
        std::vector<std::string> codes;
        for (auto m = moves.rbegin(); m != moves.rend(); ++m) codes.push_back(test::Sjis(kLayerCodes[*m ^ 1]));
        return codes;
    };
    auto play = [&](const std::vector<int>& moves) {
        Colors c = Solved();
        for (int m : moves) c = After(c, kLayerCodes[m]);
        return c;
    };
    struct KnownCase {
        const char* name;
        std::vector<int> scramble;       // arrow numbers
        std::vector<std::string> known;  // empty: the scramble undone
        int count;
    };
    const KnownCase cases[] = {
        {"six turns on changing axes, undone", {0, 6, 12, 3, 9, 15}, {}, 6},
        {"a detour", {0, 1, 6, 7, 12}, {}, 1},  // "４→ ４← ５↑ ５↓ １→": one move
        {"codes that do not solve it", {0, 6}, {test::Sjis("４→")}, 2},
        {"a rotation among them", {0}, {test::Sjis("Ａ←")}, 1},
        {"a code the cube does not know", {6}, {"XXXX"}, 1},
    };
    for (const KnownCase& c : cases) {
        SCOPED_TRACE(c.name);
        Colors start = play(c.scramble);
        std::vector<std::string> known = c.known.empty() ? undone(c.scramble) : c.known;
        解答 shortest = 解法::Shortest(Board(start), kGenerousBudget, {}, known);
        EXPECT_TRUE(shortest.bProven);
        EXPECT_EQ(shortest.Count(), c.count);
        EXPECT_EQ(Solves(start, shortest), "");
    }
    // Out of time at once: the known answer or a shorter one, not proven.
    Colors random = Scrambled(8, 40);
    解答 solved = 解法::Solve(Board(random));
    解答 hurried = 解法::Shortest(Board(random), 1, {}, solved.aCodes);
    EXPECT_FALSE(hurried.bProven);
    EXPECT_LE(hurried.Count(), solved.Count());
    EXPECT_EQ(Solves(random, hurried), "");
}

// ---- the shortest answers against a breadth-first search --------------------------------

class ShortestTest : public SolverTest {
protected:
    // Colours as bytes, as keys.
    static std::string Key(const Colors& colors) {
        std::string key(54, '\0');
        for (int i = 0; i < 54; ++i) key[i] = static_cast<char>(colors[i] % 251);
        return key;
    }

    // Every position within `radius` codes of a solved cube held any way,
    // with its distance.
    void Ball(int radius) {
        std::vector<Colors> level;
        std::set<std::string> held;
        std::vector<Colors> todo = {Solved()};
        while (!todo.empty()) {  // the 24 ways to hold it
            Colors c = todo.back();
            todo.pop_back();
            if (!held.insert(Key(c)).second) continue;
            level.push_back(c);
            for (const char* r : kRotations) todo.push_back(After(c, r));
        }
        ASSERT_EQ(level.size(), 24u);
        for (const Colors& c : level) ball[Key(c)] = 0;
        for (int d = 1; d <= radius; ++d) {
            std::vector<Colors> next;
            for (const Colors& c : level)
                for (const char* code : kLayerCodes) {
                    Colors n = After(c, code);
                    if (ball.emplace(Key(n), d).second) next.push_back(n);
                }
            level = std::move(next);
        }
        ballRadius = radius;
    }

    // The fewest codes, breadth-first from the position until it meets the
    // ball; -1 beyond `most`.
    int Distance(const Colors& start, int most) const {
        std::vector<Colors> level = {start};
        std::set<std::string> seen = {Key(start)};
        for (int d = 0; d <= most - ballRadius; ++d) {
            int best = -1;
            for (const Colors& c : level) {
                auto found = ball.find(Key(c));
                if (found != ball.end() && (best < 0 || d + found->second < best)) best = d + found->second;
            }
            if (best >= 0) return best;
            std::vector<Colors> next;
            for (const Colors& c : level)
                for (const char* code : kLayerCodes) {
                    Colors n = After(c, code);
                    if (seen.insert(Key(n)).second) next.push_back(n);
                }
            level = std::move(next);
        }
        return -1;
    }

    std::unordered_map<std::string, int> ball;
    int ballRadius = 0;
};

// Every position of up to two codes, and random ones of up to five (a fixed
// seed), rotations mixed in: the same count as the search, proven, an answer
// that solves, and a table bound that is never above it.
TEST_F(ShortestTest, AgreesWithABreadthFirstSearchUpToFiveMoves) {
    Ball(3);
    std::vector<std::vector<std::string>> walks = {{}};
    for (const char* a : kLayerCodes) {
        walks.push_back({a});
        for (const char* b : kLayerCodes) walks.push_back({a, b});
    }
    std::mt19937 random(26);
    for (int n = 0; n < 300; ++n) {
        std::vector<std::string> walk;
        int length = 3 + static_cast<int>(random() % 3);
        while (static_cast<int>(walk.size()) < length) {
            walk.push_back(kLayerCodes[random() % 18]);
            if (random() % 4 == 0) walk.push_back(kRotations[random() % 6]);
        }
        walks.push_back(walk);
    }
    int byDistance[6] = {};
    for (const auto& walk : walks) {
        Colors start = AfterAll(Solved(), walk);
        std::string name;
        for (const std::string& code : walk) name += code;
        SCOPED_TRACE(name);
        int distance = Distance(start, 5);
        ASSERT_GE(distance, 0);
        ++byDistance[distance];
        解答 shortest = 解法::Shortest(Board(start), kGenerousBudget);
        EXPECT_TRUE(shortest.bProven);
        EXPECT_EQ(shortest.Count(), distance);
        EXPECT_EQ(Solves(start, shortest), "");
        EXPECT_LE(solver::ShortestLowerBound(Board(start), {}), distance);
    }
    for (int d = 0; d <= 5; ++d) EXPECT_GT(byDistance[d], 0) << "no position at distance " << d;
}

// ---- the cross ---------------------------------------------------------------------------

class CrossTest : public SolverTest {
protected:
    // The fewest codes to the game's cross goal, breadth-first; -1 beyond `most`.
    int CrossDistance(const Colors& start, int most) {
        std::vector<Colors> level = {start};
        std::set<Colors> seen = {start};
        for (int d = 0; d <= most; ++d) {
            for (const Colors& c : level)
                if (HasCross(c)) return d;
            std::vector<Colors> next;
            for (const Colors& c : level)
                for (const char* code : kLayerCodes) {
                    Colors n = After(c, code);
                    if (seen.insert(n).second) next.push_back(n);
                }
            level = std::move(next);
        }
        return -1;
    }
};

TEST_F(CrossTest, AgreesWithABreadthFirstCrossSearch) {
    constexpr int kMost = 3;  // the search's depth; deeper crosses must be deeper for both
    int reached = 0, beyond = 0;
    for (unsigned seed = 100; seed < 130; ++seed) {
        Colors start = Scrambled(seed, 2 + seed % 6);
        SCOPED_TRACE(seed);
        解答 cross = 解法::Cross(Board(start));
        ASSERT_EQ(cross.eResult, 解答::kAnswered);
        EXPECT_TRUE(cross.bProven);
        EXPECT_EQ(MakesCross(start, cross), "");
        int distance = CrossDistance(start, kMost);
        if (distance >= 0) {
            EXPECT_EQ(cross.Count(), distance);
            ++reached;
        } else {
            EXPECT_GT(cross.Count(), kMost);
            ++beyond;
        }
    }
    EXPECT_GT(reached, 5);
    EXPECT_GT(beyond, 0);
}

// ---- cubes that cannot be solved -------------------------------------------------------

TEST_F(SolverTest, DamagedOrImpossibleCubesAreRefusedWithTheirReason) {
    // Facelets by slot and index: the corner of the front, top and right
    // faces, and the edges of the top face with the front and the right.
    const int frontCorner[3] = {0 * 9 + 2, 1 * 9 + 8, 2 * 9 + 0};
    const int frontEdge[2] = {0 * 9 + 1, 1 * 9 + 7};
    const int rightEdge[2] = {2 * 9 + 1, 1 * 9 + 5};
    Colors start = Scrambled(7, 30);
    auto twisted = [&](Colors c) {
        int first = c[frontCorner[0]];
        c[frontCorner[0]] = c[frontCorner[1]];
        c[frontCorner[1]] = c[frontCorner[2]];
        c[frontCorner[2]] = first;
        return c;
    };
    auto flipped = [&](Colors c) {
        std::swap(c[frontEdge[0]], c[frontEdge[1]]);
        return c;
    };
    auto swapped = [&](Colors c) {
        std::swap(c[frontEdge[0]], c[rightEdge[0]]);
        std::swap(c[frontEdge[1]], c[rightEdge[1]]);
        return c;
    };
    struct Damage {
        const char* name;
        Colors colors;
        Flaw flaw;
    };
    Colors recoloured = start, foreign = start, mirrored = Solved(), mixed = Solved();
    recoloured[0] = start[0] == start[13] ? start[22] : start[13];  // another centre's colour
    foreign[30] = 0x123456;
    std::swap(mirrored[4], mirrored[13]);   // two centres swapped: the mirror image
    std::swap(mixed[0], mixed[1 * 9 + 7]);  // a corner's sticker on an edge
    const Damage damages[] = {
        {"a twisted corner", twisted(start), Flaw::kTwistedCorner},
        {"a flipped edge", flipped(start), Flaw::kFlippedEdge},
        {"two edges swapped", swapped(start), Flaw::kSwappedPieces},
        {"a corner twisted twice", twisted(twisted(start)), Flaw::kTwistedCorner},
        {"a sticker recoloured", recoloured, Flaw::kColours},
        {"a colour the cube does not have", foreign, Flaw::kColours},
        {"two centres swapped", mirrored, Flaw::kPiece},
        {"stickers of a corner and an edge swapped", mixed, Flaw::kPiece},
        {"all one colour", Colors(54, 0x00A050), Flaw::kColours},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        for (const 解答& answer : {解法::Solve(Board(d.colors)), 解法::Shortest(Board(d.colors), kGenerousBudget),
                                   解法::Cross(Board(d.colors))}) {
            EXPECT_EQ(answer.eResult, 解答::kUnsolvable);
            EXPECT_EQ(answer.eFlaw, d.flaw);
            EXPECT_TRUE(answer.aCodes.empty());
        }
        EXPECT_STRNE(解法::FlawText(d.flaw), "");
    }
    // Damage undone by more of it: three twists of one corner, two flips.
    EXPECT_EQ(Solves(start, 解法::Solve(Board(twisted(twisted(twisted(start)))))), "");
    EXPECT_EQ(Solves(start, 解法::Solve(Board(flipped(flipped(start))))), "");
}

// ---- the state file ------------------------------------------------------------------------

TEST_F(SolverTest, ReadsTheCubeStateFileAndRefusesDamagedOnes) {
    const std::string solved =
        "1,1,1,1,1,1,1,1,1\n4,4,4,4,4,4,4,4,4\n2,2,2,2,2,2,2,2,2\n"
        "3,3,3,3,3,3,3,3,3\n5,5,5,5,5,5,5,5,5\n6,6,6,6,6,6,6,6,6\n";
    struct FileCase {
        const char* name;
        std::string bytes;  // empty: no file
        bool reads;
    };
    const FileCase cases[] = {
        {"a solved cube", solved, true},
        {"CR LF line ends",
         "1,1,1,1,1,1,1,1,1\r\n4,4,4,4,4,4,4,4,4\r\n2,2,2,2,2,2,2,2,2\r\n"
         "3,3,3,3,3,3,3,3,3\r\n5,5,5,5,5,5,5,5,5\r\n6,6,6,6,6,6,6,6,6\r\n",
         true},
        {"no file", "", false},
        {"five lines", solved.substr(0, solved.size() - 18), false},
        {"ten values a line",
         "1,1,1,1,1,1,1,1,1,1\n4,4,4,4,4,4,4,4,4,4\n2,2,2,2,2,2,2,2,2,2\n"
         "3,3,3,3,3,3,3,3,3,3\n5,5,5,5,5,5,5,5,5,5\n6,6,6,6,6,6,6,6,6,6\n",
         false},
        {"a word for a colour", "x" + solved.substr(1), false},
        {"a number and more", "1a" + solved.substr(1), false},
        {"a colour id beyond the table's kind", "300" + solved.substr(1), false},
        {"an empty value", solved.substr(1), false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes("data/キューブの状態.csv", c.bytes);
        if (c.bytes.empty()) std::filesystem::remove(test::PathOf("data/キューブの状態.csv"));
        盤面 board{};
        std::string reason;
        bool read = 解法::ReadStateFile(test::Sjis("data/キューブの状態.csv").c_str(), board, reason);
        EXPECT_EQ(read, c.reads) << test::Utf8(reason);
        EXPECT_EQ(reason.empty(), c.reads);
        if (read) {
            EXPECT_EQ(board[9], 4);
        }
    }
}

}  // namespace
}  // namespace solvertest
