// The scramble generator's rules, the silent scramble and its written
// answer, with scripted random draws. (What the shuffle and the turns tell
// the history and the cursor: tests/play/CubeListenerTest.cpp.)
#include "cube/CubeTest.h"

namespace cubetest {
namespace {

// Fixture for the scramble generator; each test scripts the random draws itself, so the accepted
// moves follow from the draws alone.
class CubeScrambleTest : public CubeTest {
protected:
    // Fresh generator state, then one NextScrambleMove per draw.
    std::vector<int> Run(const std::vector<int>& draws) {
        // Scramble(0) resets the generator and leaves the cube solved; it is called before the
        // draws are scripted, so the whole script goes to the NextScrambleMove calls that follow.
        EXPECT_TRUE(cube->Scramble(0));
        fake::ScriptRandom(draws);
        std::vector<int> moves;
        // Each call takes one draw and returns either the accepted move index or R, so the result
        // is as long as the script.
        for (std::size_t i = 0; i < draws.size(); ++i) moves.push_back(cube->NextScrambleMove());
        return moves;
    }
};

// As a result, 18 means the draw was refused. As a draw, 18 instead asks for a half turn of the
// last move: {6, 12, 18} gives {6, 12, 12}.
constexpr int R = 18;  // rejected

TEST_F(CubeScrambleTest, DrawsAreAcceptedOrRejectedByTheRules) {
    struct Case {
        const char* name;
        std::vector<int> draws, moves;
    };
    // Moves 0 to 17 form three axes of six: 0–5, 6–11 and 12–17. In {0, 3, 5, 1, 3, 6}, 3 is
    // accepted as a second move on the axis, 5, 1 and 3 are refused as a third, and 6 on a new
    // axis is accepted.
    const Case cases[] = {
        {"first draw of 18 repeats nothing", {18, 7}, {R, 7}},
        {"first draw is any move", {17}, {17}},
        {"a half turn once", {0, 0}, {0, 0}},
        {"18 asks for the half turn", {0, 18}, {0, 0}},
        {"no third identical move", {0, 0, 0, 18}, {0, 0, R, R}},
        {"never the inverse next", {0, 1}, {0, R}},
        {"same arrow on the axis", {0, 2, 4}, {0, R, R}},
        {"other layer, opposite arrow", {0, 3}, {0, 3}},
        {"or the back layer", {0, 5}, {0, 5}},
        {"at most two on one axis", {0, 3, 5, 1, 3, 6}, {0, 3, R, R, R, 6}},
        {"no half turn after two on an axis", {0, 3, 18}, {0, 3, R}},
        {"nothing else on the axis after a half turn", {0, 0, 3}, {0, 0, R}},
        {"no half turn right after a half turn", {0, 0, 6, 6}, {0, 0, 6, R}},
        {"half turns again one move later", {0, 0, 6, 12, 12}, {0, 0, 6, 12, 12}},
        {"18 half-turns the last move", {6, 12, 18}, {6, 12, 12}},
        {"axis changes freely", {12, 0, 17, 6}, {12, 0, 17, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.draws), c.moves);
    }
}

TEST_F(CubeScrambleTest, SecondMoveOnAnAxisTurnsAnotherLayerTheOtherWay) {
    // Positions on an axis: layer = position / 2, arrow = position % 2.
    for (int p = 0; p < 6; ++p) {
        for (int q = 0; q < 6; ++q) {
            if (p == q) continue;
            SCOPED_TRACE(testing::Message() << "p " << p << " q " << q);
            // For example, p = 0 and q = 3 are layers 0 and 1 with arrows 0 and 1, so 3 is
            // allowed; q = 2 is another layer but the same arrow, so it is refused.
            bool allowed = p / 2 != q / 2 && p % 2 != q % 2;
            EXPECT_EQ(Run({6 + p, 6 + q})[1], allowed ? 6 + q : R);
        }
    }
}

TEST_F(CubeScrambleTest, AnswerUndoesEveryMoveIndex) {
    // Entry m is the code that undoes move m; indices 2k and 2k+1 share a layer with opposite
    // arrows, so each pair's inverses are swapped.
    const char* inverse[18] = {"１←", "１→", "９←", "９→", "６←", "６→", "３←", "３→", "７←",
                               "７→", "４←", "４→", "２↓", "２↑", "８↓", "８↑", "５↓", "５↑"};
    for (int m = 0; m < 18; ++m) {
        SCOPED_TRACE(m);
        fake::ScriptRandom({m});
        ASSERT_TRUE(cube->Scramble(1));
        // With one move the answer is a single line: the number right-aligned in two columns, a
        // space, the code and a newline.
        EXPECT_EQ(Answer(), std::string(" 1 ") + inverse[m] + "\n");
        ASSERT_TRUE(Apply(inverse[m]));
        EXPECT_EQ(Read(), Solved());
    }
}

TEST_F(CubeScrambleTest, FullScrambleAnswerSolvesIt) {
    ASSERT_TRUE(cube->Scramble(30));
    std::string answer = Answer();
    // Each line is 8 bytes in Shift-JIS: two digits, a space, the 4-byte code and a newline.
    EXPECT_EQ(test::Sjis(answer).size(), 30u * 8u);  // "%2d %s\n" with a 4-byte code
    int line = 0;
    // Each step moves past the next newline. After the last line, at equals the size, so the
    // answer must end with a newline or the ASSERT below fails.
    for (std::size_t at = 0; at < answer.size(); at = answer.find('\n', at) + 1) {
        std::size_t end = answer.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        char number[16];
        std::snprintf(number, sizeof number, "%2d ", ++line);
        EXPECT_EQ(answer.substr(at, 3), number);
        // Applying the answer lines in the order written must bring the cube back to solved.
        ASSERT_TRUE(Apply(answer.substr(at + 3, end - at - 3)));
    }
    EXPECT_EQ(line, 30);
    EXPECT_EQ(Read(), Solved());
}

TEST_F(CubeScrambleTest, ZeroMovesArmsTheGoalOnTheSameCube) {
    ASSERT_TRUE(cube->Scramble(0));
    EXPECT_FALSE(cube->bCleared);
    EXPECT_EQ(Read(), Solved());
    EXPECT_EQ(Answer(), "");
}

TEST_F(CubeScrambleTest, MoreMovesThanTheAnswerHoldsAreRefused) {
    // The count is preset so the test can see that neither refused call changes it; 31 is over the
    // limit and is reported.
    cube->iScrambleCount = 4;
    EXPECT_FALSE(cube->Scramble(31));
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"上限超過 @ 面管理.cpp"});
    EXPECT_FALSE(cube->Scramble(-1));
    EXPECT_EQ(cube->iScrambleCount, 4);
    EXPECT_EQ(Read(), Solved());
    EXPECT_TRUE(cube->bCleared);
}

TEST_F(CubeScrambleTest, FailingTurnEndsTheScramble) {
    fake::ScriptRandom({10, 16});
    cube->iFaceCount = 0;  // no slot passes its check: every turn fails
    EXPECT_FALSE(cube->Scramble(2));
    std::vector<std::string> chain = test::ReportChain();
    ASSERT_FALSE(chain.empty());
    // The first report comes from the failing turn and the last from Scramble passing the failure
    // up.
    EXPECT_EQ(chain.front(), "上限超過 @ 面管理.cpp");
    EXPECT_EQ(chain.back(), "falseを取得しました @ 面管理.cpp");
}

TEST_F(CubeScrambleTest, MoveIndexOutsideTheTableDoesNothing) {
    for (int m : {-1, 18, 19}) {
        // An index outside 0–17 still returns true, but it neither turns nor counts.
        EXPECT_TRUE(cube->ApplyMoveIndex(m));
        EXPECT_EQ(Read(), Solved());
        EXPECT_EQ(cube->iTurnCount, 0);
    }
}

}  // namespace
}  // namespace cubetest
