// Shift-JIS <-> UTF-8 as every text and path of the game passes through it:
// the same bytes on Linux (iconv) and on Windows (the code-page functions),
// so a file, a recording or a typed name means the same on both.
#include <string>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// A text and what it becomes.
struct Conversion {
    const char* what;
    std::string from;
    std::string to;
};

TEST(TextConversion, ShiftJisBecomesUtf8AndWhatStartsNoCharacterAQuestionMark) {
    const Conversion cases[] = {
        {"a second byte that is '\\'", "\x83\x5C\x95\x5C", U8(u8"ソ表")},
        {"ASCII, '\\' and '~' as themselves", "a\\~", "a\\~"},
        {"half-width katakana", "\xB1\xDF", U8(u8"ｱﾟ")},
        {"the wave dash and the full-width backslash", "\x81\x60\x81\x5F", U8(u8"～＼")},
        {"NEC and IBM extensions, a user-defined character", "\x87\x40\xFA\x40\xED\x40\xF0\x40", U8(u8"①ⅰ纊\uE000")},
        {"bytes that start no character", "\x80\xA0\xFD\xFE\xFF", "?????"},
        {"a lead byte at the end", "a\x81", "a?"},
        {"a lead byte before a byte that ends none", "\x81\x20", "? "},
        {"a code with no character", "\x85\x40", "?@"},
        {"nothing", "", ""},
    };
    for (const Conversion& c : cases) EXPECT_EQ(platform::ToUtf8(c.from), c.to) << c.what;
}

TEST(TextConversion, Utf8BecomesShiftJisAndEveryByteOfWhatItCannotHoldAQuestionMark) {
    const Conversion cases[] = {
        {"the game's name", U8(u8"ソラリット"), "\x83\x5C\x83\x89\x83\x8A\x83\x62\x83\x67"},
        {"the yen sign and the overline as ASCII", U8(u8"¥‾"), "\x5C\x7E"},
        {"both wave dashes", U8(u8"〜～"), "\x81\x60\x81\x60"},
        {"both minus signs", U8(u8"−－"), "\x81\x7C\x81\x7C"},
        {"the em dash and the horizontal bar", U8(u8"—―"), "\x81\x5C\x81\x5C"},
        {"cent, pound and not signs", U8(u8"¢£¬"), "\x81\x91\x81\x92\x81\xCA"},
        {"a letter Shift-JIS lacks", U8(u8"é"), "??"},
        {"an emoji", U8(u8"😀"), "????"},
        {"a middle dot and a katakana middle dot", U8(u8"·・"), "??\x81\x45"},
        {"a character cut short", "\xE3\x81", "??"},
        {"an overlong form", "\xC0\x80", "??"},
        {"a surrogate", "\xED\xA0\x80", "???"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
    };
    for (const Conversion& c : cases) EXPECT_EQ(platform::ToSjis(c.from), c.to) << c.what;
}

}  // namespace
}  // namespace sdltest
