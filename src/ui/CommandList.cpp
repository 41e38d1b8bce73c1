/*
 * Holds the lines of one menu and runs it one frame at a time. Lines are added in file order
 * against a fixed capacity, and FitWidth may then widen them all. Run reads the mouse inside the
 * menu, moves or takes the selection, and draws every line. Add, SelectFirst and MoveSelection
 * keep iSelected and the one selected line in step.
 */
#include "ui/CommandList.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/ReportError.h"
#include "data/マウス.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

CommandList::CommandList(const CommandLook& shape, int capacity) : iCommandCount(capacity), look(shape) {
    aCommands.reserve(capacity > 0 ? capacity : 0);
    // When a lower limit is set and capacity lines would pass it, the lines shrink to fit, at
    // least 1 high: iY 100, iHeight 30, capacity 10 and iBottom 340 would end at 400, so each line
    // gets (340 - 100) / 10 = 24.
    long long bottom = shape.iY + static_cast<long long>(shape.iHeight) * capacity;
    if (shape.iBottom > shape.iY && capacity > 0 && bottom > shape.iBottom)
        look.iHeight = std::max(1, (shape.iBottom - shape.iY) / capacity);
}

bool CommandList::Add(int id, const char* text) {
    if (Count() >= iCommandCount) {
        REPORT_ERROR("データサイズ超過");
        return false;
    }
    // The new line's index is the count before it is added; the first line is selected so that it
    // matches iSelected 0.
    aCommands.emplace_back(id, text, Count(), look);
    if (Count() == 1) aCommands[0].Select();
    return true;
}

void CommandList::FitWidth() {
    if (look.iCharWidth <= 0) return;
    long long widest = 0;
    for (const Command& command : aCommands)
        widest = std::max<long long>(widest, std::strlen(command.szText) * static_cast<long long>(look.iCharWidth));
    // With iCharWidth 10, iOffsetX 10 and a widest text of 20 bytes, the menu needs 220, so a menu
    // 200 wide grows to 220 to the right, each line keeping its left; a smaller need never shrinks
    // it.
    long long needed = 2LL * look.iOffsetX + widest;
    if (needed <= look.iWidth || needed > INT_MAX / 2) return;
    look.iWidth = static_cast<int>(needed);
    for (Command& command : aCommands) {
        command.iWidth = look.iWidth;
        command.iRight =
            static_cast<int>(std::min<long long>(static_cast<long long>(command.iLeft) + look.iWidth, INT_MAX));
    }
}

void CommandList::SelectFirst() {
    for (Command& command : aCommands) command.Unselect();
    iSelected = 0;
    if (!aCommands.empty()) aCommands[0].Select();
}

bool CommandList::Run(int& result) {
    if (!mouse.Read(MouseArea())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (mouse.Down(KeyPressed(platform::kPadDown))) MoveSelection(+1);
    if (mouse.Up(KeyPressed(platform::kPadUp))) MoveSelection(-1);
    bool choose = KeyPressed(platform::kPadA);
    if (choose || mouse.leftReleased) {
        mouse.leftReleased = false;
        if (!aCommands.empty()) result = aCommands[iSelected].iId;
    }
    // Backing out wins over a choice made in the same frame.
    bool back = KeyPressed(platform::kPadC);
    if (back || mouse.rightReleased) {
        mouse.rightReleased = false;
        result = -1;
    }
    if (!Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Inside the menu's frame, not on it; in long long, so that a menu file with
// absurd sizes cannot overflow.
ListMouse::Area CommandList::MouseArea() const {
    long long top = look.iY;
    long long height = look.iHeight;
    return {look.iX + 1LL,
            top + 1,
            static_cast<long long>(look.iX) + look.iWidth - 1,
            top + height * Count() - 1,
            top + height * iSelected,
            top + height * (iSelected + 1)};
}

void CommandList::MoveSelection(int step) {
    if (aCommands.empty()) return;
    aCommands[iSelected].Unselect();
    iSelected = (iSelected + step + Count()) % Count();
    aCommands[iSelected].Select();
}

bool CommandList::Draw() const {
    for (const Command& command : aCommands) {
        if (!command.Draw()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}
