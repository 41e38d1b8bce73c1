// Free play, its menu, history browsing, and making and listing macros.
#include "base/ReportError.h"
#include "base/Translation.h"
#include "cube/キューブのラベル.h"
#include "cube/面管理.h"
#include "data/マウス.h"
#include "data/設定.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/プレイヤー情報.h"
#include "screens/設定画面.h"
#include "ui/キー入力.h"

namespace {

// Free-play menu commands.
enum FreeCommand {
    kBackedOut = -1,
    kSave = 1,
    kLoad = 2,
    kReset = 3,
    kBrowse = 4,
    kMakeMacro = 5,
    kMacroList = 6,
    kTrialMode = 7,
    kShuffle = 8,
    kSpeedMode = 9,
    kPlayerInfo = 10,
    kAbout = 11,
    kBackToTitle = 12,
    kHowToPlay = 13,
    kSettings = 14,
    kMacroFromNotation = 15,
    kCopyHistory = 16,
    kShowSolution = 17,
};

}  // namespace

// The layers are drawn in this order, and the first failing call stops the rest through the
// short-circuit ||, so a failure is reported once here.
bool 操作3::DrawFreePlay() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !矢印カーソル::GetInstance()->Draw() ||
        !DrawModeBox() || !計測時間::GetInstance()->Draw() || !DrawNotice()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Each frame takes at most one input, in the order undo, menu, macro list, then the arrow state.
