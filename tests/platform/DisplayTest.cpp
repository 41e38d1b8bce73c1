// The window as the player sizes it: where the 960 x 720 picture sits in any
// window, how mouse points come back to the picture's coordinates, full
// screen on F11 and Alt+Enter, the keys behind the pad bits and the volume.
#include <SDL_mixer.h>

#include <vector>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

using platform::sdl::MapPictureToWindow;
using platform::sdl::MapWindowToPicture;

// The player's settings outlive a shutdown: every test leaves the defaults.
class DisplayTest : public SdlTest {
protected:
    // The dummy display is small: a desktop with room for every size, as
    // the tests below the fitting one expect.
    void SetUp() override {
        platform::sdl::SetUsableDesktop(4000, 3000);
        SdlTest::SetUp();
    }
    void TearDown() override {
        platform::sdl::SetUsableDesktop(4000, 3000);
        platform::SetWindowSize(platform::kWindowNormal);
        platform::SetSoundVolume(10);
        platform::ResetKeyBindings();
        SdlTest::TearDown();
    }

    // Lets the window system's answers (size changes) arrive.
    void Settle() {
        for (int i = 0; i < 3; ++i) platform::ProcessMessages();
    }

    void WindowSize(int* w, int* h) { SDL_GetWindowSize(platform::sdl::Window(), w, h); }
};

// Window points of windows of several shapes, mapped into the picture: the
// corners, a corner of the cube's outline, and the bars beside the picture.
TEST(PictureMapping, WindowPointsLandOnThePictureOrOutsideIt) {
    struct Case {
        const char* window;
        int windowW, windowH, outputW, outputH;  // points, and the renderer's pixels
        int x, y, px, py;
    };
    const Case cases[] = {
        {"960 x 720", 960, 720, 960, 720, 0, 0, 0, 0},
        {"960 x 720", 960, 720, 960, 720, 959, 719, 959, 719},
        {"x 2", 1920, 1440, 1920, 1440, 0, 0, 0, 0},
        {"x 2", 1920, 1440, 1920, 1440, 1919, 1439, 959, 719},
        {"x 2", 1920, 1440, 1920, 1440, 1038, 862, 519, 431},  // the outline's left end, top row
        {"x 2", 1920, 1440, 1920, 1440, 1037, 861, 518, 430},
        {"x 1.5", 1440, 1080, 1440, 1080, 779, 647, 519, 431},
        {"x 1.5", 1440, 1080, 1440, 1080, 778, 646, 518, 430},
        {"x 1.5", 1440, 1080, 1440, 1080, 1439, 1079, 959, 719},
        // A wide screen: bars left and right of a 1440 x 1080 picture.
        {"1920 x 1080", 1920, 1080, 1920, 1080, 240, 0, 0, 0},
        {"1920 x 1080", 1920, 1080, 1920, 1080, 1679, 1079, 959, 719},
        {"1920 x 1080 left bar", 1920, 1080, 1920, 1080, 239, 540, -1, 360},
        {"1920 x 1080 left bar", 1920, 1080, 1920, 1080, 0, 540, -160, 360},
        {"1920 x 1080 right bar", 1920, 1080, 1920, 1080, 1680, 540, 960, 360},
        // A tall window: bars above and below a 1280 x 960 picture.
        {"1280 x 1024 top bar", 1280, 1024, 1280, 1024, 640, 31, 480, -1},
        {"1280 x 1024", 1280, 1024, 1280, 1024, 640, 32, 480, 0},
        {"1280 x 1024", 1280, 1024, 1280, 1024, 1279, 991, 959, 719},
        {"1280 x 1024 bottom bar", 1280, 1024, 1280, 1024, 0, 992, 0, 720},
        // A high-density screen: points count double in pixels.
        {"hidpi", 960, 720, 1920, 1440, 519, 431, 519, 431},
        {"hidpi", 960, 720, 1920, 1440, 959, 719, 959, 719},
        {"hidpi wide", 960, 540, 1920, 1080, 120, 270, 0, 360},
        {"hidpi wide", 960, 540, 1920, 1080, 119, 270, -2, 360},  // output pixels 238 and 239
    };
    for (const Case& c : cases) {
        int px = 0, py = 0;
        MapWindowToPicture(c.windowW, c.windowH, c.outputW, c.outputH, c.x, c.y, &px, &py);
        EXPECT_EQ(px, c.px) << c.window << " (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(py, c.py) << c.window << " (" << c.x << ", " << c.y << ")";
    }
}

