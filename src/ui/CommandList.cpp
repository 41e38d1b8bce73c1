#include "ui/CommandList.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/ReportError.h"
#include "data/マウス.h"
#include "data/図形.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

namespace {
constexpr int kMarkerSize = 8;   // the triangle's width; half as high
constexpr int kMarkerZone = 20;  // where the pointer asks for the hidden lines
}  // namespace

CommandList::CommandList(const CommandLook& shape, int capacity) : iCommandCount(capacity), look(shape) {
    aCommands.reserve(capacity > 0 ? capacity : 0);
    int rows = shape.iMaxLines > 0 ? std::min(capacity, shape.iMaxLines) : capacity;
    long long bottom = shape.iY + static_cast<long long>(shape.iHeight) * rows;
    if (shape.iBottom > shape.iY && rows > 0 && bottom > shape.iBottom)
        look.iHeight = std::max(1, (shape.iBottom - shape.iY) / rows);
}

int CommandList::Shown() const {
    return look.iMaxLines > 0 ? std::min(Count(), look.iMaxLines) : Count();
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
    Scroll(0);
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
// absurd sizes cannot overflow. The pointer on a marker (the last
// kMarkerZone pixels of the top or bottom row) asks the selection on into
// the hidden lines.
ListMouse::Area CommandList::MouseArea() const {
    long long top = look.iY;
    long long height = look.iHeight;
    long long right = static_cast<long long>(look.iX) + look.iWidth - 1;
    long long row = iSelected - iFirstShown;
    ListMouse::Area area = {look.iX + 1LL,           top + 1, right, top + height * Shown() - 1, top + height * row,
                            top + height * (row + 1)};
    area.markerLeft = right - kMarkerZone;
    if (HiddenAbove()) area.upMarkerBottom = top + height;
    if (HiddenBelow()) area.downMarkerTop = top + height * (Shown() - 1);
    return area;
}

void CommandList::MoveSelection(int step) {
    if (aCommands.empty()) return;
    aCommands[iSelected].Unselect();
    iSelected = (iSelected + step + Count()) % Count();
    aCommands[iSelected].Select();
    if (iSelected < iFirstShown) Scroll(iSelected);
    if (iSelected >= iFirstShown + Shown()) Scroll(iSelected - Shown() + 1);
}

// Lays the shown lines out from the top row down.
void CommandList::Scroll(int first) {
    iFirstShown = first;
    for (int k = 0; k < Count(); ++k) aCommands[k].PlaceAt(k - first, look);
}

bool CommandList::Draw() const {
    for (int k = iFirstShown; k < iFirstShown + Shown(); ++k) {
        if (!aCommands[k].Draw()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    if (!DrawMarkers()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Small triangles in the right margin of the top and bottom rows, pointing
// at the hidden lines, in the colour of the row's text.
bool CommandList::DrawMarkers() const {
    int right = aCommands.empty() ? look.iX : aCommands[0].iRight;
    int left = right - kMarkerSize - 2, mid = left + kMarkerSize / 2;
    if (HiddenAbove()) {
        const Command& top = aCommands[iFirstShown];
        if (!DrawFilledTriangle(left, top.iTop + 2 + kMarkerSize / 2, left + kMarkerSize,
                                top.iTop + 2 + kMarkerSize / 2, mid, top.iTop + 2, top.iTextColor))
            return false;
    }
    if (HiddenBelow()) {
        const Command& bottom = aCommands[iFirstShown + Shown() - 1];
        int tip = bottom.iBottom - 3;
        if (!DrawFilledTriangle(left, tip - kMarkerSize / 2, left + kMarkerSize, tip - kMarkerSize / 2, mid, tip,
                                bottom.iTextColor))
            return false;
    }
    return true;
}
