// The mouse in play: one button log entry a frame, the strokes over the
// cube that move the arrow, and the clicks that become requests. With
// ネットで回す a stroke along the net turns its row or column and a click on
// the net moves the arrow there.
#include "base/ReportError.h"
#include "cube/面管理.h"
#include "data/マウス.h"
#include "data/設定.h"
#include "macro/矢印カーソル.h"
#include "platform/platform.h"
#include "play/操作3.h"

bool 操作3::InsideCube(int x, int y) {
    int q = (2 * x - 1036) / 3;
    return x >= 519 && x <= 715 && q + 370 < y && y < q + 628 && 499 - q < y && y < 757 - q;
}

int 操作3::ArrowForStroke(int x, int y, int x0, int y0) {
    if (!InsideCube(x, y)) return -1;
    int q = (2 * x - 1036) / 3;
    int u = y - q, v = y + q;
    bool right = x > x0, down = y > y0;
    bool alongRow = right == down;
    enum { kTop, kLeftSide, kRightSide } area = u <= 499 && v <= 628 ? kTop : x < 617 ? kLeftSide : kRightSide;
    auto layer = [](int value, int first, int second) { return value <= first ? 0 : value <= second ? 1 : 2; };
    if (alongRow) {
        int sense = right ? 0 : 1;                                          // → or ←
        if (area == kTop) return 2 * layer(u, 413, 456) + sense;            // ４ ７ ３
        if (area == kLeftSide) return 12 + 2 * layer(u, 542, 585) + sense;  // １ ９ ６
        return 2 * (x < 650 ? 2 : x < 683 ? 1 : 0) + sense;                 // ３ ７ ４
    }
    if (area == kTop) return 6 + 2 * layer(v, 542, 585) + (down ? 1 : 0);       // ５ ８ ２, ↑ ↓
    if (area == kLeftSide) return 6 + 2 * layer(x, 550, 583) + (down ? 1 : 0);  // ５ ８ ２, ↑ ↓
    return 12 + 2 * layer(v, 671, 714) + (right ? 0 : 1);                       // １ ９ ６, → ←
}

void 操作3::TakeMouseEvent() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) != 0 || button == platform::kMouseMiddle) return;
    bool release = action == platform::kMouseRelease;
    bool near = iLastMouseX - 10 < x && x < iLastMouseX + 10 && iLastMouseY - 10 < y && y < iLastMouseY + 10;
    if (bPressOnNet) {
        bPressOnNet = false;
        if (release && button == platform::kMouseLeft) TakeNetGesture(x, y, near);
    } else if (bPressInCube) {
        bPressInCube = false;
        if (!release || !near) return;
        if (button == platform::kMouseLeft) bTurnRequest = true;
        if (button == platform::kMouseRight) bRotateRequest = true;
    } else if (bPressOutside) {
        bPressOutside = false;
        if (!release) return;
        if (button == platform::kMouseLeft) (near ? bMacroListRequest : bUndoRequest) = true;
        if (button == platform::kMouseRight) bMenuRequest = true;
    } else if (!release) {
        bool onNet = 設定::GetInstance()->bTurnOnNet && button == platform::kMouseLeft &&
                     面管理::GetInstance()->ArrowForNetClick(x, y, 0) >= 0;
        (onNet ? bPressOnNet : InsideCube(x, y) ? bPressInCube : bPressOutside) = true;
        iLastMouseX = x;
        iLastMouseY = y;
    }
}

// A click picks the layer of the facelet on the arrow's axis; a stroke turns
// the layer along it at once, as a click on the cube turns the arrow's layer.
void 操作3::TakeNetGesture(int x, int y, bool click) {
    面管理* cube = 面管理::GetInstance();
    int arrow = click ? cube->ArrowForNetClick(iLastMouseX, iLastMouseY, 矢印カーソル::GetInstance()->iArrow)
                      : cube->ArrowForNetStroke(iLastMouseX, iLastMouseY, x, y);
    if (arrow < 0) return;
    MoveArrow(arrow);
    if (!click) bTurnRequest = true;
}

bool 操作3::ReadMouse() {
    TakeMouseEvent();
    if (bPressInCube || bPressOutside || bPressOnNet) return true;  // no selection while a button is down
    int x, y;
    if (!GetPointer(x, y)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (iLastMouseX - 10 < x && x < iLastMouseX + 10 && iLastMouseY - 10 < y && y < iLastMouseY + 10) return true;
    int k = ArrowForStroke(x, y, iLastMouseX, iLastMouseY);
    if (k >= 0) MoveArrow(k);
    iLastMouseX = x;
    iLastMouseY = y;
    return true;
}
