// Fonts and text: faces found by the system (FindFontFile), rendered by SDL_ttf, and
// kept rendered in a bounded cache keyed by font, colours and bytes, so a
// frame that draws the same texts again costs a look-up each.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace platform::sdl {

namespace {

constexpr int kDefaultSize = 16;
// The handle FindFont takes to mean the backend's own default font; DrawText passes it, and the
// text input passes -1 directly.
constexpr int kDefaultFont = -1;
constexpr int kEdge = 1;  // the outline is one pixel wide
// Budget of 8 MiB (8 << 20 = 8388608 bytes); EvictOldTexts drops the least recently used texts
// while either this or kCacheMaxEntries is exceeded.
constexpr std::size_t kCacheBudgetBytes = 8u << 20;
constexpr std::size_t kCacheMaxEntries = 1024;

// A font file's bytes, read under the game's file rule the first time.
const std::string* FontFile(const std::string& path) {
    // Bytes are kept per path, so every face opened from the same file shares one copy.
    auto& files = B().fontFiles;
    auto it = files.find(path);
    if (it != files.end()) return &it->second;
    std::string bytes;
    if (!detail::ReadWholeFile(path, detail::FileKind::kFont, bytes)) return nullptr;
    return &files.emplace(path, std::move(bytes)).first->second;
}

// FindFontFile also gives the face's index, since one file may hold several faces.
TTF_Font* OpenFace(const std::string& family, int size, bool bold, bool antialias) {
    std::string path;
    int index = 0;
    if (!FindFontFile(family, &path, &index)) return nullptr;
    const std::string* bytes = FontFile(path);
    if (bytes == nullptr) return nullptr;
    // SDL_RWFromConstMem reads the cached bytes in place, so they must outlive the font; passing 1
    // as freesrc hands the stream to SDL_ttf to free.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, size, index) : nullptr;
    if (font == nullptr) return nullptr;
    if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // Monochrome hinting suits the solid renderer that RenderLine uses for fonts that are not
    // antialiased.
    if (!antialias) TTF_SetFontHinting(font, TTF_HINTING_MONO);
    return font;
}

// The default font is wrapped in one static Font whose ttf is refreshed on every call, so it
// follows B().defaultFont after fonts are closed or reopened.
const Font* FindFont(int font) {
    static Font defaultFont;
    if (font == kDefaultFont) {
        defaultFont.ttf = B().defaultFont;
        return defaultFont.ttf ? &defaultFont : nullptr;
    }
    auto it = B().fonts.find(font);
    return it == B().fonts.end() ? nullptr : &it->second;
}

// Rows are stepped by pitch because they may be padded; only meaningful for 32-bit surfaces.
std::uint32_t* PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch) + x;
}

// Sizes are clamped to at least 1 so even an empty text gets a surface, filled with 0, which is
// fully transparent.
SDL_Surface* NewArgb(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, 0);
    return s;
}

