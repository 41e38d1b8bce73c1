/*
 * One row of a command list: the constructor places the row index rows below the look's origin and
 * keeps both the look's selected and unselected colours, Select and Unselect copy one set into the
 * current colours, and Draw paints the background rectangle and then the edged text with whichever
 * set is current.
 */
#include "macro/Command.h"

#include "data/図形.h"
#include "data/文字.h"
#include "frame/ReportError.h"
#include "frame/TextCopy.h"

// Rows stack by height: with iY 100, iHeight 20 and index 2 the row spans y 140 to 160, and its
// text starts at 140 plus iOffsetY.
Command::Command(int id, const char* text, int index, const CommandLook& look)
    : iId(id),
      iLeft(look.iX),
      iTop(look.iY + index * look.iHeight),
      iRight(look.iX + look.iWidth),
      iBottom(look.iY + (index + 1) * look.iHeight),
      iBackColor(look.iUnselBackColor),
      iTextX(look.iX + look.iOffsetX),
      iTextY(look.iY + index * look.iHeight + look.iOffsetY),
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

bool Command::Draw() const {
    // The text is drawn only after the rectangle succeeded; the first failed draw ends the call
    // with false.
    if (!DrawFilledRectangle(iLeft, iTop, iRight, iBottom, iBackColor) ||
        !DrawFontText(iTextX, iTextY, szText, iTextColor, iFontHandle, iEdgeColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
