// Window, back buffer, frame pacing, clock and random numbers of the SDL
// backend.
#include <SDL_image.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

constexpr std::int64_t kFrameNs = 1000000000LL / 60;
constexpr std::int64_t kMaxLagNs = 5 * kFrameNs;
// An absolute-deadline sleep wakes some 0.05 to 0.15 ms late on Linux; the
// last 0.1 ms is spun. Kept that short: a whole millisecond of spinning per
// frame would cost a still screen 6% of a core.
constexpr std::int64_t kSpinNs = 100000;

void SleepUntil(std::int64_t deadlineNs) {
    std::int64_t wakeNs = deadlineNs - kSpinNs;
    if (wakeNs > NowNs()) {
        timespec ts{static_cast<time_t>(wakeNs / 1000000000LL), static_cast<long>(wakeNs % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        }
    }
    while (NowNs() < deadlineNs) {
    }
}

// Deadline pacing: a late frame does not make the following ones rush,
// unless it is only a little late.
void Pace() {
    Backend& b = B();
    if (!b.pacing) return;
    b.nextFlipNs += kFrameNs;
    std::int64_t now = NowNs();
    if (now - b.nextFlipNs > kMaxLagNs) b.nextFlipNs = now;
    SleepUntil(b.nextFlipNs);
}

void SdlFailure(const char* what) {
    ReportUtf8(std::string("SDL: ") + what + ": " + SDL_GetError());
}

bool CreateWindow() {
    Backend& b = B();
    const Settings& s = S();
    int width, height;
    Uint32 flags;
    OpeningWindow(&width, &height, &flags);
    b.window =
        SDL_CreateWindow(s.titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (b.window == nullptr) return SdlFailure("window"), false;
    FitOpenedWindow();
    // No vsync request: the flip keeps its own deadline, and waiting twice
    // would halve the frame rate on some drivers.
    b.renderer = SDL_CreateRenderer(b.window, -1, 0);
    if (b.renderer == nullptr) return SdlFailure("renderer"), false;
    SDL_RendererInfo info;
    b.keepsPicture = SDL_GetRendererInfo(b.renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    // The texture is in the usual window format, so showing it is a plain
    // copy; the 16-bit back buffer is widened into it once per changed frame.
    b.texture = SDL_CreateTexture(b.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, s.width, s.height);
    if (b.texture == nullptr) return SdlFailure("texture"), false;
    b.backBuffer = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 16, SDL_PIXELFORMAT_RGB565);
    if (b.backBuffer == nullptr) return SdlFailure("back buffer"), false;
    SDL_FillRect(b.backBuffer, nullptr, 0);
    return true;
}

bool StartSdl() {
    ChooseRenderer();
    // Shown straight through the window system (XShm), not through an
    // OpenGL texture: on a machine without a GPU that would load a whole
    // software GL stack.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return SdlFailure("init"), false;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SdlFailure("game controllers");  // keyboard still works
    if (TTF_Init() != 0) return SdlFailure("fonts"), false;
    IMG_Init(IMG_INIT_PNG);
    if (!CreateWindow()) return false;
    // Text input engages an input method; only the name input wants one.
    SDL_StopTextInput();
    return OpenDefaultFont();
}

}  // namespace

Settings& S() {
    static Settings settings;
    return settings;
}

std::int64_t NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void ResetBackend() {
    B() = Backend{};
}

// 565 to 888, the low bits repeating the high ones so white stays white.
// Plain arithmetic: the compiler turns the row loop into vector code.
inline std::uint32_t Widen565(std::uint32_t p) {
    std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, bl = p & 31;
    return ((r << 3) | (r >> 2)) << 16 | ((g << 2) | (g >> 4)) << 8 | ((bl << 3) | (bl >> 2));
}

// Only rows that differ from what the texture holds are widened and, where
// the renderer keeps the window's picture, copied to the window: a play
// frame mostly changes a few lines of text. One pass: a changed row is
// widened while it is still in the cache from the comparison.
void UploadBackBuffer() {
    Backend& b = B();
    const SDL_Surface* s = b.backBuffer;
    const int width = s->w, height = s->h;
    bool everything = b.shown.size() != std::size_t(width) * height;
    if (everything) b.shown.assign(std::size_t(width) * height, 0);
    std::uint8_t* texture = nullptr;  // locked at the first changed row
    int pitch = 0;
    bool anyChanged = false;
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint16_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        std::uint16_t* old = &b.shown[std::size_t(y) * width];
        if (!everything && std::memcmp(row, old, std::size_t(width) * 2) == 0) continue;
        if (texture == nullptr) {
            void* pixels = nullptr;
            if (SDL_LockTexture(b.texture, nullptr, &pixels, &pitch) != 0) {
                b.shown.clear();  // unknown now: all of it next time
                return;
            }
            texture = static_cast<std::uint8_t*>(pixels);
        }
        std::memcpy(old, row, std::size_t(width) * 2);
        auto* out = reinterpret_cast<std::uint32_t*>(texture + y * pitch);
        for (int x = 0; x < width; ++x) out[x] = Widen565(row[x]);
        if (anyChanged && b.changedRows.back().second == y) {
            b.changedRows.back().second = y + 1;
        } else {
            b.changedRows.emplace_back(y, y + 1);
        }
        anyChanged = true;
    }
    if (texture != nullptr) SDL_UnlockTexture(b.texture);
    if (everything) b.presentAll = true;
    if (anyChanged) b.needPresent = true;
}

