#include "data/マウス.h"

#include "base/ReportError.h"
#include "platform/platform.h"

bool GetPointer(int& x, int& y) {
    if (platform::GetPointer(&x, &y) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool MovePointer(int x, int y) {
    if (platform::MovePointer(x, y) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

void TakeReleasedClick(bool& leftClicked, bool& rightClicked) {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1) return;
    if (action != platform::kMouseRelease) return;
    if (button == platform::kMouseLeft) {
        leftClicked = true;
    } else if (button == platform::kMouseRight) {
        rightClicked = true;
    }
}