// The way back (moving the pointer, placing the input method's window)
// lands on the same picture point.
TEST(PictureMapping, PicturePointsGoToTheWindowAndBack) {
    struct Size {
        int windowW, windowH, outputW, outputH;
    };
    const Size sizes[] = {{960, 720, 960, 720},     {1440, 1080, 1440, 1080}, {1920, 1440, 1920, 1440},
                          {1920, 1080, 1920, 1080}, {1280, 1024, 1280, 1024}, {960, 720, 1920, 1440}};
    const int points[][2] = {{0, 0}, {959, 719}, {617, 562}, {519, 431}, {700, 100}};
    for (const Size& s : sizes) {
        for (const auto& p : points) {
            int x, y, px, py;
            MapPictureToWindow(s.windowW, s.windowH, s.outputW, s.outputH, p[0], p[1], &x, &y);
            MapWindowToPicture(s.windowW, s.windowH, s.outputW, s.outputH, x, y, &px, &py);
            EXPECT_EQ(px, p[0]) << s.windowW << "x" << s.windowH;
            EXPECT_EQ(py, p[1]) << s.windowW << "x" << s.windowH;
        }
    }
    int x, y;
    MapPictureToWindow(960, 720, 960, 720, 123, 45, &x, &y);
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 45);
}

TEST(PictureMapping, ThePictureTakesTheLargestAreaOfItsShape) {
    struct Case {
        int outputW, outputH;
        platform::sdl::PictureArea area;
        bool whole;
    };
    const Case cases[] = {
        {960, 720, {0, 0, 960, 720}, true},       {1920, 1440, {0, 0, 1920, 1440}, true},
        {1440, 1080, {0, 0, 1440, 1080}, false},  {1920, 1080, {240, 0, 1440, 1080}, false},
        {2000, 1500, {0, 0, 2000, 1500}, false},  // the largest size, smoothed, rather than a whole multiple
        {1000, 1000, {0, 125, 1000, 750}, false},
    };
    for (const Case& c : cases) {
        platform::sdl::PictureArea a = platform::sdl::FitPicture(c.outputW, c.outputH, 960, 720);
        EXPECT_EQ(a.x, c.area.x) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(a.y, c.area.y) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(a.w, c.area.w) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(a.h, c.area.h) << c.outputW << "x" << c.outputH;
        EXPECT_EQ(platform::sdl::IsWholeMultiple(a, 960, 720), c.whole) << c.outputW << "x" << c.outputH;
    }
}

// At twice the size every picture pixel is a 2 x 2 block, and a click on the
// window comes to the game in picture coordinates.
TEST_F(DisplayTest, DoubleSizeShowsCrispBlocksAndMapsClicks) {
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    Settle();
    int w, h;
    WindowSize(&w, &h);
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1440);
    platform::ClearScreen();
    platform::DrawBox(100, 100, 101, 101, 0xFF0000, true);
    platform::Flip();
    if (platform::sdl::ReadShownPixel(0, 0) == -1) GTEST_SKIP() << "this renderer keeps no readable picture";
    for (int y = 199; y <= 202; ++y)
        for (int x = 199; x <= 202; ++x) {
            bool inside = x >= 200 && x < 202 && y >= 200 && y < 202;
            EXPECT_EQ(platform::sdl::ReadShownPixel(x, y), inside ? 0xFF0000 : 0) << x << "," << y;
        }

    PushButton(SDL_BUTTON_LEFT, 1038, 862, true);
    platform::ProcessMessages();
    int button, x, y, action;
    ASSERT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), 0);
    EXPECT_EQ(x, 519);
    EXPECT_EQ(y, 431);
}

