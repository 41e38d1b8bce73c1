// The message window: a fixed blue panel at the top left that the player
// info, the mode start screens and the clear screens write their text into.
// No input and no state of its own; its owner gives it text and draws it.
#pragma once

#include <string>

#include "base/シングルトン.h"

class メッセージウインドウ : public シングルトン<メッセージウインドウ> {
public:
    static constexpr int kMaxLines = 15;
    static constexpr int kLineSize = 56;
    static constexpr int kWrapBytes = 52;

    // Breaks text (length bytes, no NUL counted) into the window's lines.
    bool SetText(const char* text, int length);
    bool Draw();
    // A line under the window, in its colours, telling the player how to go
    // on; the window's own lines stay as they are.
    bool DrawHint(const std::string& text) const;
    // The hints, naming the keys bound now: C or a click closes; A or C or a
    // click closes; A or C or a click goes on.
    static std::string CloseHint();
    static std::string DismissHint();
    static std::string NextHint();

    // The line breaking of both text panels: line feeds end lines, and a line
    // wraps once it holds wrapBytes bytes, never inside a double-byte
    // character, so a line holds at most wrapBytes + 1 bytes. Lines beyond
    // lineLimit are dropped. Fails only when the character length cannot be
    // read (reported by the text helper).
    static bool BreakLines(const char* text, int length, int lineLimit, int wrapBytes, char (*lines)[kLineSize],
                           int& lineCount);

    char aszLines[kMaxLines][kLineSize] = {};
    int iLineCount = 1;
    int iLeft = 10;
    int iTop = 5;
    int iRight = 485;
    int iBottom = 390;
    int iFillColor = 0x0000FF;
    int iFrameColor = 0xFFFFFF;
    int iTextX = 20;
    int iTextY = 15;
    int iLineHeight = 24;
    int iTextColor = 0xFFFFFF;
};
