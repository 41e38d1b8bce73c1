// One free-play frame of game logic on the test backend: input, the arrow
// state, and every draw call of the play screen (neither rasterised nor logged).
#include <benchmark/benchmark.h>

#include "common/PlaySession.h"
#include "platform/fake/fake.h"

namespace {

void BM_FreePlayFrame(benchmark::State& state) {
    fake::Reset();
    fake::SetDrawLogging(false);
    操作3* controller = StartFreePlay();
    if (controller == nullptr) {
        state.SkipWithError("the game's data could not be loaded");
        return;
    }
    for (auto _ : state) {
        platform::ClearScreen();
        bool ok = controller->Execute();
        platform::Flip();
        benchmark::DoNotOptimize(ok);
    }
    EndFreePlay();
}
BENCHMARK(BM_FreePlayFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
