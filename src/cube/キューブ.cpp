#include "cube/キューブ.h"

#include <cmath>
#include <vector>

#include "base/ReportError.h"
#include "data/図形.h"

namespace {

constexpr int kSymbolThickness = 2;

// A point of the facelet by its place (u across, v down, 0 .. 1) between the corners.
struct Point {
    int x, y;
};
Point Place(const int (&c)[8], double u, double v) {
    auto at = [&](int axis) {
        double p1 = c[axis], p2 = c[2 + axis], p3 = c[4 + axis], p4 = c[6 + axis];
        return p1 + u * (p4 - p1) + v * (p2 - p1) + u * v * (p3 - p4 - p2 + p1);
    };
    return {static_cast<int>(std::lround(at(0))), static_cast<int>(std::lround(at(1)))};
}

// Dark ink on a light sticker, light ink on a dark one: whichever stands
// out more against the sticker's luminance.
int InkFor(int color) {
    auto linear = [](int channel) {
        double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    double y =
        0.2126 * linear((color >> 16) & 0xFF) + 0.7152 * linear((color >> 8) & 0xFF) + 0.0722 * linear(color & 0xFF);
    return y > 0.179 ? 0x000000 : 0xFFFFFF;
}

struct Stroke {
    double u1, v1, u2, v2;
};

// A symbol: lines, and a polygon filled as a fan of triangles (● only).
struct Symbol {
    std::vector<Stroke> strokes;
    std::vector<double> fill;  // u, v pairs
};

// A closed outline through the points (u, v) given in pairs.
std::vector<Stroke> Outline(const std::vector<double>& p) {
    std::vector<Stroke> strokes;
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        std::size_t j = (i + 2) % p.size();
        strokes.push_back({p[i], p[i + 1], p[j], p[j + 1]});
    }
    return strokes;
}

// An octagon around the facelet's middle.
std::vector<double> Octagon(double radius) {
    std::vector<double> uv;
    for (int k = 0; k < 8; ++k) {
        double angle = (k + 0.5) * M_PI / 4;
        uv.push_back(0.5 + radius * std::cos(angle));
        uv.push_back(0.5 + radius * std::sin(angle));
    }
    return uv;
}

// Shapes that stay themselves when a view turns the face by 45 degrees
// (a square and a diamond, or ＋ and ×, would trade places there).
Symbol SymbolOf(int colorId) {
    switch (colorId) {
        case 1:  // ○
            return {Outline(Octagon(0.25)), {}};
        case 2:  // △
            return {Outline({0.5, 0.24, 0.76, 0.72, 0.24, 0.72}), {}};
        case 3:  // □
            return {Outline({0.28, 0.28, 0.72, 0.28, 0.72, 0.72, 0.28, 0.72}), {}};
        case 4:  // ＋
            return {{{0.5, 0.24, 0.5, 0.76}, {0.24, 0.5, 0.76, 0.5}}, {}};
        case 5:  // ＝
            return {{{0.26, 0.38, 0.74, 0.38}, {0.26, 0.62, 0.74, 0.62}}, {}};
        case 6:  // ●
            return {{}, Octagon(0.17)};
        default:
            return {};
    }
}

}  // namespace

bool キューブ::DrawSquare(int left, int top, int right, int bottom, int color) {
    if (!DrawFilledRectangle(left, top, right, bottom, color)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool キューブ::DrawQuadrilateral(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int color) {
    if (!DrawFilledTriangle(x1, y1, x2, y2, x3, y3, color)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (!DrawFilledTriangle(x1, y1, x3, y3, x4, y4, color)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool キューブ::DrawSymbol(int colorId, const int (&corners)[8], int faceColor) {
    int ink = InkFor(faceColor);
    Symbol symbol = SymbolOf(colorId);
    for (const Stroke& stroke : symbol.strokes) {
        Point a = Place(corners, stroke.u1, stroke.v1), b = Place(corners, stroke.u2, stroke.v2);
        if (!DrawThickLine(a.x, a.y, b.x, b.y, ink, kSymbolThickness)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    const std::vector<double>& fill = symbol.fill;
    for (std::size_t i = 2; i + 3 < fill.size(); i += 2) {
        Point a = Place(corners, fill[0], fill[1]), b = Place(corners, fill[i], fill[i + 1]),
              c = Place(corners, fill[i + 2], fill[i + 3]);
        if (!DrawFilledTriangle(a.x, a.y, b.x, b.y, c.x, c.y, ink)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}
