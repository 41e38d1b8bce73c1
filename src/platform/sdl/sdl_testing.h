// Test-only view into the SDL backend, for tests/platform. The game never
// includes this header.
#pragma once

#include <cstddef>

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
// The mixer's volume for the player's level, 0 .. 128.
int MixerVolume();
// Window points to picture points for a window of windowW x windowH points
// whose renderer draws outputW x outputH pixels, and back.
void MapWindowToPicture(int windowW, int windowH, int outputW, int outputH, int x, int y, int* px, int* py);
void MapPictureToWindow(int windowW, int windowH, int outputW, int outputH, int px, int py, int* x, int* y);
std::size_t TextCacheEntries();

}  // namespace platform::sdl
