// The three searches, on pieces seen from the centres. Their answers are
// face moves (Pieces.h) in that frame; 解法 turns them into the game's codes.
#pragma once

#include <stop_token>
#include <thread>  // its clocks: <chrono> itself does not compile to Shift-JIS (its "µs")
#include <vector>

#include "solver/Pieces.h"

namespace solver {

struct Found {
    bool bFound = false;   // false: stopped before any answer
    bool bProven = false;  // no shorter answer exists
    int iCost = 0;         // in codes
    std::vector<int> aFaceMoves;
};

// The fewest codes an answer of these face moves takes, read as the game
// makes them (neighbouring moves of one axis made together).
int CostOf(const std::vector<int>& faceMoves);

// Two phases: to G1 = <U, D, R2, L2, F2, B2>, then home within it, trying
// longer first phases for a shorter whole while nodes remain. Stops early at
// an answer of goodEnough codes or fewer; an answer is always found unless
// stop is requested.
Found SearchTwoPhase(const Facelets& start, long long nodes, int goodEnough, const std::stop_token& stop);

// The fewest codes below `below`, by iterative deepening up to the
// deadline: an answer found is the shortest. `lowest` says how far it got:
// no answer is shorter.
Found SearchShortest(const Facelets& start, int below, std::chrono::steady_clock::time_point deadline,
                     const std::stop_token& stop, int& lowest);

// What the shortest search's tables say at least: never more than the
// fewest codes (-1 when they cannot be built).
int ShortestLowerBound(const Facelets& start, const std::stop_token& stop);

// The fewest codes to a cross on any face with its side colours matching:
// always proven.
Found SearchCross(const Facelets& start, const std::stop_token& stop);

}  // namespace solver
