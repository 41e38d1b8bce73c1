// Flip: pacing to 60 frames a second, unchanged frames not rasterised again,
// and the window's end.
#include <SDL_image.h>

#include <functional>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

using platform::sdl::RasterisedFrames;
using platform::sdl::ReadPixel;

// Times a run of flips with the high-resolution counter, turning ticks into seconds by dividing by
// the counter's frequency; the time includes each flip's pacing wait.
double SecondsFor(int flips) {
    Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < flips; ++i) platform::Flip();
    return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
}

class FrameTest : public SdlTest {};

// At 60 frames a second, 60 paced flips take about 60 × 16.7 ms = 1 s; 0.9 leaves room for timer
// rounding.
TEST_F(FrameTest, SixtyFlipsTakeAboutASecond) {
    platform::Flip();  // start from a fresh deadline
    EXPECT_GE(SecondsFor(60), 0.9);
}

TEST_F(FrameTest, AfterAStallFlipsArePacedAgainInsteadOfRushing) {
    platform::Flip();
    // 400 ms is 24 frames of 16.7 ms. A Flip that caught up would let the next 24 flips through at
    // once; paced, 30 flips take 0.5 s, so the check asks for at least 0.4.
    SDL_Delay(400);  // 24 frames late
    EXPECT_GE(SecondsFor(30), 0.4);
}

// The game draws every frame; the backend rasterises only frames that differ.
TEST_F(FrameTest, OnlyFramesThatDifferAreRasterised) {
    // A 4 x 4 yellow PNG gives each frame a picture to draw alongside the shapes and text.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 255, 255, 0));
    IMG_SavePNG(s, "yellow.png");
    SDL_FreeSurface(s);
    int picture = platform::LoadPicture("yellow.png");
    int font = platform::CreateFont("IPAGothic", 20, 6, platform::kFontAntialiasingEdge4x4);

    // One frame of every kind of drawing; boxColor, alpha and clear are the only parts a step
    // varies.
    auto playFrame = [&](int boxColor, int alpha, bool clear) {
        if (clear) platform::ClearScreen();
        platform::DrawBox(10, 10, 100, 100, boxColor, true);
        if (alpha < 255) platform::SetAlphaBlend(alpha);
        platform::DrawTriangle(200, 200, 300, 200, 200, 300, 0xFFFFFF, true);
        platform::ResetBlend();
        platform::DrawLine(0, 400, 500, 400, 0xFFFFFF, 3);
        platform::DrawText(10, 500, "手順", 0xFFFFFF, 0);
        platform::DrawTextWithFont(10, 550, "メニュー", 0xFFFFFF, font, 0);
        platform::DrawPicture(600, 600, picture, true);
    };
    struct Step {
        const char* what;
        std::function<void()> frame;
        bool rasterised;
    };
    // Each step is compared with the frame drawn before it. Frames drawn without ClearScreen,
    // frames after a SaveScreenBmp and empty frames are expected to rasterise even when nothing
    // else changed.
    std::vector<Step> steps = {
        {"first frame", [&] { playFrame(0xFF0000, 255, true); }, true},
        {"same frame", [&] { playFrame(0xFF0000, 255, true); }, false},
        {"same again", [&] { playFrame(0xFF0000, 255, true); }, false},
        {"one colour changed", [&] { playFrame(0x00FF00, 255, true); }, true},
        {"blending changed", [&] { playFrame(0x00FF00, 128, true); }, true},
        {"same as before", [&] { playFrame(0x00FF00, 128, true); }, false},
        {"text changed",
         [&] {
             playFrame(0x00FF00, 128, true);
             platform::DrawText(0, 0, "x", 0xFFFFFF, 0);
         },
         true},
        {"no clear first", [&] { playFrame(0x00FF00, 128, false); }, true},
        {"no clear, same again", [&] { playFrame(0x00FF00, 128, false); }, true},
        {"cleared again", [&] { playFrame(0x00FF00, 128, true); }, true},
        {"the back buffer read mid-frame",
         [&] {
             playFrame(0x00FF00, 128, true);
             platform::SaveScreenBmp(0, 0, 10, 10, "shot.bmp");
         },
         true},
        {"same, unread",
         [&] {
             playFrame(0x00FF00, 128, true);
             platform::SaveScreenBmp(0, 0, 10, 10, "shot.bmp");
         },
         true},
        {"nothing at all", [] {}, true},
    };
    for (const Step& step : steps) {
        // RasterisedFrames is a running count, so its change across one Flip must be exactly 0 or
        // 1.
        long before = RasterisedFrames();
        step.frame();
        ASSERT_EQ(platform::Flip(), 0);
        EXPECT_EQ(RasterisedFrames() - before, step.rasterised ? 1 : 0) << step.what;
    }
}

