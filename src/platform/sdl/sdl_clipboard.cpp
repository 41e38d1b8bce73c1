// The clipboard, as Shift-JIS text. What the game reads from it and whether
// writing it worked are inputs, so a session recording holds them.
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

// Spaces Shift-JIS cannot hold become a plain space (text copied from a web
// page often has no-break and thin spaces between moves); zero-width ones go.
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
        for (const char* space : kSpaces) {
            std::size_t n = std::strlen(space);
            if (utf8.compare(i, n, space) == 0) {
                out += ' ';
                i += n;
                replaced = true;
                break;
            }
        }
        for (const char* gone : kZeroWidth) {
            std::size_t n = std::strlen(gone);
            if (!replaced && utf8.compare(i, n, gone) == 0) {
                i += n;
                replaced = true;
            }
        }
        if (!replaced) out += utf8[i++];
    }
    return out;
}

}  // namespace

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int GetClipboardText(std::string* text) {
    int result = -1;
    if (ReplayPaste(text, result)) return result;
    std::string sjis;
    if (B().initialised && SDL_HasClipboardText()) {
        char* utf8 = SDL_GetClipboardText();
        if (utf8 != nullptr && utf8[0] != '\0') {
            sjis = ToSjis(PlainSpaces(utf8));
            result = 0;
        }
        SDL_free(utf8);
    }
    RecordPaste(result, sjis);
    if (text) *text = sjis;
    return result;
}

int SetClipboardText(const char* text) {
    int result = -1;
    if (ReplayCopy(result)) return result;
    if (B().initialised && text != nullptr) result = SDL_SetClipboardText(ToUtf8(text).c_str()) == 0 ? 0 : -1;
    RecordCopy(result);
    return result;
}

}  // namespace platform
