/*
 * Holds one face's nine facelets, lays out their net squares and perspective quadrilaterals,
 * checks every indexed access and draws the facelets. Create places the net squares and resets
 * each facelet, so SetQuadrilateral has to come after it. Draw paints each facelet in the net and,
 * when a quadrilateral has been set, a second time in a perspective view.
 */
#include "cube/面.h"

#include "base/ReportError.h"
#include "cube/キューブ.h"
#include "cube/色情報.h"
#include "data/設定.h"

void 面::Create(int faceId, int color, int x, int y) {
    iFaceId = faceId;
    iCellCount = kCellCount;
    for (int i = 0; i < kCellCount; ++i) {
        マス& cell = aCells[i];
        // Resetting the facelet clears any earlier quadrilateral and leaves iX1 at 0, so the
        // facelet is net-only until SetQuadrilateral runs.
        cell = マス{};
        cell.iColor = color;
        // Facelet i sits in row i / 3 and column i % 3. For example, i = 5 is row 1, column 2, so
        // its square runs from (x + 66, y + 33) to 30 pixels further on each axis, leaving a
        // 3-pixel gap to the next square.
        cell.iLeft = x + 33 * (i % 3);
        cell.iTop = y + 33 * (i / 3);
        cell.iRight = cell.iLeft + 30;
        cell.iBottom = cell.iTop + 30;
    }
}

void 面::SetQuadrilateral(int i, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    if (!CheckIndex(i)) return;
    マス& cell = aCells[i];
    cell.iX1 = x1, cell.iY1 = y1, cell.iX2 = x2, cell.iY2 = y2;
    cell.iX3 = x3, cell.iY3 = y3, cell.iX4 = x4, cell.iY4 = y4;
}

bool 面::CheckIndex(int i) const {
    if (i < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    // Both limits are checked, so an iCellCount larger than the array still cannot index past
    // aCells.
    if (i >= iCellCount || i >= kCellCount) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    return true;
}

bool 面::ReadColor(int i, int& color) const {
    if (!CheckIndex(i)) return false;
    color = aCells[i].iColor;
    return true;
}

int 面::GetColor(int i) const {
    int color = 0;
    return ReadColor(i, color) ? color : 0;
}

bool 面::SetColor(int i, int color) {
    if (!CheckIndex(i)) return false;
    aCells[i].iColor = color;
    return true;
}

// With the symbols on, each sticker also carries the symbol of its colour,
// in the net and in the views alike.
bool 面::Draw() const {
    const 設定* settings = 設定::GetInstance();
    bool symbols = settings != nullptr && settings->bSymbols;
    for (int i = 0; i < iCellCount && i < kCellCount; ++i) {
        const マス& cell = aCells[i];
        // With symbols off no lookup is made, because the id is needed only for the symbol.
        int colorId = symbols ? 色情報::GetInstance()->IdOf(cell.iColor) : 0;
        // The net square as four corner points (top-left, bottom-left, bottom-right, top-right),
        // in the same eight-int form as quad below, so DrawSymbol takes both shapes the same way.
        const int square[8] = {cell.iLeft,  cell.iTop,    cell.iLeft,  cell.iBottom,
                               cell.iRight, cell.iBottom, cell.iRight, cell.iTop};
        if (!キューブ::DrawSquare(cell.iLeft, cell.iTop, cell.iRight, cell.iBottom, cell.iColor) ||
            (symbols && !キューブ::DrawSymbol(colorId, square, cell.iColor))) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        if (cell.iX1 == 0) continue;  // shown in the net only
        const int quad[8] = {cell.iX1, cell.iY1, cell.iX2, cell.iY2, cell.iX3, cell.iY3, cell.iX4, cell.iY4};
        if (!キューブ::DrawQuadrilateral(cell.iX1, cell.iY1, cell.iX2, cell.iY2, cell.iX3, cell.iY3, cell.iX4, cell.iY4,
                                         cell.iColor) ||
            (symbols && !キューブ::DrawSymbol(colorId, quad, cell.iColor))) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}
