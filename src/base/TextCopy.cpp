/*
 * Copies and trims text without splitting a two-byte character as IsLeadByte marks it, so a cut
 * string ends on a whole character.
 */
#include "base/TextCopy.h"

#include <cstring>

std::size_t CopyText(char* dst, std::size_t size, const char* src, std::size_t srcLength) {
    if (dst == nullptr || size == 0) return 0;
    std::size_t n = 0;
    if (src != nullptr) {
        while (n < srcLength && src[n] != '\0') {
            std::size_t len = IsLeadByte(static_cast<unsigned char>(src[n])) ? 2 : 1;
            // A lead byte with no second byte before the end is copied as one byte, so the loop
            // never reads past srcLength.
            if (len == 2 && (n + 1 >= srcLength || src[n + 1] == '\0')) len = 1;  // a lone lead byte
            // With size 4 and "ab" followed by a two-byte character, n reaches 2 and stops there,
            // since 2 + 2 exceeds 3, leaving "ab".
            if (n + len > size - 1) break;
            n += len;
        }
        std::memcpy(dst, src, n);
    }
    dst[n] = '\0';
    return n;
}

void TrimBrokenCharacter(char* text) {
    if (text == nullptr) return;
    std::size_t i = 0;
    while (text[i] != '\0') {
        if (IsLeadByte(static_cast<unsigned char>(text[i]))) {
            if (text[i + 1] == '\0') {
                text[i] = '\0';
                return;
            }
            i += 2;
        } else {
            ++i;
        }
    }
}
