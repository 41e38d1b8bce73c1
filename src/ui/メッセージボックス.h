// The message box: a modal popup with the message window's look, placed and
// sized by its caller before each message. Once given a text it draws itself
// every frame until the player dismisses it (iResult 3).
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "ui/メッセージウインドウ.h"

class メッセージボックス : public シングルトン<メッセージボックス>, public 実行切替<メッセージボックス> {
public:
    // Breaks text (length bytes, no NUL counted) by iMaxLines and iLineBytes
    // and starts showing it.
    bool SetText(const char* text, int length);
    // The two layouts callers give the box before a message: large, in the
    // message window's place (52 bytes a line), or small (26 bytes a line).
    void UseLargeLayout();
    void UseSmallLayout();
    // State function: draws the box and waits for A, C or a button release.
    bool Show();

    char aszLines[メッセージウインドウ::kMaxLines][メッセージウインドウ::kLineSize] = {};
    int iLineCount = 1;
    int iLeft = 400;
    int iTop = 100;
    int iRight = 650;
    int iBottom = 300;
    int iFillColor = 0x0000FF;
    int iFrameColor = 0xFFFFFF;
    // Set by every caller before SetText; the large layout until then.
    int iMaxLines = 15;
    int iLineBytes = 56;  // a line wraps once it holds iLineBytes - 4 bytes
    int iTextX = 410;
    int iTextY = 110;
    int iLineHeight = 24;
    int iTextColor = 0xFFFFFF;
    bool bLeftClicked = false;
    bool bRightClicked = false;
    bool bAccepted = false;  // how it was dismissed: A or a left click, rather than C or a right click
    // Enter and Esc answer as A and C too, until the next text (the title
    // sets it: players try them there first).
    bool bMenuKeys = false;

private:
    bool Draw();
    void TakeClick();
};
