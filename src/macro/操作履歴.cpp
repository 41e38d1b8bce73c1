/*
 * Keeps the operation history as text entries ("%4d " number, 4-byte code, space, elapsed time),
 * applies or undoes their codes on the cube through 面管理, and draws them in the panel. The
 * highlighted entry is iCount - iTopOffset - iCursor. Moving it older applies the inverse of the
 * entry it passes, and moving it newer applies that entry again, so the cube follows the
 * highlight. Range mode lifts the highlight two lines and pins iRangeAnchor so that the range
 * cannot reach past its start. Load fills the entries and restarts 計測時間 from the last entry's
 * time, and Save writes them back.
 */
#include "macro/操作履歴.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/マウス.h"
#include "data/図形.h"
#include "data/文字.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "ui/キー入力.h"

namespace {
const char* const kHistoryFile = "data/操作履歴.csv";
// The panel's bounds as the mouse reads them; Draw frames it one pixel wider on each side.
constexpr int kPanelLeft = 691, kPanelRight = 949, kPanelTop = 6, kPanelBottom = 389;

// Reads "HH:MM:SS" (hours of two or more digits) at text; false when malformed.
bool ParseTime(const char* text, int& seconds) {
    int h = 0, m = 0, s = 0, used = 0;
    if (!std::isdigit(static_cast<unsigned char>(text[0]))) return false;
    // The %n count is not part of the return value, so a full match gives 3. For example,
    // "01:02:03" gives 3723 seconds.
    if (std::sscanf(text, "%6d:%2d:%2d%n", &h, &m, &s, &used) != 3) return false;
    if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return false;
    seconds = h * 3600 + m * 60 + s;
    return true;
}
}  // namespace

操作履歴::操作履歴() {
    UpdateCountText();
}

void 操作履歴::Clear() {
    iCount = 0;
    iVisibleLines = 0;
    UpdateCountText();
}

void 操作履歴::PlaceHighlight() {
    iSelTop = iCursor * 24 + 27;
    iSelBottom = iSelTop + 23;
}

void 操作履歴::PlaceRangeMark() {
    iRangeTop = iRangeLine * 24 + 27;
    iRangeBottom = iRangeTop + 23;
}

void 操作履歴::UpdateCountText() {
    std::string text = std::string(Tr("件数：")) + std::to_string(iCount) + "\n";
    CopyText(szCountText, text);
}

// An entry cut short (a damaged file) has no code: the bytes after its end
// may still hold an older, longer entry's.
void 操作履歴::CodeOf(int i, char (&code)[5]) const {
    // A length above 5 means the entry holds more than its "%4d " number.
    bool hasCode = strnlen(aEntries[i], kEntrySize) > 5;
    CopyText(code, sizeof code, hasCode ? aEntries[i] + 5 : "", 4);
}

void 操作履歴::Add(const char* code) {
    // When the history is full, the oldest entry is shifted out. The number written in each
    // remaining entry's text stays as it was, and the new entry gets number kCapacity.
    if (iCount >= kCapacity) {
        std::memmove(aEntries[0], aEntries[1], sizeof(aEntries[0]) * (kCapacity - 1));
        --iCount;
    }
    char number[16];
    // The number takes 4 columns plus a space, so the code starts at byte 5 and the time at byte
    // 10, which CodeOf and Load rely on.
    std::snprintf(number, sizeof number, "%4d ", iCount + 1);
    std::string text = number;
    if (code != nullptr) text.append(code, strnlen(code, 4));
    text += " ";
    text += 計測時間::GetInstance()->szElapsedText;
    CopyText(aEntries[iCount], text);
    ++iCount;
    UpdateCountText();
    // The visible lines grow with each entry until the panel is full.
    if (iCount <= kPanelLines) iVisibleLines = iCount;
}

