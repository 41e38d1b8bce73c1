// A search beside the frames: polled until its answer is there, and
// stopped, by Cancel or by deleting it, with no answer at all.
#include <memory>
#include <thread>

#include "solver/SolverTest.h"
#include "solver/解法探索.h"

namespace solvertest {
namespace {

constexpr int kAnHour = 3600 * 1000;

const 解答* Wait(const 解法探索& search) {
    while (!search.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return search.Answer();
}

TEST_F(SolverTest, ASearchBesideTheFramesAnswersWhenPolled) {
    Colors start = Scrambled(3, 40);
    for (解法探索::種類 kind : {解法探索::kSolve, 解法探索::kShortest, 解法探索::kCross}) {
        SCOPED_TRACE(kind);
        Colors oneMove = After(Solved(), "９→");
        const Colors& colors = kind == 解法探索::kShortest ? oneMove : start;
        解法探索 search(kind, Board(colors), kAnHour, {test::Sjis("９←")});
        const 解答* answer = Wait(search);
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(kind == 解法探索::kCross ? MakesCross(colors, *answer) : Solves(colors, *answer), "");
        if (kind == 解法探索::kShortest) {
            EXPECT_TRUE(answer->bProven);
            EXPECT_EQ(answer->Count(), 1);
        }
    }
}

// A random cube's shortest answer takes far longer than an hour to prove:
// only a stop ends these.
TEST_F(SolverTest, CancellingOrDeletingASearchStopsIt) {
    Colors start = Scrambled(4, 40);
    解法探索 cancelled(解法探索::kShortest, Board(start), kAnHour);
    EXPECT_EQ(cancelled.Answer(), nullptr);
    cancelled.Cancel();
    const 解答* answer = Wait(cancelled);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->eResult, 解答::kStopped);
    EXPECT_TRUE(answer->aCodes.empty());

    auto deleted = std::make_unique<解法探索>(解法探索::kShortest, Board(start), kAnHour);
    deleted.reset();  // returns once the thread has stopped
    解法探索 refused(解法探索::kSolve, Board(Colors(54, 1)));
    EXPECT_EQ(Wait(refused)->eResult, 解答::kUnsolvable);
}

}  // namespace
}  // namespace solvertest
