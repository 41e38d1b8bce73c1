/*
 * The trial mode start screen, a state machine like the speed start. The constructor preselects
 * the highest offered level. Select draws the level choice, takes one released click and the keys,
 * and calls Compose again after a level change. A start solves the cube, scrambles it, marks the
 * trial started, fills szTrialInfo and sets iResult to 1; back sets 3.
 */
#include "screens/トライアルモード開始画面.h"

#include <algorithm>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/面管理.h"
#include "data/設定.h"
#include "platform/platform.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/開始画面の部品.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

namespace {
// iResult values the caller reads: 1 once the trial has started, 3 to go back.
constexpr int kStarted = 1;
constexpr int kBack = 3;
}  // namespace

トライアルモード開始画面::トライアルモード開始画面() {
    iResult = 0;
    iSelectable = SelectableLevels();
    // The index is the level minus one, so the highest offered level is preselected.
    iSelected = iSelectable - 1;
    SetExec(&トライアルモード開始画面::Select);
}

int トライアルモード開始画面::SelectableLevels() {
    ステージ情報リスト* list = ステージ情報リスト::GetInstance();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    if (list == nullptr || player == nullptr) return 0;
    return LevelsOffered(list->iStageCount, player->iSelectableTrialLevel);
}

bool トライアルモード開始画面::Compose() {
    ステージ情報リスト* list = ステージ情報リスト::GetInstance();
    if (list == nullptr || メッセージウインドウ::GetInstance() == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The list reports an index it cannot give; the screen then shows what it showed before.
    if (const ステージ情報* record = KeepRecord(list->At(iSelected))) iScramble = record->Scramble();
    // TrCount picks the translated form for the record's scramble count.
    std::string goal =
        TrCount("キューブをランダムに%d回（90度）回した状態から、6面を完成させるとクリアです", iScramble) + "\n";
    std::string keys =
        TrFormat("%sキーを押すとトライアルを開始します", 設定::BoundKeyLabel(platform::kPadA).c_str()) + "\n";
    if (!ShowInWindow(StartText(Tr("《トライアルモード》"), goal, keys))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool トライアルモード開始画面::Select() {
    if (!DrawChoice(iSelectable)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    bool moved = false, start = false;
    // StepLevel returning true means the input went to the level choice. Compose runs only when
    // the level really changed.
    if (StepLevel(moved)) return !moved || Compose();
    if (StartOrBack(start)) {
        if (start) return Start();
        iResult = kBack;
    }
    return true;
}

// Only releases count: a left one on a button moves the level, elsewhere it starts.
void トライアルモード開始画面::TakeClick() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1) return;
    // A press without its release changes nothing.
    if (action != platform::kMouseRelease) return;
    if (button == platform::kMouseLeft) {
        if (!TakeButton(x, y)) bStartClicked = true;
    } else if (button == platform::kMouseRight) {
        bBackClicked = true;
    }
}

// The scramble is as long as the level number, whatever the record announces.
bool トライアルモード開始画面::Start() {
    面管理* cube = 面管理::GetInstance();
    if (cube == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // Index 4, which is level 5, scrambles by 5 quarter turns.
    if (!cube->ResetSolved() || !cube->Scramble(iSelected + 1)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    cube->StartTrial();
    ComposeTrialInfo();
    iResult = kStarted;
    return true;
}

void トライアルモード開始画面::ComposeTrialInfo() {
    面管理* cube = 面管理::GetInstance();
    // Without a cube the turn count shows 0. It is read at this call only.
    int turns = cube != nullptr ? cube->iTurnCount : 0;
    std::string text = std::string(Tr("《トライアルモード》")) + "\n\n";
    text += Tr("レベル　　　　　　：") + std::to_string(iLevel) + "\n";
    text += Tr("スクランブルの手数：") + std::to_string(iScramble) + "\n";
    text += std::string(Tr("クリア条件　　　　：6面完成")) + "\n";
    text += Tr("操作回数　　　　　：") + std::to_string(turns) + "\n";
    CopyText(szTrialInfo, text);
}

bool トライアルモード開始画面::DrawTrialInfo() {
    if (!開始画面::DrawModePanel(szTrialInfo)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
