// The trial and the speed mode. Both run the same bodies for their start,
// play, menu and clear states; what sets them apart is one table entry each.
#include <algorithm>
#include <string>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "cube/キューブのラベル.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "screens/クリア画面.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "screens/レベルアップ画面.h"
#include "ui/キー入力.h"

namespace {

// The commands of the trial and speed menus that the two modes share.
enum ModeCommand {
    kBackedOut = -1,
    kChooseLevel = 1,
    kAnswer = 2,  // trial only
    kSave = 3,
    kBrowse = 4,
    kMakeMacro = 5,
    kMacroList = 6,
    kHint = 7,  // trial only
};

constexpr int kLevelUnlocked = 1;  // the trial clear screen's result when the level-up screen follows
constexpr int kDone = 3;

// A screen's state function and result, for the table below.
template <class Screen>
bool RunScreen(int& result) {
    Screen* screen = Screen::GetInstance();
    if (!screen->Execute()) return false;
    result = screen->iResult;
    return true;
}

// A clear screen takes over: the bookkeeping of the clear, then its announcements.
template <class Screen>
bool OpenClearScreen(const std::string& extraLine) {
    Screen* clear = Screen::Create();
    if (clear == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    clear->sExtraLine = extraLine;
    if (!clear->Update()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    clear->SetExec(&Screen::Announce);
    return true;
}

}  // namespace

struct 操作3::Mode {
    // The mode's own states and command menu.
    StateFunction start, play, menu, clear;
    const char* menuList;
    bool hasAnswer;  // only a trial has an answer to open
    // What happens when the start screen starts a run, and when the level is chosen again.
    bool (操作3::*beginRun)();
    bool (操作3::*reopenStart)();
    // The mode's screens.
    bool (*createStartScreen)();
    bool (*runStartScreen)(int& result);
    void (*closeStartScreen)();
    void (*composeInfo)();  // the mode panel follows the operation count
    bool (*drawInfo)();
    bool (*openClearScreen)(const std::string& extraLine);  // the line after the summary's
    bool (*runClearScreen)(int& result);
    void (*closeClearScreen)();
};

const 操作3::Mode 操作3::kTrial = {
    .start = &操作3::TrialStart,
    .play = &操作3::TrialPlay,
    .menu = &操作3::TrialMenu,
    .clear = &操作3::TrialClear,
    .menuList = "CMD_002",
    .hasAnswer = true,
    .beginRun = &操作3::BeginTrialRun,
    .reopenStart = &操作3::ReopenTrialStart,
    .createStartScreen = [] { return トライアルモード開始画面::Create() != nullptr; },
    .runStartScreen = &RunScreen<トライアルモード開始画面>,
    .closeStartScreen = [] { トライアルモード開始画面::Retire(); },
    .composeInfo = [] { トライアルモード開始画面::GetInstance()->ComposeTrialInfo(); },
    .drawInfo = [] { return トライアルモード開始画面::GetInstance()->DrawTrialInfo(); },
    .openClearScreen = &OpenClearScreen<クリア画面>,
    .runClearScreen = &RunScreen<クリア画面>,
    .closeClearScreen = [] { クリア画面::Retire(); },
};

const 操作3::Mode 操作3::kSpeed = {
    .start = &操作3::SpeedStart,
    .play = &操作3::SpeedPlay,
    .menu = &操作3::SpeedMenu,
    .clear = &操作3::SpeedClear,
    .menuList = "CMD_003",
    .hasAnswer = false,
    .beginRun = &操作3::BeginSpeedRun,
    .reopenStart = &操作3::ReopenSpeedStart,
    .createStartScreen = [] { return スピードモード開始画面::Create() != nullptr; },
    .runStartScreen = &RunScreen<スピードモード開始画面>,
    .closeStartScreen = [] { スピードモード開始画面::Retire(); },
    .composeInfo = [] { スピードモード開始画面::GetInstance()->ComposeSpeedInfo(); },
    .drawInfo = [] { return スピードモード開始画面::GetInstance()->DrawSpeedInfo(); },
    .openClearScreen = &OpenClearScreen<スピードモードクリア画面>,
    .runClearScreen = &RunScreen<スピードモードクリア画面>,
    .closeClearScreen = [] { スピードモードクリア画面::Retire(); },
};

namespace {

bool AnswerShown() {
    return トライアルの回答画面::Exists();
}

}  // namespace

// clang-format off
bool 操作3::TrialStart() { return ModeStart(kTrial); }
bool 操作3::TrialPlay() { return ModePlay(kTrial); }
bool 操作3::TrialMenu() { return ModeMenu(kTrial); }
bool 操作3::TrialClear() { return ModeClear(kTrial); }
bool 操作3::SpeedStart() { return ModeStart(kSpeed); }
bool 操作3::SpeedPlay() { return ModePlay(kSpeed); }
bool 操作3::SpeedMenu() { return ModeMenu(kSpeed); }
bool 操作3::SpeedClear() { return ModeClear(kSpeed); }
// clang-format on

// ---- entering a mode, choosing its level again, leaving it ----------------------------

// clang-format off
bool 操作3::OpenTrialMode() { return OpenMode(kTrial); }
bool 操作3::OpenSpeedMode() { return OpenMode(kSpeed); }
// clang-format on

bool 操作3::OpenMode(const Mode& mode) {
    if (!mode.createStartScreen()) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!(this->*mode.reopenStart)() || !cmdWindow.SelectList(mode.menuList)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The start screen offers the levels the list holds and the player has unlocked.
bool 操作3::ReopenTrialStart() {
    トライアルモード開始画面* start = トライアルモード開始画面::GetInstance();
    if (start == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    pRunSearch.reset();
    start->iSelectable = start->SelectableLevels();
    start->iResult = 0;
    if (!start->Compose()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::TrialStart);
    return true;
}

// The goal pictures are loaded again; a failure has been reported by the screen.
bool 操作3::ReopenSpeedStart() {
    pRunSearch.reset();
    SetExec(&操作3::SpeedStart);
    return スピードモード開始画面::GetInstance()->LoadImages();
}

bool 操作3::ReturnToFreePlay() {
    pRunSearch.reset();
    if (!cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    計測時間::GetInstance()->Restart();
    SetExec(&操作3::FreePlay);
    return true;
}

// ---- the four states of a mode -----------------------------------------------------------

bool 操作3::ModeStart(const Mode& mode) {
    int result = 0;
    if (!DrawCubeAndLabels(false) || !mode.runStartScreen(result)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (result == kDone) {
        mode.closeStartScreen();
        return ReturnToFreePlay();
    }
    if (result == 1) {
        if (mode.beginRun != nullptr && !(this->*mode.beginRun)()) return false;
        SetExec(mode.play);
    }
    return true;
}

// A new trial run: nothing seen of the answer yet, an empty history, the
// clock from 0, and the search for its par while the player plays.
bool 操作3::BeginTrialRun() {
    ステージ情報リスト::GetInstance()->bAnswerViewed = false;
    bAnswerOpen = false;
    操作履歴::GetInstance()->Clear();
    計測時間::GetInstance()->Restart();
    StartParSearch();
    return true;
}

// Undo, the menu and the X key's macro list, shared by trial and speed play.
// While the list opened by X is shown every turn of a replayed macro is
// checked against the goal, and the first play frame after it judges them.
bool 操作3::ModeInput(StateFunction menu, StateFunction self, bool& handled) {
    面管理* cube = 面管理::GetInstance();
    handled = true;
    if (KeyPressed(platform::kPadZ) || bUndoRequest) {
        cube->DisarmGoal();  // an undo never clears; the check resumes with the next turn
        bTurnMade = false;
        return UndoStep();
    }
    if (KeyPressed(platform::kPadC) || bMenuRequest) {
        bMenuRequest = false;
        cube->DisarmGoal();
        bTurnMade = false;
        SetExec(menu);
        return true;
    }
    if (KeyPressed(platform::kPadX) || bMacroListRequest) {
        bMacroListRequest = false;
        if (操作マクロ::Exists() && !操作マクロ::GetInstance()->mapMacros.empty()) {
            cube->ArmGoal();
            bTurnMade = true;
            OpenMacroList(self);
        }
        return true;
    }
    handled = false;
    return true;
}

bool 操作3::ModePlay(const Mode& mode) {
    bool handled = false;
    bool ok = ReadMouse() && ModeInput(mode.menu, mode.play, handled);
    if (ok && handled && pExec == mode.play) mode.composeInfo();
    if (ok && !handled) {
        ok = (this->*pArrowExec)();
        if (ok && bTurnMade) {
            bTurnMade = false;
            if (面管理::GetInstance()->bCleared) ok = StartClear(mode);
            mode.composeInfo();  // the panel's count follows every turn
        }
    }
    if (!ok || !DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !mode.drawInfo() ||
        !矢印カーソル::GetInstance()->Draw() || !計測時間::GetInstance()->Draw() || !DrawNotice() ||
        (mode.hasAnswer && bAnswerOpen && AnswerShown() && !トライアルの回答画面::GetInstance()->Draw())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::StartClear(const Mode& mode) {
    効果音::GetInstance()->PlayClearSound();
    std::string line = mode.hasAnswer ? ParLine() : CrossLine();
    if (!mode.openClearScreen(line)) return false;         // reported where it failed
    if (mode.hasAnswer && !ComposeAnswer()) return false;  // shown while clearing, with the par found
    pRunSearch.reset();
    SetExec(mode.clear);
    return true;
}

// Menu commands 4, 5 and 6 of the trial and speed menus.
bool 操作3::RunModeCommand(int id, StateFunction play, bool& handled) {
    handled = true;
    bool started = false;
    switch (id) {
        case kBrowse:
            if (!StartBrowsing(play)) SetExec(play);
            return true;
        case kMakeMacro:
            if (!StartMacroMaking(play, started)) return false;
            if (!started) SetExec(play);
            return true;
        case kMacroList:
            if (!OpenMacroList(play)) SetExec(play);
            return true;
        case kBackedOut:
            SetExec(play);
            return true;
    }
    handled = false;
    return true;
}

bool 操作3::ModeMenu(const Mode& mode) {
    if (!DrawScene() || !mode.drawInfo() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int id = 0;
    bool handled = false;
    bool ok = cmdWindow.Run(id) && RunModeCommand(id, mode.play, handled);
    if (ok && !handled) {
        if (id == kChooseLevel) {
            ok = (this->*mode.reopenStart)();
        } else if (id == kAnswer && mode.hasAnswer) {
            ok = ToggleAnswer();
            SetExec(mode.play);
        } else if (id == kSave) {
            bool saved = false;
            ok = SaveGame(saved);
            if (saved) Notify(Tr("保存しました"));
            SetExec(mode.play);
        } else if (id == kHint && mode.hasAnswer) {
            ok = StartHint();
        }  // anything else keeps the menu
    }
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

// The answer, opened or closed; a run that has seen it earns nothing.
bool 操作3::ToggleAnswer() {
    if (bAnswerOpen) {
        bAnswerOpen = false;
        トライアルの回答画面::Retire();
        return true;
    }
    if (!ComposeAnswer()) return false;
    bAnswerOpen = true;
    ステージ情報リスト::GetInstance()->bAnswerViewed = true;
    return true;
}

// Opens the answer, or writes it again with the par as far as it is known.
bool 操作3::ComposeAnswer() {
    トライアルの回答画面* answer = AnswerShown() ? トライアルの回答画面::GetInstance() : トライアルの回答画面::Create();
    if (answer == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!answer->Compose(ParLine())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::ModeClear(const Mode& mode) {
    int result = 0;
    if (!DrawCubeAndLabels(true) || (mode.hasAnswer && AnswerShown() && !トライアルの回答画面::GetInstance()->Draw()) ||
        !mode.runClearScreen(result)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (result != kLevelUnlocked && result != kDone) return true;
    if (mode.hasAnswer) {
        トライアルの回答画面::Retire();
        bAnswerOpen = false;
    }
    mode.closeClearScreen();
    if (result == kDone) {
        if (!(this->*mode.reopenStart)()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        return true;
    }
    レベルアップ画面* levelUp = レベルアップ画面::Create();
    if (levelUp == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!levelUp->Compose()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    levelUp->SetExec(&レベルアップ画面::Wait);
    SetExec(&操作3::TrialLevelUp);
    return true;
}

bool 操作3::TrialLevelUp() {
    レベルアップ画面* levelUp = レベルアップ画面::GetInstance();
    if (!DrawCubeAndLabels(true) || !levelUp->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (levelUp->iResult != 3 && levelUp->iResult != 1) return true;
    レベルアップ画面::Retire();
    return ReopenTrialStart();
}

bool 操作3::DrawCubeAndLabels(bool withHistory) {
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() ||
        (withHistory && !操作履歴::GetInstance()->Draw())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
