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
