// Pictures with and without alpha, and saving a rectangle of the back buffer.
#include <SDL_image.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

using platform::sdl::ReadPixel;

void Put(SDL_Surface* s, int x, int y, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
    Uint32 pixel = SDL_MapRGBA(s->format, r, g, b, a);
    SDL_Rect one{x, y, 1, 1};
    SDL_FillRect(s, &one, pixel);
}

// 20 x 10 without alpha: left half pure black, right half orange, and at
// (12, 5) a black so dark that 16 bits round it to black.
SDL_Surface* PlainPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    SDL_Rect right{10, 0, 10, 10};
    SDL_FillRect(s, &right, SDL_MapRGB(s->format, 200, 100, 50));
    Put(s, 12, 5, 0, 0, 4);
    return s;
}

// 3 x 1 with alpha: transparent red, half-transparent white, opaque black.
SDL_Surface* AlphaPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_RGBA32);
    Put(s, 0, 0, 255, 0, 0, 0);
    Put(s, 1, 0, 255, 255, 255, 128);
    Put(s, 2, 0, 0, 0, 0, 255);
    return s;
}

// An RGB24 surface as a PNG without alpha, whatever SDL_image would write
// (its own encoder on Windows always adds an alpha channel): uncompressed
// zlib blocks, each row unfiltered.
void SavePngWithoutAlpha(SDL_Surface* rgb, const std::string& path) {
    auto u32 = [](std::uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    auto chunk = [&](const std::string& type, const std::string& data) {
        std::string body = type + data;
        std::uint32_t crc = 0xFFFFFFFF;
        for (unsigned char c : body) {
            crc ^= c;
            for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
        }
        return u32(static_cast<std::uint32_t>(data.size())) + body + u32(~crc);
    };
    std::string raw;
    for (int y = 0; y < rgb->h; ++y)
        raw += '\0' + std::string(static_cast<const char*>(rgb->pixels) + y * rgb->pitch, rgb->w * 3);
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    std::string zlib = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        bool last = at + n >= raw.size();
        zlib += std::string{char(last), char(n), char(n >> 8), char(~n), char(~n >> 8)} + raw.substr(at, n);
    }
    zlib += u32(b << 16 | a);
    std::string header = u32(rgb->w) + u32(rgb->h) + std::string{8, 2, 0, 0, 0};
    WriteFile(path, "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", zlib) + chunk("IEND", ""));
}

class PictureTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        SDL_Surface* plain = PlainPicture();
        SDL_SaveBMP(plain, "plain.bmp");
        SavePngWithoutAlpha(plain, "plain.png");
        SDL_FreeSurface(plain);
        SDL_Surface* alpha = AlphaPicture();
        IMG_SavePNG(alpha, "alpha.png");
        SDL_FreeSurface(alpha);
    }
    void Background() { platform::DrawBox(0, 0, 960, 720, 0x0000FF, true); }
};

TEST_F(PictureTest, WithoutAlphaPureBlackIsTransparentAndOnlyPureBlack) {
    for (const char* file : {"plain.bmp", "plain.png"}) {
        SCOPED_TRACE(file);
        int picture = platform::LoadPicture(file);
        ASSERT_GT(picture, 0);
        Background();
        ASSERT_EQ(platform::DrawPicture(100, 100, picture, true), 0);
        ASSERT_EQ(platform::DrawPicture(200, 100, picture, false), 0);
        EXPECT_TRUE(AreaIs(100, 100, 110, 110, 0x0000FF));  // see-through
        EXPECT_EQ(ReadPixel(115, 105), Rgb565(0xC86432));
        EXPECT_EQ(ReadPixel(112, 105), 0x0001);             // nearly black is drawn, not see-through
        EXPECT_TRUE(AreaIs(200, 100, 210, 110, 0x000000));  // opaque drawing shows the black
        EXPECT_EQ(ReadPixel(215, 105), Rgb565(0xC86432));
        platform::Flip();
    }
}

TEST_F(PictureTest, WithAlphaBlendsOnTheAlphaChannel) {
    int picture = platform::LoadPicture("alpha.png");
    ASSERT_GT(picture, 0);
    Background();
    platform::DrawPicture(100, 100, picture, true);
    EXPECT_EQ(ReadPixel(100, 100), Rgb565(0x0000FF));
    EXPECT_TRUE(Near(Widen(ReadPixel(101, 100)), 0x8080FF, 9));
    EXPECT_EQ(ReadPixel(102, 100), 0);  // opaque black stays black
}

