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
    long long bottom = shape.iY + static_cast<long long>(shape.iHeight) * capacity;
    if (shape.iBottom > shape.iY && capacity > 0 && bottom > shape.iBottom)
        look.iHeight = std::max(1, (shape.iBottom - shape.iY) / capacity);
}

bool CommandList::Add(int id, const char* text) {
    if (Count() >= iCommandCount) {
        REPORT_ERROR("データサイズ超過");
        return false;
    }
    aCommands.emplace_back(id, text, Count(), look);
    if (Count() == 1) aCommands[0].Select();
    return true;
}

void CommandList::FitWidth() {
    if (look.iCharWidth <= 0) return;
    long long widest = 0;
    for (const Command& command : aCommands)
        widest = std::max<long long>(widest, std::strlen(command.szText) * static_cast<long long>(look.iCharWidth));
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
    if (!ReadMouse()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bool down = KeyPressed(platform::kPadDown);
    if (down || bPointerBelow) {
        bPointerBelow = false;
        MoveSelection(+1);
    }
    bool up = KeyPressed(platform::kPadUp);
    if (up || bPointerAbove) {
        bPointerAbove = false;
        MoveSelection(-1);
    }
    bool choose = KeyPressed(platform::kPadA);
    if (choose || bLeftReleased) {
        bLeftReleased = false;
        if (!aCommands.empty()) result = aCommands[iSelected].iId;
    }
    // Backing out wins over a choice made in the same frame.
    bool back = KeyPressed(platform::kPadC);
    if (back || bRightReleased) {
        bRightReleased = false;
        result = -1;
    }
    if (!Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// A button release (anywhere) is this frame's mouse input; otherwise a pointer
// resting over the menu above or below the selection asks to move it.
bool CommandList::ReadMouse() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == 0 && action == platform::kMouseRelease) {
        if (button == platform::kMouseLeft) {
            bLeftReleased = true;
        } else if (button == platform::kMouseRight) {
            bRightReleased = true;
        }
        return true;
    }
    if (!GetPointer(iPointerX, iPointerY)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // In long long: a menu file with absurd sizes must not overflow.
    long long top = look.iY;
    long long height = look.iHeight;
    bool inside = look.iX < iPointerX && iPointerX < static_cast<long long>(look.iX) + look.iWidth && top < iPointerY &&
                  iPointerY < top + height * Count();
    if (!inside) return true;
    if (iPointerY < top + height * iSelected) bPointerAbove = true;
    if (iPointerY > top + height * (iSelected + 1)) bPointerBelow = true;
    return true;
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
