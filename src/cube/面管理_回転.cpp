// The cube in space: the net under the pointer, and a turn shown over a few
// frames. The cube has already turned; the turning
// layer is drawn rotated back by the part of the turn still to go. In the
// views its stickers turn in space about the layer's axis and are projected
// as the views project the cube; on the net the stickers that change faces
// slide along their rows and columns from the face they left.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ReportError.h"
#include "cube/キューブ.h"
#include "cube/色情報.h"
#include "cube/面管理.h"
#include "data/図形.h"
#include "data/画像.h"
#include "data/設定.h"

namespace {

struct V3 {
    double x, y, z;
};
V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(double k, V3 a) {
    return {k * a.x, k * a.y, k * a.z};
}
double Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Along(V3 a, int axis) {
    return axis == 0 ? a.x : axis == 1 ? a.y : a.z;
}

// Each slot in space, the cube spanning -1.5..1.5 in facelets: the outer
// corner of facelet 0, the directions of its columns and rows, its normal.
struct SlotFrame {
    V3 origin, col, row, normal;
};
constexpr SlotFrame kFrames[面管理::kFaceCount] = {
    {{-1.5, 1.5, 1.5}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}},    // front
    {{-1.5, 1.5, -1.5}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // top
    {{1.5, 1.5, 1.5}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}},    // right
    {{-1.5, -1.5, 1.5}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},  // bottom
    {{-1.5, 1.5, -1.5}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},  // left
    {{1.5, 1.5, -1.5}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  // back
};
// The first view looks along this direction at the front, right and bottom;
// the second shows the three faces turned away from it.
constexpr V3 kViewDirection = {1, -1, 1};

// Which layer an operation turns: its axis (x, y, z), the layer's place on
// it (2: the whole cube) and the way a quarter turn goes about the axis.
struct TurnAxis {
    int axis, layer, sign;
};
TurnAxis AxisOf(int operation) {
    int way = operation % 2 == 0 ? 1 : -1;
    if (operation < 6) return {1, 1 - operation / 2, way};          // rows: top, middle, bottom
    if (operation < 12) return {0, (operation - 6) / 2 - 1, -way};  // columns: left, middle, right
    if (operation < 18) return {2, 1 - (operation - 12) / 2, way};  // slices: front, middle, back
    static constexpr int kWholeAxis[3] = {1, 0, 2};                 // Ａ, Ｂ, Ｃ
    int axis = kWholeAxis[(operation - 18) / 2];
    return {axis, 2, axis == 0 ? -way : way};
}

V3 Rotate(V3 p, int axis, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    if (axis == 0) return {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    if (axis == 1) return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

int SlotFacing(V3 normal) {
    int best = 0;
    for (int s = 1; s < 面管理::kFaceCount; ++s)
        if (Dot(normal, kFrames[s].normal) > Dot(normal, kFrames[best].normal)) best = s;
    return best;
}

V3 CellCentre(int slot, int index) {
    const SlotFrame& f = kFrames[slot];
    return f.origin + (index % 3 + 0.5) * f.col + (index / 3 + 0.5) * f.row;
}

// Whether the facelet's piece (one step in from the sticker) lies in the turning layer.
bool Moves(const TurnAxis& turn, int slot, int index) {
    V3 piece = CellCentre(slot, index) + -0.5 * kFrames[slot].normal;
    return turn.layer == 2 || std::abs(Along(piece, turn.axis) - turn.layer) < 0.5;
}

// ---- the net -------------------------------------------------------------------------------

constexpr int kPitch = 33;
constexpr int kFaceSide = 3 * kPitch - 3;  // from the first facelet's left edge to the last one's right
// A face turning in place turns about the middle of what is drawn of it.
constexpr double kSpinPitch = kFaceSide / 3.0;

struct Rect {
    int left, top, right, bottom;
};

// The way a sticker at p moves along the face, as a step of (du, dv) facelets.
void StepOnFace(int slot, V3 p, const TurnAxis& turn, int& du, int& dv) {
    V3 axis = {turn.axis == 0 ? 1.0 : 0.0, turn.axis == 1 ? 1.0 : 0.0, turn.axis == 2 ? 1.0 : 0.0};
    V3 along = {axis.y * p.z - axis.z * p.y, axis.z * p.x - axis.x * p.z, axis.x * p.y - axis.y * p.x};
    double u = turn.sign * Dot(along, kFrames[slot].col), v = turn.sign * Dot(along, kFrames[slot].row);
    du = std::abs(u) > std::abs(v) ? (u > 0 ? 1 : -1) : 0;
    dv = du == 0 ? (v > 0 ? 1 : -1) : 0;
}

// A square moved by (dx, dy) and cut to the face it is seen on; false when nothing is left.
bool Cut(const マス& cell, int dx, int dy, const Rect& face, Rect& piece) {
    piece = {std::max(cell.iLeft + dx, face.left), std::max(cell.iTop + dy, face.top),
             std::min(cell.iRight + dx, face.right), std::min(cell.iBottom + dy, face.bottom)};
    return piece.left < piece.right && piece.top < piece.bottom;
}

Rect FaceRect(const 面& face) {
    const マス& first = face.aCells[0];
    return {first.iLeft, first.iTop, first.iLeft + kFaceSide, first.iTop + kFaceSide};
}

bool DrawPiece(const Rect& piece, bool whole, int color, bool symbols) {
    if (!キューブ::DrawSquare(piece.left, piece.top, piece.right, piece.bottom, color)) return false;
    if (!symbols || !whole) return true;  // a symbol shows again once its sticker is whole
    const int square[8] = {piece.left,  piece.top,    piece.left,  piece.bottom,
                           piece.right, piece.bottom, piece.right, piece.top};
    return キューブ::DrawSymbol(色情報::GetInstance()->IdOf(color), square, color);
}

// ---- the views -----------------------------------------------------------------------------

struct Sticker {
    double depth;
    int color;
    int corners[8];
};

bool DrawStickers(std::vector<Sticker>& stickers, bool symbols) {
    std::stable_sort(stickers.begin(), stickers.end(),
                     [](const Sticker& a, const Sticker& b) { return a.depth < b.depth; });
    for (const Sticker& s : stickers) {
        const int* c = s.corners;
        if (!キューブ::DrawQuadrilateral(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], s.color)) return false;
        if (symbols && !キューブ::DrawSymbol(色情報::GetInstance()->IdOf(s.color), s.corners, s.color)) return false;
    }
    return true;
}

bool SymbolsOn() {
    return 設定::GetInstance()->bSymbols;
}

// ---- the net under the pointer -------------------------------------------------------------

bool NetCell(const 面 (&faces)[面管理::kFaceCount], int x, int y, int& slot, int& index) {
    for (int s = 0; s < 面管理::kFaceCount; ++s) {
        Rect face = FaceRect(faces[s]);
        if (x < face.left || x >= face.left + 3 * kPitch || y < face.top || y >= face.top + 3 * kPitch) continue;
        slot = s;
        index = (y - face.top) / kPitch * 3 + (x - face.left) / kPitch;
        return true;
    }
    return false;
}

// Arrows come in the operations' order: rows ４ ７ ３, columns ５ ８ ２,
// slices １ ９ ６, each → (or ↑) then ←(or ↓).
int ArrowOfLayer(int axis, int layer, int sign) {
    if (axis == 1) return 2 * (1 - layer) + (sign > 0 ? 0 : 1);
    if (axis == 0) return 6 + 2 * (layer + 1) + (sign < 0 ? 0 : 1);
    return 12 + 2 * (1 - layer) + (sign > 0 ? 0 : 1);
}

}  // namespace

bool 面管理::DrawTurn(double remaining) {
    if (!DrawPicture(73, 141, hRelationLines) || !DrawTurnOnNet(remaining) || !DrawTurnInView(1, remaining) ||
        !DrawTurnInView(-1, remaining) || !BeginTranslucent(100) || !DrawOutline() || !EndTranslucent()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// A sticker that changed faces is drawn twice, each part cut to its face: on
// its face, moved back along its line by what is still to go, and on the
// face it left, moved on from where it was by what has gone. A face turning
// in place turns on the net as it does in space.
bool 面管理::DrawTurnOnNet(double remaining) {
    const TurnAxis turn = AxisOf(iTurnShown);
    const double back = -turn.sign * std::acos(0.0);  // the whole turn taken back
    const int still = static_cast<int>(std::lround(3 * kPitch * remaining));
    const int gone = 3 * kPitch - still;
    bool symbols = SymbolsOn();
    struct Slide {
        int slot, index, fromSlot, fromIndex, du, dv, fromDu, fromDv;
    };
    std::vector<Slide> slides;
    for (int s = 0; s < kFaceCount; ++s) {
        for (int i = 0; i < kCellCount; ++i) {
            const マス& cell = aFaces[s].aCells[i];
            if (!Moves(turn, s, i)) {
                if (!DrawPiece({cell.iLeft, cell.iTop, cell.iRight, cell.iBottom}, true, cell.iColor, symbols))
                    return false;
                continue;
            }
            V3 centre = CellCentre(s, i);
            V3 from = Rotate(centre, turn.axis, back);
            int fromSlot = SlotFacing(Rotate(kFrames[s].normal, turn.axis, back));
            if (fromSlot == s) {
                if (!DrawSpinning(s, i, back * remaining, symbols)) return false;
                continue;
            }
            const SlotFrame& f = kFrames[fromSlot];
            V3 offset = from + -1.0 * f.origin;
            int fromIndex =
                static_cast<int>(std::floor(Dot(offset, f.row))) * 3 + static_cast<int>(std::floor(Dot(offset, f.col)));
            Slide slide = {s, i, fromSlot, fromIndex, 0, 0, 0, 0};
            StepOnFace(s, centre, turn, slide.du, slide.dv);
            StepOnFace(fromSlot, from, turn, slide.fromDu, slide.fromDv);
            slides.push_back(slide);
        }
    }
    for (const Slide& m : slides) {
        const マス& cell = aFaces[m.slot].aCells[m.index];
        Rect piece;
        if (Cut(cell, -m.du * still, -m.dv * still, FaceRect(aFaces[m.slot]), piece) &&
            !DrawPiece(piece, still == 0, cell.iColor, symbols))
            return false;
        if (Cut(aFaces[m.fromSlot].aCells[m.fromIndex], m.fromDu * gone, m.fromDv * gone, FaceRect(aFaces[m.fromSlot]),
                piece) &&
            !DrawPiece(piece, gone == 0, cell.iColor, symbols))
            return false;
    }
    return true;
}

// A facelet of a face turning in place, turned about the face's middle on the net.
bool 面管理::DrawSpinning(int slot, int index, double angle, bool symbols) const {
    const TurnAxis turn = AxisOf(iTurnShown);
    const マス& cell = aFaces[slot].aCells[index];
    const SlotFrame& f = kFrames[slot];
    const int left = aFaces[slot].aCells[0].iLeft, top = aFaces[slot].aCells[0].iTop;
    const int xs[4] = {cell.iLeft, cell.iLeft, cell.iRight, cell.iRight};  // P1 top left, then anticlockwise
    const int ys[4] = {cell.iTop, cell.iBottom, cell.iBottom, cell.iTop};
    int corners[8];
    for (int k = 0; k < 4; ++k) {
        double u = static_cast<double>(xs[k] - left) / kSpinPitch, v = static_cast<double>(ys[k] - top) / kSpinPitch;
        V3 p = Rotate(f.origin + u * f.col + v * f.row, turn.axis, angle) + -1.0 * f.origin;
        corners[2 * k] = left + static_cast<int>(std::lround(Dot(p, f.col) * kSpinPitch));
        corners[2 * k + 1] = top + static_cast<int>(std::lround(Dot(p, f.row) * kSpinPitch));
    }
    const int* c = corners;
    if (!キューブ::DrawQuadrilateral(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], cell.iColor)) return false;
    return !symbols || キューブ::DrawSymbol(色情報::GetInstance()->IdOf(cell.iColor), corners, cell.iColor);
}

// view 1: the first view, the faces towards kViewDirection; -1: the second.
// The views share one parallel projection, read off the facelets' corners;
// each face keeps its own place in its picture, and a turning facelet moves
// from the place of the face it left to that of the face it reaches.
bool 面管理::DrawTurnInView(int view, double remaining) {
    const TurnAxis turn = AxisOf(iTurnShown);
    const double back = -turn.sign * std::acos(0.0);
    auto corner = [this](int slot, int index, int k) {
        const マス& c = aFaces[slot].aCells[index];
        const int xy[8] = {c.iX1, c.iY1, c.iX2, c.iY2, c.iX3, c.iY3, c.iX4, c.iY4};
        return std::pair<double, double>(xy[2 * k], xy[2 * k + 1]);
    };
    // Screen steps of one facelet along x, y and z (slot 0's columns and rows, slot 2's columns).
    auto step = [&](int slot, int from, int to) {
        return std::pair<double, double>(corner(slot, to, 0).first - corner(slot, from, 0).first,
                                         corner(slot, to, 0).second - corner(slot, from, 0).second);
    };
    const auto ax = step(0, 0, 1), ay = step(0, 3, 0), az = step(2, 1, 0);
    auto project = [&](V3 p) {
        return std::pair<double, double>(ax.first * p.x + ay.first * p.y + az.first * p.z,
                                         ax.second * p.x + ay.second * p.y + az.second * p.z);
    };
    auto inView = [view](int slot) { return view * Dot(kFrames[slot].normal, kViewDirection) > 0; };
    // Where each face sits in its picture, and where its view puts a face it does not show.
    double placeX[kFaceCount] = {}, placeY[kFaceCount] = {}, viewX = 0, viewY = 0;
    for (int s = 0; s < kFaceCount; ++s) {
        for (int i = 0; i < kCellCount; ++i) {
            auto centre = project(CellCentre(s, i));
            for (int k = 0; k < 4; ++k) {
                placeX[s] += (corner(s, i, k).first - centre.first) / (4 * kCellCount);
                placeY[s] += (corner(s, i, k).second - centre.second) / (4 * kCellCount);
            }
        }
        if (inView(s)) viewX += placeX[s] / 3, viewY += placeY[s] / 3;
    }
    auto placeOf = [&](int slot) {
        return inView(slot) ? std::pair<double, double>(placeX[slot], placeY[slot])
                            : std::pair<double, double>(viewX, viewY);
    };

    std::vector<Sticker> stickers;
    for (int s = 0; s < kFaceCount; ++s) {
        for (int i = 0; i < kCellCount; ++i) {
            const マス& cell = aFaces[s].aCells[i];
            bool moving = Moves(turn, s, i);
            if (!moving && !inView(s)) continue;
            double angle = moving ? back * remaining : 0;
            if (view * Dot(Rotate(kFrames[s].normal, turn.axis, angle), kViewDirection) <= 1e-9) continue;
            V3 centre = CellCentre(s, i);
            Sticker sticker = {view * Dot(Rotate(centre, turn.axis, angle), kViewDirection), cell.iColor, {}};
            if (!moving) {
                const int points[8] = {cell.iX1, cell.iY1, cell.iX2, cell.iY2, cell.iX3, cell.iY3, cell.iX4, cell.iY4};
                std::copy(points, points + 8, sticker.corners);
                stickers.push_back(sticker);
                continue;
            }
            const SlotFrame& f = kFrames[s];
            auto to = placeOf(s), from = placeOf(SlotFacing(Rotate(f.normal, turn.axis, back)));
            double offsetX = to.first + (from.first - to.first) * remaining;
            double offsetY = to.second + (from.second - to.second) * remaining;
            // P1 top left, P2 bottom left, P3 bottom right, P4 top right, as the face lies.
            static constexpr double kU[4] = {-1, -1, 1, 1}, kV[4] = {-1, 1, 1, -1};
            constexpr double kHalf = 15.0 / kPitch;
            for (int k = 0; k < 4; ++k) {
                V3 p = Rotate(centre + (kU[k] * kHalf) * f.col + (kV[k] * kHalf) * f.row, turn.axis, angle);
                auto xy = project(p);
                sticker.corners[2 * k] = static_cast<int>(std::lround(offsetX + xy.first));
                sticker.corners[2 * k + 1] = static_cast<int>(std::lround(offsetY + xy.second));
            }
            stickers.push_back(sticker);
        }
    }
    if (!DrawStickers(stickers, SymbolsOn())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

int 面管理::ArrowForNetStroke(int x0, int y0, int x1, int y1) const {
    int slot = 0, index = 0;
    if (!NetCell(aFaces, x0, y0, slot, index)) return -1;
    int dx = x1 - x0, dy = y1 - y0;
    const SlotFrame& f = kFrames[slot];
    // Along the face, then about the axis that carries the facelet that way.
    V3 along = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? 1.0 : -1.0) * f.col : (dy > 0 ? 1.0 : -1.0) * f.row;
    V3 n = f.normal;
    V3 axis = {n.y * along.z - n.z * along.y, n.z * along.x - n.x * along.z, n.x * along.y - n.y * along.x};
    int k = std::abs(axis.x) > 0.5 ? 0 : std::abs(axis.y) > 0.5 ? 1 : 2;
    int layer = static_cast<int>(std::lround(Along(CellCentre(slot, index) + -0.5 * n, k)));
    return ArrowOfLayer(k, layer, Along(axis, k) > 0 ? 1 : -1);
}

int 面管理::ArrowForNetClick(int x, int y, int arrow) const {
    int slot = 0, index = 0;
    if (arrow < 0 || arrow >= kNoMove || !NetCell(aFaces, x, y, slot, index)) return -1;
    static constexpr int kAxisOfFamily[3] = {1, 0, 2};  // rows, columns, slices
    int axis = kAxisOfFamily[arrow / 6];
    int layer = static_cast<int>(std::lround(Along(CellCentre(slot, index) + -0.5 * kFrames[slot].normal, axis)));
    int first = ArrowOfLayer(axis, layer, axis == 0 ? -1 : 1);  // the layer's → or ↑
    return first + arrow % 2;
}
