/*
 * Runs the modal message box. SetText breaks a message with the current layout and switches the
 * state function to Show. Each frame, Show draws the box; on a dismissal it sets iResult to
 * kFinished and sets bAccepted to tell which way. The layout calls go before SetText, and
 * bMenuKeys is set after it, since SetText clears it.
 */
#include "ui/メッセージボックス.h"

#include <algorithm>

#include "base/ReportError.h"
#include "data/マウス.h"
#include "data/図形.h"
#include "data/文字.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

namespace {
constexpr int kFinished = 3;
}

bool メッセージボックス::SetText(const char* text, int length) {
    iResult = 0;
    bMenuKeys = false;
    // The lines are fixed buffers: a caller's larger layout is held to what
    // they can take.
    int lineLimit = std::min(iMaxLines, メッセージウインドウ::kMaxLines);
    // The large layout gives 56 - 4 = 52 and the small one 30 - 4 = 26; the cap of kLineSize - 2
    // keeps a line of wrapBytes + 1 bytes and its NUL inside the buffer.
    int wrapBytes = std::min(iLineBytes - 4, メッセージウインドウ::kLineSize - 2);
    if (!メッセージウインドウ::BreakLines(text, length, lineLimit, wrapBytes, aszLines, iLineCount)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&メッセージボックス::Show);
    return true;
}

bool メッセージボックス::Show() {
    if (!Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    int menuKeys = bMenuKeys ? MenuKeysPressed() : 0;
    // Accepting is checked first, so A and C in the same frame accept, and the back keys are only
    // read when nothing accepted.
    if (KeyPressed(platform::kPadA) || bLeftClicked || (menuKeys & platform::kMenuEnter)) {
        bLeftClicked = false;
        bAccepted = true;
        iResult = kFinished;
    } else if (KeyPressed(platform::kPadC) || bRightClicked || (menuKeys & platform::kMenuEscape)) {
        bRightClicked = false;
        bAccepted = false;
        iResult = kFinished;
    }
    return true;
}

// The failure is reported by the helper that met it and by Show.
bool メッセージボックス::Draw() {
    if (!DrawFilledRectangle(iLeft, iTop, iRight, iBottom, iFillColor) ||
        !DrawRectangleFrame(iLeft, iTop, iRight, iBottom, iFrameColor)) {
        return false;
    }
    for (int i = 0; i < iLineCount; ++i) {
        if (!DrawPlainText(iTextX, iTextY + i * iLineHeight, aszLines[i], iTextColor)) return false;
    }
    return true;
}

// Only releases count: a press alone never dismisses the box.
void メッセージボックス::TakeClick() {
    TakeReleasedClick(bLeftClicked, bRightClicked);
}

void メッセージボックス::UseLargeLayout() {
    iLeft = 10;
    iTop = 5;
    iRight = 485;
    iBottom = 390;
    iTextX = 20;
    iTextY = 15;
    iMaxLines = 15;
    iLineBytes = 56;
}

void メッセージボックス::UseSmallLayout() {
    iLeft = 400;
    iTop = 100;
    iRight = 650;
    iBottom = 300;
    iTextX = 410;
    iTextY = 110;
    iMaxLines = 15;
    iLineBytes = 30;
}
