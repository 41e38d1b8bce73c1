// Text that reaches the game from the player's keyboard and clipboard, read
// the same way by both backends.
#pragma once

#include <string>

namespace platform::detail {

// The line of the one-line text input.
struct LineEditor {
    int maxBytes;
    std::string text;         // Shift-JIS, never more than maxBytes
    std::string composition;  // what the input method has not committed yet

    // Typed text arrives in UTF-8; control characters and characters
    // Shift-JIS cannot hold are dropped, and what no longer fits is refused
    // whole.
    void Append(const char* utf8);
    // Removes the whole last character, one or two bytes.
    void Backspace();
};

// Spaces Shift-JIS cannot hold become a plain space (text copied from a web
// page often has no-break and thin spaces between moves); zero-width ones go.
std::string PlainSpaces(const std::string& utf8);

}  // namespace platform::detail
