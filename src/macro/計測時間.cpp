#include "macro/計測時間.h"

#include <cstdio>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "data/文字.h"
#include "platform/platform.h"

namespace {
constexpr int kWhite = 0xFFFFFF;
constexpr int kLineY = 574;
}  // namespace

void 計測時間::Restart() {
    iElapsed = 0;
    iStartSecond = platform::GetMilliseconds() / 1000;
    Format();
}

void 計測時間::Format() {
    int h = iElapsed / 3600;
    int m = iElapsed / 60 - 60 * h;
    int s = iElapsed % 60;
    char text[64];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
    CopyText(szElapsedText, text);
}

bool 計測時間::Draw() {
    if (iStartSecond == 0) return true;
    int elapsed = platform::GetMilliseconds() / 1000 - iStartSecond;
    // Rebuilt only when the second changes; a clock that seems to run back
    // never makes the shown time go back.
    if (elapsed > iElapsed) {
        iElapsed = elapsed;
        Format();
    }
    if (!DrawPlainText(25, kLineY, Tr("計測時間　　　　　："), kWhite) ||
        !DrawPlainText(195, kLineY, szElapsedText, kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
