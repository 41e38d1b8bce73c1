/*
 * Shared behaviour of the level-choosing start screens: a copy of the chosen level's record, the
 * start text built from it, and one frame's reading of level, start and back requests. Clicks
 * arrive as the b…Clicked flags, and each method clears the flags it consumes, so a click acts
 * once.
 */
#include "screens/開始画面共通.h"

#include <algorithm>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "data/設定.h"
#include "platform/platform.h"
#include "screens/開始画面の部品.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

int 開始画面共通::LevelsOffered(int stageCount, int selectable) {
    if (selectable < 1) {
        // The flag keeps the report to once per object; for example, 10 stages with selectable 0
        // report once and offer 1. A stage count of 0 still gives 0.
        if (!bLevelFloorReported) REPORT_ERROR(kBelowLowerBound);
        bLevelFloorReported = true;
        selectable = 1;
    }
    return std::min(stageCount, selectable);
}

const ステージ情報* 開始画面共通::KeepRecord(const ステージ情報* record) {
    // Null returns at once, so the values of the previous record stay shown.
    if (record == nullptr) return nullptr;
    iLevel = record->iLevel;
    iExp = record->iExp;
    iNextExp = record->iNextExp;
    iClearCount = record->iClearCount;
    iMinOps = record->iMinOps;
    iSeconds = record->iSeconds;
    CopyText(szTime, record->szTime);
    return record;
}

std::string 開始画面共通::StartText(const char* heading, const std::string& goalLines,
                                    const std::string& keyLines) const {
    std::string text = std::string(heading) + "\n";
    text += 開始画面::RecordLines(iLevel, iSelectable, iExp, iNextExp, iClearCount, iMinOps, szTime);
    // The goal lines get one newline after them; the level choice adds nothing when only one level
    // is selectable.
    text += Tr("クリア条件　：") + goalLines;
    text += "\n";
    text += 開始画面::LevelChoiceLines(iSelectable);
    text += keyLines;
    text += TrFormat("%sキーを押すとフリーモードに戻ります", 設定::BoundKeyLabel(platform::kPadC).c_str()) + "\n";
    return text;
}

bool 開始画面共通::ShowInWindow(const std::string& text) {
    return メッセージウインドウ::GetInstance()->SetText(text.c_str(), static_cast<int>(text.size()));
}

bool 開始画面共通::StepLevel(bool& moved) {
    moved = false;
    // ↓ is checked first; when ↓ is taken, a pending up click is left set and acts on a later
    // call.
    if (KeyPressed(platform::kPadDown) || bDownClicked) {
        bDownClicked = false;
        // At level 1 (iSelected 0) the ↓ is still taken: true with moved false, so the caller
        // knows the input was seen.
        if (iSelected <= 0) return true;
        --iSelected;
        moved = true;
        return true;
    }
    if (KeyPressed(platform::kPadUp) || bUpClicked) {
        bUpClicked = false;
        // The top is iSelectable - 1; with 3 selectable and iSelected 2, ↑ leaves it at 2.
        if (iSelected + 1 >= iSelectable) return true;
        ++iSelected;
        moved = true;
        return true;
    }
    return false;
}

bool 開始画面共通::StartOrBack(bool& start) {
    // A wins over C; when start is taken, a pending back click stays set.
    start = KeyPressed(platform::kPadA) || bStartClicked;
    if (start) {
        bStartClicked = false;
        return true;
    }
    if (KeyPressed(platform::kPadC) || bBackClicked) {
        bBackClicked = false;
        return true;
    }
    return false;
}

bool 開始画面共通::DrawChoice(int selectable) {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window == nullptr || !window->Draw()) return false;
    // The buttons are drawn only with two or more levels; a null or failing window returns false
    // before them.
    return selectable < 2 || 開始画面::DrawLevelButtons();
}

// The buttons are hit-tested even when not drawn: with a single level a click
// there changes nothing, as the arrow keys do.
bool 開始画面共通::TakeButton(int x, int y) {
    switch (開始画面::HitLevelButton(x, y)) {
        case 開始画面::kUpButton:
            bUpClicked = true;
            return true;
        case 開始画面::kDownButton:
            bDownClicked = true;
            return true;
        default:
            return false;
    }
}
