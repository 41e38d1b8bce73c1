// Reading cube notation into operation codes: a written-out 100-code
// algorithm (moves, primes and half turns), and the same number of codes
// from nested groups and commutators.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "cube/記法.h"

namespace {

// 100 codes of random moves, as the game writes them.
std::string HundredCodeAlgorithm() {
    const char* const moves[] = {"R", "R'", "R2", "U",  "U'", "U2", "F", "F'",
                                 "L", "D'", "B2", "M'", "E",  "S'", "x", "y'"};
    std::mt19937 random(100);
    std::string text;
    int codes = 0;
    while (codes < 記法::kMaxCodes) {
        std::string move = moves[random() % std::size(moves)];
        int count = move.back() == '2' ? 2 : 1;
        if (codes + count > 記法::kMaxCodes) continue;
        text += (text.empty() ? "" : " ") + move;
        codes += count;
    }
    return text;
}

void Read(benchmark::State& state, const std::string& text) {
    std::string codes, error;
    if (!記法::ToCodes(text.c_str(), codes, error) || codes.size() != 4 * 記法::kMaxCodes) {
        state.SkipWithError("the algorithm does not read as 100 codes");
        return;
    }
    for (auto _ : state) {
        bool ok = 記法::ToCodes(text.c_str(), codes, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(codes.data());
    }
}

void BM_NotationHundredMoves(benchmark::State& state) {
    Read(state, HundredCodeAlgorithm());
}
BENCHMARK(BM_NotationHundredMoves)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_NotationGroupsAndCommutators(benchmark::State& state) {
    // 3 x (8 + 10 + 12) + 8 + 2 = 100 codes.
    Read(state, "([R U: [F, D]] [R' F' : [U2, L]] (r U' R2 y)2)3 // three of them\n(R U R' U')2 M2 // and a tail");
}
BENCHMARK(BM_NotationGroupsAndCommutators)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
