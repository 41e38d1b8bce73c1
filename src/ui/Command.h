// One line of a command menu: its box, its text and the colours it takes
// when selected or not.
#pragma once

// The look every line of a menu shares, read from data/コマンドウィンドウ.ini.
struct CommandLook {
    int iFontHandle = -1;
    int iX = 0;
    int iY = 0;
    int iHeight = 0;
    int iWidth = 0;
    int iOffsetX = 0;
    int iOffsetY = 0;
    int iSelTextColor = 0;
    int iSelEdgeColor = 0;
    int iSelBackColor = 0;
    int iUnselTextColor = 0;
    int iUnselEdgeColor = 0;
    int iUnselBackColor = 0;
    // Width of a half-width character of the font; when set, a menu whose
    // widest text needs more room than iWidth grows to the right to hold it
    // with iOffsetX on either side. 0: every menu keeps iWidth.
    int iCharWidth = 0;
    // The lowest y a menu may reach (optional; 0 = anywhere): a menu with
    // more lines than fit above it gets lines just low enough to fit.
    int iBottom = 0;
    // The most lines a menu shows (optional; 0 = all): a longer menu shows
    // that many, scrolls to keep the selected line in view and marks the
    // hidden ones with a small triangle at the right end of its top or
    // bottom line. Its lines are as high as those of a menu of that many.
    int iMaxLines = 0;
};

class Command {
public:
    // Line index of a menu laid out by look; starts unselected.
    Command(int id, const char* text, int index, const CommandLook& look);

    // Moves the line to row of a menu laid out by look.
    void PlaceAt(int row, const CommandLook& look);
    void Select();
    void Unselect();
    bool Draw() const;

    int iId;
    int iLeft, iTop, iRight, iBottom;
    int iBackColor;
    int iTextX, iTextY;
    int iTextColor, iEdgeColor;
    char szText[64];
    int iFontHandle;
    int iHeight, iWidth;
    int iOffsetX, iOffsetY;
    int iSelTextColor, iSelEdgeColor, iSelBackColor;
    int iUnselTextColor, iUnselEdgeColor, iUnselBackColor;
};
