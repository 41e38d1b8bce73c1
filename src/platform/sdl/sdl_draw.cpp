// Shapes: recorded per frame, rasterised into the RGB565 back buffer on
// flip (or earlier when someone needs the back buffer as it stands).
//
// Coverage rule: a pixel is drawn when its centre lies inside the shape,
// left and top edges included, right and bottom excluded. Boxes therefore
// cover x1 .. x2-1, and two triangles sharing an edge neither gap nor overlap.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

// Returns a pointer to the first pixel of row y, stepping by the surface's pitch in bytes because
// rows may be padded; it does no bounds check, so callers clip y first.
std::uint16_t* Row(int y) {
    SDL_Surface* s = B().backBuffer;
    return reinterpret_cast<std::uint16_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

// dst = src * alpha + dst * (1 - alpha), per channel at 8 bits. A shape
// blended over a face mostly meets one colour after another, so the last
// result is kept.
std::uint16_t BlendPixel(int d, int r, int g, int bl, int inverse) {
    // Each 5- or 6-bit channel is widened to 8 bits by repeating its top bits, so 31 becomes 255
    // and 0 stays 0. The source channels arrive premultiplied with +127, so the divide by 255
    // rounds: alpha 128, source red 255 over red 0 gives (32640 + 127) / 255 = 128.
    int dr = (d >> 11) & 31, dg = (d >> 5) & 63, db = d & 31;
    dr = (dr << 3) | (dr >> 2);
    dg = (dg << 2) | (dg >> 4);
    db = (db << 3) | (db >> 2);
    int outR = (r + dr * inverse) / 255;
    int outG = (g + dg * inverse) / 255;
    int outB = (bl + db * inverse) / 255;
    return static_cast<std::uint16_t>(((outR >> 3) << 11) | ((outG >> 2) << 5) | (outB >> 3));
}

void BlendSpan(std::uint16_t* p, int n, int color, int alpha) {
    int inverse = 255 - alpha;
    // The source share and the rounding term are computed once per span, not once per pixel.
    int r = ((color >> 16) & 0xFF) * alpha + 127;
    int g = ((color >> 8) & 0xFF) * alpha + 127;
    int bl = (color & 0xFF) * alpha + 127;
    // Seeding from p[0] relies on n being at least 1, which Span guarantees by returning on an
    // empty run.
    std::uint16_t lastIn = p[0], lastOut = BlendPixel(p[0], r, g, bl, inverse);
    for (int i = 0; i < n; ++i) {
        if (p[i] != lastIn) {
            lastIn = p[i];
            lastOut = BlendPixel(lastIn, r, g, bl, inverse);
        }
        p[i] = lastOut;
    }
}

// One horizontal run [x1, x2) of row y, clipped.
void Span(int y, int x1, int x2, int color, int alpha) {
    SDL_Surface* s = B().backBuffer;
    // Rows outside the buffer are dropped, and columns are clipped to [0, width); a run left empty
    // draws nothing.
    if (y < 0 || y >= s->h) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, s->w);
    if (x1 >= x2) return;
    std::uint16_t* p = Row(y) + x1;
    if (alpha >= 255) {
        std::fill(p, p + (x2 - x1), To565(color));
    } else {
        BlendSpan(p, x2 - x1, color, alpha);
    }
}

void Plot(int x, int y, int color, int alpha) {
    Span(y, x, x + 1, color, alpha);
}

// Outline one pixel wide over x1 .. x2-1 and y1 .. y2-1. For (0,0)-(4,3): top row y0 x0..3, bottom
// row y2 x0..3, sides x0 and x3 at y1 only, so ten pixels, each hit once. The bottom row and right
// side are skipped when the box is one pixel high or wide.
void FrameRect(int x1, int y1, int x2, int y2, int color, int alpha) {
    if (x1 >= x2 || y1 >= y2) return;
    FillRect(x1, y1, x2, y1 + 1, color, alpha);
    if (y2 - 1 > y1) FillRect(x1, y2 - 1, x2, y2, color, alpha);
    FillRect(x1, y1 + 1, x1 + 1, y2 - 1, color, alpha);  // sides skip the corners: blending hits each pixel once
    if (x2 - 1 > x1) FillRect(x2 - 1, y1 + 1, x2, y2 - 1, color, alpha);
}

