/*
 * Shared helpers for the platform tests: conversions between 24-bit RGB and the back buffer's
 * 16-bit 5-6-5 pixels, builders that queue synthetic SDL key, mouse, gamepad and text events, file
 * helpers taking UTF-8 paths, a WAV writer and an alarm-based deadline. The SdlTest fixture
 * selects dummy video and audio drivers unless the environment names others, moves into a freshly
 * created, randomly named temporary folder, and initialises the platform; TearDown shuts the
 * platform down before leaving and deleting that folder. AreaIs and InkIn read pixels back from
 * the back buffer through platform::sdl::ReadPixel.
 */
#include "platform/SdlTest.h"

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace sdltest {

// Keeps the top 5, 6 and 5 bits: 0xC86432 gives r 25, g 25, b 6, so 25 << 11 | 25 << 5 | 6 =
// 0xCB26.
int Rgb565(int color) {
    int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
}

int Widen(int pixel) {
    int r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
    // Repeats each channel's top bits into its low bits, so 31 and 63 widen to 255 and 0 to 0; r
    // 25 becomes 200 | 6 = 206.
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((b << 3) | (b >> 2));
}

bool Near(int a, int b, int tolerance) {
    // Each of the three 8-bit channels must lie within tolerance on its own.
    for (int shift : {16, 8, 0})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

void PushKey(SDL_Scancode key, bool down, SDL_Keycode keycode) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    event.key.keysym.sym = keycode;
    SDL_PushEvent(&event);
}

void PushButton(Uint8 button, int x, int y, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushControllerButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = button;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
    SDL_EventState(SDL_TEXTINPUT, SDL_ENABLE);  // as the text input turns it on
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

void PushEvent(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
}

std::filesystem::path PathOf(const std::string& utf8) {
    // Building the path from a u8string makes the bytes count as UTF-8, on Windows too, where a
    // narrow string would be read in the local code page.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(PathOf(path), std::ios::binary);
    out << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(PathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteWav(const std::string& path, int milliseconds) {
    const int rate = 22050;
    // Mono 16-bit at 22050 Hz: 1000 ms gives 22050 samples, that is 44100 data bytes, of a 440 Hz
    // sine at amplitude 8000.
    int samples = rate * milliseconds / 1000;
    std::string data;
    for (int i = 0; i < samples; ++i) {
        auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
        data.push_back(char(v & 0xFF));
        data.push_back(char((v >> 8) & 0xFF));
    }
    auto u32 = [](std::uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size is the data plus 36 header bytes after it; the byte rate is rate * 2 and each
    // block 2 bytes.
    std::string wav = "RIFF" + u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
                      u32(rate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) + data;
    WriteFile(path, wav);
}

void Deadline([[maybe_unused]] unsigned seconds) {
#ifndef _WIN32
    // Deadline(0) cancels a pending alarm; otherwise SIGALRM's default action ends a hung test
    // process. On Windows nothing happens.
    alarm(seconds);
#endif
}

void SdlTest::SetUp() {
    // The last argument 0 leaves a driver already set in the environment in place.
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    previous = std::filesystem::current_path();
    // A folder of the test's own, named at random: a name already there is skipped.
    static std::mt19937_64 names{std::random_device{}()};
    do {
        directory = std::filesystem::temp_directory_path() / ("solarit-sdl-" + std::to_string(names()));
    } while (!std::filesystem::create_directory(directory));
    std::filesystem::current_path(directory);
    // The title is set before Init.
    platform::SetWindowTitle("テスト");
    ASSERT_EQ(platform::Init(), 0);
}

// On Windows a folder stays while a program started in it runs (the
// partner offer's installer, say): it is given a few seconds to end.
void SdlTest::TearDown() {
    platform::Shutdown();
    std::filesystem::current_path(previous);
    std::error_code failure;
    // Up to 250 attempts 20 ms apart, about five seconds; the comma expression retries only while
    // remove_all reports an error.
    for (int i = 0; i < 250 && (std::filesystem::remove_all(directory, failure), failure); ++i) SDL_Delay(20);
    EXPECT_FALSE(failure) << directory << ": " << failure.message();
}

::testing::AssertionResult SdlTest::AreaIs(int x1, int y1, int x2, int y2, int color) {
    // Compared as 5-6-5 pixels, so colours that differ only in dropped low bits count as equal.
    int want = Rgb565(color);
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) {
            int got = platform::sdl::ReadPixel(x, y);
            if (got != want) {
                std::ostringstream message;
                message << "pixel (" << x << ", " << y << ") is " << std::hex << Widen(got) << ", not " << color;
                return ::testing::AssertionFailure() << message.str();
            }
        }
    return ::testing::AssertionSuccess();
}

int SdlTest::InkIn(int x1, int y1, int x2, int y2) {
    int ink = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) ink += platform::sdl::ReadPixel(x, y) != 0;
    return ink;
}

}  // namespace sdltest
