// What the cube tells as the game wires it: with the play controller's
// listener, each code shows its arrow on the cursor, and so on the labels,
// and a shuffle's moves go into the history; a trial's scramble tells nothing.
#include <set>
#include <string>
#include <vector>

#include "cube/CubeTest.h"
#include "cube/キューブのラベル.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "play/操作3.h"

namespace cubetest {
namespace {

// Each test here runs with the cube reporting to 操作3::kCubeListener, so turns reach the arrow
// cursor, the labels and the history as in play.
class CubeListened : public CubeTest {
protected:
    void SetUp() override {
        CubeTest::SetUp();
        // Comes after the base SetUp, which leaves cube ready to be told whom to report to.
        cube->Listen(&操作3::kCubeListener);
    }
};

class CubeTurnTest : public CubeListened {};
class CubeScrambleTest : public CubeListened {};
class CubeDrawTest : public CubeListened {};

TEST_F(CubeTurnTest, CodesCountTurnsAndShowTheirArrow) {
    for (const Code& code : kCodes) {
        SCOPED_TRACE(code.code);
        // XOR 1 pairs neighbouring entries (0↔1, 4↔5), so kCodes keeps each code beside its
        // inverse.
        const Code& inverse = kCodes[(&code - kCodes) ^ 1];
        // Starting from 10 makes a counted code show as 11, and its inverse must bring it back to
        // exactly 10.
        cube->iTurnCount = 10;
        ASSERT_TRUE(Apply(code.code));
        EXPECT_EQ(cube->iTurnCount, code.counted ? 11 : 10);
        EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, code.arrow);

        ASSERT_TRUE(ApplyInverse(code.code));
        EXPECT_EQ(cube->iTurnCount, 10);
        EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, inverse.arrow);
        EXPECT_FALSE(cube->bUndoing);
    }
    // From a solved cube, a layer turn sets the arrow to 2; a whole-cube rotation after it leaves
    // that arrow as it was.
    ASSERT_TRUE(cube->ResetSolved());
    ASSERT_TRUE(Apply("７→"));
    int afterLayer = 矢印カーソル::GetInstance()->iArrow;
    ASSERT_TRUE(Apply("Ａ→"));
    EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, afterLayer);
    EXPECT_EQ(afterLayer, 2);
}

TEST_F(CubeScrambleTest, ScrambleMakesTheAcceptedMovesAndArmsTheGoal) {
    // Only 10 and 16 are kept: 18 is past the 18 codes, and 11 (４←) would undo 10 (４→).
    fake::ScriptRandom({18, 10, 11, 16});
    cube->iTurnCount = 3;
    ASSERT_TRUE(cube->Scramble(2));
    EXPECT_EQ(cube->iScrambleCount, 2);
    EXPECT_EQ(cube->aScrambleMoves[0], 10);
    EXPECT_EQ(cube->aScrambleMoves[1], 16);
    // Each accepted scramble move adds a turn: 3 + 2 = 5.
    EXPECT_EQ(cube->iTurnCount, 5);
    EXPECT_FALSE(cube->bCleared);
    EXPECT_FALSE(矢印カーソル::Exists());  // the cursor is not told

    Colors scrambled = Read();
    ASSERT_TRUE(cube->ResetSolved());
    // Making ４→ then ５↑ from solved gives the scrambled colours, so moves 10 and 16 are those
    // codes, in that order.
    ASSERT_TRUE(Apply("４→"));
    ASSERT_TRUE(Apply("５↑"));
    EXPECT_EQ(Read(), scrambled);

    // The answer undoes the scramble backwards: ５↓ first, then ４←.
    EXPECT_EQ(Answer(), " 1 ５↓\n 2 ４←\n");
}

TEST_F(CubeScrambleTest, ShuffleMakesTwentyFiveMovesAndLeavesTheGoalOff) {
    cube->iScrambleCount = 7;
    cube->bCleared = false;
    // Again 18 is skipped and 4 becomes the first move; later draws are not scripted.
    fake::ScriptRandom({18, 4});
    ASSERT_TRUE(cube->ShuffleWithHistory());
    EXPECT_TRUE(cube->bCleared);
    EXPECT_EQ(cube->iScrambleCount, 7);
    EXPECT_EQ(cube->iTurnCount, 25);
    EXPECT_EQ(cube->aScrambleMoves[0], 4);

    Colors shuffled = Read();
    ASSERT_TRUE(cube->ResetSolved());
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(cube->ApplyMoveIndex(cube->aScrambleMoves[i]));
    EXPECT_EQ(Read(), shuffled);

    // Each move is in the history under its code.
    const char* codes[18] = {"１→", "１←", "９→", "９←", "６→", "６←", "３→", "３←", "７→",
                             "７←", "４→", "４←", "２↑", "２↓", "８↑", "８↓", "５↑", "５↓"};
    // The history holds one entry per shuffle move, in order.
    操作履歴* history = 操作履歴::GetInstance();
    ASSERT_EQ(history->iCount, 25);
    for (int i = 0; i < 25; ++i) {
        // A code is two double-byte characters, 4 bytes, plus the terminator.
        char code[5];
        history->CodeOf(i, code);
        EXPECT_EQ(test::Utf8(code), codes[cube->aScrambleMoves[i]]) << i;
    }
}

TEST_F(CubeDrawTest, LabelsMarkTheLastOperation) {
    struct Case {
        std::vector<const char*> codes;
        std::set<std::string> marked;
        std::string pair;
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{"４→"}, {"Ａ", "４", "→"}, "←→"},
        {{"４→", "Ｂ↑"}, {"Ｂ", "８", "↑"}, "↓↑"},
        {{"４→", "４←"}, {"Ａ", "４", "←"}, "←→"},
        {{"４→", "７→"}, {"Ａ", "７", "→"}, "←→"},
        {{"２↓", "Ｃ←"}, {"Ｃ", "９", "←"}, "←→"},
        {{"６→", "３←", "５↓"}, {"Ｂ", "５", "↓"}, "↓↑"},
        {{"Ａ←"}, {"Ａ", "７", "←"}, "←→"},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const char* code : c.codes) name += code;
        SCOPED_TRACE(name);
        // A fresh label instance per case, so no mark is left from the case before.
        キューブのラベル::DeleteInstance();
        for (const char* code : c.codes) ASSERT_TRUE(Apply(code));
        EXPECT_EQ(DrawLabels(), Labels(c.marked, c.pair));
    }
}

TEST_F(CubeDrawTest, UndoMarksTheInverseOperation) {
    ASSERT_TRUE(ApplyInverse("５↑"));
    EXPECT_EQ(DrawLabels(), Labels({"Ｂ", "５", "↓"}, "↓↑"));
}

}  // namespace
}  // namespace cubetest
