/*
 * Text drawing, character byte length and font creation over the platform, with each failure
 * reported.
 */
#include "data/文字.h"

#include "base/ReportError.h"

bool DrawPlainText(int x, int y, const char* text, int color) {
    if (platform::DrawText(x, y, text, color, 0) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool DrawFontText(int x, int y, const char* text, int color, int font, int edgeColor) {
    if (platform::DrawTextWithFont(x, y, text, color, font, edgeColor) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

// The platform's -1 is reported and passed on for the caller to check.
int GetCharByteCount(const char* text) {
    int length = platform::CharByteCount(text);
    if (length == -1) REPORT_ERROR(kGotNg);
    return length;
}

// The font list creates its fonts through here; -1 is reported and returned unchanged.
int MakeFont(const char* face, int size, int thickness, platform::FontType type) {
    int font = platform::CreateFont(face, size, thickness, type);
    if (font == -1) REPORT_ERROR(kGotNg);
    return font;
}
