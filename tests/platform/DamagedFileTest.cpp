// Damaged picture and sound files given to the real loaders: each one fails
// the load with -1 (the game then reports and stops, or keeps a macro
// without its picture) and never takes the program down.
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

std::string U32(std::uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
std::string U16(std::uint16_t v) {
    return std::string{char(v), char(v >> 8)};
}

// A 4 x 4 opaque picture saved in the given format.
std::string GoodPicture(bool png) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 100, 50));
    const char* path = png ? "good.png" : "good.bmp";
    if (png)
        IMG_SavePNG(s, path);
    else
        SDL_SaveBMP(s, path);
    SDL_FreeSurface(s);
    return ReadFile(path);
}

// A BMP header that promises far more pixels than follow it.
std::string HugeBmpHeader() {
    std::string info = U32(40) + U32(0x7FFFFFF0) + U32(0x7FFFFFF0) + U16(1) + U16(24) + U32(0) + U32(0) + U32(2835) +
                       U32(2835) + U32(0) + U32(0);
    return "BM" + U32(14 + 40 + 12) + U32(0) + U32(14 + 40) + info + std::string(12, '\x7F');
}

std::string GoodWav() {
    WriteWav("good.wav", 50);
    return ReadFile("good.wav");
}

// A WAV whose format chunk claims a rate and size beyond reason.
std::string HugeWavHeader() {
    return "RIFF" + U32(0xFFFFFFF0) + "WAVE" + "fmt " + U32(16) + U16(1) + U16(0xFFFF) + U32(0xFFFFFFFF) +
           U32(0xFFFFFFFF) + U16(0xFFFF) + U16(16) + "data" + U32(0xFFFFFFF0) + std::string(64, '\x01');
}

using DamagedFileTest = SdlTest;

TEST_F(DamagedFileTest, DamagedPicturesFailToLoad) {
    std::string png = GoodPicture(true);
    std::string bmp = GoodPicture(false);
    struct {
        const char* name;
        const char* file;
        std::string bytes;
    } const cases[] = {
        {"empty PNG", "a.png", ""},
        {"PNG cut in half", "b.png", png.substr(0, png.size() / 2)},
        {"PNG signature only", "c.png", png.substr(0, 8)},
        {"BMP cut after its header", "d.bmp", bmp.substr(0, 30)},
        {"BMP promising a huge picture", "e.bmp", HugeBmpHeader()},
        {"bytes that are no picture", "f.png", std::string("\x80\xA0\xFF\x82#,\r", 7) + std::string(5000, '\xFF')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file, c.bytes);
        EXPECT_EQ(platform::LoadPicture(c.file), -1);
    }
    // The loader still works afterwards.
    WriteFile("ok.png", png);
    int picture = platform::LoadPicture("ok.png");
    EXPECT_NE(picture, -1);
    EXPECT_EQ(platform::FreePicture(picture), 0);
}

TEST_F(DamagedFileTest, DamagedSoundsFailToLoad) {
    std::string wav = GoodWav();
    struct {
        const char* name;
        const char* file;
        std::string bytes;
    } const cases[] = {
        {"empty WAV", "a.wav", ""},
        {"RIFF header only", "b.wav", wav.substr(0, 12)},
        {"WAV cut inside its format chunk", "c.wav", wav.substr(0, 30)},
        {"WAV with an impossible format", "d.wav", HugeWavHeader()},
        {"bytes that are no sound", "e.wav", std::string(5000, '\x80')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(c.file, c.bytes);
        EXPECT_EQ(platform::LoadSound(c.file, 3), -1);
    }
    WriteFile("ok.wav", wav);
    int sound = platform::LoadSound("ok.wav", 3);
    EXPECT_NE(sound, -1);
    EXPECT_EQ(platform::FreeSound(sound), 0);
}

// A path whose Shift-JIS bytes are broken names no file.
TEST_F(DamagedFileTest, BrokenShiftJisPathsNameNoFile) {
    for (const char* path : {"data/\x82", "data/\x80\xA0\xFF.png", "\xFF\xFF"}) {
        EXPECT_EQ(platform::LoadPicture(path), -1);
        EXPECT_EQ(platform::LoadSound(path, 3), -1);
        EXPECT_EQ(platform::OpenFile(path, "rb"), nullptr);
    }
}

}  // namespace
}  // namespace sdltest
