// One full free-play frame drawn by the real backend into the 16-bit back
// buffer (SDL's dummy video driver, pacing off). The cube turns every frame,
// so no frame can be skipped as unchanged. The second benchmark draws the
// frame in the middle of a turn shown over 12 frames (回転アニメーション 普通),
// every layer turning in both views and sliding on the net.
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

void BM_FreePlayFrameMidTurn(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SOLARIT_NO_VSYNC", "1", 1);
    操作3* controller = StartFreePlay();
    if (controller == nullptr) {
        state.SkipWithError("the game could not start");
        return;
    }
    面管理* cube = 面管理::GetInstance();
    constexpr int kFrames = 12;
    bool forward = true;
    for (auto _ : state) {
        state.PauseTiming();
        const char* code = forward ? "Ａ→" : "Ａ←";  // the whole cube: the most stickers in motion
        forward = !forward;
        cube->ApplyCode(code);
        cube->ShowTurn(code, kFrames);
        for (int i = 0; i < kFrames / 2 - 1; ++i) {
            platform::ClearScreen();
            cube->Draw();
        }
        state.ResumeTiming();
        platform::ProcessMessages();
        platform::ClearScreen();
        bool ok = controller->Execute();
        platform::Flip();
        benchmark::DoNotOptimize(ok);
    }
    EndFreePlay();
}
BENCHMARK(BM_FreePlayFrameMidTurn)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime();

}  // namespace