bool 操作履歴::UndoLast() {
    // An empty history has nothing to undo, and that counts as success.
    if (iCount < 1) return true;
    --iCount;
    UpdateCountText();
    if (iCount < kPanelLines) iVisibleLines = iCount;
    // The text at the old last index is still there, so its inverse can still be read and applied.
    if (!ApplyInverseAt(iCount)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作履歴::ApplyAt(int i) {
    if (i < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    if (i >= kCapacity || i >= iCount) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    char code[5];
    CodeOf(i, code);
    if (!面管理::GetInstance()->ApplyCode(code)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// No bound at iCount: an undo takes back the entry it has just dropped from
// the count, whose text is still there.
bool 操作履歴::ApplyInverseAt(int i) {
    if (i < 0) {
        REPORT_ERROR(kBelowLowerBound);
        return false;
    }
    if (i >= kCapacity) {
        REPORT_ERROR(kAboveUpperBound);
        return false;
    }
    char code[5];
    CodeOf(i, code);
    if (!面管理::GetInstance()->ApplyInverseCode(code)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// One line down, one step back in time.
bool 操作履歴::SelectOlder() {
    // In range mode the highlight stops at the range's start entry (iRangeAnchor); otherwise it
    // stops at the last visible line.
    if (bRangeMode ? iRangeAnchor >= Highlighted() : iCursor >= iVisibleLines) return true;
    if (iCursor < 9 || iVisibleLines < kPanelLines) {
        ++iCursor;
        PlaceHighlight();
    } else {
        ++iTopOffset;
        if (iCount - iTopOffset + 1 < kPanelLines) iVisibleLines = iCount - iTopOffset + 1;
        --iRangeLine;
        PlaceRangeMark();
    }
    // Highlighted() + 1 is the entry just passed going back in time, so its operation is undone.
    if (!ApplyInverseAt(Highlighted() + 1)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// One line up, one step forward.
bool 操作履歴::SelectNewer() {
    if (iCursor <= 0) return true;
    if (iCursor > 5 || iTopOffset < 2) {
        --iCursor;
        PlaceHighlight();
    } else {
        --iTopOffset;
        iVisibleLines = kPanelLines;
    }
    if (!ApplyAt(Highlighted())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// As SelectNewer, but the start of a macro keeps two newer entries above it.
bool 操作履歴::SelectNewerInRange() {
    if (iCursor <= (bRangeMode ? 0 : 2)) return true;
    if (iCursor > 5 || iTopOffset < 2) {
        --iCursor;
        PlaceHighlight();
    } else {
        --iTopOffset;
        iVisibleLines = kPanelLines;
        ++iRangeLine;
        // A range mark scrolled below the panel is not placed; Draw skips drawing it as well.
        if (iRangeLine < kPanelLines) PlaceRangeMark();
    }
    if (!ApplyAt(Highlighted())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作履歴::RedoAll() {
    // Each SelectNewer lowers either iCursor or iTopOffset by one. For example, offset 3 and
    // cursor 4 take 6 steps, ending at offset 1 and cursor 0, which is the newest entry.
    for (int steps = iTopOffset + iCursor - 1; steps > 0; --steps) {
        if (!SelectNewer()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool 操作履歴::BeginRange() {
    bRangeMode = true;
    // The range mark goes one line above the old highlight and the highlight goes two lines above
    // it. The two entries passed are applied in order, s - 1 then s, and s becomes the range's
    // start.
    iRangeLine = iCursor - 1;
    iCursor -= 2;
    PlaceHighlight();
    PlaceRangeMark();
    int s = Highlighted();
    iRangeAnchor = s;
    if (!ApplyAt(s - 1) || !ApplyAt(s)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作履歴::CancelRange() {
    // Undoes BeginRange's move: the highlight returns two lines down and the two entries are
    // undone, newest first.
    iCursor += 2;
    bRangeMode = false;
    PlaceHighlight();
    int s = Highlighted();
    if (!ApplyInverseAt(s + 2) || !ApplyInverseAt(s + 1)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

ListMouse::Area 操作履歴::MouseArea() const {
    return {kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, iSelTop, iSelBottom};
}

// Everything newer than the highlighted entry is discarded.
void 操作履歴::Cut() {
    // Keeps the entries up to the highlight and resets the view to the newest line. For example,
    // iCount 50, offset 1 and cursor 4 give Highlighted() 45, so iCount becomes 46.
    iCount = Highlighted() + 1;
    iVisibleLines = std::min(iCount, kPanelLines);
    iTopOffset = 1;
    iCursor = 0;
    PlaceHighlight();
    UpdateCountText();
    iSelColor = kNormalColor;
}

bool 操作履歴::Browse(bool& bEnded) {
    if (!mouse.Read(MouseArea())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The released flags are cleared so that one click does not act twice. A or a left click cuts
    // the history; C or a right click returns to the newest entry and keeps every entry.
    if (KeyPressed(platform::kPadA) || mouse.leftReleased) {
        mouse.leftReleased = false;
        Cut();
        bEnded = true;
    } else if (KeyPressed(platform::kPadC) || mouse.rightReleased) {
        mouse.rightReleased = false;
        if (!RedoAll()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        iSelColor = kNormalColor;
        bEnded = true;
    } else if (mouse.Down(KeyPressedOrRepeated(platform::kPadDown))) {
        if (!SelectOlder()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    } else if (mouse.Up(KeyPressedOrRepeated(platform::kPadUp))) {
        if (!SelectNewer()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool 操作履歴::Draw() {
    // The range box is drawn only in range mode and only while its line lies inside the panel.
    bool ok = DrawRectangleFrame(690, 5, 950, 390, 0xFFFFFF) &&
              DrawFilledRectangle(695, iSelTop, 945, iSelBottom, iSelColor) &&
              (!bRangeMode || iRangeLine >= kPanelLines ||
               DrawFilledRectangle(695, iRangeTop, 945, iRangeBottom, iRangeColor)) &&
              DrawPlainText(700, 10, Tr("《操作履歴》"), 0xFFFFFF) && DrawPlainText(840, 10, szCountText, 0xFFFFFF);
    for (int k = 0; ok && k < iVisibleLines; ++k) {
        int entry = iCount - iTopOffset - k;
        if (entry < 0 || entry >= kCapacity) break;  // nothing above the newest or below the oldest
        ok = DrawPlainText(700, 30 + 24 * k, aEntries[entry], 0xFFFFFF);
    }
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

const char* 操作履歴::HistoryFile() {
    return kHistoryFile;
}

std::string 操作履歴::FileText() const {
    std::string text;
    text.reserve(static_cast<std::size_t>(iCount) * 20);
    for (int i = 0; i < iCount; ++i) {
        text += aEntries[i];
        text += '\n';
    }
    return text;
}

bool 操作履歴::Save() {
    if (!セーブファイル::Write(kHistoryFile, FileText())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Reads the whole file before changing anything, so a damaged file leaves the
// history as it was. A file longer than the capacity keeps its newest lines.
bool 操作履歴::Load() {
    CSVファイル csv;
    if (!csv.Open(kHistoryFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int records = csv.RecordCount();
    // Only the last kCapacity records are read; for example, 1200 records start at record 200.
    int first = std::max(0, records - kCapacity);
    std::vector<const char*> lines;
    for (int r = first; r < records; ++r) {
        const char* cell = csv.Cell(r, 0);
        // A missing cell fails before any entry changes.
        if (cell == nullptr) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        lines.push_back(cell);
    }
    iCount = static_cast<int>(lines.size());
    for (int i = 0; i < iCount; ++i) CopyText(aEntries[i], lines[i]);
    UpdateCountText();
    iVisibleLines = std::min(iCount, kPanelLines);

    int seconds = 0;
    // The time sits at byte 10 of the newest entry. The timer's start is set back by that many
    // seconds, so elapsed time carries on from it; for example, "00:01:40" puts the start 100
    // seconds before now.
    if (iCount > 0 && std::strlen(aEntries[iCount - 1]) > 10 && !ParseTime(aEntries[iCount - 1] + 10, seconds))
        seconds = 0;  // a damaged time resumes from zero
    計測時間* timer = 計測時間::GetInstance();
    timer->iStartSecond = platform::GetMilliseconds() / 1000 - seconds;
    if (timer->iStartSecond == 0) timer->iStartSecond = -1;  // 0 would mean "not started"
    timer->iElapsed = 0;
    timer->Format();
    return true;
}