TEST_F(PictureTest, AlphaBlendAppliesToPicturesToo) {
    int plain = platform::LoadPicture("plain.bmp");
    int alpha = platform::LoadPicture("alpha.png");
    platform::DrawBox(0, 0, 960, 720, 0xFFFFFF, true);
    platform::SetAlphaBlend(128);
    platform::DrawPicture(100, 100, plain, true);
    platform::DrawPicture(200, 100, alpha, true);
    platform::DrawPicture(300, 100, alpha, false);
    platform::ResetBlend();
    EXPECT_EQ(ReadPixel(100, 100), Rgb565(0xFFFFFF));  // see-through stays see-through
    EXPECT_TRUE(Near(Widen(ReadPixel(115, 100)), 0xE6B297, 9));
    EXPECT_TRUE(Near(Widen(ReadPixel(202, 100)), 0x808080, 9));
    EXPECT_TRUE(Near(Widen(ReadPixel(300, 100)), 0xFF8080, 9));  // opaque: the alpha channel ignored
}

// Pictures hanging over any edge of the screen: only the part on the screen
// is drawn, and nothing is written outside the back buffer.
TEST_F(PictureTest, PictureOverTheScreenEdgesIsClipped) {
    int picture = platform::LoadPicture("alpha.png");
    ASSERT_GT(picture, 0);
    struct Case {
        int x, y;
        int blackX, blackY;  // where the opaque third pixel lands, or -1 when off the screen
    } cases[] = {
        {-2, 0, 0, 0},                          // only the last pixel on the screen
        {958, 719, -1, -1},                     // the last pixel just past the right edge
        {957, 719, 959, 719}, {-3, 5, -1, -1},  // wholly off to the left
        {100, -1, -1, -1},                      // above the screen
        {100, 720, -1, -1},                     // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Background();
        platform::DrawPicture(c.x, c.y, picture, true);
        if (c.blackX >= 0) {
            EXPECT_EQ(ReadPixel(c.blackX, c.blackY), 0);
        }
        EXPECT_EQ(ReadPixel(0, 1), Rgb565(0x0000FF));
        EXPECT_EQ(ReadPixel(959, 718), Rgb565(0x0000FF));
        platform::Flip();
    }
}

TEST_F(PictureTest, SizeFreeAndFailures) {
    int picture = platform::LoadPicture("plain.png");
    int w = 0, h = 0;
    ASSERT_EQ(platform::GetPictureSize(picture, &w, &h), 0);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
    EXPECT_EQ(platform::FreePicture(picture), 0);
    EXPECT_EQ(platform::FreePicture(picture), -1);
    EXPECT_EQ(platform::DrawPicture(0, 0, picture, true), -1);
    EXPECT_EQ(platform::GetPictureSize(picture, &w, &h), -1);
    WriteFile("broken.png", "not a picture at all");
    EXPECT_EQ(platform::LoadPicture("broken.png"), -1);
    EXPECT_EQ(platform::LoadPicture("missing.png"), -1);
    EXPECT_EQ(platform::LoadPicture(nullptr), -1);
}

TEST_F(PictureTest, PictureFreedInTheFrameItWasDrawnStillShows) {
    int picture = platform::LoadPicture("plain.png");
    Background();
    platform::DrawPicture(100, 100, picture, true);
    ASSERT_EQ(platform::FreePicture(picture), 0);
    platform::DrawBox(0, 0, 10, 10, 0xFFFFFF, true);
    EXPECT_EQ(ReadPixel(115, 105), Rgb565(0xC86432));
    EXPECT_EQ(platform::Flip(), 0);
}

TEST_F(PictureTest, ShiftJisPathsNameUtf8Files) {
    std::filesystem::copy_file("plain.png", u8"画像.png");
    int picture = platform::LoadPicture("画像.png");  // Shift-JIS bytes here
    EXPECT_GT(picture, 0);
}

