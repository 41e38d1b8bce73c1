// Cost of the cube model's hot paths on the fake platform: a layer turn with
// the goal check in force (every turn of play and of a macro replay pays
// it), all seven goal checks, and a 25-move scramble.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "cube/面管理.h"
#include "platform/fake/fake.h"

namespace {

// The shipped data files (colour table, relation-lines picture).
面管理* Cube() {
    fake::Reset();
    std::filesystem::current_path(SOLARIT_SOURCE_DIR);
    面管理::DeleteInstance();
    面管理* cube = 面管理::GetInstance();
    if (!cube->Init()) return nullptr;
    return cube;
}

// Alternates "４→" and "４←", so every other check runs on a solved cube
// and goes through every comparison before it succeeds.
void BM_TurnWithGoalCheck(benchmark::State& state) {
    面管理* cube = Cube();
    if (cube == nullptr) {
        state.SkipWithError("cube data missing");
        return;
    }
    cube->SetGoal(static_cast<int>(state.range(0)));
    bool right = true;
    for (auto _ : state) {
        cube->bCleared = false;
        benchmark::DoNotOptimize(right ? cube->TurnRowRight(1) : cube->TurnRowLeft(1));
        right = !right;
    }
    面管理::DeleteInstance();
}
BENCHMARK(BM_TurnWithGoalCheck)->DenseRange(1, 7)->Repetitions(9)->ReportAggregatesOnly(true);

// A slice turn: two whole-cube rotations around a column turn.
void BM_SliceTurnWithGoalCheck(benchmark::State& state) {
    面管理* cube = Cube();
    if (cube == nullptr) {
        state.SkipWithError("cube data missing");
        return;
    }
    bool right = true;
    for (auto _ : state) {
        cube->bCleared = false;
        benchmark::DoNotOptimize(right ? cube->TurnSliceRight(1) : cube->TurnSliceLeft(1));
        right = !right;
    }
    面管理::DeleteInstance();
}
BENCHMARK(BM_SliceTurnWithGoalCheck)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_AllSevenGoalChecks(benchmark::State& state) {
    面管理* cube = Cube();
    if (cube == nullptr) {
        state.SkipWithError("cube data missing");
        return;
    }
    for (auto _ : state) {
        for (int type = 1; type <= 7; ++type) {
            cube->SetGoal(type);
            cube->bCleared = false;
            cube->CheckGoal();
            benchmark::DoNotOptimize(cube->bCleared);
        }
    }
    面管理::DeleteInstance();
}
BENCHMARK(BM_AllSevenGoalChecks)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_Scramble25(benchmark::State& state) {
    面管理* cube = Cube();
    if (cube == nullptr) {
        state.SkipWithError("cube data missing");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(cube->Scramble(25));
    面管理::DeleteInstance();
}
BENCHMARK(BM_Scramble25)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
