// Shift-JIS (code page 932) <-> UTF-8, shared by both backends.
#include <iconv.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"

namespace {

std::string Convert(iconv_t cd, const std::string& text) {
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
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
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

namespace platform {

// One converter per direction, opened once: opening one costs far more than
// converting a line of text, and every drawn text passes through here.
std::string ToUtf8(const std::string& sjis) {
    static const iconv_t toUtf8 = iconv_open("UTF-8", "CP932");
    return Convert(toUtf8, sjis);
}

std::string ToSjis(const std::string& utf8) {
    static const iconv_t toSjis = iconv_open("CP932", "UTF-8");
    return Convert(toSjis, utf8);
}

}  // namespace platform
