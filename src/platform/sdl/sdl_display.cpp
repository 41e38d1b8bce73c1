// The window as the player sizes it: the 960 x 720 picture scaled to the
// largest 4:3 area that fits (black bars around it), crisp at whole
// multiples and smooth otherwise; full screen on F11 and Alt+Enter; mouse
// points mapped between the window and the picture.
//
// The renderer scales: SDL's software renderer normally (a 960 x 720 picture
// needs no GPU, and a virtual display stays cheap), an accelerated one when a
// window that opens scaled meets a GPU. High-density screens count in
// drawable pixels: the output size, not the window's size in points.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/common/window_fit.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

int HalvesOf(int size) {
    return HalvesOfWindowSize(size);
}

// A test's desktop in place of the display's; 0 x 0 for the display's own.
struct Desktop {
    int usableW = 0, usableH = 0, borderW = 0, borderH = 0;
};
Desktop gTestDesktop;

// The usable desktop of the window's display (of the first display before
// the window opens) and the window's borders; false when SDL cannot tell.
bool UsableDesktop(Desktop* desktop) {
    if (gTestDesktop.usableW > 0) {
        *desktop = gTestDesktop;
        return true;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    SDL_Window* window = B().window;
    int display = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return false;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (window != nullptr && SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0)
        top = left = bottom = right = 0;  // a window system that does not tell draws none we know of
    *desktop = {usable.w, usable.h, left + right, top + bottom};
    return true;
}

bool Fits(int width, int height) {
    Desktop d;
    return !UsableDesktop(&d) || WindowFits(width, height, d.borderW, d.borderH, d.usableW, d.usableH);
}

// The size itself when it fits, else the largest windowed size that does.
int FittingSize(int size) {
    Desktop d;
    if (size == kWindowFullScreen || !UsableDesktop(&d)) return size;
    return LargestFittingWindowSize(size, S().width, S().height, d.borderW, d.borderH, d.usableW, d.usableH);
}

bool IsWindowSize(int size) {
    return size == kWindowNormal || size == kWindowOneAndHalf || size == kWindowDouble || size == kWindowFullScreen;
}

// Picture points of a window point, as doubles; the window's size in points
// and the renderer's output in pixels.
bool Geometry(int* windowW, int* windowH, int* outputW, int* outputH) {
    Backend& b = B();
    if (b.window == nullptr || b.renderer == nullptr) return false;
    SDL_GetWindowSize(b.window, windowW, windowH);
    if (SDL_GetRendererOutputSize(b.renderer, outputW, outputH) != 0) return false;
    return *windowW > 0 && *windowH > 0 && *outputW > 0 && *outputH > 0;
}

void ResizeWindowed(int width, int height) {
    Backend& b = B();
    SDL_SetWindowSize(b.window, width, height);
    SDL_SetWindowPosition(b.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// Full screen remembers the window it replaced, so F11 brings back the size
// the player had, even one dragged by hand.
void EnterFullScreen() {
    Backend& b = B();
    Settings& s = S();
    if (s.windowSize == kWindowFullScreen) return;
    SDL_GetWindowSize(b.window, &s.restoreWidth, &s.restoreHeight);
    SDL_SetWindowFullscreen(b.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    s.windowSize = kWindowFullScreen;
}

// A window that no longer fits (the desktop shrank, or full screen had
// replaced one too large) comes back at the largest size that does.
void LeaveFullScreen(int width, int height) {
    Backend& b = B();
    Settings& s = S();
    if (s.windowSize == kWindowFullScreen) SDL_SetWindowFullscreen(b.window, 0);
    if (!Fits(width, height)) {
        s.windowedSize = FittingSize(s.windowedSize);
        width = s.width * HalvesOf(s.windowedSize) / 2;
        height = s.height * HalvesOf(s.windowedSize) / 2;
    }
    s.windowSize = s.windowedSize;
    ResizeWindowed(width, height);
}

void ApplyWindowSize(int size) {
    Settings& s = S();
    if (size == kWindowFullScreen) {
        EnterFullScreen();
    } else {
        s.windowedSize = FittingSize(size);
        size = s.windowedSize;
        LeaveFullScreen(s.width * HalvesOf(size) / 2, s.height * HalvesOf(size) / 2);
    }
    B().needPresent = B().presentAll = true;
}

void ToggleFullScreen() {
    Settings& s = S();
    if (s.windowSize == kWindowFullScreen) {
        LeaveFullScreen(s.restoreWidth, s.restoreHeight);
    } else {
        EnterFullScreen();
    }
    B().needPresent = B().presentAll = true;
}

// A GPU is worth its start-up cost only for a picture that is scaled anyway.
bool GpuForScaling() {
    if (S().windowSize == kWindowNormal) return false;
    for (int node = 128; node < 136; ++node) {
        std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

}  // namespace

void PresentWhole() {
    B().presentAll = true;
    Present();
}

SDL_Window* Window() {
    return B().window;
}

PictureArea FitPicture(int outputW, int outputH, int pictureW, int pictureH) {
    if (outputW <= 0 || outputH <= 0 || pictureW <= 0 || pictureH <= 0) return {0, 0, pictureW, pictureH};
    // The largest w x h of the picture's shape: by width, or else by height.
    long long w = outputW, h = static_cast<long long>(outputW) * pictureH / pictureW;
    if (h > outputH) {
        h = outputH;
        w = static_cast<long long>(outputH) * pictureW / pictureH;
    }
    return {static_cast<int>((outputW - w) / 2), static_cast<int>((outputH - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

bool IsWholeMultiple(const PictureArea& area, int pictureW, int pictureH) {
    return area.w % pictureW == 0 && area.h % pictureH == 0 && area.w / pictureW == area.h / pictureH;
}

void MapWindowToPicture(int windowW, int windowH, int outputW, int outputH, int x, int y, int* px, int* py) {
    PictureArea area = FitPicture(outputW, outputH, S().width, S().height);
    // The top-left corner of the window point, in output pixels, then in picture pixels.
    double ox = (x + 0.0) * outputW / windowW, oy = (y + 0.0) * outputH / windowH;
    *px = static_cast<int>(std::floor((ox - area.x) * S().width / area.w + 1e-9));
    *py = static_cast<int>(std::floor((oy - area.y) * S().height / area.h + 1e-9));
}

void MapPictureToWindow(int windowW, int windowH, int outputW, int outputH, int px, int py, int* x, int* y) {
    PictureArea area = FitPicture(outputW, outputH, S().width, S().height);
    // The middle of the picture pixel, so the way back lands on the same pixel.
    double ox = area.x + (px + 0.5) * area.w / S().width, oy = area.y + (py + 0.5) * area.h / S().height;
    *x = static_cast<int>(std::floor(ox * windowW / outputW));
    *y = static_cast<int>(std::floor(oy * windowH / outputH));
}

void WindowToPicture(int x, int y, int* px, int* py) {
    int windowW, windowH, outputW, outputH;
    if (!Geometry(&windowW, &windowH, &outputW, &outputH)) {
        *px = x, *py = y;
        return;
    }
    MapWindowToPicture(windowW, windowH, outputW, outputH, x, y, px, py);
}

void PictureToWindow(int px, int py, int* x, int* y) {
    int windowW, windowH, outputW, outputH;
    if (!Geometry(&windowW, &windowH, &outputW, &outputH)) {
        *x = px, *y = py;
        return;
    }
    MapPictureToWindow(windowW, windowH, outputW, outputH, px, py, x, y);
}

void OpeningWindow(int* width, int* height, Uint32* flags) {
    Settings& s = S();
    s.windowedSize = FittingSize(s.windowedSize);  // the borders are not known yet
    if (s.windowSize != kWindowFullScreen) s.windowSize = s.windowedSize;
    int halves = HalvesOf(s.windowedSize);
    *width = s.restoreWidth = s.width * halves / 2;
    *height = s.restoreHeight = s.height * halves / 2;
    *flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
             (s.windowSize == kWindowFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void ChooseRenderer() {
    // SDL_RENDER_DRIVER in the environment wins over the hint.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GpuForScaling() ? "" : "software");
}

void FitOpenedWindow() {
    Settings& s = S();
    if (s.windowSize != kWindowFullScreen && FittingSize(s.windowedSize) != s.windowedSize)
        ApplyWindowSize(s.windowedSize);
}

void SetUsableDesktop(int width, int height, int borderWidth, int borderHeight) {
    gTestDesktop = {width, height, borderWidth, borderHeight};
}

bool HandleDisplayKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN) return false;
    SDL_Scancode key = event.key.keysym.scancode;
    bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
    if (key != SDL_SCANCODE_F11 && !(enter && (event.key.keysym.mod & KMOD_ALT))) return false;
    if (event.key.repeat == 0 && B().window != nullptr) ToggleFullScreen();
    return true;
}

// The picture into the window: at 1:1 only the rows changed since the last
// present where the renderer keeps the window's picture; scaled, all of it
// over cleared bars, or at a whole multiple the changed rows scaled alike.
void Present() {
    Backend& b = B();
    const int width = S().width, height = S().height;
    int outputW = width, outputH = height;
    SDL_GetRendererOutputSize(b.renderer, &outputW, &outputH);
    PictureArea area = FitPicture(outputW, outputH, width, height);
    bool whole = IsWholeMultiple(area, width, height);
    SDL_ScaleMode mode = whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    if (mode != b.scaleMode) {
        SDL_SetTextureScaleMode(b.texture, mode);
        b.scaleMode = mode;
        b.presentAll = true;
    }
    bool bars = area.w != outputW || area.h != outputH;
    SDL_Rect target{area.x, area.y, area.w, area.h};
    if (b.presentAll || !b.keepsPicture || !whole) {
        if (bars) SDL_RenderClear(b.renderer);
        SDL_RenderCopy(b.renderer, b.texture, nullptr, &target);
    } else {
        int scale = area.w / width;
        for (auto [first, end] : b.changedRows) {
            SDL_Rect from{0, first, width, end - first};
            SDL_Rect to{area.x, area.y + first * scale, area.w, (end - first) * scale};
            SDL_RenderCopy(b.renderer, b.texture, &from, &to);
        }
    }
    SDL_RenderPresent(b.renderer);
    b.changedRows.clear();
    b.presentAll = false;
    b.needPresent = false;
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int SetWindowSize(int size) {
    if (!IsWindowSize(size)) return -1;
    if (!B().initialised) {
        S().windowSize = size;
        if (size != kWindowFullScreen) S().windowedSize = size;
        return 0;
    }
    ApplyWindowSize(size);
    return 0;
}

int GetWindowSize() {
    return S().windowSize;
}

bool WindowSizeFits(int size) {
    return size == kWindowFullScreen || Fits(S().width * HalvesOf(size) / 2, S().height * HalvesOf(size) / 2);
}

}  // namespace platform
