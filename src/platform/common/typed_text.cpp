/*
 * Turns typed or pasted UTF-8 into text the game can hold in Shift-JIS. LineEditor keeps a
 * Shift-JIS line under a byte cap: Append converts each UTF-8 sequence on its own with ToSjis, and
 * Backspace walks the line forward with CharByteCount to find where the last character starts.
 * PlainSpaces works on UTF-8 before any conversion: it replaces spaces Shift-JIS lacks with an
 * ASCII space and drops zero-width characters.
 */
#include "platform/common/typed_text.h"

#include <algorithm>
#include <cstring>

#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform::detail {

void LineEditor::Append(const char* utf8) {
    std::size_t length = std::strlen(utf8);
    for (std::size_t i = 0; i < length;) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The sequence length comes from the lead byte alone: below 0x80 one byte, 0xF0 and up
        // four, 0xE0 and up three, anything else two. For example, "あ" starts with 0xE3, so it
        // takes 3 bytes.
        std::size_t size = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // min clamps a sequence cut short by the end of the string, and i may then pass length,
        // which ends the loop.
        std::string codePoint(utf8 + i, std::min(size, length - i));
        i += size;
        // Only the lead byte is tested, so this drops the C0 controls and DEL.
        if (lead < 0x20 || lead == 0x7F) continue;
        std::string sjis = ToSjis(codePoint);
        // A '?' in the converted bytes is read as a character with no Shift-JIS form, unless the
        // character typed was '?' itself.
        if (sjis.find('?') != std::string::npos && codePoint != "?") continue;
        // This returns rather than skipping, so nothing after the first character that does not
        // fit is added. With maxBytes 5 and 4 bytes held, "あa" adds neither character.
        if (text.size() + sjis.size() > std::size_t(maxBytes)) return;
        text += sjis;
    }
}

void LineEditor::Backspace() {
    std::size_t last = 0;
    // last ends at the start of the final character. For "aあ" (3 bytes), last is 0 and then 1, and
    // i stops at 3, so resize(1) leaves "a".
    for (std::size_t i = 0; i < text.size(); i += CharByteCount(text.c_str() + i)) last = i;
    text.resize(text.empty() ? 0 : last);
}

std::string PlainSpaces(const std::string& utf8) {
    // UTF-8 bytes written out: narrow literals here are Shift-JIS.
    static const char* const kSpaces[] = {
        "\xC2\xA0",     "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
        "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xAF", "\xE2\x81\x9F"};
    static const char* const kZeroWidth[] = {"\xE2\x80\x8B", "\xE2\x80\x8C", "\xE2\x80\x8D", "\xE2\x81\xA0",
                                             "\xEF\xBB\xBF"};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool replaced = false;
        // compare stops at the end of the string, so a sequence cut off at the tail matches
        // nothing and its bytes are copied as they are.
        for (const char* space : kSpaces) {
            std::size_t n = std::strlen(space);
            if (utf8.compare(i, n, space) == 0) {
                out += ' ';
                i += n;
                replaced = true;
                break;
            }
        }
        // The !replaced guard lets at most one sequence be consumed in each pass of the outer
        // loop.
        for (const char* gone : kZeroWidth) {
            std::size_t n = std::strlen(gone);
            if (!replaced && utf8.compare(i, n, gone) == 0) {
                i += n;
                replaced = true;
            }
        }
        // Any other byte is copied singly, so ordinary multi-byte UTF-8 passes through unchanged.
        if (!replaced) out += utf8[i++];
    }
    return out;
}

}  // namespace platform::detail
