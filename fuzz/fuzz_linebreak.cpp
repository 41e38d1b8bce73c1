// The line breaking of the message window and the message box, and the
// truncating text copy, on any bytes. The first two bytes pick the box's
// line limit and line width (any values: the box holds them to its
// buffers); the rest is the text, passed with its exact length and no NUL.
#include <algorithm>
#include <cstring>
#include <memory>

#include "FuzzMain.h"
#include "base/TextCopy.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

void FuzzSetUp() {}

namespace {

// A line holds at most wrap + 1 bytes (a double-byte character may cross
// the width) and always its NUL.
void CheckLines(const char (*lines)[メッセージウインドウ::kLineSize], int count, int limit, int wrap) {
    if (count < 1 || count > std::max(limit, 1)) fuzz::Fail("line count");
    for (int i = 0; i < count; ++i) {
        std::size_t length = strnlen(lines[i], メッセージウインドウ::kLineSize);
        if (length == メッセージウインドウ::kLineSize) fuzz::Fail("line without its NUL");
        if (wrap >= 1 && static_cast<int>(length) > wrap + 1) fuzz::Fail("line longer than the width");
    }
}

void Copies(const char* text, std::size_t length) {
    for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{16}}) {
        char field[16];
        std::size_t copied = CopyText(field, size, text, length);
        if (copied > size - 1 || field[copied] != '\0') fuzz::Fail("copy overran its field");
        // The copy ends on a character boundary of the source.
        std::size_t boundary = 0;
        while (boundary < copied) {
            bool pair = IsLeadByte(static_cast<unsigned char>(text[boundary])) && boundary + 1 < length &&
                        text[boundary + 1] != '\0';
            boundary += pair ? 2 : 1;
        }
        if (boundary != copied) fuzz::Fail("copy split a character");
    }
    std::unique_ptr<char[]> terminated(new char[length + 1]);
    std::memcpy(terminated.get(), text, length);
    terminated[length] = '\0';
    TrimBrokenCharacter(terminated.get());
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    fuzz::ResetPlatform();
    int maxLines = static_cast<signed char>(data[0]);
    int lineBytes = static_cast<signed char>(data[1]);
    int length = static_cast<int>(size - 2);
    std::unique_ptr<char[]> text(new char[length > 0 ? length : 1]);
    std::memcpy(text.get(), data + 2, length);

    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window->SetText(text.get(), length)) {
        CheckLines(window->aszLines, window->iLineCount, メッセージウインドウ::kMaxLines,
                   メッセージウインドウ::kWrapBytes);
        window->Draw();
    }

    メッセージボックス* box = メッセージボックス::GetInstance();
    if (data[0] & 1)
        box->UseSmallLayout();
    else
        box->UseLargeLayout();
    box->iMaxLines = maxLines;
    box->iLineBytes = lineBytes;
    if (box->SetText(text.get(), length)) {
        int wrap = std::min(lineBytes - 4, メッセージウインドウ::kLineSize - 2);
        CheckLines(box->aszLines, box->iLineCount, std::min(maxLines, メッセージウインドウ::kMaxLines), wrap);
        box->Execute();
    }
    Copies(text.get(), static_cast<std::size_t>(length));

    メッセージウインドウ::DeleteInstance();
    メッセージボックス::DeleteInstance();
}
