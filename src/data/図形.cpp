/*
 * Shape drawing over the platform's box, triangle and line calls, with each failure reported and
 * turned into false.
 */
#include "data/図形.h"

#include "base/ReportError.h"
#include "platform/platform.h"

namespace {
// Every wrapper passes its own __FILE__ and __LINE__, so a report names the wrapper that failed.
bool Check(int result, const char* file, int line) {
    if (result != -1) return true;
    ReportError(file, line, "[ERR]", "%s", kGotNg);
    return false;
}
}  // namespace

// The last argument chooses filled (true) or outline (false).
bool DrawFilledRectangle(int x1, int y1, int x2, int y2, int color) {
    return Check(platform::DrawBox(x1, y1, x2, y2, color, true), __FILE__, __LINE__);
}

bool DrawRectangleFrame(int x1, int y1, int x2, int y2, int color) {
    return Check(platform::DrawBox(x1, y1, x2, y2, color, false), __FILE__, __LINE__);
}

bool DrawFilledTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color) {
    return Check(platform::DrawTriangle(x1, y1, x2, y2, x3, y3, color, true), __FILE__, __LINE__);
}

bool DrawThickLine(int x1, int y1, int x2, int y2, int color, int thickness) {
    return Check(platform::DrawLine(x1, y1, x2, y2, color, thickness), __FILE__, __LINE__);
}