TEST_F(PictureTest, SavedRectangleIsA24BitBmpOfThatRectangle) {
    std::filesystem::create_directories(u8"data/マクロ画像");
    platform::DrawBox(500, 400, 950, 710, 0x336699, true);
    platform::DrawBox(510, 420, 511, 421, 0xFF0000, true);  // first pixel of the rectangle
    platform::DrawBox(939, 699, 940, 700, 0x00FF00, true);  // last pixel
    platform::DrawBox(940, 700, 941, 701, 0xFFFFFF, true);  // just outside
    ASSERT_EQ(platform::SaveScreenBmp(510, 420, 940, 700, "data/マクロ画像/123.bmp"), 0);

    std::string path = reinterpret_cast<const char*>(u8"data/マクロ画像/123.bmp");
    std::string bytes = ReadFile(path);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(uint8_t(bytes[28]), 24);  // bits per pixel
    SDL_Surface* saved = SDL_LoadBMP(path.c_str());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 430);
    EXPECT_EQ(saved->h, 280);
    auto at = [&](int x, int y) {
        Uint8 r, g, b;
        Uint8* p = static_cast<Uint8*>(saved->pixels) + y * saved->pitch + x * saved->format->BytesPerPixel;
        Uint32 value = 0;
        std::memcpy(&value, p, saved->format->BytesPerPixel);
        SDL_GetRGB(value, saved->format, &r, &g, &b);
        return r << 16 | g << 8 | b;
    };
    EXPECT_TRUE(Near(at(0, 0), Widen(Rgb565(0xFF0000)), 2));
    EXPECT_TRUE(Near(at(429, 279), Widen(Rgb565(0x00FF00)), 2));
    EXPECT_TRUE(Near(at(200, 100), Widen(Rgb565(0x336699)), 2));
    SDL_FreeSurface(saved);

    int picture = platform::LoadPicture("data/マクロ画像/123.bmp");
    int w = 0, h = 0;
    platform::GetPictureSize(picture, &w, &h);
    EXPECT_EQ(w, 430);
    EXPECT_EQ(h, 280);
}

TEST_F(PictureTest, SavingKeepsToTheScreen) {
    ASSERT_EQ(platform::SaveScreenBmp(900, 700, 1000, 800, "edge.bmp"), 0);
    SDL_Surface* saved = SDL_LoadBMP("edge.bmp");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->w, 60);
    EXPECT_EQ(saved->h, 20);
    SDL_FreeSurface(saved);
    EXPECT_EQ(platform::SaveScreenBmp(1000, 0, 1100, 10, "outside.bmp"), -1);
    EXPECT_EQ(platform::SaveScreenBmp(10, 10, 20, 20, "no/such/folder/x.bmp"), -1);
}

// A header declaring an enormous picture never reaches the decoder (69 bytes
// once made the game allocate gigabytes, and a few more crashed it), nor does
// anything that is not a regular file within the cap.
TEST_F(PictureTest, HostilePicturesAreRefusedBeforeAnyDecoding) {
    auto side = [](std::uint32_t n, bool big) {
        std::string b;
        for (int i = 0; i < 4; ++i) b += char(big ? n >> (24 - 8 * i) : n >> (8 * i));
        return b;
    };
    std::string png = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + side(30000, true) + side(30000, true) +
                      std::string("\x08\x06\0\0\0", 5) + std::string(40, '\0');
    std::string bmp = "BM" + std::string(12, '\0') + side(40, false) + side(30000, false) + side(30000, false) +
                      std::string(28, '\0');
    struct {
        const char* what;
        std::function<void()> place;
    } const cases[] = {
        {"a PNG declaring 30000 x 30000", [&] { WriteFile("hostile.png", png); }},
        {"a BMP declaring 30000 x 30000", [&] { WriteFile("hostile.png", bmp); }},
#ifndef _WIN32  // Windows's devices: PlatformContract.OnlyFilesOnADiskAreRead
        {"a named pipe", [] { ASSERT_EQ(mkfifo("hostile.png", 0644), 0); }},
        {"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", "hostile.png"); }},
#endif
        {"over the cap",
         [] {
             WriteFile("hostile.png", "");
             std::filesystem::resize_file("hostile.png", 17 << 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("hostile.png");
        c.place();
        Deadline(5);
        EXPECT_EQ(platform::LoadPicture("hostile.png"), -1);
        Deadline(0);
    }
    EXPECT_GT(platform::LoadPicture("plain.png"), 0);
}

#ifndef _WIN32  // a file size limit is Linux's way to fill the disk halfway
// A picture that cannot be written leaves no file, not even an empty one.
TEST_F(PictureTest, AFailedSaveLeavesNoFileBehind) {
    std::filesystem::create_directories(u8"data/マクロ画像");
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 4096;  // as a disk that fills up halfway
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    int result = platform::SaveScreenBmp(510, 420, 940, 700, "data/マクロ画像/9.bmp");
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(std::filesystem::is_empty(u8"data/マクロ画像"));
}
#endif

}  // namespace
}  // namespace sdltest
