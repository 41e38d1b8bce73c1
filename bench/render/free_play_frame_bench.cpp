// One full free-play frame drawn by the real backend into the 16-bit back
// buffer (SDL's dummy video driver, pacing off). The cube turns every frame,
// so no frame can be skipped as unchanged.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "common/PlaySession.h"
#include "cube/面管理.h"

namespace {

void BM_FreePlayFrameRendered(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SOLARIT_NO_VSYNC", "1", 1);
    操作3* controller = StartFreePlay();
    if (controller == nullptr) {
        state.SkipWithError("the game could not start");
        return;
    }
    面管理* cube = 面管理::GetInstance();
    bool forward = true;
    for (auto _ : state) {
        cube->ApplyCode(forward ? "７→" : "７←");
        forward = !forward;
        platform::ProcessMessages();
        platform::ClearScreen();
        bool ok = controller->Execute();
        platform::Flip();
        benchmark::DoNotOptimize(ok);
    }
    EndFreePlay();
}
BENCHMARK(BM_FreePlayFrameRendered)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
