// Test-only view into the SDL backend, for tests/platform. The game never
// includes this header.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

namespace platform::sdl {

// The RGB565 value of a back-buffer pixel (pending drawing is rasterised
// first); -1 outside the screen or before Init.
int ReadPixel(int x, int y);
// A pixel of the window as last presented, 0xRRGGBB; -1 when the window
// has no readable picture (a renderer other than the software one).
int ReadShownPixel(int x, int y);
// Frames whose drawing was actually rasterised (unchanged frames are not).
long RasterisedFrames();
// When false, a machine without a sound device stays silent instead of
// mixing into SDL's dummy device (set before Init).
void SetAudioFallback(bool allowed);
bool IsAudioOpen();
std::size_t TextCacheBytes();
// Shows the whole picture again, as after the window was uncovered
// (benchmarks of the scaled present).
void PresentWhole();
// The game's window, for tests that size it as a player would.
SDL_Window* Window();
// The mixer's volume for the player's level, 0 .. 128.
int MixerVolume();
// Where the picture sits in an output of outputW x outputH pixels: the
// largest area of the picture's shape that fits, centred; whole multiples
// are scaled crisply.
struct PictureArea {
    int x, y, w, h;
};
PictureArea FitPicture(int outputW, int outputH, int pictureW, int pictureH);
bool IsWholeMultiple(const PictureArea& area, int pictureW, int pictureH);
// Window points to picture points for a window of windowW x windowH points
// whose renderer draws outputW x outputH pixels, and back.
void MapWindowToPicture(int windowW, int windowH, int outputW, int outputH, int x, int y, int* px, int* py);
void MapPictureToWindow(int windowW, int windowH, int outputW, int outputH, int px, int py, int* x, int* y);
std::size_t TextCacheEntries();
// The usable desktop and window borders the window must fit, in place of the
// display's (0 x 0: the display's own again).
void SetUsableDesktop(int width, int height, int borderWidth = 0, int borderHeight = 0);
// While capturing, lines bound for the system's log are kept here instead,
// each as "debug: ..." or "notice: ...".
void CaptureSystemLog(bool capture);
const std::vector<std::string>& CapturedSystemLog();

}  // namespace platform::sdl
