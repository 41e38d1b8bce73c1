#include "solver/解法探索.h"

解法探索::解法探索(種類 kind, const 盤面& cube, int budgetMilliseconds)
    : thread([this, kind, cube, budgetMilliseconds](std::stop_token stop) {
          Run(stop, kind, cube, budgetMilliseconds);
      }) {}

void 解法探索::Run(std::stop_token stop, 種類 kind, 盤面 cube, int budgetMilliseconds) {
    switch (kind) {
        case kSolve:
            answer = 解法::Solve(cube, stop);
            break;
        case kShortest:
            answer = 解法::Shortest(cube, budgetMilliseconds, stop);
            break;
        case kCross:
            answer = 解法::Cross(cube, stop);
            break;
    }
    bFinished.store(true, std::memory_order_release);
}