// A window of another shape shows the picture between black bars, smoothed.
TEST_F(DisplayTest, OtherShapesGetBarsAndASmoothPicture) {
    SDL_SetWindowSize(platform::sdl::Window(), 1920, 1080);
    Settle();
    platform::ClearScreen();
    platform::DrawBox(0, 0, 960, 720, 0xFFFFFF, true);
    platform::DrawBox(400, 300, 440, 340, 0x0000FF, true);
    platform::Flip();
    if (platform::sdl::ReadShownPixel(0, 0) == -1) GTEST_SKIP() << "this renderer keeps no readable picture";
    EXPECT_EQ(platform::sdl::ReadShownPixel(100, 540), 0) << "left bar";
    EXPECT_EQ(platform::sdl::ReadShownPixel(1800, 540), 0) << "right bar";
    EXPECT_EQ(platform::sdl::ReadShownPixel(250, 10), 0xFFFFFF);
    EXPECT_EQ(platform::sdl::ReadShownPixel(240 + 630, 480), 0x0000FF) << "inside the scaled box";
    // Linear filtering blends across the box's edge at x 400 * 1.5 + 240 = 840.
    std::vector<int> edge;
    for (int x = 836; x <= 844; ++x) edge.push_back(platform::sdl::ReadShownPixel(x, 480));
    EXPECT_TRUE(std::any_of(edge.begin(), edge.end(), [](int c) { return c != 0xFFFFFF && c != 0x0000FF; }))
        << "a blended pixel on the edge";

    PushButton(SDL_BUTTON_RIGHT, 100, 540, false);
    platform::ProcessMessages();
    int button, x, y, action;
    ASSERT_EQ(platform::TakeMouseLog(&button, &x, &y, &action), 0);
    EXPECT_LT(x, 0) << "a click on the bar is outside the picture";
}

// F11 and Alt+Enter switch full screen and back to the window as it was,
// even one sized by hand; neither reaches the pad bits.
TEST_F(DisplayTest, F11AndAltEnterSwitchFullScreen) {
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowOneAndHalf), 0);
    Settle();
    SDL_SetWindowSize(platform::sdl::Window(), 1000, 800);
    Settle();
    struct Step {
        SDL_Scancode key;
        Uint16 mod;
        int size;
    };
    const Step steps[] = {
        {SDL_SCANCODE_F11, KMOD_NONE, platform::kWindowFullScreen},
        {SDL_SCANCODE_F11, KMOD_NONE, platform::kWindowOneAndHalf},
        {SDL_SCANCODE_RETURN, KMOD_LALT, platform::kWindowFullScreen},
        {SDL_SCANCODE_KP_ENTER, KMOD_RALT, platform::kWindowOneAndHalf},
        {SDL_SCANCODE_RETURN, KMOD_NONE, platform::kWindowOneAndHalf},  // Enter alone changes nothing
    };
    for (const Step& s : steps) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = s.key;
        event.key.keysym.mod = s.mod;
        SDL_PushEvent(&event);
        Settle();
        EXPECT_EQ(platform::GetWindowSize(), s.size) << SDL_GetScancodeName(s.key);
        bool full = (SDL_GetWindowFlags(platform::sdl::Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        EXPECT_EQ(full, s.size == platform::kWindowFullScreen) << SDL_GetScancodeName(s.key);
        EXPECT_EQ(platform::GetPad(), 0);
    }
    int w, h;
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1000);
    EXPECT_EQ(h, 800);
    // Chosen from the settings, a size is the size it names.
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowFullScreen), 0);
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    Settle();
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1440);
}

