// The play controller: frame by frame, what happens while the player is at
// the cube — free play and its menu, history browsing, the information boxes,
// the trial and speed modes, and (run from inside the play states) the arrow
// state that turns the cube.
//
// One class, its source split by concern:
//   操作3.cpp                  set-up and what every state draws or does
//   操作3_フリーモード.cpp      free play, its menu, history browsing, macros
//   操作3_トライアルとスピード.cpp  the two modes, one body run from a table
//   操作3_矢印.cpp             the arrow states and the arrow table
//   操作3_マウス.cpp           the mouse and the cube outline
//   操作3_情報ボックス.cpp      the player info, about and how-to-play boxes
//   操作3_記法.cpp             macros from notation, the history as notation
//   操作3_解法.cpp             the solution, the par, the hint, the shortest cross
#pragma once

#include <memory>
#include <string>

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "cube/面管理.h"
#include "solver/解法探索.h"
#include "ui/CommandWindow.h"

class 操作3 : public シングルトン<操作3>, public 実行切替<操作3> {
public:
    ~操作3() override;

    bool Init(bool bNewGame);

    // ---- main states ----
    bool HowToPlay();
    bool AboutBox();
    bool FreePlay();
    bool FreeMenu();
    bool BrowseHistory();
    bool MakeMacro();
    bool MacroList();
    bool PlayWithMacro();
    bool PlayerInfo();
    bool SettingsPanel();
    bool SaveFailureBox();

    // Run before every frame of play: a save that failed is told in the
    // message box as soon as no other message holds it, over whatever state
    // runs, which goes on once the box is dismissed.
    bool TellSaveFailures();

    // ---- the solver ----
    bool SolutionSearch();
    bool HintSearch();

    // ---- notation ----
    bool NotationInput();
    bool NotationMacro();

    // ---- trial and speed mode ----
    bool TrialStart();
    bool TrialPlay();
    bool TrialMenu();
    bool TrialClear();
    bool TrialLevelUp();
    bool SpeedStart();
    bool SpeedPlay();
    bool SpeedMenu();
    bool SpeedClear();

    // ---- arrow states, one per arrow number ----
    bool ArrowState00();
    bool ArrowState01();
    bool ArrowState02();
    bool ArrowState03();
    bool ArrowState04();
    bool ArrowState05();
    bool ArrowState06();
    bool ArrowState07();
    bool ArrowState08();
    bool ArrowState09();
    bool ArrowState10();
    bool ArrowState11();
    bool ArrowState12();
    bool ArrowState13();
    bool ArrowState14();
    bool ArrowState15();
    bool ArrowState16();
    bool ArrowState17();

    // ---- shared by the states ----
    bool ReadMouse();
    void TakeMouseEvent();
    void TakeNetGesture(int x, int y, bool click);
    bool UndoStep();
    void SyncArrowState();
    bool DrawScene();
    bool DrawModeBox();
    bool DrawHelp(const char* text);
    // False when the cube and its history could not be written (told to the player).
    bool SaveGame(bool& bSaved);
    // A short notice in the mode box that fades by itself; none when the
    // player turned notices off.
    void Notify(const char* text);
    bool DrawNotice();
    bool PrepareAbout();
    bool PrepareHowToPlay();
    // The player info panel that the free-play menu opens (composed by プレイヤー情報).
    static bool DrawPlayerPanel();

    // The cube outline of perspective view 1 as the mouse sees it.
    static bool InsideCube(int x, int y);
    // The arrow a pointer stroke from (x0, y0) to (x, y) over the cube picks;
    // -1 outside the cube.
    static int ArrowForStroke(int x, int y, int x0, int y0);
    static StateFunction ArrowState(int k);
    // What the controller does when the cube tells (操作3_矢印.cpp): a
    // shuffle's move goes into the history, an operation's arrow onto the
    // cursor. Init hands it to the cube.
    static const 面管理::Listener kCubeListener;

    CommandWindow cmdWindow;
    StateFunction pReturnExec = nullptr;
    StateFunction pNoticeReturn = nullptr;  // the state the save failure box stands over
    StateFunction pArrowExec = nullptr;
    bool bAnswerOpen = false;
    bool bTurnMade = false;
    char szModeTitle[256] = {};
    int iLastMouseX = 0;
    int iLastMouseY = 0;
    bool bPressInCube = false;
    bool bPressOutside = false;
    bool bPressOnNet = false;  // with ネットで回す: a press on a facelet of the net
    bool bTurnRequest = false;
    bool bRotateRequest = false;
    bool bUndoRequest = false;
    bool bMacroListRequest = false;
    bool bMenuRequest = false;
    bool bLeftCloseRequest = false;
    bool bRightCloseRequest = false;
    int iArrowBeforeNotation = 2;  // the arrow to show again once a macro from notation is named
    char szNotice[64] = {};
    int iNoticeFrames = 0;  // frames the notice still shows
    // What the player asked the solver (the solution, a hint), and the run's
    // own search started with a trial or a speed run (its par, its cross);
    // deleting either stops its thread.
    std::unique_ptr<解法探索> pAskedSearch;
    std::unique_ptr<解法探索> pRunSearch;

private:
    // What sets the trial and the speed mode apart (操作3_トライアルとスピード.cpp).
    struct Mode;
    static const Mode kTrial;
    static const Mode kSpeed;

    bool RunArrow(int k);
    bool MoveArrow(int k);
    bool Turn(int k);
    bool Rotate(int k);
    bool RunFreeCommand(int id);
    // Commands shared by the three menus.
    bool StartBrowsing(StateFunction returnTo);
    bool StartMacroMaking(StateFunction returnTo, bool& started);
    bool OpenMacroList(StateFunction returnTo);
    bool ReturnPointer();
    // Undo, menu and the X key's macro list in trial and speed play; true
    // with handled set when one of them acted this frame.
    bool ModeInput(StateFunction menu, StateFunction self, bool& handled);
    bool RunModeCommand(int id, StateFunction play, bool& handled);
    // One body per state of the two modes.
    bool ModeStart(const Mode& mode);
    bool ModePlay(const Mode& mode);
    bool ModeMenu(const Mode& mode);
    bool ModeClear(const Mode& mode);
    bool StartClear(const Mode& mode);
    bool ToggleAnswer();
    bool ComposeAnswer();
    bool BeginTrialRun();
    bool BeginSpeedRun();
    bool OpenMode(const Mode& mode);
    bool OpenTrialMode();
    bool OpenSpeedMode();
    bool ReopenTrialStart();
    bool ReopenSpeedStart();
    bool ReturnToFreePlay();
    bool DrawCubeAndLabels(bool withHistory);
    bool ShowInfoBox();
    bool DrawFreePlay();
    // Notation (操作3_記法.cpp).
    bool StartNotationMacro();
    bool MakeMacroFromNotation(const std::string& text, bool fromClipboard);
    bool CopyHistoryAsNotation();
    bool ShowNotice(const std::string& text);
    // The solver (操作3_解法.cpp).
    bool StartSolution();
    bool OpenSolution(const 解答& answer);
    bool DrawSearchBox(const char* text);
    bool StartHint();
    void StartParSearch();
    // The clear summary's last line: the fewest codes of the trial's
    // scramble, and the speed mode's shortest cross (empty for another goal).
    std::string ParLine() const;
    std::string CrossLine() const;
    int iParBound = 0;  // the codes of the scramble undone: no par is longer
};
