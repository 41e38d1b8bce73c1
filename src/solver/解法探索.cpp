#include "solver/解法探索.h"

#include <new>

解法探索::解法探索(種類 kind, const 盤面& cube, int budgetMilliseconds, std::vector<std::string> known)
    : thread([this, kind, cube, budgetMilliseconds, known = std::move(known)](std::stop_token stop) {
          Run(stop, kind, cube, budgetMilliseconds, known);
      }) {}

// Memory running out while the tables are built ends this search with no
// answer (kStopped), not the whole game, as an exception leaving the thread
// would.
void 解法探索::Run(std::stop_token stop, 種類 kind, const 盤面& cube, int budgetMilliseconds,
                   const std::vector<std::string>& known) {
    try {
        switch (kind) {
            case kSolve:
                answer = 解法::Solve(cube, stop);
                break;
            case kShortest:
                answer = 解法::Shortest(cube, budgetMilliseconds, stop, known);
                break;
            case kCross:
                answer = 解法::Cross(cube, stop);
                break;
        }
    } catch (const std::bad_alloc&) {
        answer = 解答{};
    }
    bFinished.store(true, std::memory_order_release);
}
