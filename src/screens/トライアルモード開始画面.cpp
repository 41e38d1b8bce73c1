#include "screens/トライアルモード開始画面.h"

#include <algorithm>
#include <string>

#include "cube/面管理.h"
#include "frame/ReportError.h"
#include "frame/TextCopy.h"
#include "platform/platform.h"
#include "play/キー入力.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/メッセージウインドウ.h"
#include "screens/開始画面の部品.h"

namespace {
constexpr int kStarted = 1;
constexpr int kBack = 3;
}  // namespace

トライアルモード開始画面::トライアルモード開始画面() {
    iResult = 0;
    iSelectable = SelectableLevels();
    iSelected = iSelectable - 1;
    SetExec(&トライアルモード開始画面::Select);
}

int トライアルモード開始画面::SelectableLevels() {
    ステージ情報リスト* list = ステージ情報リスト::GetInstance();
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    if (list == nullptr || player == nullptr) return 0;
    int selectable = player->iSelectableTrialLevel;
    if (selectable < 1) {
        if (!bLevelFloorReported) REPORT_ERROR(kBelowLowerBound);
        bLevelFloorReported = true;
        selectable = 1;
    }
    return std::min(list->iStageCount, selectable);
}

bool トライアルモード開始画面::Compose() {
    ステージ情報リスト* list = ステージ情報リスト::GetInstance();
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (list == nullptr || window == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The list reports an index it cannot give; the screen then shows what it showed before.
    if (const ステージ情報* record = list->At(iSelected)) {
        iLevel = record->iLevel;
        iExp = record->iExp;
        iNextExp = record->iNextExp;
        iClearCount = record->iClearCount;
        iMinOps = record->iMinOps;
        iSeconds = record->iSeconds;
        CopyText(szTime, record->szTime);
        iScramble = record->Scramble();
    }
    std::string text = "《トライアルモード》\n";
    text += 開始画面::RecordLines(iLevel, iSelectable, iExp, iNextExp, iClearCount, iMinOps, szTime);
    text += "クリア条件　：キューブをランダムに" + std::to_string(iScramble) +
            "回（90度）回した状態から、6面を完成させるとクリアです\n";
    text += "\n";
    text += 開始画面::LevelChoiceLines(iSelectable);
    text += "Ａキーを押すとトライアルを開始します\n";
    text += "Ｃキーを押すとフリーモードに戻ります\n";
    if (!window->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool トライアルモード開始画面::Select() {
    if (!Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    if (KeyPressed(platform::kPadDown) || bDownClicked) {
        bDownClicked = false;
        if (iSelected <= 0) return true;
        --iSelected;
        return Compose();
    }
    if (KeyPressed(platform::kPadUp) || bUpClicked) {
        bUpClicked = false;
        if (iSelected + 1 >= iSelectable) return true;
        ++iSelected;
        return Compose();
    }
    if (KeyPressed(platform::kPadA) || bStartClicked) {
        bStartClicked = false;
        return Start();
    }
    if (KeyPressed(platform::kPadC) || bBackClicked) {
        bBackClicked = false;
        iResult = kBack;
    }
    return true;
}

// The failure is reported by the helper that met it and by Select.
bool トライアルモード開始画面::Draw() {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window == nullptr || !window->Draw()) return false;
    return iSelectable < 2 || 開始画面::DrawLevelButtons();
}

// Only releases count. The buttons are hit-tested even when not drawn: with a
// single level a click there changes nothing, as the arrow keys do.
void トライアルモード開始画面::TakeClick() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1) return;
    if (action != platform::kMouseRelease) return;
    if (button == platform::kMouseLeft) {
        switch (開始画面::HitLevelButton(x, y)) {
            case 開始画面::kUpButton:
                bUpClicked = true;
                break;
            case 開始画面::kDownButton:
                bDownClicked = true;
                break;
            default:
                bStartClicked = true;
                break;
        }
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
    if (!cube->ResetSolved() || !cube->Scramble(iSelected + 1)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    cube->iTurnCount = 0;
    cube->pGoalCheck = &面管理::CheckAllFaces;
    ComposeTrialInfo();
    iResult = kStarted;
    return true;
}

void トライアルモード開始画面::ComposeTrialInfo() {
    面管理* cube = 面管理::GetInstance();
    int turns = cube != nullptr ? cube->iTurnCount : 0;
    std::string text = "《トライアルモード》\n\n";
    text += "レベル　　　　　　：" + std::to_string(iLevel) + "\n";
    text += "スクランブルの手数：" + std::to_string(iScramble) + "\n";
    text += "クリア条件　　　　：6面完成\n";
    text += "操作回数　　　　　：" + std::to_string(turns) + "\n";
    CopyText(szTrialInfo, text);
}

bool トライアルモード開始画面::DrawTrialInfo() {
    if (!開始画面::DrawModePanel(szTrialInfo)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
