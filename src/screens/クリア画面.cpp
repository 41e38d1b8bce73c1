/*
 * Runs the trial clear screen on top of the shared clear bookkeeping, with kRecords binding the
 * shared steps to the trial list, the trial rewards and the player's trial fields. Update reads
 * the played level from the trial start screen, then records the run, grants titles, unlocks the
 * next level and saves, in that order. A run done with the answer open only shows its figures.
 * Announce is then called each frame; on each key press or click, Advance shows the next pending
 * announcement, and once none is left it sets iResult to pick the next screen.
 */
#include "screens/クリア画面.h"

#include <string>

#include "base/AddClamped.h"
#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "macro/報酬情報リスト.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/記録更新.h"
#include "screens/クリア画面の部品.h"
#include "screens/トライアルモード開始画面.h"
#include "ui/キー入力.h"

namespace {
// The values of iResult: 1 leads to the level-up screen and 3 ends the clear.
constexpr int kLevelUnlocked = 1;
constexpr int kDone = 3;
constexpr int kLevel7 = 7;
constexpr int kLevel7MaxOps = 7;
// Marked for translation here and translated where it is shown.
const char* const kTitleHeading = N_("《称号を取得しました！》");
}  // namespace

// The trial records a clear updates.
const クリア画面共通::Records クリア画面::kRecords = {
    .timeFactor = &クリア部品::TrialTimeFactor,
    .recordClear =
        [](int index, int exp, int ops, int seconds, const char* time, 記録更新& update) {
            // The lambdas capture nothing, so each converts to the plain function pointer that
            // Records holds.
            return ステージ情報リスト::GetInstance()->RecordClear(index, exp, ops, seconds, time, update);
        },
    .at = [](int index) -> const ステージ情報* { return ステージ情報リスト::GetInstance()->At(index); },
    .stageCount = [] { return ステージ情報リスト::GetInstance()->iStageCount; },
    .reward = [](int level) { return 報酬情報リスト::GetInstance()->FindTrialReward(level); },
    .saveList = [] { return ステージ情報リスト::GetInstance()->Save(); },
    .allClearedTitle = kAllClearedTitle,
    .exp = &プレイヤー情報::iTrialExp,
    .clears = &プレイヤー情報::iTrialClears,
    .selectable = &プレイヤー情報::iSelectableTrialLevel,
};

クリア画面::クリア画面() {
    iResult = 0;
}

// Returns the first threshold the total reaches, checked from the top: 250000 gives 4, 100000
// gives 1 and 99999 gives 0.
int クリア画面::ExperienceTitle(int total) {
    if (total >= 1000000) return 8;
    if (total >= 500000) return 7;
    if (total >= 400000) return 6;
    if (total >= 300000) return 5;
    if (total >= 200000) return 4;
    if (total >= 100000) return 1;
    return 0;
}

bool クリア画面::Update() {
    ステージ情報リスト* list = ステージ情報リスト::GetInstance();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    面管理* cube = 面管理::GetInstance();
    計測時間* timer = 計測時間::GetInstance();
    if (list == nullptr || player == nullptr || cube == nullptr || timer == nullptr ||
        !トライアルモード開始画面::Exists()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    int ops = cube->iTurnCount;
    const char* time = timer->szElapsedText;
    // Nothing is recorded, added or saved on this path, and no announcement flag is set.
    if (list->bAnswerViewed) {
        // A trial solved with the answer open earns nothing and changes nothing.
        std::string text = std::string(Tr("《6面を完成させました！》")) + "\n";
        text += Tr("操作回数　　：") + std::to_string(ops) + "\n";
        text += Tr("計測時間　　：") + std::string(time) + "\n";
        if (!クリア部品::ShowInWindow(text + sExtraLine)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        return true;
    }
    // iSelected counts from 0, so the first level is 1.
    int level = トライアルモード開始画面::GetInstance()->iSelected + 1;
    int divisor = player->TrialDivisor();
    if (!Record(level, ops, timer->iElapsed, time, divisor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Runs after Record, so the experience title reads a total that already holds this clear;
    // SaveRecords comes last so the saved files hold this clear's titles and unlocked level.
    GrantTitles(level, ops);
    if (!Unlock(level, divisor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Save failures are reported inside and do not fail the update.
    SaveRecords(kRecords);
    return true;
}

// A trial keeps its best run by the fewest operations first.
bool クリア画面::Record(int level, int ops, int seconds, const char* time, int divisor) {
    記録更新 update;
    if (!RecordRun(kRecords, level, ops, seconds, time, divisor, update)) return false;
    // RecordRun already copied the time flag and the previous best; only the fewest-operations
    // flag is kept here.
    bMinOpsUpdated = update.bMinOpsUpdated;
    return true;
}

void クリア画面::GrantTitles(int level, int ops) {
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    // Only the title of the range the new total falls in is considered.
    int title = ExperienceTitle(player->iTrialExp);
    if (title != 0 && !player->HasTitle(title)) {
        iTitleNo = title;
        bTitleGained = true;
        player->AddTitle(title);
    }
    // This title has its own flag, apart from bTitleGained, so both titles won in one clear are
    // announced.
    if (level == kLevel7 && ops <= kLevel7MaxOps && !player->HasTitle(kLevel7Title)) {
        bLevel7Title = true;
        player->AddTitle(kLevel7Title);
    }
}

bool クリア画面::Unlock(int level, int divisor) {
    if (UnlockIfEarned(kRecords, level, divisor)) return true;
    REPORT_ERROR(kGotFalse);
    return false;
}

bool クリア画面::Announce() {
    bool advance = false;
    // Advance runs only on the frame in which a key or click asks for it.
    if (!ShowAnnouncement(advance) || (advance && !Advance())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The first pending announcement, in the trial's order; none left ends the screen.
bool クリア画面::Advance() {
    // Each branch clears its flag and shows one message, so the next press reaches the next
    // branch.
    if (bMinOpsUpdated) {
        bMinOpsUpdated = false;
        return ShowBestRun(kRecords, Tr("《最少操作回数を更新しました！》"));
    }
    if (bTimeUpdated) {
        bTimeUpdated = false;
        return ShowBestRun(kRecords, Tr("《計測時間を更新しました！》"));
    }
    if (bAllCleared) {
        bAllCleared = false;
        return クリア部品::ShowTitleMessage(
            Tr("《トライアルモードを全てクリアしました！》"), Tr("全レベルクリアおめでとうございます！"),
            kAllClearedTitle, Tr("これからもより少ない操作回数で、かつ早い時間でのクリアを目指してください"));
    }
    if (bLevel7Title) {
        bLevel7Title = false;
        return クリア部品::ShowTitleMessage(Tr(kTitleHeading), Tr("レベル7を操作回数7以下でクリアしました"),
                                            kLevel7Title, Tr("これからも更なる称号取得を目指してください"));
    }
    if (bTitleGained) {
        bTitleGained = false;
        return クリア部品::ShowTitleMessage(Tr(kTitleHeading), Tr("トライアルモードで多大な合計経験値を獲得しました"),
                                            iTitleNo, Tr("これからも更なる経験値獲得を目指してください"));
    }
    // The reward macro is announced last, and once it is shown its picture stays drawn.
    bool announced = false;
    if (!AnnounceMacro(announced)) return false;
    if (announced) return true;
    // Reached on the press after the last announcement; bLevelUp is cleared so it does not carry
    // into the next clear.
    iResult = bLevelUp ? kLevelUnlocked : kDone;
    bLevelUp = false;
    return true;
}
