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

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

// Window sizes as multiples of the picture, in halves.
int HalvesOf(int size) {
    switch (size) {
        case kWindowOneAndHalf:
            return 3;
        case kWindowDouble:
            return 4;
        default:
            return 2;
    }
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

void LeaveFullScreen(int width, int height) {
    Backend& b = B();
    Settings& s = S();
    if (s.windowSize == kWindowFullScreen) SDL_SetWindowFullscreen(b.window, 0);
    s.windowSize = s.windowedSize;
    ResizeWindowed(width, height);
}

void ApplyWindowSize(int size) {
    Settings& s = S();
    if (size == kWindowFullScreen) {
        EnterFullScreen();
    } else {
        s.windowedSize = size;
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

}  // namespace platform
