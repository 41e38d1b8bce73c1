// What the cube tells its listener, and in which order: the count, the goal
// and the arrow of every operation, a shuffle's moves; and the named starts
// of a run that set the count and the goal.
#include <string>
#include <vector>

#include "cube/CubeTest.h"

namespace cubetest {
namespace {

std::vector<std::string> gHeard;

const 面管理::Listener kRecorder = {
    .applied = [](const char* code) { gHeard.push_back("applied " + test::Utf8(std::string(code, 4))); },
    .arrowShown = [](int arrow) { gHeard.push_back("arrow " + std::to_string(arrow)); },
    .turnCounted = [](int turns) { gHeard.push_back("turns " + std::to_string(turns)); },
    .goalReached = [] { gHeard.push_back("goal"); },
};

class CubeListenerTest : public CubeTest {
protected:
    void SetUp() override {
        CubeTest::SetUp();
        gHeard.clear();
        cube->Listen(&kRecorder);
    }
};

TEST_F(CubeListenerTest, AnOperationTellsItsCountThenItsArrow) {
    struct Case {
        const char* code;
        bool inverse;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"４→", false, {"turns 1", "arrow 0"}},
        {"９→", false, {"turns 1", "arrow 14"}},  // a slice turn is one turn
        {"Ａ→", false, {"arrow 2"}},              // a rotation is not counted
        {"５↑", true, {"turns -1", "arrow 7"}},   // an undo takes its count back
        {"Ｃ→", true, {"arrow 15"}},
        {"xx", false, {}},  // not an operation
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        cube->iTurnCount = 0;
        gHeard.clear();
        ASSERT_TRUE(c.inverse ? ApplyInverse(c.code) : Apply(c.code));
        EXPECT_EQ(gHeard, c.heard);
    }
}

TEST_F(CubeListenerTest, TheGoalIsToldOnceWhenAnArmedTurnReachesIt) {
    cube->StartTrial();
    cube->ArmGoal();
    ASSERT_TRUE(Apply("４→"));
    ASSERT_TRUE(ApplyInverse("４→"));  // solved again, but an undo judges nothing
    ASSERT_TRUE(Apply("４→"));
    ASSERT_TRUE(Apply("４←"));  // solved by a turn
    ASSERT_TRUE(Apply("４→"));  // cleared: no more judging
    EXPECT_EQ(gHeard, (std::vector<std::string>{"turns 1", "arrow 0", "turns 0", "arrow 1", "turns 1", "arrow 0",
                                                "turns 2", "goal", "arrow 1", "turns 3", "arrow 0"}));

    gHeard.clear();
    cube->ArmGoal();
    cube->DisarmGoal();
    ASSERT_TRUE(Apply("４←"));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"turns 4", "arrow 1"})) << "disarmed: solved, and not judged";
}

TEST_F(CubeListenerTest, AShuffleTellsEveryMoveAndAScrambleOnlyItsCount) {
    fake::ScriptRandom({10, 16});
    ASSERT_TRUE(cube->Scramble(2));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"turns 1", "turns 2"}));

    gHeard.clear();
    fake::ScriptRandom({4, 10});
    ASSERT_TRUE(cube->ShuffleWithHistory());
    ASSERT_EQ(gHeard.size(), 50u);
    EXPECT_EQ(gHeard[0], "turns 3");
    EXPECT_EQ(gHeard[1], "applied ６→");  // move 4, by the code the history writes
    EXPECT_EQ(gHeard[2], "turns 4");
    EXPECT_EQ(gHeard[3], "applied ４→");
    for (std::size_t i = 1; i < gHeard.size(); i += 2) EXPECT_EQ(gHeard[i].substr(0, 8), "applied ") << i;
}

TEST_F(CubeListenerTest, EntriesLeftEmptyAndNoListenerAreSilent) {
    const 面管理::Listener nothing = {};
    cube->Listen(&nothing);
    fake::ScriptRandom({4});
    ASSERT_TRUE(cube->ShuffleWithHistory());
    ASSERT_TRUE(Apply("４→"));
    cube->Listen(nullptr);
    ASSERT_TRUE(Apply("４→"));
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(cube->iTurnCount, 27);
}

TEST_F(CubeListenerTest, ATrialAndASpeedRunCountFromZeroTowardsTheirGoal) {
    struct Case {
        const char* name;
        void (*start)(面管理&);
        void (面管理::*goal)();
    };
    const Case cases[] = {
        {"trial", [](面管理& c) { c.StartTrial(); }, &面管理::CheckAllFaces},
        {"speed: cross", [](面管理& c) { c.StartSpeedRun(1); }, &面管理::CheckCross},
        {"speed: corners", [](面管理& c) { c.StartSpeedRun(6); }, &面管理::CheckCorners},
        {"speed: all faces", [](面管理& c) { c.StartSpeedRun(7); }, &面管理::CheckAllFaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cube->iTurnCount = 25;
        cube->SetGoal(2);
        c.start(*cube);
        EXPECT_EQ(cube->iTurnCount, 0);
        EXPECT_TRUE(cube->pGoalCheck == c.goal);
    }
}

}  // namespace
}  // namespace cubetest