int ReadPixel(int x, int y) {
    Backend& b = B();
    if (!b.initialised || x < 0 || y < 0 || x >= b.backBuffer->w || y >= b.backBuffer->h) return -1;
    Flush();
    auto* row = static_cast<const std::uint8_t*>(b.backBuffer->pixels) + y * b.backBuffer->pitch;
    return reinterpret_cast<const std::uint16_t*>(row)[x];
}

long RasterisedFrames() {
    return B().rasterisedFrames;
}

int ReadShownPixel(int x, int y) {
    Backend& b = B();
    SDL_Surface* window = b.initialised ? SDL_GetWindowSurface(b.window) : nullptr;
    if (window == nullptr || x < 0 || y < 0 || x >= window->w || y >= window->h) return -1;
    Uint32 pixel = 0;
    const std::uint8_t* at =
        static_cast<const std::uint8_t*>(window->pixels) + y * window->pitch + x * window->format->BytesPerPixel;
    std::memcpy(&pixel, at, window->format->BytesPerPixel);
    Uint8 r, g, bl;
    SDL_GetRGB(pixel, window->format, &r, &g, &bl);
    return r << 16 | g << 8 | bl;
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

void SetLogFileEnabled(bool) {}  // there is no log file of the platform's own
void SetWindowed(bool windowed) {
    if (!windowed) {
        SetWindowSize(kWindowFullScreen);
    } else if (GetWindowSize() == kWindowFullScreen) {
        SetWindowSize(S().windowedSize);
    }
}

int SetScreenMode(int width, int height, int colorBits, int) {
    if (width <= 0 || height <= 0 || colorBits != 16) return -1;
    S().width = width;
    S().height = height;
    return 0;
}

void SetWindowTitle(const char* title) {
    S().titleUtf8 = ToUtf8(title ? title : "");
    if (B().window) SDL_SetWindowTitle(B().window, S().titleUtf8.c_str());
}

void SetRunWhileInactive(bool) {}  // the frame loop never pauses on its own

// Only the test backend makes a creation fail on purpose.
bool InstanceCreationFails(const std::type_info&) {
    return false;
}

int Init() {
    Backend& b = B();
    if (b.initialised) return 0;
    if (!StartSdl()) {
        Shutdown();
        ResetBackend();
        return -1;
    }
    OpenAudio();
    const char* noVsync = std::getenv("SOLARIT_NO_VSYNC");
    b.pacing = !(noVsync && std::strcmp(noVsync, "1") == 0);
    b.startNs = NowNs();
    b.nextFlipNs = b.startNs;
    std::random_device device;
    b.rng.seed(device() ^ static_cast<unsigned>(b.startNs));
    int x, y;
    SDL_GetMouseState(&x, &y);
    WindowToPicture(x, y, &b.pointerX, &b.pointerY);
    b.initialised = true;
    StartSessionAtInit();
    return 0;
}

int SelectBackBuffer() {
    return B().initialised ? 0 : -1;
}

int Flip() {
    Backend& b = B();
    if (!b.initialised) return -1;
    bool unchanged = b.rasterised == 0 && !b.bufferTouched && b.opCount > 0 && b.opCount == b.previousCount &&
                     b.ops[0].kind == OpKind::kClear &&
                     std::equal(b.ops.begin(), b.ops.begin() + b.opCount, b.previousOps.begin());
    if (!unchanged) {
        Flush();
        ++b.rasterisedFrames;
        UploadBackBuffer();
    }
    b.bufferTouched = false;
    ClearFrameRecord();
    Pace();
    if (b.needPresent) Present();
    return 0;
}

int ClearScreen() {
    if (!B().initialised) return -1;
    NewOp(OpKind::kClear);
    return 0;
}

int Shutdown() {
    Backend& b = B();
    bool wasInitialised = b.initialised;
    ClearFrameRecord();
    CloseAudio();
    FreePictures();
    CloseFonts();
    CloseControllers();
    ReapChildren();
    if (b.backBuffer) SDL_FreeSurface(b.backBuffer);
    if (b.texture) SDL_DestroyTexture(b.texture);
    if (b.renderer) SDL_DestroyRenderer(b.renderer);
    if (b.window) SDL_DestroyWindow(b.window);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    ResetBackend();
    return wasInitialised ? 0 : -1;
}

// Like an uptime count, the clock never reads near zero: the play timer takes
// a start second of 0 to mean "not started".
int GetMilliseconds() {
    if (int ms; SessionClock(ms)) return ms;
    constexpr long long kBaseMs = 1000000;
    Backend& b = B();
    if (!b.initialised) return static_cast<int>(kBaseMs);
    return static_cast<int>(kBaseMs + (NowNs() - b.startNs) / 1000000);
}

int GetRandom(int max) {
    if (max <= 0) return 0;
    return std::uniform_int_distribution<int>(0, max)(B().rng);
}

}  // namespace platform
