// One search of the solver run beside the frames, on a thread of its own:
// the frame that starts it goes on at once, later frames ask whether the
// answer is there, and cancelling or deleting it stops the search at once
// (the thread looks every few milliseconds at most and is joined).
#pragma once

#include <atomic>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "solver/解法.h"

class 解法探索 {
public:
    enum 種類 { kSolve, kShortest, kCross };

    // For kShortest: how long it may look for a proof, and an answer known
    // beforehand (解法::Shortest).
    解法探索(種類 kind, const 盤面& cube, int budgetMilliseconds = 0, std::vector<std::string> known = {});
    ~解法探索() = default;  // the thread member stops and joins first
    解法探索(const 解法探索&) = delete;
    解法探索& operator=(const 解法探索&) = delete;

    bool Finished() const { return bFinished.load(std::memory_order_acquire); }
    // The answer once Finished, else null. A cancelled search answers kStopped.
    const 解答* Answer() const { return Finished() ? &answer : nullptr; }
    void Cancel() { thread.request_stop(); }

private:
    void Run(std::stop_token stop, 種類 kind, const 盤面& cube, int budgetMilliseconds,
             const std::vector<std::string>& known);

    解答 answer;
    std::atomic<bool> bFinished{false};
    std::jthread thread;  // last: it starts once everything it writes exists
};
