// Pictures (PNG, BMP through SDL_image) and saving a rectangle of the back
// buffer as a 24-bit BMP.
//
// A picture with an alpha channel is drawn "with transparency" by blending
// on its alpha. One without is kept in the screen's own RGB565 format with
// pure black as its colour key; other colours that fall to 565 black are
// nudged to the darkest blue, so only pure black goes transparent.
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

// A BMP's headers before its pixel rows, with room to spare.
constexpr std::size_t kBmpHeaderRoom = 1024;

std::uint32_t ArgbAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

SDL_Surface* KeyedOnBlack(SDL_Surface* argb) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, argb->w, argb->h, 16, SDL_PIXELFORMAT_RGB565);
    if (out == nullptr) return nullptr;
    for (int y = 0; y < argb->h; ++y) {
        auto* row = reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < argb->w; ++x) {
            int rgb = int(ArgbAt(argb, x, y) & 0xFFFFFF);
            std::uint16_t pixel = To565(rgb);
            row[x] = rgb == 0 ? 0 : (pixel == 0 ? 1 : pixel);
        }
    }
    SDL_SetColorKey(out, SDL_TRUE, 0);
    return out;
}

// Read under the game's file rule, its header checked before the decoder
// sees it, and decoded only as the PNG or BMP it says it is.
SDL_Surface* Decode(const std::string& utf8Path) {
    using namespace platform::detail;
    std::string bytes;
    if (!ReadWholeFile(utf8Path, FileKind::kPicture, bytes) || !PictureHeaderAllowed(bytes)) return nullptr;
    PictureFormat format = PictureFormatOf(bytes);
    if (format == PictureFormat::kUnknown) {
        errno = EINVAL;
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    return IMG_LoadTyped_RW(source, 1, format == PictureFormat::kPng ? "PNG" : "BMP");
}

bool LoadSurface(const std::string& utf8Path, Picture* picture) {
    SDL_Surface* loaded = Decode(utf8Path);
    if (loaded == nullptr) return false;
    // A palette with a transparent entry counts as alpha too.
    picture->hasAlpha = SDL_ISPIXELFORMAT_ALPHA(loaded->format->format) || SDL_HasColorKey(loaded);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return false;
    if (picture->hasAlpha) {
        picture->surface = argb;
        picture->ink = FindInk(argb);
        return true;
    }
    picture->surface = KeyedOnBlack(argb);
    SDL_FreeSurface(argb);
    return picture->surface != nullptr;
}

void DrawOpaqueWithAlpha(SDL_Surface* argb, int x, int y, int alpha) {
    // Blending the whole picture, its own alpha ignored: a copy without alpha.
    SDL_Surface* plain = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0);
    if (plain == nullptr) return;
    SDL_SetSurfaceBlendMode(plain, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(plain, Uint8(alpha));
    BlitSurface(plain, x, y);
    SDL_FreeSurface(plain);
}

}  // namespace

void RasterisePicture(const Op& op) {
    auto it = B().pictures.find(op.handle);
    if (it == B().pictures.end() || op.alpha <= 0) return;
    SDL_Surface* s = it->second.surface;
    bool transparent = op.flag;
    if (it->second.hasAlpha && !transparent && op.alpha < 255) {
        DrawOpaqueWithAlpha(s, op.v[0], op.v[1], op.alpha);
        return;
    }
    if (it->second.hasAlpha && transparent) {
        BlendArgb(s, it->second.ink, op.v[0], op.v[1], op.alpha);
        return;
    }
    if (!it->second.hasAlpha) SDL_SetColorKey(s, transparent ? SDL_TRUE : SDL_FALSE, 0);
    bool blend = op.alpha < 255 || (it->second.hasAlpha && transparent);
    SDL_SetSurfaceBlendMode(s, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceAlphaMod(s, Uint8(op.alpha));
    BlitSurface(s, op.v[0], op.v[1]);
}

void FreePictures() {
    for (auto& [handle, picture] : B().pictures) SDL_FreeSurface(picture.surface);
    B().pictures.clear();
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int LoadPicture(const char* path) {
    Backend& b = B();
    if (!b.initialised || path == nullptr) return -1;
    Picture picture;
    if (!LoadSurface(ToUtf8(path), &picture)) return -1;
    int handle = b.nextHandle++;
    b.pictures[handle] = picture;
    return handle;
}

int DrawPicture(int x, int y, int picture, bool transparent) {
    Backend& b = B();
    if (!b.initialised || b.pictures.count(picture) == 0) return -1;
    Op& op = NewOp(OpKind::kPicture);
    op.v[0] = x;
    op.v[1] = y;
    op.handle = picture;
    op.flag = transparent;
    return 0;
}

int FreePicture(int picture) {
    Backend& b = B();
    auto it = b.pictures.find(picture);
    if (it == b.pictures.end()) return -1;
    // Drawing still pending may show this picture: put it on the back buffer first.
    bool pending = std::any_of(b.ops.begin() + b.rasterised, b.ops.begin() + b.opCount,
                               [&](const Op& op) { return op.kind == OpKind::kPicture && op.handle == picture; });
    if (pending) Flush();
    SDL_FreeSurface(it->second.surface);
    b.pictures.erase(it);
    return 0;
}

int GetPictureSize(int picture, int* width, int* height) {
    auto it = B().pictures.find(picture);
    if (it == B().pictures.end()) return -1;
    if (width) *width = it->second.surface->w;
    if (height) *height = it->second.surface->h;
    return 0;
}

int SaveScreenBmp(int x1, int y1, int x2, int y2, const char* path) {
    Backend& b = B();
    if (!b.initialised || path == nullptr) return -1;
    // Only what lies on the screen can be saved.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, b.backBuffer->w);
    y2 = std::min(y2, b.backBuffer->h);
    if (x1 >= x2 || y1 >= y2) return -1;
    Flush();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, x2 - x1, y2 - y1, 24, SDL_PIXELFORMAT_BGR24);
    if (out == nullptr) return -1;
    SDL_Rect source{x1, y1, x2 - x1, y2 - y1};
    SDL_SetSurfaceBlendMode(b.backBuffer, SDL_BLENDMODE_NONE);
    // Made in memory and saved as the game saves, so a failed write leaves no
    // file behind, not even an empty one.
    std::string bytes(kBmpHeaderRoom + std::size_t(out->pitch) * out->h, '\0');
    SDL_RWops* memory = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    int result = memory != nullptr && SDL_BlitSurface(b.backBuffer, &source, out, nullptr) == 0 ? 0 : -1;
    if (result == 0) result = SDL_SaveBMP_RW(out, memory, 0);
    if (result == 0) bytes.resize(static_cast<std::size_t>(SDL_RWtell(memory)));
    if (memory != nullptr) SDL_RWclose(memory);
    SDL_FreeSurface(out);
    if (result == 0) result = detail::WriteWholeFile(path, bytes);
    return result == 0 ? 0 : -1;
}

}  // namespace platform
