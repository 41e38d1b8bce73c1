#include "cube/キューブ.h"

#include "base/ReportError.h"
#include "data/図形.h"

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
