// Shift-JIS (code page 932) <-> UTF-8 with the Win32 code-page functions,
// giving the same bytes as the Linux build's iconv: a byte that starts no
// character becomes '?', and so does every byte of a character code page
// 932 cannot hold; a few characters glibc's CP932 also takes (the yen sign,
// the wave dash, the minus sign, ...) go to the same codes.

#include <string>

#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace {

constexpr UINT kShiftJis = 932;

bool IsAscii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// One UTF-8 character at text[at]: its code point and byte length, or a
// length of 0 for a byte that starts none (overlong forms, surrogates and
// values past U+10FFFF included, as iconv refuses them).
char32_t DecodeUtf8(const std::string& text, std::size_t at, std::size_t* length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    *length = 0;
    std::size_t n = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (n == 0 || at + n > text.size()) return 0;
    char32_t c = n == 1 ? lead : lead & (0x7F >> n);
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = c << 6 | (byte(at + i) & 0x3F);
    }
    static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *length = n;
    return c;
}

std::wstring Utf16(char32_t c) {
    if (c < 0x10000) return std::wstring(1, static_cast<wchar_t>(c));
    c -= 0x10000;
    return {static_cast<wchar_t>(0xD800 | (c >> 10)), static_cast<wchar_t>(0xDC00 | (c & 0x3FF))};
}

// Characters glibc's CP932 takes beyond Microsoft's table: -1 for the rest.
int GlibcOnlyCode(char32_t c) {
    static const struct {
        char32_t character;
        int code;
    } kCodes[] = {
        {0x00A5, 0x5C},    // yen sign
        {0x203E, 0x7E},    // overline
        {0x2014, 0x815C},  // em dash
        {0x301C, 0x8160},  // wave dash
        {0x2016, 0x8161},  // double vertical line
        {0x2212, 0x817C},  // minus sign
        {0x00A2, 0x8191},  // cent sign
        {0x00A3, 0x8192},  // pound sign
        {0x00AC, 0x81CA},  // not sign
    };
    for (const auto& entry : kCodes)
        if (entry.character == c) return entry.code;
    return -1;
}

// The UTF-16 of one Shift-JIS character of length bytes; empty when code page
// 932 defines none there (or glibc's CP932 would not take it).
std::wstring DecodeSjis(const char* at, int length) {
    unsigned char lead = static_cast<unsigned char>(at[0]);
    if (lead == 0x80 || lead == 0xA0 || lead >= 0xFD) return L"";
    wchar_t wide[2];
    int n = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, at, length, wide, 2);
    return std::wstring(wide, n > 0 ? n : 0);
}

}  // namespace

namespace platform {

std::string ToUtf8(const std::string& sjis) {
    if (IsAscii(sjis)) return sjis;
    std::string out;
    out.reserve(sjis.size() * 3 / 2);
    for (std::size_t at = 0; at < sjis.size();) {
        int length = detail::CharByteCount(sjis.c_str() + at);
        std::wstring wide;
        if (at + length <= sjis.size()) wide = DecodeSjis(sjis.data() + at, length);
        if (wide.empty()) {
            out += '?';  // and on with the next byte, as iconv is driven
            ++at;
            continue;
        }
        out += win::Utf8FromWide(wide);
        at += length;
    }
    return out;
}

std::string ToSjis(const std::string& utf8) {
    if (IsAscii(utf8)) return utf8;
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 0;
        char32_t c = DecodeUtf8(utf8, at, &length);
        if (length == 0) {
            out += '?';
            ++at;
            continue;
        }
        at += length;
        if (int code = GlibcOnlyCode(c); code >= 0) {
            if (code > 0xFF) out += static_cast<char>(code >> 8);
            out += static_cast<char>(code & 0xFF);
            continue;
        }
        std::wstring wide = Utf16(c);
        char bytes[2];
        BOOL replaced = FALSE;
        int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()), bytes,
                                    sizeof bytes, nullptr, &replaced);
        if (n <= 0 || replaced) {
            out.append(length, '?');  // a '?' for each of its bytes, as iconv gives
            continue;
        }
        out.append(bytes, n);
    }
    return out;
}

}  // namespace platform

namespace platform::win {

namespace {

std::wstring WideFrom(UINT codePage, const std::string& text) {
    if (text.empty()) return L"";
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

}  // namespace

std::wstring WideFromSjis(const std::string& sjis) {
    return WideFrom(kShiftJis, sjis);
}

std::wstring WideFromUtf8(const std::string& utf8) {
    return WideFrom(CP_UTF8, utf8);
}

std::string Utf8FromWide(const std::wstring& wide) {
    if (wide.empty()) return "";
    int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
    return utf8;
}

// Converted first and split after: in Shift-JIS the byte of '\' is also the
// second byte of characters such as ソ.
std::wstring WidePath(const char* sjisPath) {
    std::wstring wide = WideFromSjis(sjisPath ? sjisPath : "");
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

std::string ErrorText(unsigned long code) {
    wchar_t* text = nullptr;
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text, n);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : Utf8FromWide(message);
}

}  // namespace platform::win
