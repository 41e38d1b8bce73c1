/*
 * Runs the speed clear screen on the shared clear bookkeeping, with kRecords binding it to the
 * speed list, the speed rewards and the player's speed fields. Update takes the level from the
 * speed start screen, then records the run, grants the level's fast-clear title, unlocks and
 * saves. Announce shows one pending announcement per key press or click. Unlike the trial, a
 * level-up is announced in the window, and the screen always ends with iResult 3.
 */
#include "screens/スピードモードクリア画面.h"

#include <string>

#include "base/AddClamped.h"
#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "macro/報酬情報リスト.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/記録更新.h"
#include "screens/クリア画面の部品.h"
#include "screens/スピードモード開始画面.h"
#include "ui/キー入力.h"

namespace {
// The only iResult value this screen sets.
constexpr int kDone = 3;
}  // namespace

// The speed records a clear updates.
const クリア画面共通::Records スピードモードクリア画面::kRecords = {
    .timeFactor = &クリア部品::SpeedTimeFactor,
    .recordClear =
        [](int index, int exp, int ops, int seconds, const char* time, 記録更新& update) {
            // The lambdas capture nothing, so each converts to the function pointer that Records
            // holds.
            return スピードステージ情報リスト::GetInstance()->RecordClear(index, exp, ops, seconds, time, update);
        },
    .at = [](int index) -> const ステージ情報* { return スピードステージ情報リスト::GetInstance()->At(index); },
    .stageCount = [] { return スピードステージ情報リスト::GetInstance()->iStageCount; },
    .reward = [](int level) { return 報酬情報リスト::GetInstance()->FindSpeedReward(level); },
    .saveList = [] { return スピードステージ情報リスト::GetInstance()->Save(); },
    .allClearedTitle = kAllClearedTitle,
    .exp = &プレイヤー情報::iSpeedExp,
    .clears = &プレイヤー情報::iSpeedClears,
    .selectable = &プレイヤー情報::iSelectableSpeedLevel,
};

スピードモードクリア画面::スピードモードクリア画面() {
    iResult = 0;
}

int スピードモードクリア画面::FastClearTitle(int level) {
    // Indexed by level - 1, so level 5 gives 17; a level outside 1 to 7 gives 0 and no title.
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
    記録更新 update;
    if (!RecordRun(kRecords, level, cube->iTurnCount, seconds, timer->szElapsedText, divisor, update)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Each level's fast title is granted once, so a later fast clear of the same level gains
    // nothing.
    int title = FastClearTitle(level);
    if (seconds <= kFastSeconds && title != 0 && !player->HasTitle(title)) {
        iTitleNo = title;
        bTitleGained = true;
        player->AddTitle(title);
    }
    // Unlock runs after the title is added, so the save below includes it.
    if (!Unlock(level, divisor)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Save failures are reported inside and do not fail the update.
    SaveRecords(kRecords);
    return true;
}

bool スピードモードクリア画面::Unlock(int level, int divisor) {
    if (UnlockIfEarned(kRecords, level, divisor)) return true;
    REPORT_ERROR(kGotFalse);
    return false;
}

bool スピードモードクリア画面::Announce() {
    bool advance = false;
    if (!ShowAnnouncement(advance) || (advance && !Advance())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The first pending announcement, in the speed order; none left ends the screen.
bool スピードモードクリア画面::Advance() {
    // There is no fewest-operations announcement, because the speed record ranks by time alone.
    if (bTimeUpdated) {
        bTimeUpdated = false;
        return ShowBestRun(kRecords, Tr("《計測時間を更新しました！》"));
    }
    if (bTitleGained) {
        bTitleGained = false;
        return クリア部品::ShowTitleMessage(Tr("《称号を取得しました！》"), Tr("計測時間が30秒以下でクリアしました"),
                                            iTitleNo, Tr("これからも更なるスピードアップを目指してください"));
    }
    if (bLevelUp) {
        bLevelUp = false;
        // Read after Update raised the selectable level, so unlocking 4 shows 3 → 4.
        int selectable = プレイヤー情報::GetInstance()->iSelectableSpeedLevel;
        std::string text = std::string(Tr("《スピードモードのレベルが上がりました！》")) + "\n";
        text += Tr("レベル　　　：") + std::to_string(selectable - 1) + " → " + std::to_string(selectable) + "\n";
        return クリア部品::ShowInWindow(text);
    }
    if (bAllCleared) {
        bAllCleared = false;
        // The extra line feed here, plus the one ShowTitleMessage adds, leaves a blank line under
        // the heading.
        return クリア部品::ShowTitleMessage(std::string(Tr("《スピードモードを全てクリアしました！》")) + "\n",
                                            Tr("全レベルクリアおめでとうございます！"), kAllClearedTitle,
                                            Tr("これからは6面完成の更なるスピードアップを目指してください！"));
    }
    bool announced = false;
    if (!AnnounceMacro(announced)) return false;
    if (announced) return true;
    // bLevelUp was already cleared in its own branch, so iResult is 3 whether or not a level was
    // unlocked.
    iResult = kDone;
    return true;
}