// One line as ARGB8888 (alpha = coverage); null for an empty line.
SDL_Surface* RenderLine(const Font& font, const std::string& utf8, int color) {
    if (utf8.empty()) return nullptr;
    // color is 0xRRGGBB and each cast keeps the low byte of its shift: 0x12AB34 gives r 0x12, g
    // 0xAB, b 0x34.
    SDL_Color c{Uint8(color >> 16), Uint8(color >> 8), Uint8(color), 255};
    if (font.antialias) {
        SDL_Surface* blended = TTF_RenderUTF8_Blended(font.ttf, utf8.c_str(), c);
        // Any other format is converted so that the later code can read coverage from the top
        // byte.
        if (blended == nullptr || blended->format->format == SDL_PIXELFORMAT_ARGB8888) return blended;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(blended, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(blended);
        return converted;
    }
    // Plain fonts: the solid renderer's palette index 0 is the background.
    SDL_Surface* solid = TTF_RenderUTF8_Solid(font.ttf, utf8.c_str(), c);
    if (solid == nullptr) return nullptr;
    SDL_Surface* out = NewArgb(solid->w, solid->h);
    if (out) {
        // Every nonzero palette index becomes opaque ink; index 0 stays transparent.
        std::uint32_t ink = 0xFF000000u | (color & 0xFFFFFF);
        for (int y = 0; y < solid->h; ++y) {
            const std::uint8_t* in = static_cast<const std::uint8_t*>(solid->pixels) + y * solid->pitch;
            for (int x = 0; x < solid->w; ++x)
                if (in[x] != 0) *PixelAt(out, x, y) = ink;
        }
    }
    SDL_FreeSurface(solid);
    return out;
}

// Source-over of src (in colour, its alpha as coverage) onto dst, both ARGB8888.
void Over(SDL_Surface* src, int color, SDL_Surface* dst, int ox, int oy) {
    int sr = (color >> 16) & 0xFF, sg = (color >> 8) & 0xFF, sb = color & 0xFF;
    for (int y = 0; y < src->h; ++y) {
        int dy = y + oy;
        if (dy < 0 || dy >= dst->h) continue;
        for (int x = 0; x < src->w; ++x) {
            int dx = x + ox;
            if (dx < 0 || dx >= dst->w) continue;
            int sa = *PixelAt(src, x, y) >> 24;
            // Skipping zero coverage also keeps outA at 1 or more for the divisions below.
            if (sa == 0) continue;
            std::uint32_t& d = *PixelAt(dst, dx, dy);
            int da = d >> 24;
            // Straight-alpha source-over: keep is the destination's share of what the source
            // leaves. Example: sa 128 over da 255 gives keep 255 * 127 / 255 = 127 and outA 255,
            // so each channel is (s * 128 + d * 127) / 255.
            int keep = da * (255 - sa) / 255;
            int outA = sa + keep;
            auto mix = [&](int s, int shift) { return (s * sa + int((d >> shift) & 0xFF) * keep) / outA; };
            d = std::uint32_t(outA) << 24 | std::uint32_t(mix(sr, 16)) << 16 | std::uint32_t(mix(sg, 8)) << 8 |
                std::uint32_t(mix(sb, 0));
        }
    }
}

// The whole text: lines split at line feeds, an edge drawn around the ink
// when asked (then the surface is one pixel larger on every side).
SDL_Surface* RenderText(const Font& font, const std::string& sjis, int color, bool edge, int edgeColor) {
    // The text is converted to UTF-8 for SDL_ttf.
    std::string utf8 = ToUtf8(sjis);
    std::vector<SDL_Surface*> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = utf8.find('\n', start);
        std::string line = utf8.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A trailing carriage return is dropped so CR LF ends give one break, not a stray glyph.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // An empty line pushes null: it still takes height but draws nothing.
        lines.push_back(RenderLine(font, line, color));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // A single non-empty line without an edge is returned as rendered, with no copy.
    if (lines.size() == 1 && lines[0] && !edge) return lines[0];
    int skip = TTF_FontLineSkip(font.ttf), width = 0;
    for (SDL_Surface* line : lines)
        if (line) width = std::max(width, line->w);
    // n - 1 line skips plus one font height: three lines with skip 20 and height 18 give 58.
    int height = int(lines.size() - 1) * skip + TTF_FontHeight(font.ttf);
    int margin = edge ? kEdge : 0;
    SDL_Surface* out = NewArgb(width + 2 * margin, height + 2 * margin);
    for (std::size_t i = 0; out && i < lines.size(); ++i) {
        if (!lines[i]) continue;
        int top = int(i) * skip + margin;
        // The edge is the line drawn in edgeColor at all eight one-pixel offsets; the line itself
        // is then drawn on top at the centre.
        for (int dy = -margin; dy <= margin; ++dy)
            for (int dx = -margin; dx <= margin; ++dx)
                if (dx || dy) Over(lines[i], edgeColor, out, margin + dx, top + dy);
        Over(lines[i], color, out, margin, top);
    }
    for (SDL_Surface* line : lines)
        if (line) SDL_FreeSurface(line);
    return out;
}

// The three ints go in as raw bytes, then the text; without an edge the edge colour becomes -1, so
// edgeless texts share one entry whatever edge colour was passed.
std::string CacheKey(int font, const std::string& sjis, int color, bool edge, int edgeColor) {
    std::string key;
    key.reserve(sizeof(int) * 3 + 1 + sjis.size());
    int numbers[3] = {font, color, edge ? edgeColor : -1};
    key.append(reinterpret_cast<const char*>(numbers), sizeof numbers);
    key += sjis;
    return key;
}

void EvictOldTexts() {
    Backend& b = B();
    // The size > 1 test keeps the newest entry even when it alone exceeds the budget; the back is
    // the least recently used, because hits are spliced to the front.
    while (b.textCache.size() > 1 && (b.textCacheBytes > kCacheBudgetBytes || b.textCache.size() > kCacheMaxEntries)) {
        TextCacheEntry& last = b.textCache.back();
        b.textCacheBytes -= last.bytes;
        b.textIndex.erase(last.key);
        SDL_FreeSurface(last.surface);
        b.textCache.pop_back();
    }
}

int RecordText(int x, int y, const char* text, int color, int font, bool edge, int edgeColor) {
    // The text is rendered, and cached, when recorded, so a font or text that cannot render fails
    // here; the op only stores the key parts that RasteriseText looks up again.
    if (!B().initialised || text == nullptr) return -1;
    std::string sjis(text);
    // Masked to 24 bits so the op and the cache key agree with what RasteriseText passes back.
    color &= 0xFFFFFF;
    edgeColor &= 0xFFFFFF;
    if (RenderedText(font, sjis, color, edge, edgeColor) == nullptr) return -1;
    Op& op = NewOp(OpKind::kText);
    op.v[0] = x;
    op.v[1] = y;
    op.color = color;
    op.handle = font;
    op.flag = edge;
    op.edgeColor = edge ? edgeColor : 0;
    op.text = std::move(sjis);
    return 0;
}

}  // namespace