// A line of some thickness is a rectangle around the line through the pixel
// centres of its ends.
void ThickLine(int x1, int y1, int x2, int y2, int color, int alpha, int thickness) {
    // (nx, ny) is the unit normal scaled to half the thickness. For (0,0)-(10,0) with thickness 4
    // the corners lie at y -1.5 and 2.5, so rows -2..1 and columns 0..9 are covered: four rows,
    // with the end column left out. Equal ends have no direction and draw nothing.
    double dx = x2 - x1, dy = y2 - y1;
    double length = std::hypot(dx, dy);
    if (length == 0) return;
    double nx = -dy / length * thickness / 2.0, ny = dx / length * thickness / 2.0;
    double ax = x1 + 0.5, ay = y1 + 0.5, bx = x2 + 0.5, by = y2 + 0.5;
    double xs[4] = {ax + nx, bx + nx, bx - nx, ax - nx};
    double ys[4] = {ay + ny, by + ny, by - ny, ay - ny};
    FillConvex(xs, ys, 4, color, alpha);
}

// op.flag chooses fill over outline. A triangle outline is three thin lines, each leaving out its
// end point, so each corner is plotted once. A line thickness of 1 or less, including zero or
// negative, takes the Bresenham path.
void RasteriseShape(const Op& op) {
    const int* v = op.v;
    switch (op.kind) {
        case OpKind::kBox:
            if (op.flag) {
                FillRect(v[0], v[1], v[2], v[3], op.color, op.alpha);
            } else {
                FrameRect(v[0], v[1], v[2], v[3], op.color, op.alpha);
            }
            break;
        case OpKind::kTriangle:
            if (op.flag) {
                double xs[3] = {double(v[0]), double(v[2]), double(v[4])};
                double ys[3] = {double(v[1]), double(v[3]), double(v[5])};
                FillConvex(xs, ys, 3, op.color, op.alpha);
            } else {
                DrawThinLine(v[0], v[1], v[2], v[3], op.color, op.alpha);
                DrawThinLine(v[2], v[3], v[4], v[5], op.color, op.alpha);
                DrawThinLine(v[4], v[5], v[0], v[1], op.color, op.alpha);
            }
            break;
        case OpKind::kLine:
            if (v[4] <= 1) {
                DrawThinLine(v[0], v[1], v[2], v[3], op.color, op.alpha);
            } else {
                ThickLine(v[0], v[1], v[2], v[3], op.color, op.alpha, v[4]);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Keeps the top 5, 6 and 5 bits of red, green and blue from 0xRRGGBB. For example, 0xFF0000
// becomes 0xF800 and 0xFFFFFF becomes 0xFFFF.
std::uint16_t To565(int color) {
    return static_cast<std::uint16_t>(((color >> 8) & 0xF800) | ((color >> 5) & 0x07E0) | ((color >> 3) & 0x001F));
}

// x2 and y2 are exclusive. Rows are clipped here and columns in Span; an alpha of 0 or less draws
// nothing.
void FillRect(int x1, int y1, int x2, int y2, int color, int alpha) {
    if (alpha <= 0) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, B().backBuffer->h);
    for (int y = y1; y < y2; ++y) Span(y, x1, x2, color, alpha);
}

// std::ceil without SSE4.1 is a library call's worth of work; this runs
// twice per row of every shape.
inline int CeilToInt(double v) {
    // The cast truncates toward zero, and one is added when v had a positive fraction; for
    // negatives, truncation already rounds up. So 2.3 gives 3 and -1.5 gives -1.
    int i = static_cast<int>(v);
    return i + (v > i);
}

void FillConvex(const double* xs, const double* ys, int n, int color, int alpha) {
    if (alpha <= 0) return;
    // Each edge from its upper to its lower end, so an edge shared by two
    // shapes gives both the same x on every row.
    struct Edge {
        double top, bottom, x, slope;
    };
    Edge edges[8];
    int edgeCount = 0;
    for (int i = 0; i < n && edgeCount < 8; ++i) {
        int a = i, b = (i + 1) % n;
        // Horizontal edges are skipped because they cross no row centre and their slope would
        // divide by zero.
        if (ys[a] == ys[b]) continue;
        if (ys[a] > ys[b]) std::swap(a, b);
        edges[edgeCount++] = {ys[a], ys[b], xs[a], (xs[b] - xs[a]) / (ys[b] - ys[a])};
    }
    // ceil(t - 0.5) is the first row whose centre y + 0.5 is at or below t, so the rows drawn are
    // those with centres in [top, bottom). A triangle spanning y 0 to 10 fills rows 0..9.
    double top = *std::min_element(ys, ys + n), bottom = *std::max_element(ys, ys + n);
    int yBegin = std::max(0, CeilToInt(top - 0.5));
    int yEnd = std::min(B().backBuffer->h, CeilToInt(bottom - 0.5));
    for (int y = yBegin; y < yEnd; ++y) {
        double centre = y + 0.5, left = 1e18, right = -1e18;
        for (int e = 0; e < edgeCount; ++e) {
            const Edge& edge = edges[e];
            // The half-open test counts a shared vertex for only one of its two edges. Because the
            // shape is convex, the smallest and largest crossings bound the row, whatever the
            // vertex order.
            if (centre < edge.top || centre >= edge.bottom) continue;
            double x = edge.x + (centre - edge.top) * edge.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        // Rows of zero width are skipped. The run then covers the pixels whose centres lie in
        // [left, right), and the clamp keeps CeilToInt's int conversion in range.
        if (left >= right) continue;
        Span(y, CeilToInt(std::clamp(left, -1e6, 1e6) - 0.5), CeilToInt(std::clamp(right, -1e6, 1e6) - 0.5), color,
             alpha);
    }
}

// Bresenham; the end point is left out, so joined lines meet without
// drawing their common point twice.
void DrawThinLine(int x1, int y1, int x2, int y2, int color, int alpha) {
    // Error-term Bresenham for every direction. For (0,0)-(3,1) it plots (0,0), (1,0) and (2,1)
    // and stops on reaching (3,1); equal ends plot nothing.
    if (alpha <= 0) return;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        Plot(x, y, color, alpha);
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

// Records, for each row, the runs [x1, x2) of pixels whose top (alpha) byte is non-zero, so
// BlendArgb later visits only those pixels.
Ink FindInk(const SDL_Surface* argb) {
    Ink ink;
    for (int y = 0; y < argb->h; ++y) {
        const auto* in =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w;) {
            if ((in[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int start = x;
            while (x < argb->w && (in[x] >> 24) != 0) ++x;
            ink.push_back({y, start, x});
        }
    }
    return ink;
}

// Columns are clipped to [-x, width - x) so that sx + x stays inside the row. alphaMod scales each
// pixel's alpha with rounding: 255 at 128 gives 128. The resulting alpha 255 writes the pixel
// directly, and 0 leaves it unchanged.
void BlendArgb(const SDL_Surface* argb, const Ink& ink, int x, int y, int alphaMod) {
    SDL_Surface* dst = B().backBuffer;
    for (const InkRun& run : ink) {
        int dy = run.y + y;
        if (dy < 0 || dy >= dst->h) continue;
        int xBegin = std::max(run.x1, -x), xEnd = std::min(run.x2, dst->w - x);
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                run.y * argb->pitch);
        std::uint16_t* out = Row(dy) + x;
        for (int sx = xBegin; sx < xEnd; ++sx) {
            std::uint32_t pixel = in[sx];
            int a = int(pixel >> 24);
            if (alphaMod < 255) a = (a * alphaMod + 127) / 255;
            int rgb = int(pixel & 0xFFFFFF);
            if (a == 255) {
                out[sx] = To565(rgb);
            } else if (a > 0) {
                int r = ((rgb >> 16) & 0xFF) * a + 127, g = ((rgb >> 8) & 0xFF) * a + 127, bl = (rgb & 0xFF) * a + 127;
                out[sx] = BlendPixel(out[sx], r, g, bl, 255 - a);
            }
        }
    }
}

// The copy, clipping and pixel conversion are left to SDL_BlitSurface.
void BlitSurface(SDL_Surface* surface, int x, int y) {
    SDL_Rect destination{x, y, surface->w, surface->h};
    SDL_BlitSurface(surface, nullptr, B().backBuffer, &destination);
}

// Reuses slots from earlier frames and grows ops only when every slot is taken. The text buffer is
// moved out and back so its capacity survives the reset to Op{}. Alpha is taken at record time, so
// a later SetAlphaBlend leaves this op unchanged.
Op& NewOp(OpKind kind) {
    Backend& b = B();
    if (b.opCount == b.ops.size()) b.ops.emplace_back();
    Op& op = b.ops[b.opCount++];
    std::string text = std::move(op.text);  // keeps its buffer for this frame's text
    text.clear();
    op = Op{};
    op.text = std::move(text);
    op.kind = kind;
    op.alpha = b.blendAlpha;
    return op;
}

void Rasterise(const Op& op) {
    switch (op.kind) {
        case OpKind::kClear:
            // Zero in RGB565 is black.
            SDL_FillRect(B().backBuffer, nullptr, 0);
            break;
        case OpKind::kText:
            RasteriseText(op);
            break;
        case OpKind::kPicture:
            RasterisePicture(op);
            break;
        default:
            RasteriseShape(op);
            break;
    }
}

void Flush() {
    Backend& b = B();
    // rasterised counts the ops already in the back buffer, so a second Flush draws only the ones
    // added since.
    for (; b.rasterised < b.opCount; ++b.rasterised) Rasterise(b.ops[b.rasterised]);
}

void ClearFrameRecord() {
    Backend& b = B();
    // This frame's ops become previousOps with their count, the older vector becomes next frame's
    // pool, and both counters restart at zero.
    std::swap(b.ops, b.previousOps);
    b.previousCount = b.opCount;
    b.opCount = 0;
    b.rasterised = 0;
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

// The corners are sorted so either diagonal gives the same box, and the colour is cut to 24 bits.
// Before initialisation, nothing is recorded.
int DrawBox(int x1, int y1, int x2, int y2, int color, bool filled) {
    if (!B().initialised) return -1;
    Op& op = NewOp(OpKind::kBox);
    op.v[0] = std::min(x1, x2);
    op.v[1] = std::min(y1, y2);
    op.v[2] = std::max(x1, x2);
    op.v[3] = std::max(y1, y2);
    op.color = color & 0xFFFFFF;
    op.flag = filled;
    return 0;
}

int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color, bool filled) {
    if (!B().initialised) return -1;
    Op& op = NewOp(OpKind::kTriangle);
    // Vertices keep their given order; winding does not matter to FillConvex.
    int coordinates[6] = {x1, y1, x2, y2, x3, y3};
    std::copy(coordinates, coordinates + 6, op.v);
    op.color = color & 0xFFFFFF;
    op.flag = filled;
    return 0;
}

int DrawLine(int x1, int y1, int x2, int y2, int color, int thickness) {
    if (!B().initialised) return -1;
    Op& op = NewOp(OpKind::kLine);
    // The thickness travels in v[4].
    int values[5] = {x1, y1, x2, y2, thickness};
    std::copy(values, values + 5, op.v);
    op.color = color & 0xFFFFFF;
    return 0;
}

int SetAlphaBlend(int alpha) {
    if (!B().initialised) return -1;
    // The clamped value applies to shapes recorded after this call.
    B().blendAlpha = std::clamp(alpha, 0, 255);
    return 0;
}

int ResetBlend() {
    if (!B().initialised) return -1;
    // 255 is opaque and makes Span write instead of blend.
    B().blendAlpha = 255;
    return 0;
}

}  // namespace platform
