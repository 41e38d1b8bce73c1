/*
 * Picture loading, drawing and freeing, and translucent drawing, over the platform, with each
 * failure reported.
 */
#include "data/画像.h"

#include "base/ReportError.h"
#include "platform/platform.h"

int LoadPicture(const char* path) {
    int picture = platform::LoadPicture(path);
    if (picture == -1) {
        // A picture that cannot be loaded reports its path as well as the failure.
        REPORT_REFUSED_FILE(path);
        REPORT_ERROR(kGotNg);
    }
    return picture;
}

bool DrawPicture(int x, int y, int picture) {
    if (platform::DrawPicture(x, y, picture, true) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool FreePicture(int picture) {
    if (platform::FreePicture(picture) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

// Pairs with EndTranslucent, which resets the blend that this call sets.
bool BeginTranslucent(int alpha) {
    if (platform::SetAlphaBlend(alpha) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool EndTranslucent() {
    if (platform::ResetBlend() == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}