// A hit is spliced to the front, which leaves the list iterator held in textIndex valid; a miss
// counts surface rows by pitch, the key and the ink runs as its size.
const TextCacheEntry* RenderedText(int font, const std::string& sjis, int color, bool edge, int edgeColor) {
    Backend& b = B();
    std::string key = CacheKey(font, sjis, color, edge, edgeColor);
    auto found = b.textIndex.find(key);
    if (found != b.textIndex.end()) {
        b.textCache.splice(b.textCache.begin(), b.textCache, found->second);
        return &*found->second;
    }
    const Font* f = FindFont(font);
    if (f == nullptr) return nullptr;
    SDL_Surface* surface = RenderText(*f, sjis, color, edge, edgeColor);
    if (surface == nullptr) return nullptr;
    std::size_t bytes = std::size_t(surface->pitch) * surface->h + key.size();
    Ink ink = FindInk(surface);
    bytes += ink.size() * sizeof(InkRun);
    b.textCache.push_front({key, surface, bytes, std::move(ink)});
    b.textIndex.emplace(std::move(key), b.textCache.begin());
    b.textCacheBytes += bytes;
    const TextCacheEntry* entry = &b.textCache.front();
    // The returned entry is valid only until a later call evicts it.
    EvictOldTexts();  // never the newest
    return entry;
}

void RasteriseText(const Op& op) {
    const TextCacheEntry* text = RenderedText(op.handle, op.text, op.color, op.flag, op.edgeColor);
    if (text == nullptr) return;
    // An edged surface is one pixel larger on every side, so it is placed one pixel up and left.
    int shift = op.flag ? kEdge : 0;  // the glyphs stay at (x, y); the edge goes around them
    BlendArgb(text->surface, text->ink, op.v[0] - shift, op.v[1] - shift, op.alpha);
}

bool OpenDefaultFont() {
    // Family "" at 16 pixels, plain and not antialiased.
    B().defaultFont = OpenFace("", kDefaultSize, false, false);
    if (B().defaultFont == nullptr) ReportUtf8(std::string("SDL: no Japanese font found: ") + TTF_GetError());
    return B().defaultFont != nullptr;
}

void CloseFonts() {
    Backend& b = B();
    for (TextCacheEntry& entry : b.textCache) SDL_FreeSurface(entry.surface);
    b.textCache.clear();
    b.textIndex.clear();
    b.textCacheBytes = 0;
    for (auto& [handle, font] : b.fonts) TTF_CloseFont(font.ttf);
    b.fonts.clear();
    if (b.defaultFont) TTF_CloseFont(b.defaultFont);
    b.defaultFont = nullptr;
    // Cleared last, once every font reading from these bytes is closed.
    b.fontFiles.clear();  // no font reads from them any more
}

int TextWidth(const std::string& sjis) {
    int w = 0, h = 0;
    if (B().defaultFont == nullptr || sjis.empty()) return 0;
    TTF_SizeUTF8(B().defaultFont, ToUtf8(sjis).c_str(), &w, &h);
    return w;
}

int DefaultLineHeight() {
    // Without a default font, the line height falls back to kDefaultSize, 16.
    return B().defaultFont ? TTF_FontHeight(B().defaultFont) : kDefaultSize;
}

std::size_t TextCacheBytes() {
    return B().textCacheBytes;
}
std::size_t TextCacheEntries() {
    return B().textCache.size();
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

// The default font is plain; an edge colour other than 0 asks for an edge.
int DrawText(int x, int y, const char* text, int color, int edgeColor) {
    // Because only a nonzero masked colour asks for an edge, black cannot edge the default font.
    return RecordText(x, y, text, color, kDefaultFont, (edgeColor & 0xFFFFFF) != 0, edgeColor);
}

// A created font draws its edge when its type has one, in whatever colour.
int DrawTextWithFont(int x, int y, const char* text, int color, int font, int edgeColor) {
    auto it = B().fonts.find(font);
    if (it == B().fonts.end()) return -1;
    // Whether there is an edge comes from the font's type; edgeColor is used as given, even 0.
    return RecordText(x, y, text, color, font, it->second.edge, edgeColor);
}

int CreateFont(const char* face, int size, int thickness, FontType type) {
    Backend& b = B();
    // At most kMaxFonts fonts at once; handles come from nextHandle and are not handed out twice
    // in a session.
    if (!b.initialised || face == nullptr || static_cast<int>(b.fonts.size()) >= kMaxFonts) return -1;
    Font font;
    // Three types carry an edge; every type except kFontNormal and kFontEdge is antialiased.
    font.edge = type == kFontEdge || type == kFontAntialiasingEdge4x4 || type == kFontAntialiasingEdge8x8;
    font.antialias = type != kFontNormal && type != kFontEdge;
    // Thickness runs 0 .. 9 with 6 as the usual weight; above it is bold.
    font.ttf = OpenFace(ToUtf8(face), size > 0 ? size : kDefaultSize, thickness > 6, font.antialias);
    if (font.ttf == nullptr) return -1;
    int handle = b.nextHandle++;
    b.fonts[handle] = font;
    return handle;
}

int CharByteCount(const char* text) {
    return detail::CharByteCount(text);
}

}  // namespace platform
