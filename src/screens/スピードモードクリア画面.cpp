#include "screens/スピードモードクリア画面.h"

#include <string>

#include "base/AddClamped.h"
#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "cube/面管理.h"
#include "macro/報酬情報リスト.h"
#include "platform/platform.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/記録更新.h"
#include "screens/クリア画面の部品.h"
#include "screens/スピードモード開始画面.h"
#include "ui/キー入力.h"
#include "ui/計測時間.h"

namespace {
constexpr int kDone = 3;
}

スピードモードクリア画面::スピードモードクリア画面() {
    iResult = 0;
}

int スピードモードクリア画面::FastClearTitle(int level) {
    static constexpr int kTitles[] = {11, 12, 15, 16, 17, 18, 14};  // levels 1-7
    if (level < 1 || level > 7) return 0;
    return kTitles[level - 1];
}

bool スピードモードクリア画面::Update() {
    スピードステージ情報リスト* list = スピードステージ情報リスト::GetInstance();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    面管理* cube = 面管理::GetInstance();
    計測時間* timer = 計測時間::GetInstance();
    if (list == nullptr || player == nullptr || cube == nullptr || timer == nullptr ||
        !スピードモード開始画面::Exists()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The played level comes from the record shown on the start screen.
    int level = スピードモード開始画面::GetInstance()->iLevel;
    int seconds = timer->iElapsed;
    int divisor = player->SpeedDivisor();
    if (!Record(level, cube->iTurnCount, seconds, timer->szElapsedText, divisor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int title = FastClearTitle(level);
    if (seconds <= kFastSeconds && title != 0 && !player->HasTitle(title)) {
        iTitleNo = title;
        bTitleGained = true;
        player->AddTitle(title);
    }
    // Only a clear of the highest selectable level can unlock the next one.
    if (divisor <= level) {
        const ステージ情報* record = list->At(iIndex);
        if (record != nullptr && record->iExp >= record->iNextExp && !Unlock(level, divisor)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return Save();
}

// E = L x F(s) / P, then the level record, the player's totals and the summary.
bool スピードモードクリア画面::Record(int level, int ops, int seconds, const char* time, int divisor) {
    int exp = level * クリア部品::SpeedTimeFactor(seconds) / divisor;
    iIndex = level - 1;
    iOps = ops;
    if (!クリア部品::ShowInWindow(クリア部品::SummaryText(level, ops, time, exp))) return false;
    記録更新 update;
    if (!スピードステージ情報リスト::GetInstance()->RecordClear(iIndex, exp, ops, seconds, time, update)) return false;
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    AddClamped(player->iSpeedExp, exp);
    AddClamped(player->iSpeedClears, 1);
    bTimeUpdated = update.bTimeUpdated;
    iPrevMinOps = update.iPrevMinOps;
    CopyText(szPrevTime, update.szPrevTime);
    return true;
}

// The next level with its reward macro, or, after the last level, the mark of
// a completely cleared mode: a selectable level beyond the level count.
bool スピードモードクリア画面::Unlock(int level, int divisor) {
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    if (スピードステージ情報リスト::GetInstance()->iStageCount > divisor) {
        bLevelUp = true;
        const 報酬情報* reward = 報酬情報リスト::GetInstance()->FindSpeedReward(level);
        if (!クリア部品::GrantRewardMacro(reward, iMacroNo, bMacroAcquired)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    } else {
        bAllCleared = true;
        if (!player->HasTitle(kAllClearedTitle)) player->AddTitle(kAllClearedTitle);
    }
    AddClamped(player->iSelectableSpeedLevel, 1);
    return true;
}

bool スピードモードクリア画面::Save() {
    if (!プレイヤー情報::GetInstance()->Save() || !スピードステージ情報リスト::GetInstance()->Save()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool スピードモードクリア画面::Announce() {
    if (!クリア部品::DrawWindow() || (bShowMacroImage && !クリア部品::DrawMacroPanel(hMacroImage))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    if (!(KeyPressed(platform::kPadA) || KeyPressed(platform::kPadC) || bLeftClicked || bRightClicked)) return true;
    bLeftClicked = false;
    bRightClicked = false;
    if (!Advance()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The first pending announcement, in the speed order; none left ends the screen.
bool スピードモードクリア画面::Advance() {
    if (bTimeUpdated) {
        bTimeUpdated = false;
        char time[ステージ情報::kTimeSize];
        if (!スピードステージ情報リスト::GetInstance()->GetTime(iIndex, time)) return false;
        return クリア部品::ShowInWindow(
            クリア部品::BestRunText("《計測時間を更新しました！》", iPrevMinOps, szPrevTime, iOps, time));
    }
    if (bTitleGained) {
        bTitleGained = false;
        return クリア部品::ShowTitleMessage("《称号を取得しました！》", "計測時間が30秒以下でクリアしました", iTitleNo,
                                            "これからも更なるスピードアップを目指してください");
    }
    if (bLevelUp) {
        bLevelUp = false;
        int selectable = プレイヤー情報::GetInstance()->iSelectableSpeedLevel;
        std::string text = "《スピードモードのレベルが上がりました！》\n";
        text += "レベル　　　：" + std::to_string(selectable - 1) + " → " + std::to_string(selectable) + "\n";
        return クリア部品::ShowInWindow(text);
    }
    if (bAllCleared) {
        bAllCleared = false;
        return クリア部品::ShowTitleMessage("《スピードモードを全てクリアしました！》\n",
                                            "全レベルクリアおめでとうございます！", kAllClearedTitle,
                                            "これからは6面完成の更なるスピードアップを目指してください！");
    }
    if (bMacroAcquired) {
        bMacroAcquired = false;
        std::string text;
        if (!クリア部品::MacroAnnouncement(iMacroNo, hMacroImage, text) || !クリア部品::ShowInWindow(text))
            return false;
        bShowMacroImage = true;
        return true;
    }
    iResult = kDone;
    return true;
}

// Only releases count: a press alone never advances.
void スピードモードクリア画面::TakeClick() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1) return;
    if (action != platform::kMouseRelease) return;
    if (button == platform::kMouseLeft) {
        bLeftClicked = true;
    } else if (button == platform::kMouseRight) {
        bRightClicked = true;
    }
}
