/*
 * Builds and draws one menu line. Its box and text position come from the shared look and the
 * line's row. It keeps both colour sets, so Select and Unselect only swap the three drawn colours.
 */
#include "ui/Command.h"

#include <algorithm>
#include <climits>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/図形.h"
#include "data/文字.h"

namespace {
// A menu file with absurd sizes must not overflow the line's coordinates.
int Place(long long value) {
    // Example: iY 2,000,000,000 plus index 1 times iHeight 500,000,000 gives 2,500,000,000, which
    // comes back as INT_MAX rather than wrapping to a negative coordinate.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
}  // namespace

// Line index spans iY + index × iHeight to iY + (index + 1) × iHeight: with iY 100, iHeight 30 and
// index 2, the top is 160 and the bottom 190.
Command::Command(int id, const char* text, int index, const CommandLook& look)
    : iId(id),
      iLeft(look.iX),
      iTop(Place(look.iY + static_cast<long long>(index) * look.iHeight)),
      iRight(Place(static_cast<long long>(look.iX) + look.iWidth)),
      iBottom(Place(look.iY + (index + 1LL) * look.iHeight)),
      iBackColor(look.iUnselBackColor),
      iTextX(Place(static_cast<long long>(look.iX) + look.iOffsetX)),
      iTextY(Place(look.iY + static_cast<long long>(index) * look.iHeight + look.iOffsetY)),
      iTextColor(look.iUnselTextColor),
      iEdgeColor(look.iUnselEdgeColor),
      szText(),
      iFontHandle(look.iFontHandle),
      iHeight(look.iHeight),
      iWidth(look.iWidth),
      iOffsetX(look.iOffsetX),
      iOffsetY(look.iOffsetY),
      iSelTextColor(look.iSelTextColor),
      iSelEdgeColor(look.iSelEdgeColor),
      iSelBackColor(look.iSelBackColor),
      iUnselTextColor(look.iUnselTextColor),
      iUnselEdgeColor(look.iUnselEdgeColor),
      iUnselBackColor(look.iUnselBackColor) {
    CopyText(szText, text);
}

// Only the vertical coordinates move; the left edge, a width grown by FitWidth and the colours
// stay as they are.
void Command::PlaceAt(int row, const CommandLook& look) {
    iTop = Place(look.iY + static_cast<long long>(row) * look.iHeight);
    iBottom = Place(look.iY + (row + 1LL) * look.iHeight);
    iTextY = Place(look.iY + static_cast<long long>(row) * look.iHeight + look.iOffsetY);
}

void Command::Select() {
    iBackColor = iSelBackColor;
    iTextColor = iSelTextColor;
    iEdgeColor = iSelEdgeColor;
}

void Command::Unselect() {
    iBackColor = iUnselBackColor;
    iTextColor = iUnselTextColor;
    iEdgeColor = iUnselEdgeColor;
}

// The box is filled before the text is drawn on it; the first failure is reported and ends the
// line's drawing.
bool Command::Draw() const {
    if (!DrawFilledRectangle(iLeft, iTop, iRight, iBottom, iBackColor) ||
        !DrawFontText(iTextX, iTextY, szText, iTextColor, iFontHandle, iEdgeColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
