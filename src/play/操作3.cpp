#include "play/操作3.h"

#include <algorithm>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/キューブのラベル.h"
#include "cube/面管理.h"
#include "data/セーブファイル.h"
#include "data/効果音.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/画像.h"
#include "data/設定.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "screens/クリア画面.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "screens/レベルアップ画面.h"
#include "screens/設定画面.h"
#include "ui/メッセージボックス.h"

namespace {
const char* const kCommandFile = "data/操作3コマンド.ini";
constexpr int kWhite = 0xFFFFFF;
}  // namespace

// The mode screens are the controller's own; the rest belongs to the play sequence.
操作3::~操作3() {
    トライアルモード開始画面::DeleteInstance();
    トライアルの回答画面::DeleteInstance();
    クリア画面::DeleteInstance();
    レベルアップ画面::DeleteInstance();
    スピードモード開始画面::DeleteInstance();
    スピードモードクリア画面::DeleteInstance();
    設定画面::DeleteInstance();
}

bool 操作3::Init(bool bNewGame) {
    if (!cmdWindow.LoadSettings() || !cmdWindow.Load(kCommandFile) || !cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    面管理::GetInstance()->Listen(&kCubeListener);
    pArrowExec = &操作3::ArrowState02;
    矢印カーソル::GetInstance()->ShowArrow(2);
    CopyText(szModeTitle, std::string(Tr("《フリーモード》")) + "\n");
    if (!bNewGame) {
        SetExec(&操作3::FreePlay);
        計測時間::GetInstance()->Restart();
        return true;
    }
    if (!PrepareHowToPlay()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::HowToPlay);
    return true;
}

// ---- drawing shared by the states ---------------------------------------------

bool 操作3::DrawScene() {
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() ||
        !操作履歴::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::DrawModeBox() {
    if (!DrawRectangleFrame(15, 546, 430, 680, kWhite) || !DrawPlainText(25, 556, szModeTitle, kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::DrawHelp(const char* text) {
    if (!DrawPlainText(360, 10, text, kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The cube and its history are one save; the saves that failed earlier are
// tried again with it. A failure is told to the player, and play goes on.
bool 操作3::SaveGame(bool& bSaved) {
    std::string state;
    if (!面管理::GetInstance()->StateText(state)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (!セーブファイル::RetryUnsaved()) REPORT_ERROR(kGotFalse);
    bSaved = セーブファイル::WriteTogether(
        {{面管理::StateFile(), state}, {操作履歴::HistoryFile(), 操作履歴::GetInstance()->FileText()}});
    if (!bSaved) REPORT_ERROR(kGotFalse);
    return true;
}

namespace {
constexpr int kNoticeFrames = 90;  // a second and a half
constexpr int kNoticeFadeFrames = 30;
constexpr int kNoticeX = 250;
}  // namespace

void 操作3::Notify(const char* text) {
    if (!設定::GetInstance()->bNotices) return;
    CopyText(szNotice, text);
    iNoticeFrames = kNoticeFrames;
}

// On the mode box's first line, right of the mode's name, which every mode
// leaves empty; it fades out over its last half second.
bool 操作3::DrawNotice() {
    if (iNoticeFrames <= 0) return true;
    int alpha = 255 * std::min(iNoticeFrames, kNoticeFadeFrames) / kNoticeFadeFrames;
    --iNoticeFrames;
    if (!BeginTranslucent(alpha) || !DrawPlainText(kNoticeX, 556, szNotice, kWhite) || !EndTranslucent()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::TellSaveFailures() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (box == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    bool boxHeld = pExec == &操作3::SaveFailureBox || (box->pExec != nullptr && box->iResult != 3);
    std::string text;
    if (boxHeld || !セーブファイル::TakeFailureNotice(text)) return true;
    box->UseLargeLayout();
    if (!box->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    pNoticeReturn = pExec;
    SetExec(&操作3::SaveFailureBox);
    return true;
}

bool 操作3::SaveFailureBox() {
    if (!ShowInfoBox()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) SetExec(pNoticeReturn);
    return true;
}

// ---- undo and the arrow states ----------------------------------------------------

bool 操作3::UndoStep() {
    効果音::GetInstance()->PlayUndoSound();  // even when there is nothing to undo
    bUndoRequest = false;
    if (!操作履歴::GetInstance()->UndoLast()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SyncArrowState();
    return true;
}
