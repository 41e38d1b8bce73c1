#include "app/プレイ.h"

#include "base/ReportError.h"
#include "cube/キューブのラベル.h"
#include "cube/操作履歴.h"
#include "cube/矢印カーソル.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "macro/報酬情報リスト.h"
#include "macro/操作マクロ.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/タイトル画面.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"
#include "ui/計測時間.h"

プレイ::~プレイ() {
    面管理::DeleteInstance();
    操作履歴::DeleteInstance();
    操作マクロ::DeleteInstance();
    キューブのラベル::DeleteInstance();
    計測時間::DeleteInstance();
    操作説明::DeleteInstance();
    矢印カーソル::DeleteInstance();
    操作3::DeleteInstance();
    プレイヤー情報::DeleteInstance();
    ステージ情報リスト::DeleteInstance();
    スピードステージ情報リスト::DeleteInstance();
    称号リスト::DeleteInstance();
    獲得操作マクロ情報リスト::DeleteInstance();
    報酬情報リスト::DeleteInstance();
    メッセージボックス::DeleteInstance();
    メッセージウインドウ::DeleteInstance();
    タイトル画面::DeleteInstance();
    効果音::DeleteInstance();
}

bool プレイ::Init() {
    面管理* cube = 面管理::GetInstance();
    if (cube == nullptr || !cube->Init()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作履歴* history = 操作履歴::GetInstance();
    history->Clear();
    history->PlaceHighlight();

    // A macro file that cannot be read does not stop the game.
    操作マクロ* macros = 操作マクロ::GetInstance();
    macros->Load();
    if (!macros->cmdWindow.LoadSettings() || !macros->cmdWindow.Load("data/操作マクロコマンド.ini") ||
        !macros->cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }

    キューブのラベル::GetInstance();
    計測時間::GetInstance()->Format();
    if (!操作説明::GetInstance()->Init() || !矢印カーソル::GetInstance()->LoadImages() ||
        !称号リスト::GetInstance()->Load() || !獲得操作マクロ情報リスト::GetInstance()->Load() ||
        !報酬情報リスト::GetInstance()->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    メッセージボックス::GetInstance();
    メッセージウインドウ::GetInstance();
    if (!ShowTitle()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!効果音::GetInstance()->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&プレイ::TitlePhase);
    return true;
}

bool プレイ::ShowTitle() {
    タイトル画面* title = タイトル画面::GetInstance();
    return title != nullptr && title->Init();
}

bool プレイ::TitlePhase() {
    タイトル画面* title = タイトル画面::GetInstance();
    if (!title->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int choice = title->iResult;
    if (choice != タイトル画面::kNewGame && choice != タイトル画面::kContinue) return true;
    タイトル画面::DeleteInstance();
    if (!StartGame(choice == タイトル画面::kNewGame)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&プレイ::GamePhase);
    return true;
}

bool プレイ::StartGame(bool bNewGame) {
    操作3* controller = 操作3::GetInstance();
    if (controller == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!controller->Init(bNewGame)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // A new game starts from the initial records and saves them at once.
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    ステージ情報リスト* trials = ステージ情報リスト::GetInstance();
    スピードステージ情報リスト* speeds = スピードステージ情報リスト::GetInstance();
    if (player == nullptr || trials == nullptr || speeds == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    player->bLoadInitial = trials->bLoadInitial = speeds->bLoadInitial = bNewGame;
    if (!player->Load() || !trials->Load() || !speeds->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (bNewGame && (!player->Save() || !trials->Save() || !speeds->Save())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool プレイ::GamePhase() {
    if (!操作3::GetInstance()->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (操作3::GetInstance()->iResult != 3) return true;
    操作3::DeleteInstance();
    プレイヤー情報::DeleteInstance();
    ステージ情報リスト::DeleteInstance();
    スピードステージ情報リスト::DeleteInstance();
    if (!ShowTitle()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    SetExec(&プレイ::TitlePhase);
    return true;
}