// The requests that TakeMouseEvent raises from clicks count the same as the Z, C and X keys.
bool 操作3::FreePlay() {
    if (!ReadMouse()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bool ok = true;
    if (KeyPressed(platform::kPadZ) || bUndoRequest) {
        ok = UndoStep();
    } else if (KeyPressed(platform::kPadC) || bMenuRequest) {
        bMenuRequest = false;
        SetExec(&操作3::FreeMenu);
    } else if (KeyPressed(platform::kPadX) || bMacroListRequest) {
        bMacroListRequest = false;
        // With no macro object or an empty macro map the list does not open, and the frame simply
        // stays in free play.
        OpenMacroList(&操作3::FreePlay);
    } else {
        ok = (this->*pArrowExec)();
        bTurnMade = false;  // free play looks for no clear
    }
    if (!ok || !DrawFreePlay()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The scene is drawn before the command window runs, so the menu appears over the cube every frame
// until a command is taken.
bool 操作3::FreeMenu() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !DrawModeBox() ||
        !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int id = 0;
    if (!cmdWindow.Run(id) || !RunFreeCommand(id)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// Commands that break out of the switch end in free play through the closing SetExec. Commands
// that open another state set it and return early. A failure returns false, and the menu then
// stays as the current state.
bool 操作3::RunFreeCommand(int id) {
    面管理* cube = 面管理::GetInstance();
    操作履歴* history = 操作履歴::GetInstance();
    計測時間* timer = 計測時間::GetInstance();
    switch (id) {
        case kSave: {
            bool saved = false;
            if (!SaveGame(saved)) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            if (saved) Notify(Tr("保存しました"));
            break;
        }
        case kLoad:
            // A failed load is reported and play goes on with what was read.
            if (!cube->LoadState() || !history->Load())
                REPORT_ERROR(kGotFalse);
            else
                Notify(Tr("読み込みました"));
            break;
        case kReset:
            if (!cube->ResetSolved()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            timer->Restart();
            break;
        // With an empty history StartBrowsing returns false, and the menu closes into free play.
        case kBrowse:
            if (StartBrowsing(&操作3::FreePlay)) return true;
            break;
        // started stays false when the history has fewer than two entries or no macro object
        // exists. That is not an error, so play resumes.
        case kMakeMacro: {
            bool started = false;
            if (!StartMacroMaking(&操作3::FreePlay, started)) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            if (started) return true;
            break;
        }
        case kMacroList:
            if (OpenMacroList(&操作3::FreePlay)) return true;
            break;
        // The history is cleared before the cube is reset and shuffled, so nothing from before the
        // shuffle stays in it. The timer restarts between the reset and the shuffle.
        case kShuffle:
            history->Clear();
            if (!cube->ResetSolved()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            timer->Restart();
            if (!cube->ShuffleWithHistory()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            Notify(Tr("シャッフルしました"));
            break;
        case kAbout:
            if (!PrepareAbout()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            SetExec(&操作3::AboutBox);
            return true;
        // Only iResult is set here. The state still goes back to free play, and iResult 3 is left
        // for the caller to read.
        case kBackToTitle:
            iResult = 3;
            break;
        case kHowToPlay:
            if (!PrepareHowToPlay()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            SetExec(&操作3::HowToPlay);
            return true;
        // These return without the closing SetExec because OpenMode has already selected the
        // mode's menu list and set its start state through reopenStart.
        case kTrialMode:
            return OpenTrialMode();
        case kSpeedMode:
            return OpenSpeedMode();
        // The settings data is checked as well as the panel, and a missing one of either is
        // reported as kGotZero.
        case kSettings:
            if (設定画面::Create() == nullptr || 設定::GetInstance() == nullptr) {
                REPORT_ERROR(kGotZero);
                return false;
            }
            設定画面::GetInstance()->Open();
            SetExec(&操作3::SettingsPanel);
            return true;
        // These three return the helper's result as it is, without the closing SetExec.
        case kMacroFromNotation:
            return StartNotationMacro();
        case kCopyHistory:
            return CopyHistoryAsNotation();
        case kShowSolution:
            return StartSolution();
        case kPlayerInfo:
            if (!プレイヤー情報::GetInstance()->ComposePanel()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            SetExec(&操作3::PlayerInfo);
            return true;
        case kBackedOut:
            break;
        default:
            return true;  // nothing chosen yet: the menu stays
    }
    SetExec(&操作3::FreePlay);
    return true;
}

// The help and the arrow are drawn before Browse runs, so the frame that ends browsing still shows
// them.
bool 操作3::BrowseHistory() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szHistoryHelp) || !矢印カーソル::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bool ended = false;
    if (!操作履歴::GetInstance()->Browse(ended)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (ended) {
        // pReturnExec was stored by StartBrowsing, and it is assigned to pExec directly.
        pExec = pReturnExec;
        SyncArrowState();  // the arrow follows the last operation applied
    }
    return true;
}

// Browsing needs an entry; the cube follows the highlight.
bool 操作3::StartBrowsing(StateFunction returnTo) {
    操作履歴* history = 操作履歴::GetInstance();
    if (history->iCount == 0) return false;
    history->iSelColor = 操作履歴::kBrowseColor;
    SetExec(&操作3::BrowseHistory);
    pReturnExec = returnTo;
    return true;
}

// A macro needs two operations: the start proposed is two operations back.
bool 操作3::StartMacroMaking(StateFunction returnTo, bool& started) {
    // Returning true when nothing starts lets the caller tell "not started" (started false) apart
    // from a failure (false).
    started = false;
    操作履歴* history = 操作履歴::GetInstance();
    if (history->iCount < 2 || !操作マクロ::Exists()) return true;
    history->iSelColor = 操作履歴::kBrowseColor;
    if (!history->SelectOlder() || !history->SelectOlder()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作マクロ* macros = 操作マクロ::GetInstance();
    // iResult is reset so that a 3 left over from an earlier run cannot make MakeMacro leave on
    // its first frame.
    macros->iResult = 0;
    macros->ForgetPointerRequests();
    macros->SetExec(&操作マクロ::ChooseRange);
    SetExec(&操作3::MakeMacro);
    pReturnExec = returnTo;
    started = true;
    return true;
}

// The false return, with nothing changed, lets each caller choose its own fallback: staying in
// play, or going back to free play from the menu.
bool 操作3::OpenMacroList(StateFunction returnTo) {
    if (!操作マクロ::Exists() || 操作マクロ::GetInstance()->mapMacros.empty()) return false;
    操作マクロ::GetInstance()->OpenList();
    SetExec(&操作3::MacroList);
    pReturnExec = returnTo;
    return true;
}

bool 操作3::MakeMacro() {
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (!面管理::GetInstance()->Draw() || !操作履歴::GetInstance()->Draw() ||
        !DrawHelp(操作説明::GetInstance()->szRangeHelp) || !macros->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // A macro iResult of 3 ends range choosing, and play goes back to the state saved by
    // StartMacroMaking.
    if (macros->iResult == 3) {
        pExec = pReturnExec;
        SyncArrowState();
    }
    return true;
}

// Coming back from the list must not count as a pointer movement.
bool 操作3::ReturnPointer() {
    if (!MovePointer(iLastMouseX, iLastMouseY)) REPORT_ERROR(kGotFalse);  // play goes on
    return true;
}

// From the list, result 3 goes back to the saved state and result 1 goes on to PlayWithMacro.
// pReturnExec is kept, so pressing C there comes back here and a later 3 still returns to the
// original state.
bool 操作3::MacroList() {
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() ||
        !計測時間::GetInstance()->Draw() || !macros->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (macros->iResult == 3) {
        pExec = pReturnExec;
        // The pointer is moved back to the last recorded position. The next ReadMouse then finds
        // it inside the 10-pixel square and moves no arrow.
        ReturnPointer();
        SyncArrowState();
    } else if (macros->iResult == 1) {
        SetExec(&操作3::PlayWithMacro);
        ReturnPointer();
    }
    return true;
}

// Play with the chosen macro's listing and picture on screen; no goal is checked here.
bool 操作3::PlayWithMacro() {
    if (!ReadMouse()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    bool ok = true;
    操作マクロ* macros = 操作マクロ::GetInstance();
    // Z or a left click outside the cube undoes. C or a left click near the press point returns to
    // the list.
    if (KeyPressed(platform::kPadZ) || bUndoRequest) {
        ok = UndoStep();
        // A pending menu request is dropped here because this state opens no menu.
        bMenuRequest = false;
    } else if (KeyPressed(platform::kPadC) || bMacroListRequest) {
        bMacroListRequest = false;
        bMenuRequest = false;
        SetExec(&操作3::MacroList);
        // iResult is cleared so that the list does not act on the 1 that brought play here.
        macros->iResult = 0;
        // The pointer is put at x 700, 10 pixels below the top of the list's selected row. A
        // failure here makes the frame fail.
        if (!MovePointer(700, macros->iListSelTop + 10)) ok = false;
    } else {
        ok = (this->*pArrowExec)();
    }
    bTurnMade = false;  // every frame: nothing done here or before is judged as a clear
    if (!ok || !DrawScene() || !矢印カーソル::GetInstance()->Draw() || !macros->DrawSelectedContent()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