TEST_F(FrameTest, SkippedFramesLeaveTheirPictureInTheBackBuffer) {
    for (int frame = 0; frame < 3; ++frame) {
        platform::ClearScreen();
        platform::DrawBox(10, 10, 20, 20, 0xFFFFFF, true);
        platform::Flip();
    }
    // Three identical frames rasterise once, yet the box is still in the back buffer. ReadPixel
    // gives 16-bit pixels, so white is compared through Rgb565.
    EXPECT_EQ(RasterisedFrames(), 1);
    EXPECT_EQ(ReadPixel(15, 15), Rgb565(0xFFFFFF));
    EXPECT_EQ(ReadPixel(25, 15), 0);
}

// Only changed rows travel to the window; it must still show the whole frame.
TEST_F(FrameTest, WindowShowsTheWholeFrameAfterEveryFlip) {
    if (platform::sdl::ReadShownPixel(0, 0) == -1) GTEST_SKIP() << "this renderer keeps no readable picture";
    // Walks all 960 x 720 pixels and compares each shown pixel with the back-buffer pixel widened
    // from 16 bits, reporting the first that differs.
    auto windowMatches = [&]() -> testing::AssertionResult {
        for (int y = 0; y < 720; ++y)
            for (int x = 0; x < 960; ++x)
                if (platform::sdl::ReadShownPixel(x, y) != Widen(ReadPixel(x, y)))
                    return testing::AssertionFailure() << "differs at " << x << "," << y;
        return testing::AssertionSuccess();
    };
    auto frame = [](int boxX, int textY, int bottomColor) {
        platform::ClearScreen();
        platform::DrawBox(boxX, 100, boxX + 40, 140, 0xFF0000, true);
        platform::DrawText(300, textY, "計測時間 00:01.23", 0xFFFFFF, 0);
        platform::DrawBox(0, 715, 960, 720, bottomColor, true);
        platform::Flip();
    };
    // The sequence covers a first frame, a change within the same rows, no change, and changes in
    // rows far apart: the text at row 300 and the bottom band at 715.
    frame(10, 10, 0x00FF00);
    EXPECT_TRUE(windowMatches()) << "first frame";
    frame(500, 10, 0x00FF00);  // the box moves within its rows
    EXPECT_TRUE(windowMatches()) << "box moved";
    frame(500, 10, 0x00FF00);  // unchanged
    EXPECT_TRUE(windowMatches()) << "unchanged";
    frame(500, 300, 0x0000FF);  // rows far apart change
    EXPECT_TRUE(windowMatches()) << "text and bottom changed";
}

TEST_F(FrameTest, ClosingTheWindowEndsMessageProcessingForGood) {
    // Both a quit event and a window-close event are tried. After either one, ProcessMessages
    // keeps returning -1, so each case restarts the platform before the next.
    for (Uint32 how : {Uint32(SDL_QUIT), Uint32(SDL_WINDOWEVENT)}) {
        SCOPED_TRACE(how);
        EXPECT_EQ(platform::ProcessMessages(), 0);
        if (how == SDL_WINDOWEVENT) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            SDL_PushEvent(&event);
        } else {
            PushEvent(how);
        }
        EXPECT_EQ(platform::ProcessMessages(), -1);
        EXPECT_EQ(platform::ProcessMessages(), -1);
        platform::Shutdown();
        ASSERT_EQ(platform::Init(), 0);
    }
}

// Once the platform is shut down, a second Shutdown, SelectBackBuffer and ProcessMessages all
// return -1; the final Init brings the platform back up.
TEST_F(FrameTest, ShutdownTwiceFailsTheSecondTime) {
    EXPECT_EQ(platform::SelectBackBuffer(), 0);
    EXPECT_EQ(platform::Shutdown(), 0);
    EXPECT_EQ(platform::Shutdown(), -1);
    EXPECT_EQ(platform::SelectBackBuffer(), -1);
    EXPECT_EQ(platform::ProcessMessages(), -1);
    ASSERT_EQ(platform::Init(), 0);
}

// Only a 16-bit depth is accepted, and a zero width is refused even at 16 bits.
TEST_F(FrameTest, ScreenModeIsSixteenBitsOnly) {
    EXPECT_EQ(platform::SetScreenMode(960, 720, 32, 60), -1);
    EXPECT_EQ(platform::SetScreenMode(0, 720, 16, 60), -1);
    EXPECT_EQ(platform::SetScreenMode(960, 720, 16, 60), 0);
}

}  // namespace
}  // namespace sdltest
