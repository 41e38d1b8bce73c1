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
    if (cube == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!cube->Init()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作履歴* history = 操作履歴::GetInstance();
    if (history == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    history->Clear();
    history->PlaceHighlight();

    // A macro file that cannot be read does not stop the game.
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (macros == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    macros->Load();
    if (!macros->cmdWindow.LoadSettings() || !macros->cmdWindow.Load("data/操作マクロコマンド.ini") ||
        !macros->cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }

    計測時間* timer = nullptr;
    if (キューブのラベル::GetInstance() == nullptr || (timer = 計測時間::GetInstance()) == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    timer->Format();
    if (!InitHelpCursorAndTables()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance() == nullptr || メッセージウインドウ::GetInstance() == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!ShowTitle()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    効果音* sounds = 効果音::GetInstance();
    if (sounds == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!sounds->Load()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&プレイ::TitlePhase);
    return true;
}

// The help texts, the arrow pictures and the three reward tables, each
// created and then loaded, in this order.
bool プレイ::InitHelpCursorAndTables() {
    操作説明* help = 操作説明::GetInstance();
    if (help == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!help->Init()) return false;
    矢印カーソル* cursor = 矢印カーソル::GetInstance();
    if (cursor == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!cursor->LoadImages()) return false;
    称号リスト* titles = 称号リスト::GetInstance();
    if (titles == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!titles->Load()) return false;
    獲得操作マクロ情報リスト* awards = 獲得操作マクロ情報リスト::GetInstance();
    if (awards == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!awards->Load()) return false;
    報酬情報リスト* rewards = 報酬情報リスト::GetInstance();
    if (rewards == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    return rewards->Load();
}

bool プレイ::ShowTitle() {
    タイトル画面* title = タイトル画面::GetInstance();
    return title != nullptr && title->Init();
}

bool プレイ::TitlePhase() {
    タイトル画面* title = タイトル画面::GetInstance();
    if (title == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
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
    // A save that fails is told to the player once play shows; the game goes on.
    if (bNewGame) {
        if (!player->Save()) REPORT_ERROR(kGotFalse);
        if (!trials->Save()) REPORT_ERROR(kGotFalse);
        if (!speeds->Save()) REPORT_ERROR(kGotFalse);
    }
    return true;
}

bool プレイ::GamePhase() {
    操作3* controller = 操作3::GetInstance();
    if (controller == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!controller->TellSaveFailures() || !controller->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (controller->iResult != 3) return true;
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