// The size chosen before the window opens is the size it opens at.
TEST_F(DisplayTest, TheWindowOpensAtTheChosenSize) {
    platform::Shutdown();
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowOneAndHalf), 0);
    EXPECT_EQ(platform::SetWindowSize(7), -1);
    ASSERT_EQ(platform::Init(), 0);
    int w, h;
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1440);
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowOneAndHalf);
}

// A window, borders included, never takes more than the usable desktop:
// not when it opens at a saved size, not when a size is chosen, not when
// full screen gives back a window too large for the desktop now.
TEST_F(DisplayTest, NoWindowIsLargerThanTheUsableDesktop) {
    struct Fit {
        int usableW, usableH, size;
        bool fits;
    };
    const Fit fits[] = {
        {1920, 1200, platform::kWindowDouble, false},     {1920, 1200, platform::kWindowOneAndHalf, true},
        {1450, 1120, platform::kWindowOneAndHalf, true},  {1449, 1120, platform::kWindowOneAndHalf, false},
        {1450, 1119, platform::kWindowOneAndHalf, false}, {800, 600, platform::kWindowNormal, false},
        {800, 600, platform::kWindowFullScreen, true},
    };
    for (const Fit& f : fits) {
        platform::sdl::SetUsableDesktop(f.usableW, f.usableH, 10, 40);
        EXPECT_EQ(platform::WindowSizeFits(f.size), f.fits) << f.usableW << " x " << f.usableH << ", size " << f.size;
    }

    platform::sdl::SetUsableDesktop(1920, 1200, 10, 40);
    platform::Shutdown();
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    ASSERT_EQ(platform::Init(), 0);
    int w, h;
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1440) << "a saved size too large opens at the largest that fits";
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowOneAndHalf);

    ASSERT_EQ(platform::SetWindowSize(platform::kWindowNormal), 0);
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    Settle();
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1440) << "chosen";
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowOneAndHalf);

    platform::sdl::SetUsableDesktop(4000, 3000);
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowFullScreen), 0);
    Settle();
    platform::sdl::SetUsableDesktop(1920, 1200, 10, 40);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    SDL_PushEvent(&event);
    Settle();
    WindowSize(&w, &h);
    EXPECT_EQ(w, 1440) << "leaving full screen";
    EXPECT_EQ(h, 1080);
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowOneAndHalf);

    platform::sdl::SetUsableDesktop(800, 600);
    ASSERT_EQ(platform::SetWindowSize(platform::kWindowDouble), 0);
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowNormal) << "when nothing fits, the smallest";
}

// Enter and Esc reach no pad bit but the menu keys, a tap between two polls
// included; while keys are captured they reach neither.
TEST_F(DisplayTest, EnterAndEscapeAreMenuKeys) {
    struct Case {
        SDL_Scancode key;
        int bit;
    };
    const Case cases[] = {{SDL_SCANCODE_RETURN, platform::kMenuEnter},
                          {SDL_SCANCODE_KP_ENTER, platform::kMenuEnter},
                          {SDL_SCANCODE_ESCAPE, platform::kMenuEscape},
                          {SDL_SCANCODE_A, 0}};
    for (const Case& c : cases) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.scancode = c.key;
            SDL_PushEvent(&event);
        }
        Settle();
        EXPECT_EQ(platform::GetMenuKeys(), c.bit) << SDL_GetScancodeName(c.key) << " tapped";
        EXPECT_EQ(platform::GetMenuKeys(), 0) << SDL_GetScancodeName(c.key) << " gone once seen";
        platform::GetPad();
    }
    EXPECT_EQ(platform::BeginKeyCapture(), 0);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&event);
    Settle();
    EXPECT_EQ(platform::GetMenuKeys(), 0);
    platform::EndKeyCapture();
}

