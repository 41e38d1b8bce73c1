// Fixed-size Shift-JIS text buffers: every copy into one is cut to fit and
// never splits a double-byte character.
#pragma once

#include <cstddef>
#include <string>

// True for a byte that starts a two-byte character under code page 932.
inline bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Copies at most size - 1 bytes of src (up to its NUL, or srcLength bytes) and
// terminates dst. Returns the number of bytes copied.
std::size_t CopyText(char* dst, std::size_t size, const char* src, std::size_t srcLength = std::string::npos);

template <std::size_t N>
std::size_t CopyText(char (&dst)[N], const char* src, std::size_t srcLength = std::string::npos) {
    return CopyText(dst, N, src, srcLength);
}

template <std::size_t N>
std::size_t CopyText(char (&dst)[N], const std::string& src) {
    return CopyText(dst, N, src.c_str(), src.size());
}

// Cuts a NUL-terminated text so that it does not end in half a character.
void TrimBrokenCharacter(char* text);
