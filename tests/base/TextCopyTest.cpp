/*
 * The tests check that copying Shift JIS text converted from UTF-8 cuts it to the buffer without
 * splitting a double-byte character, and that a trailing lone lead byte is trimmed.
 */
#include "base/TextCopy.h"
#include "support/GameTest.h"

namespace {

struct CopyCase {
    const char* utf8;
    std::size_t size;
    const char* expectedUtf8;
};

TEST(TextCopy, CutsToFitWithoutSplittingADoubleByteCharacter) {
    // The size counts the terminating NUL, so "abcdef" into 4 bytes keeps 3 characters.
    const CopyCase cases[] = {
        {"abc", 16, "abc"},    {"abcdef", 4, "abc"}, {"あいう", 7, "あいう"},  // 6 bytes + NUL fit exactly
        {"あいう", 6, "あい"},  // the third character would need bytes 4..5 plus NUL
        {"aあ", 3, "a"},        // half of あ never lands
        {"", 8, ""},
    };
    for (const CopyCase& c : cases) {
        char buffer[32];
        std::string sjis = test::Sjis(c.utf8);
        CopyText(buffer, c.size, sjis.c_str());
        EXPECT_EQ(test::Utf8(buffer), c.expectedUtf8) << c.utf8 << " into " << c.size;
    }
}

TEST(TextCopy, StopsAtTheGivenLength) {
    char buffer[16];
    // The length-limited form stops after 3 characters and returns that count.
    EXPECT_EQ(CopyText(buffer, "abcdef", 3), 3u);
    EXPECT_STREQ(buffer, "abc");
}

TEST(TextCopy, TrimBrokenCharacterDropsADanglingLeadByte) {
    // Only the first byte of `あ` follows "ab", leaving a dangling lead byte.
    std::string text = "ab" + test::Sjis("あ").substr(0, 1);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    TrimBrokenCharacter(buffer.data());
    EXPECT_STREQ(buffer.data(), "ab");
}

}  // namespace
