// Shift-JIS (code page 932) <-> UTF-8, shared by both backends.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

namespace {

std::string Convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    out.resize(text.size() * 4 + 4);
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        if (r != static_cast<size_t>(-1)) break;
        if (errno == EILSEQ || errno == EINVAL) {
            // An invalid byte: keep a replacement mark and go on, never stop halfway.
            if (outLeft < 1) break;
            *dst++ = '?';
            --outLeft;
            ++in;
            --inLeft;
            continue;
        }
        break;  // E2BIG cannot happen with the room reserved above
    }
    iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

namespace platform {

std::string ToUtf8(const std::string& sjis) { return Convert("UTF-8", "CP932", sjis); }
std::string ToSjis(const std::string& utf8) { return Convert("CP932", "UTF-8", utf8); }

}  // namespace platform
