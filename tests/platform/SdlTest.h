// Fixture of the SDL backend tests: the real backend under SDL's dummy video
// and audio drivers, started fresh in a temporary working directory.
//
// These sources are compiled like the game: narrow literals are Shift-JIS, so
// "テスト" can be handed to the platform as it is; u8"" literals are UTF-8.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

namespace sdltest {

// 0xRRGGBB as the 16-bit back buffer holds it.
int Rgb565(int color);
// A 565 pixel widened back to 0xRRGGBB.
int Widen(int pixel565);
// True when two colours differ by at most tolerance in every channel.
bool Near(int a, int b, int tolerance);

// Synthetic input, as the window system would queue it.
void PushKey(SDL_Scancode key, bool down, SDL_Keycode keycode = SDLK_UNKNOWN);
void PushButton(Uint8 button, int x, int y, bool down);
void PushControllerButton(Uint8 button, bool down);
void PushText(const char* utf8);
void PushEvent(Uint32 type);

// A WAV of a tone lasting the given milliseconds.
void WriteWav(const std::string& path, int milliseconds);
// Paths in UTF-8 (std::filesystem would read a narrow path in the ANSI code
// page on Windows).
std::filesystem::path PathOf(const std::string& utf8);
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

// Ends the test program after seconds unless called off (0), so a case that
// would wait for a pipe's writer fails instead of hanging. Windows refuses a
// pipe by its name before opening anything, and has no alarm.
void Deadline(unsigned seconds);

class SdlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Every pixel of the rectangle [x1, x2) x [y1, y2) has the 565 colour.
    ::testing::AssertionResult AreaIs(int x1, int y1, int x2, int y2, int color);
    // Counts pixels of the rectangle whose colour is not 565 black.
    int InkIn(int x1, int y1, int x2, int y2);
    std::filesystem::path directory;

private:
    std::filesystem::path previous;
};

}  // namespace sdltest
