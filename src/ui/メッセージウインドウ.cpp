/*
 * Breaks text into the fixed line buffers shared by the message window and the message box, and
 * draws the window and the hint strip under it. SetText must run before Draw can show new text.
 * The hint texts are built at each call from the keys bound then.
 */
#include "ui/メッセージウインドウ.h"

#include <cstring>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/設定.h"
#include "platform/platform.h"

bool メッセージウインドウ::BreakLines(const char* text, int length, int lineLimit, int wrapBytes,
                                      char (*lines)[kLineSize], int& lineCount) {
    int line = 0;
    int column = 0;
    int position = 0;
    lineCount = 1;
    lines[0][0] = '\0';
    if (text == nullptr || length <= 0) return true;
    // Moves to the next line; false when it would pass the line limit.
    auto nextLine = [&]() {
        ++line;
        column = 0;
        if (line >= lineLimit) return false;
        lines[line][0] = '\0';
        ++lineCount;
        return true;
    };
    while (position < length && text[position] != '\0') {
        if (text[position] == '\n') {
            ++position;
            // A line feed past the limit drops the rest of the text, and the call still succeeds.
            if (!nextLine()) return true;
            continue;
        }
        int bytes = GetCharByteCount(text + position);
        if (bytes == -1) return false;
        if (bytes > length - position) bytes = length - position;  // a lead byte ending the text stands alone
        std::memcpy(&lines[line][column], text + position, bytes);
        column += bytes;
        position += bytes;
        lines[line][column] = '\0';
        if (position >= length) return true;
        // A character that fills the line and is followed by a line feed does not also wrap, which
        // would leave an empty line.
        if (text[position] == '\n') continue;  // the line feed ends this line
        // The wrap check runs after a whole character, so with wrapBytes 52 a double-byte
        // character starting at column 51 ends the line at 53 bytes, which still fits the 56-byte
        // buffer with its NUL.
        if (column >= wrapBytes && !nextLine()) return true;
    }
    return true;
}

bool メッセージウインドウ::SetText(const char* text, int length) {
    if (!BreakLines(text, length, kMaxLines, kWrapBytes, aszLines, iLineCount)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool メッセージウインドウ::DrawHint(const std::string& text) const {
    constexpr int kHintHeight = 22;
    // The strip runs 22 pixels down from the window's bottom edge, with its text 3 pixels into it.
    if (!DrawFilledRectangle(iLeft, iBottom, iRight, iBottom + kHintHeight, iFillColor) ||
        !DrawRectangleFrame(iLeft, iBottom, iRight, iBottom + kHintHeight, iFrameColor) ||
        !DrawPlainText(iTextX, iBottom + 3, text.c_str(), iTextColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

std::string メッセージウインドウ::CloseHint() {
    return TrFormat("%sキーかクリックで閉じます", 設定::BoundKeyLabel(platform::kPadC).c_str());
}

std::string メッセージウインドウ::DismissHint() {
    return TrFormat("%sキーか%sキー、またはクリックで閉じます", 設定::BoundKeyLabel(platform::kPadA).c_str(),
                    設定::BoundKeyLabel(platform::kPadC).c_str());
}

std::string メッセージウインドウ::NextHint() {
    return TrFormat("%sキーか%sキー、またはクリックで次へ進みます", 設定::BoundKeyLabel(platform::kPadA).c_str(),
                    設定::BoundKeyLabel(platform::kPadC).c_str());
}

bool メッセージウインドウ::Draw() {
    if (!DrawFilledRectangle(iLeft, iTop, iRight, iBottom, iFillColor) ||
        !DrawRectangleFrame(iLeft, iTop, iRight, iBottom, iFrameColor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Lines are 24 pixels apart: the 15th starts at 15 + 14 × 24 = 351, inside the bottom edge at
    // 390.
    for (int i = 0; i < iLineCount; ++i) {
        if (!DrawPlainText(iTextX, iTextY + i * iLineHeight, aszLines[i], iTextColor)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}
