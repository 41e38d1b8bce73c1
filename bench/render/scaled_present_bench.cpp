// Showing the 960 x 720 picture in a window of the player's size with SDL's
// software renderer under the dummy video driver: the whole picture scaled
// into the window, as after every changed frame at a size that is not a
// whole multiple, or when the window is uncovered.
//
//   WholePicture/0  - 960 x 720, copied as it is
//   WholePicture/1  - x 1.5, smoothed
//   WholePicture/2  - x 2, crisp (the figure to keep under 3 ms)
//   TimerTick/n     - a whole frame, drawn and flipped, where only the timer
//                     changed: at a whole multiple only its rows are scaled
//                     into the window
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace {

void DrawPlayLikeFrame() {
    platform::ClearScreen();
    for (int i = 0; i < 54; ++i) {
        int x = 64 + (i % 18) * 33, y = 270 + (i / 18) * 33;
        platform::DrawBox(x, y, x + 30, y + 30, 0x009B48 + i * 0x030507, true);
    }
    for (int i = 0; i < 108; ++i) {
        int x = 520 + (i % 12) * 33, y = 431 + (i / 12) * 28;
        platform::DrawTriangle(x, y, x - 30, y + 20, x, y + 40, 0xFFD500 - i * 0x010203, true);
    }
    for (int i = 0; i < 20; ++i) platform::DrawText(700, 10 + i * 18, "   1  ７→  00:00:01", 0xFFFFFF, 0);
}

bool Start(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SOLARIT_NO_VSYNC", "1", 1);
    platform::SetWindowSize(static_cast<int>(state.range(0)));
    if (platform::Init() == 0) return true;
    state.SkipWithError("the platform did not start");
    return false;
}

void Stop() {
    platform::Shutdown();
    platform::SetWindowSize(platform::kWindowNormal);
}

void WholePicture(benchmark::State& state) {
    if (!Start(state)) return;
    DrawPlayLikeFrame();
    platform::Flip();
    for (auto _ : state) platform::sdl::PresentWhole();
    Stop();
}

void TimerTick(benchmark::State& state) {
    if (!Start(state)) return;
    int second = 0;
    for (auto _ : state) {
        DrawPlayLikeFrame();
        platform::DrawText(195, 574, (second++ % 2) ? "00:00:01" : "00:00:02", 0xFFFFFF, 0);
        platform::Flip();
    }
    Stop();
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(platform::kWindowNormal)
        ->Arg(platform::kWindowOneAndHalf)
        ->Arg(platform::kWindowDouble)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(WholePicture)->Apply(Sizes);
BENCHMARK(TimerTick)->Apply(Sizes);

}  // namespace