// A rebound key sets its new bit; the old key sets none; a key held while
// it is rebound lets go of its old bit.
TEST_F(DisplayTest, ReboundKeysSetTheirNewBits) {
    // A on Q, Q's bit... and D on A: every key different.
    const int keys[platform::kPadBitCount] = {81, 80, 79, 82, 29, 27, 6, SDL_SCANCODE_Q, 22, SDL_SCANCODE_A};
    PushKey(SDL_SCANCODE_D, true);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), platform::kPadD);
    ASSERT_EQ(platform::SetKeyBindings(keys, platform::kPadBitCount), 0);
    EXPECT_EQ(platform::GetPad(), 0) << "D is no longer D's key";
    PushKey(SDL_SCANCODE_D, false);
    // The bits a key sets while held; none once it is let go.
    auto held = [](SDL_Scancode key) {
        PushKey(key, true);
        platform::ProcessMessages();
        int bits = platform::GetPad();
        PushKey(key, false);
        platform::ProcessMessages();
        return platform::GetPad() == 0 ? bits : -1;
    };
    EXPECT_EQ(held(SDL_SCANCODE_Q), platform::kPadA);
    EXPECT_EQ(held(SDL_SCANCODE_A), platform::kPadD);
    EXPECT_EQ(held(SDL_SCANCODE_D), 0);
    EXPECT_EQ(held(SDL_SCANCODE_Z), platform::kPadZ);
    // Refused as a whole: a key twice, or one kept for full screen.
    int twice[platform::kPadBitCount] = {81, 80, 79, 82, 29, 27, 6, 4, 22, 4};
    EXPECT_EQ(platform::SetKeyBindings(twice, platform::kPadBitCount), -1);
    int f11[platform::kPadBitCount] = {81, 80, 79, 82, 29, 27, 6, SDL_SCANCODE_F11, 22, 7};
    EXPECT_EQ(platform::SetKeyBindings(f11, platform::kPadBitCount), -1);
    EXPECT_EQ(platform::GetKeyBinding(platform::kPadA), SDL_SCANCODE_Q);
}

// While keys are captured they set no bit and come one by one, oldest first.
TEST_F(DisplayTest, CapturedKeysReachNoBit) {
    ASSERT_EQ(platform::BeginKeyCapture(), 0);
    PushKey(SDL_SCANCODE_X, true);
    PushKey(SDL_SCANCODE_X, false);
    PushKey(SDL_SCANCODE_SPACE, true);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), 0);
    int key = 0;
    ASSERT_EQ(platform::TakeCapturedKey(&key), 0);
    EXPECT_EQ(key, SDL_SCANCODE_X);
    ASSERT_EQ(platform::TakeCapturedKey(&key), 0);
    EXPECT_EQ(key, SDL_SCANCODE_SPACE);
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);
    ASSERT_EQ(platform::EndKeyCapture(), 0);
    PushKey(SDL_SCANCODE_SPACE, false);
    PushKey(SDL_SCANCODE_X, true);
    platform::ProcessMessages();
    EXPECT_EQ(platform::GetPad(), platform::kPadX);
    EXPECT_EQ(platform::TakeCapturedKey(&key), -1);

    char name[32];
    ASSERT_EQ(platform::GetKeyName(SDL_SCANCODE_SPACE, name, sizeof name), 0);
    EXPECT_STREQ(name, "Space");
    EXPECT_EQ(platform::GetKeyName(0, name, sizeof name), -1);
    EXPECT_EQ(platform::GetKeyName(SDL_SCANCODE_SPACE, name, 3), -1) << "too long for the buffer";
}

TEST_F(DisplayTest, VolumeScalesTheMixer) {
    if (!platform::sdl::IsAudioOpen()) GTEST_SKIP() << "no audio device, not even the dummy one";
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
    ASSERT_EQ(platform::SetSoundVolume(5), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(platform::SetSoundVolume(11), -1);
    EXPECT_EQ(platform::GetSoundVolume(), 5);
    // Chosen before the sound device opens, it holds once it is open.
    platform::Shutdown();
    ASSERT_EQ(platform::SetSoundVolume(0), 0);
    ASSERT_EQ(platform::Init(), 0);
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

}  // namespace
}  // namespace sdltest
