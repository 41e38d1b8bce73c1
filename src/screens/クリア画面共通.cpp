/*
 * Carries the steps both clear screens share, driven by a Records table that picks the mode's
 * list, rewards and player fields. RecordRun must run first, because it sets iIndex and iOps,
 * which UnlockIfEarned and ShowBestRun read. The announcement flags set here and by the screens
 * are used up one per advance through ShowAnnouncement.
 */
#include "screens/クリア画面共通.h"

#include "base/AddClamped.h"
#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/マウス.h"
#include "platform/platform.h"
#include "progress/プレイヤー情報.h"
#include "progress/記録更新.h"
#include "screens/クリア画面の部品.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

bool クリア画面共通::RecordRun(const Records& records, int level, int ops, int seconds, const char* time, int divisor,
                               記録更新& update) {
    // Integer division: trial level 3 cleared in 45 s at selectable level 3 gives 3 × 7000 / 3 =
    // 7000, and level 1 in 10 s at selectable 4 gives 2500.
    int exp = level * records.timeFactor(seconds) / divisor;
    iIndex = level - 1;
    iOps = ops;
    // The summary is shown before the record changes, so a failing record leaves the summary shown
    // and the totals untouched.
    if (!クリア部品::ShowInWindow(クリア部品::SummaryText(level, ops, time, exp) + sExtraLine)) return false;
    if (!records.recordClear(iIndex, exp, ops, seconds, time, update)) return false;
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    // The pointer-to-member picks the mode's field of the player.
    AddClamped(player->*records.exp, exp);
    AddClamped(player->*records.clears, 1);
    bTimeUpdated = update.bTimeUpdated;
    iPrevMinOps = update.iPrevMinOps;
    CopyText(szPrevTime, update.szPrevTime);
    return true;
}

bool クリア画面共通::UnlockIfEarned(const Records& records, int level, int divisor) {
    // A level below the highest selectable one never unlocks.
    if (divisor > level) return true;
    const ステージ情報* record = records.at(iIndex);
    if (record == nullptr || record->iExp < record->iNextExp) return true;
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    // With 7 levels, clearing 6 at selectable 6 levels up to 7 with level 6's reward; clearing 7
    // at 7 marks the mode all cleared and sets 8, after which 8 > 7 stops any further unlock.
    if (records.stageCount() > divisor) {
        bLevelUp = true;
        if (!クリア部品::GrantRewardMacro(records.reward(level), iMacroNo, bMacroAcquired)) return false;
    } else {
        bAllCleared = true;
        if (!player->HasTitle(records.allClearedTitle)) player->AddTitle(records.allClearedTitle);
    }
    AddClamped(player->*records.selectable, 1);
    return true;
}

void クリア画面共通::SaveRecords(const Records& records) {
    if (!プレイヤー情報::GetInstance()->Save()) REPORT_ERROR(kGotFalse);
    // This save runs even when the player save failed.
    if (!records.saveList()) REPORT_ERROR(kGotFalse);
}

bool クリア画面共通::ShowAnnouncement(bool& advance) {
    advance = false;
    if (!クリア部品::DrawWindow() || !メッセージウインドウ::GetInstance()->DrawHint(メッセージウインドウ::NextHint()) ||
        (bShowMacroImage && !クリア部品::DrawMacroPanel(hMacroImage)))
        return false;
    // Clicks are cleared once used, so one click advances only once.
    TakeClick();
    if (!(KeyPressed(platform::kPadA) || KeyPressed(platform::kPadC) || bLeftClicked || bRightClicked)) return true;
    bLeftClicked = false;
    bRightClicked = false;
    advance = true;
    return true;
}

bool クリア画面共通::AnnounceMacro(bool& announced) {
    // The flag is cleared before the lookups, so a failed announcement is not tried again.
    announced = bMacroAcquired;
    if (!bMacroAcquired) return true;
    bMacroAcquired = false;
    std::string text;
    if (!クリア部品::MacroAnnouncement(iMacroNo, hMacroImage, text) || !クリア部品::ShowInWindow(text)) return false;
    // From now on every frame draws the macro panel.
    bShowMacroImage = true;
    return true;
}

bool クリア画面共通::ShowBestRun(const Records& records, const char* heading) {
    const ステージ情報* record = records.at(iIndex);
    if (record == nullptr) return false;
    // The after half uses this run's operations and the record's stored time; the before half uses
    // the best as it stood.
    return クリア部品::ShowInWindow(クリア部品::BestRunText(heading, iPrevMinOps, szPrevTime, iOps, record->szTime));
}

// Only releases count: a press alone never advances.
void クリア画面共通::TakeClick() {
    TakeReleasedClick(bLeftClicked, bRightClicked);
}
