// The solver's figures: its tables (the time to build them and the memory
// they take), Solve over 1,000 random cubes (the median and the longest
// answer in codes, and the slowest answer), Shortest on the trial's own
// scrambles of each level (how many were proven, and the slowest; without
// help, and knowing the answer the scramble itself gives), and the
// speed mode's cross from its 25-move scrambles. One iteration each: the
// figures are the counters, in milliseconds and codes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "cube/面管理.h"
#include "platform/fake/fake.h"
#include "solver/Tables.h"
#include "solver/解法.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

double Largest(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// A cube drawn uniformly from every position the game can reach.
盤面 RandomCube(std::mt19937& random) {
    solver::CubieCube cube = solver::CubieCube::Solved();
    std::shuffle(cube.cp.begin(), cube.cp.end(), random);
    std::shuffle(cube.ep.begin(), cube.ep.end(), random);
    auto odd = [](const auto& p) {
        int inversions = 0;
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = i + 1; j < p.size(); ++j) inversions += p[j] < p[i];
        return inversions % 2;
    };
    if (odd(cube.cp) != odd(cube.ep)) std::swap(cube.ep[0], cube.ep[1]);
    cube.SetTwist(static_cast<int>(random() % solver::kTwistCount));
    cube.SetFlip(static_cast<int>(random() % solver::kFlipCount));
    return solver::FaceletsOf(cube);
}

// The game's own scramble of n moves (the trial's of level n, the speed
// mode's of 25), from the shipped colour table, and the codes of the answer
// the game shows for it (the scramble undone).
盤面 GameScramble(int n, unsigned seed, std::vector<std::string>* undone = nullptr) {
    fake::Reset();
    fake::SeedRandom(seed);
    std::filesystem::current_path(SOLARIT_SOURCE_DIR);
    面管理::DeleteInstance();
    面管理* cube = 面管理::GetInstance();
    盤面 board{};
    if (cube->Init() && cube->Scramble(n)) board = 解法::Read(*cube);
    if (undone != nullptr) {
        char text[面管理::kAnswerSize];
        cube->WriteAnswer(text);
        undone->clear();
        for (const char* line = text; std::strlen(line) >= 7; line = std::strchr(line, '\n') + 1)
            undone->emplace_back(line + 3, 4);  // "%2d " then the code
    }
    面管理::DeleteInstance();
    return board;
}

void BM_SolverTables(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::stop_token never;
        solver::MoveTables moves;
        solver::Phase1Tables first;
        solver::Phase2Tables second;
        solver::CrossTable cross;
        if (!moves.Build(never) || !first.Build(moves, never) || !second.Build(moves, never) || !cross.Build(never))
            state.SkipWithError("a table did not build");
        bytes = 0;
        for (const auto* table :
             {&moves.twist, &moves.flip, &moves.sliceSorted, &moves.corners, &moves.upDownEdges, &moves.axisTwist,
              &moves.axisFlip, &moves.axisSlice, &moves.g1Corners, &moves.g1Edges, &moves.g1Slice})
            bytes += table->size() * sizeof(std::uint16_t);
        bytes += first.twistSlice.Bytes() + first.flipSlice.Bytes() + first.twistFlip.Bytes();
        bytes += second.cornersSlice.size() + second.edgesSlice.size() + cross.distance.size();
    }
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK(BM_SolverTables)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_Solve1000RandomCubes(benchmark::State& state) {
    解法::Prepare();
    std::vector<double> codes, times;
    for (auto _ : state) {
        std::mt19937 random(2024);
        for (int n = 0; n < 1000; ++n) {
            盤面 cube = RandomCube(random);
            Clock::time_point start = Clock::now();
            解答 answer = 解法::Solve(cube);
            times.push_back(Milliseconds(start));
            if (answer.eResult != 解答::kAnswered) state.SkipWithError("a random cube got no answer");
            codes.push_back(answer.Count());
        }
    }
    state.counters["median_codes"] = Median(codes);
    state.counters["longest_codes"] = Largest(codes);
    state.counters["over_24"] =
        static_cast<double>(std::count_if(codes.begin(), codes.end(), [](double c) { return c > 24; }));
    state.counters["median_ms"] = Median(times);
    state.counters["slowest_ms"] = Largest(times);
    state.counters["over_100ms"] =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double t) { return t > 100; }));
}
BENCHMARK(BM_Solve1000RandomCubes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Levels 1-12 must be proven within a second each; the higher ones get ten
// seconds and report what they reach. Without help, as the command line
// asks; and knowing the scramble's own answer, as the trial can.
void ShortestOfTrialScrambles(benchmark::State& state, bool knowingTheScramble) {
    解法::Prepare();
    int level = static_cast<int>(state.range(0));
    int samples = level <= 12 ? 20 : 3;
    int budget = level <= 12 ? 1000 : 10000;
    std::vector<double> times, codes;
    int proven = 0;
    for (auto _ : state) {
        for (int n = 0; n < samples; ++n) {
            std::vector<std::string> undone;
            盤面 cube = GameScramble(level, 1000u * level + n, &undone);
            if (!knowingTheScramble) undone.clear();
            Clock::time_point start = Clock::now();
            解答 answer = 解法::Shortest(cube, budget, {}, undone);
            times.push_back(Milliseconds(start));
            codes.push_back(answer.Count());
            proven += answer.bProven;
        }
    }
    state.counters["proven"] = proven;
    state.counters["of"] = samples;
    state.counters["mean_codes"] = std::accumulate(codes.begin(), codes.end(), 0.0) / samples;
    state.counters["median_ms"] = Median(times);
    state.counters["slowest_ms"] = Largest(times);
}
void BM_ShortestOfTrialScrambles(benchmark::State& state) {
    ShortestOfTrialScrambles(state, false);
}
BENCHMARK(BM_ShortestOfTrialScrambles)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ParOfTrialScrambles(benchmark::State& state) {
    ShortestOfTrialScrambles(state, true);
}
BENCHMARK(BM_ParOfTrialScrambles)->DenseRange(1, 20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CrossOfSpeedScrambles(benchmark::State& state) {
    解法::Prepare();
    std::vector<double> times, codes;
    int proven = 0;
    for (auto _ : state) {
        for (int n = 0; n < 1000; ++n) {
            盤面 cube = GameScramble(25, 5000u + n);
            Clock::time_point start = Clock::now();
            解答 answer = 解法::Cross(cube);
            times.push_back(Milliseconds(start));
            codes.push_back(answer.Count());
            proven += answer.bProven;
        }
    }
    state.counters["proven"] = proven;
    state.counters["longest_codes"] = Largest(codes);
    state.counters["median_ms"] = Median(times);
    state.counters["slowest_ms"] = Largest(times);
}
BENCHMARK(BM_CrossOfSpeedScrambles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
