// The operation history: every operation applied to the cube, newest first in
// a panel at the right of the play screen. The player can walk the highlight
// back and forth (the cube follows step by step), cut the history there, or
// mark a range of it to make an operation macro.
#pragma once

#include <string>

#include "base/シングルトン.h"
#include "data/マウス.h"

class 操作履歴 : public シングルトン<操作履歴> {
public:
    static constexpr int kCapacity = 1000;
    static constexpr int kEntrySize = 64;
    static constexpr int kPanelLines = 15;
    static constexpr int kNormalColor = 0x0000FF;
    static constexpr int kBrowseColor = 0xDC0000;

    操作履歴();

    void Add(const char* code);
    bool UndoLast();
    bool ApplyAt(int i);
    bool ApplyInverseAt(int i);
    bool SelectOlder();
    bool SelectNewer();
    bool SelectNewerInRange();
    bool RedoAll();
    bool BeginRange();
    bool CancelRange();
    bool Browse(bool& bEnded);
    bool Draw();
    void UpdateCountText();
    bool Save();
    bool Load();
    // The file's path and the text Save writes.
    static const char* HistoryFile();
    std::string FileText() const;

    // Empties the history (every owner that starts afresh does this).
    void Clear();
    // Recomputes the highlight and range boxes from iCursor and iRangeLine.
    void PlaceHighlight();
    void PlaceRangeMark();
    // The entry index the highlight stands for; -1 = before the first entry.
    int Highlighted() const { return iCount - iTopOffset - iCursor; }
    // The operation code (bytes 5..8) of entry i, NUL-terminated.
    void CodeOf(int i, char (&code)[5]) const;

    char aEntries[kCapacity][kEntrySize] = {};
    int iCount = 0;
    int iVisibleLines = 0;
    char szCountText[16] = {};
    int iTopOffset = 1;
    int iCursor = 0;
    int iSelTop = 27;
    int iSelBottom = 50;
    int iSelColor = kNormalColor;
    bool bRangeMode = false;
    int iRangeLine = 0;
    int iRangeTop = 27;
    int iRangeBottom = 50;
    int iRangeColor = kNormalColor;
    int iRangeAnchor = 0;
    ListMouse mouse;

    // The panel and its highlight, as the mouse reads them.
    ListMouse::Area MouseArea() const;

private:
    void Cut();
};
