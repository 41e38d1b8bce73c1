// One frame of the real backend, rendered into the 16-bit back buffer under
// SDL's dummy video driver with the 60 Hz pacing off: a clear, 100 boxes,
// 100 triangles, 50 texts (rendered once, then cached) and the flip.
//
//   ChangingFrame  - one box moves every frame, so every frame is rasterised
//   UnchangedFrame - the same frame again, as on a still screen
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

class RenderFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SOLARIT_NO_VSYNC", "1", 1);
        if (platform::Init() != 0) state.SkipWithError("the platform did not start");
        font = platform::CreateFont("IPAゴシック", 20, 4, platform::kFontAntialiasingEdge4x4);
        texts.clear();
        for (int i = 0; i < 50; ++i) texts.push_back(std::to_string(i + 1) + "  ７→  00:12." + std::to_string(i));
    }
    void TearDown(benchmark::State&) override { platform::Shutdown(); }

    // Roughly a play frame: the cube net, the perspective faces and the history.
    void DrawFrame(int moving) {
        platform::ClearScreen();
        for (int i = 0; i < 100; ++i) {
            int x = 20 + (i % 12) * 38, y = 400 + (i / 12) * 34;
            platform::DrawBox(x, y, x + 36, y + 32, 0x102030 * (i % 7 + 1), true);
        }
        for (int i = 0; i < 100; ++i) {
            int x = 520 + (i % 10) * 40, y = 420 + (i / 10) * 28;
            platform::DrawTriangle(x, y, x + 60, y + 20, x + 10, y + 45, 0x203040 * (i % 5 + 1), true);
        }
        for (int i = 0; i < 50; ++i) {
            if (i % 2) {
                platform::DrawText(20 + (i % 2) * 250, 10 + (i / 2) * 16, texts[i].c_str(), 0xFFFFFF, 0);
            } else {
                platform::DrawTextWithFont(20 + (i % 2) * 250, 10 + (i / 2) * 16, texts[i].c_str(), 0xFFFFFF, font, 0);
            }
        }
        platform::DrawBox(moving % 900, 700, moving % 900 + 20, 710, 0xFFFFFF, true);
    }

    int font = -1;
    std::vector<std::string> texts;
};

BENCHMARK_DEFINE_F(RenderFixture, ChangingFrame)(benchmark::State& state) {
    int frame = 0;
    for (auto _ : state) {
        DrawFrame(frame++);
        platform::Flip();
    }
}

BENCHMARK_DEFINE_F(RenderFixture, UnchangedFrame)(benchmark::State& state) {
    for (auto _ : state) {
        DrawFrame(0);
        platform::Flip();
    }
}

BENCHMARK_REGISTER_F(RenderFixture, ChangingFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK_REGISTER_F(RenderFixture, UnchangedFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace
