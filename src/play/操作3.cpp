#include "play/操作3.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "cube/キューブのラベル.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/ステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/レベルアップ画面.h"
#include "screens/クリア画面.h"
#include "screens/スピードモードクリア画面.h"
#include "screens/スピードモード開始画面.h"
#include "screens/トライアルの回答画面.h"
#include "screens/トライアルモード開始画面.h"
#include "cube/面管理.h"
#include "data/マウス.h"
#include "data/効果音.h"
#include "data/図形.h"
#include "data/文字.h"
#include "frame/ReportError.h"
#include "frame/TextCopy.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "play/キー入力.h"
#include "play/操作説明.h"
#include "play/矢印カーソル.h"
#include "play/計測時間.h"
#include "platform/platform.h"
#include "screens/メッセージボックス.h"

namespace {

const char* const kCommandFile = "data/操作3コマンド.ini";
constexpr int kWhite = 0xFFFFFF;
constexpr int kTurnKey = -1;  // in the arrow table: the key that turns the arrow's own layer

// What each arrow does with the keys: the arrow each key moves to, or the turn.
struct ArrowRule {
    int down, up, right, left, s, d;
};
const ArrowRule kArrowRules[矢印カーソル::kArrowCount] = {
    {2, 4, kTurnKey, 1, 6, 17},     {3, 5, 0, kTurnKey, 7, 16},      {4, 0, kTurnKey, 3, 8, 15},
    {5, 1, 2, kTurnKey, 9, 14},     {0, 2, kTurnKey, 5, 10, 13},     {1, 3, 4, kTurnKey, 11, 12},
    {7, kTurnKey, 8, 10, 17, 0},    {kTurnKey, 6, 9, 11, 16, 1},     {9, kTurnKey, 10, 6, 15, 2},
    {kTurnKey, 8, 11, 7, 14, 3},    {11, kTurnKey, 6, 8, 13, 4},     {kTurnKey, 10, 7, 9, 12, 5},
    {14, 16, kTurnKey, 13, 5, 11},  {15, 17, 12, kTurnKey, 4, 10},   {16, 12, kTurnKey, 15, 3, 9},
    {17, 13, 14, kTurnKey, 2, 8},   {12, 14, kTurnKey, 17, 1, 7},    {13, 15, 16, kTurnKey, 0, 6},
};

// The turn each arrow makes, and the whole-cube rotation of its axis and sense.
const char* const kTurnCodes[矢印カーソル::kArrowCount] = {
    "４→", "４←", "７→", "７←", "３→", "３←", "５↑", "５↓", "８↑",
    "８↓", "２↑", "２↓", "１→", "１←", "９→", "９←", "６→", "６←",
};
const char* const kRotationCodes[矢印カーソル::kArrowCount] = {
    "Ａ→", "Ａ←", "Ａ→", "Ａ←", "Ａ→", "Ａ←", "Ｂ↑", "Ｂ↓", "Ｂ↑",
    "Ｂ↓", "Ｂ↑", "Ｂ↓", "Ｃ→", "Ｃ←", "Ｃ→", "Ｃ←", "Ｃ→", "Ｃ←",
};

const 操作3::StateFunction kArrowStates[矢印カーソル::kArrowCount] = {
    &操作3::ArrowState00, &操作3::ArrowState01, &操作3::ArrowState02, &操作3::ArrowState03,
    &操作3::ArrowState04, &操作3::ArrowState05, &操作3::ArrowState06, &操作3::ArrowState07,
    &操作3::ArrowState08, &操作3::ArrowState09, &操作3::ArrowState10, &操作3::ArrowState11,
    &操作3::ArrowState12, &操作3::ArrowState13, &操作3::ArrowState14, &操作3::ArrowState15,
    &操作3::ArrowState16, &操作3::ArrowState17,
};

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
};

// Builds a text line by line, each line ended by a line feed.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool GiveToMessageBox(const std::string& text) {
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseLargeLayout();
    return box->SetText(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

// The mode screens are the controller's own; the rest belongs to the play sequence.
操作3::~操作3() {
    トライアルモード開始画面::DeleteInstance();
    トライアルの回答画面::DeleteInstance();
    クリア画面::DeleteInstance();
    レベルアップ画面::DeleteInstance();
    スピードモード開始画面::DeleteInstance();
    スピードモードクリア画面::DeleteInstance();
}

bool 操作3::Init(bool bNewGame) {
    if (!cmdWindow.LoadSettings() || !cmdWindow.Load(kCommandFile) || !cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    pArrowExec = &操作3::ArrowState02;
    矢印カーソル::GetInstance()->ShowArrow(2);
    CopyText(szModeTitle, "《フリーモード》\n");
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
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() || !操作履歴::GetInstance()->Draw()) {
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

bool 操作3::DrawFreePlay() {
    if (!DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !矢印カーソル::GetInstance()->Draw() ||
        !DrawModeBox() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// ---- free play ------------------------------------------------------------------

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

bool 操作3::RunFreeCommand(int id) {
    面管理* cube = 面管理::GetInstance();
    操作履歴* history = 操作履歴::GetInstance();
    計測時間* timer = 計測時間::GetInstance();
    switch (id) {
        case kSave:
            if (!SaveGame()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            break;
        case kLoad:
            // A failed load is reported and play goes on with what was read.
            if (!cube->LoadState() || !history->Load()) REPORT_ERROR(kGotFalse);
            break;
        case kReset:
            if (!cube->ResetSolved()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            timer->Restart();
            break;
        case kBrowse:
            if (StartBrowsing(&操作3::FreePlay)) return true;
            break;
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
            break;
        case kAbout:
            if (!PrepareAbout()) {
                REPORT_ERROR(kGotFalse);
                return false;
            }
            SetExec(&操作3::AboutBox);
            return true;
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
        case kTrialMode:
            return OpenTrialMode();
        case kSpeedMode:
            return OpenSpeedMode();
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
    started = false;
    操作履歴* history = 操作履歴::GetInstance();
    if (history->iCount < 2 || !操作マクロ::Exists()) return true;
    history->iSelColor = 操作履歴::kBrowseColor;
    if (!history->SelectOlder() || !history->SelectOlder()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作マクロ* macros = 操作マクロ::GetInstance();
    macros->iResult = 0;
    macros->ForgetPointerRequests();
    macros->SetExec(&操作マクロ::ChooseRange);
    SetExec(&操作3::MakeMacro);
    pReturnExec = returnTo;
    started = true;
    return true;
}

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

bool 操作3::MacroList() {
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() ||
        !計測時間::GetInstance()->Draw() || !macros->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (macros->iResult == 3) {
        pExec = pReturnExec;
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
    if (KeyPressed(platform::kPadZ) || bUndoRequest) {
        ok = UndoStep();
        bMenuRequest = false;
    } else if (KeyPressed(platform::kPadC) || bMacroListRequest) {
        bMacroListRequest = false;
        bMenuRequest = false;
        SetExec(&操作3::MacroList);
        macros->iResult = 0;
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

bool 操作3::PlayerInfo() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == 0 && action == platform::kMouseRelease) {
        if (button == platform::kMouseLeft) bLeftCloseRequest = true;
        if (button == platform::kMouseRight) bRightCloseRequest = true;
    }
    if (KeyPressed(platform::kPadC) || bLeftCloseRequest || bRightCloseRequest) {
        bLeftCloseRequest = false;
        bRightCloseRequest = false;
        SetExec(&操作3::FreePlay);
    }
    if (!DrawScene() || !プレイヤー情報::GetInstance()->DrawPanel() || !DrawModeBox() ||
        !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// ---- the information boxes ----------------------------------------------------------

bool 操作3::ShowInfoBox() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (!DrawScene() || !DrawModeBox() || !計測時間::GetInstance()->Draw() || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::AboutBox() {
    if (!ShowInfoBox()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) SetExec(&操作3::FreePlay);
    return true;
}

bool 操作3::HowToPlay() {
    if (!ShowInfoBox()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) {
        SetExec(&操作3::FreePlay);
        計測時間::GetInstance()->Restart();
    }
    return true;
}

bool 操作3::PrepareHowToPlay() {
    std::string text = Lines({
        "《遊び方》",
        "①先ずはフリーモードでキューブの操作に慣れましょう",
        "操作はキーボードかマウスで行えます",
        "",
        "②操作に慣れたら、トライアルモードか、スピードモードに挑戦しましょう",
        "トライアルモードやスピードモードでは、レベルを上げたり好記録を出すと操作マクロや称号が得られます",
        "操作マクロはキューブの操作を記録したもので、使用すると自動で素早くキューブを回すことが出来ます",
        "",
        "③操作マクロは自分で作成することも出来ます",
        "効率の良い操作マクロを作成して更なる好記録を目指しましょう",
    });
    if (!GiveToMessageBox(text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::PrepareAbout() {
    std::string text = Lines({
        "《ソラリットについて》",
        "タイトル　　　：ソラリット",
        "バージョン　　：1.04",
        "制作　　　　　：ソラリット開発プロジェクト",
        "ホームページ　：同梱の README.md をご覧ください",
        "著作権　　　　：(C) ソラリット開発プロジェクト",
        "",
        "",
        "《お借りしたもの》",
        "ゲームライブラリ：SDL2（Sam Lantinga 他）",
        "　https://www.libsdl.org/",
        "効果音：ソラリット開発プロジェクト（自作の合成音）",
        "　README.md と tools/make_sounds.py をご覧ください",
    });
    if (!GiveToMessageBox(text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::SaveGame() {
    if (!面管理::GetInstance()->SaveState() || !操作履歴::GetInstance()->Save()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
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

操作3::StateFunction 操作3::ArrowState(int k) {
    return k >= 0 && k < 矢印カーソル::kArrowCount ? kArrowStates[k] : nullptr;
}

void 操作3::SyncArrowState() {
    StateFunction state = ArrowState(矢印カーソル::GetInstance()->iArrow);
    if (state != nullptr) pArrowExec = state;
}

bool 操作3::MoveArrow(int k) {
    pArrowExec = kArrowStates[k];
    矢印カーソル::GetInstance()->ShowArrow(k);
    return true;
}

bool 操作3::Turn(int k) {
    面管理* cube = 面管理::GetInstance();
    bTurnRequest = false;
    cube->bCleared = false;  // the goal check runs after this turn
    bTurnMade = true;
    int layer = (k % 6) / 2 + 1;
    bool forward = k % 2 == 0;  // → or ↑
    bool ok = k < 6    ? (forward ? cube->TurnRowRight(layer) : cube->TurnRowLeft(layer))
              : k < 12 ? (forward ? cube->TurnColumnUp(layer) : cube->TurnColumnDown(layer))
                       : (forward ? cube->TurnSliceRight(layer) : cube->TurnSliceLeft(layer));
    if (!ok) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作履歴::GetInstance()->Add(kTurnCodes[k]);
    効果音::GetInstance()->PlayTurnSound();
    return true;
}

bool 操作3::Rotate(int k) {
    面管理* cube = 面管理::GetInstance();
    bRotateRequest = false;
    bool forward = k % 2 == 0;
    bool ok = k < 6    ? (forward ? cube->RotateRight() : cube->RotateLeft())
              : k < 12 ? (forward ? cube->RotateUp() : cube->RotateDown())
                       : (forward ? cube->RollRight() : cube->RollLeft());
    if (!ok) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    操作履歴::GetInstance()->Add(kRotationCodes[k]);
    効果音::GetInstance()->PlayRotateSound();
    return true;
}

// The keys in a fixed order; the first action ends the frame's arrow state.
bool 操作3::RunArrow(int k) {
    const ArrowRule& rule = kArrowRules[k];
    const struct {
        int bit, target;
    } moves[] = {{platform::kPadDown, rule.down},
                 {platform::kPadUp, rule.up},
                 {platform::kPadRight, rule.right},
                 {platform::kPadLeft, rule.left}};
    for (const auto& move : moves) {
        if (KeyPressed(move.bit)) return move.target == kTurnKey ? Turn(k) : MoveArrow(move.target);
        if (move.target == kTurnKey && bTurnRequest) return Turn(k);
    }
    if (KeyPressed(platform::kPadA) || bRotateRequest) return Rotate(k);
    if (KeyPressed(platform::kPadS)) return MoveArrow(rule.s);
    if (KeyPressed(platform::kPadD)) return MoveArrow(rule.d);
    return true;
}

bool 操作3::ArrowState00() { return RunArrow(0); }
bool 操作3::ArrowState01() { return RunArrow(1); }
bool 操作3::ArrowState02() { return RunArrow(2); }
bool 操作3::ArrowState03() { return RunArrow(3); }
bool 操作3::ArrowState04() { return RunArrow(4); }
bool 操作3::ArrowState05() { return RunArrow(5); }
bool 操作3::ArrowState06() { return RunArrow(6); }
bool 操作3::ArrowState07() { return RunArrow(7); }
bool 操作3::ArrowState08() { return RunArrow(8); }
bool 操作3::ArrowState09() { return RunArrow(9); }
bool 操作3::ArrowState10() { return RunArrow(10); }
bool 操作3::ArrowState11() { return RunArrow(11); }
bool 操作3::ArrowState12() { return RunArrow(12); }
bool 操作3::ArrowState13() { return RunArrow(13); }
bool 操作3::ArrowState14() { return RunArrow(14); }
bool 操作3::ArrowState15() { return RunArrow(15); }
bool 操作3::ArrowState16() { return RunArrow(16); }
bool 操作3::ArrowState17() { return RunArrow(17); }

// ---- the mouse ------------------------------------------------------------------------

bool 操作3::InsideCube(int x, int y) {
    int q = (2 * x - 1036) / 3;
    return x >= 519 && x <= 715 && q + 370 < y && y < q + 628 && 499 - q < y && y < 757 - q;
}

int 操作3::ArrowForStroke(int x, int y, int x0, int y0) {
    if (!InsideCube(x, y)) return -1;
    int q = (2 * x - 1036) / 3;
    int u = y - q, v = y + q;
    bool right = x > x0, down = y > y0;
    bool alongRow = right == down;
    enum { kTop, kLeftSide, kRightSide } area = u <= 499 && v <= 628 ? kTop : x < 617 ? kLeftSide : kRightSide;
    auto layer = [](int value, int first, int second) { return value <= first ? 0 : value <= second ? 1 : 2; };
    if (alongRow) {
        int sense = right ? 0 : 1;  // → or ←
        if (area == kTop) return 2 * layer(u, 413, 456) + sense;                    // ４ ７ ３
        if (area == kLeftSide) return 12 + 2 * layer(u, 542, 585) + sense;          // １ ９ ６
        return 2 * (x < 650 ? 2 : x < 683 ? 1 : 0) + sense;                         // ３ ７ ４
    }
    if (area == kTop) return 6 + 2 * layer(v, 542, 585) + (down ? 1 : 0);           // ５ ８ ２, ↑ ↓
    if (area == kLeftSide) return 6 + 2 * layer(x, 550, 583) + (down ? 1 : 0);      // ５ ８ ２, ↑ ↓
    return 12 + 2 * layer(v, 671, 714) + (right ? 0 : 1);                           // １ ９ ６, → ←
}

void 操作3::TakeMouseEvent() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) != 0 || button == platform::kMouseMiddle) return;
    bool release = action == platform::kMouseRelease;
    bool near = iLastMouseX - 10 < x && x < iLastMouseX + 10 && iLastMouseY - 10 < y && y < iLastMouseY + 10;
    if (bPressInCube) {
        bPressInCube = false;
        if (!release || !near) return;
        if (button == platform::kMouseLeft) bTurnRequest = true;
        if (button == platform::kMouseRight) bRotateRequest = true;
    } else if (bPressOutside) {
        bPressOutside = false;
        if (!release) return;
        if (button == platform::kMouseLeft) (near ? bMacroListRequest : bUndoRequest) = true;
        if (button == platform::kMouseRight) bMenuRequest = true;
    } else if (!release) {
        (InsideCube(x, y) ? bPressInCube : bPressOutside) = true;
        iLastMouseX = x;
        iLastMouseY = y;
    }
}

bool 操作3::ReadMouse() {
    TakeMouseEvent();
    if (bPressInCube || bPressOutside) return true;  // no selection while a button is down
    int x, y;
    if (!GetPointer(x, y)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (iLastMouseX - 10 < x && x < iLastMouseX + 10 && iLastMouseY - 10 < y && y < iLastMouseY + 10) return true;
    int k = ArrowForStroke(x, y, iLastMouseX, iLastMouseY);
    if (k >= 0) MoveArrow(k);
    iLastMouseX = x;
    iLastMouseY = y;
    return true;
}

// ---- trial and speed mode -------------------------------------------------------------------

bool 操作3::DrawCubeAndLabels(bool withHistory) {
    if (!面管理::GetInstance()->Draw() || !キューブのラベル::GetInstance()->Draw() ||
        (withHistory && !操作履歴::GetInstance()->Draw())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::ReturnToFreePlay() {
    if (!cmdWindow.SelectList("CMD_001")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    計測時間::GetInstance()->Restart();
    SetExec(&操作3::FreePlay);
    return true;
}

bool 操作3::OpenTrialMode() {
    if (トライアルモード開始画面::GetInstance() == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!ReopenTrialStart() || !cmdWindow.SelectList("CMD_002")) {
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
    start->iSelectable = start->SelectableLevels();
    start->iResult = 0;
    if (!start->Compose()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::TrialStart);
    return true;
}

bool 操作3::OpenSpeedMode() {
    スピードモード開始画面* start = スピードモード開始画面::GetInstance();
    if (start == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!start->LoadImages() || !cmdWindow.SelectList("CMD_003")) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::SpeedStart);
    return true;
}

bool 操作3::TrialStart() {
    トライアルモード開始画面* start = トライアルモード開始画面::GetInstance();
    if (!DrawCubeAndLabels(false) || !start->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (start->iResult == 3) {
        トライアルモード開始画面::DeleteInstance();
        return ReturnToFreePlay();
    }
    if (start->iResult == 1) {
        ステージ情報リスト::GetInstance()->bAnswerViewed = false;
        bAnswerOpen = false;
        操作履歴::GetInstance()->Clear();
        計測時間::GetInstance()->Restart();
        SetExec(&操作3::TrialPlay);
    }
    return true;
}

// Undo, the menu and the X key's macro list, shared by trial and speed play.
// While the list opened by X is shown every turn of a replayed macro is
// checked against the goal, and the first play frame after it judges them.
bool 操作3::ModeInput(StateFunction menu, StateFunction self, bool& handled) {
    面管理* cube = 面管理::GetInstance();
    handled = true;
    if (KeyPressed(platform::kPadZ) || bUndoRequest) {
        cube->bCleared = true;  // an undo never clears; the check resumes with the next turn
        bTurnMade = false;
        return UndoStep();
    }
    if (KeyPressed(platform::kPadC) || bMenuRequest) {
        bMenuRequest = false;
        cube->bCleared = true;
        bTurnMade = false;
        SetExec(menu);
        return true;
    }
    if (KeyPressed(platform::kPadX) || bMacroListRequest) {
        bMacroListRequest = false;
        if (操作マクロ::Exists() && !操作マクロ::GetInstance()->mapMacros.empty()) {
            cube->bCleared = false;
            bTurnMade = true;
            OpenMacroList(self);
        }
        return true;
    }
    handled = false;
    return true;
}

bool 操作3::TrialPlay() {
    トライアルモード開始画面* start = トライアルモード開始画面::GetInstance();
    bool handled = false;
    bool ok = ReadMouse() && ModeInput(&操作3::TrialMenu, &操作3::TrialPlay, handled);
    if (ok && handled && pExec == &操作3::TrialPlay) start->ComposeTrialInfo();
    if (ok && !handled) {
        ok = (this->*pArrowExec)();
        if (ok && bTurnMade) {
            bTurnMade = false;
            if (面管理::GetInstance()->bCleared) ok = StartTrialClear();
            start->ComposeTrialInfo();  // the panel's count follows every turn
        }
    }
    if (!ok || !DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !start->DrawTrialInfo() ||
        !矢印カーソル::GetInstance()->Draw() || !計測時間::GetInstance()->Draw() ||
        (bAnswerOpen && トライアルの回答画面::Exists() && !トライアルの回答画面::GetInstance()->Draw())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::StartTrialClear() {
    効果音::GetInstance()->PlayClearSound();
    クリア画面* clear = クリア画面::GetInstance();
    if (clear == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!clear->Update()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    clear->SetExec(&クリア画面::Announce);
    if (!bAnswerOpen) {  // the answer is shown while clearing
        トライアルの回答画面* answer = トライアルの回答画面::GetInstance();
        if (answer == nullptr) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        if (!answer->Compose()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    SetExec(&操作3::TrialClear);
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

bool 操作3::TrialMenu() {
    トライアルモード開始画面* start = トライアルモード開始画面::GetInstance();
    if (!DrawScene() || !start->DrawTrialInfo() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int id = 0;
    bool handled = false;
    bool ok = cmdWindow.Run(id) && RunModeCommand(id, &操作3::TrialPlay, handled);
    if (ok && !handled) {
        switch (id) {
            case 1:  // choose the level again
                ok = ReopenTrialStart();
                break;
            case 2:  // the answer, opened or closed
                if (bAnswerOpen) {
                    bAnswerOpen = false;
                    トライアルの回答画面::DeleteInstance();
                } else if (トライアルの回答画面* answer = トライアルの回答画面::GetInstance()) {
                    bAnswerOpen = true;
                    ステージ情報リスト::GetInstance()->bAnswerViewed = true;  // this run earns nothing now
                    ok = answer->Compose();
                } else {
                    REPORT_ERROR(kGotZero);
                    ok = false;
                }
                SetExec(&操作3::TrialPlay);
                break;
            case 3:
                ok = SaveGame();
                SetExec(&操作3::TrialPlay);
                break;
        }
    }
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作3::TrialClear() {
    クリア画面* clear = クリア画面::GetInstance();
    if (!DrawCubeAndLabels(true) ||
        (トライアルの回答画面::Exists() && !トライアルの回答画面::GetInstance()->Draw()) || !clear->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int result = clear->iResult;
    if (result != 1 && result != 3) return true;
    トライアルの回答画面::DeleteInstance();
    bAnswerOpen = false;
    クリア画面::DeleteInstance();
    if (result == 3) return ReopenTrialStart();
    レベルアップ画面* levelUp = レベルアップ画面::GetInstance();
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
    レベルアップ画面::DeleteInstance();
    return ReopenTrialStart();
}

bool 操作3::SpeedStart() {
    スピードモード開始画面* start = スピードモード開始画面::GetInstance();
    if (!DrawCubeAndLabels(false) || !start->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (start->iResult == 3) {
        スピードモード開始画面::DeleteInstance();
        return ReturnToFreePlay();
    }
    if (start->iResult == 1) SetExec(&操作3::SpeedPlay);
    return true;
}

bool 操作3::SpeedPlay() {
    スピードモード開始画面* start = スピードモード開始画面::GetInstance();
    bool handled = false;
    bool ok = ReadMouse() && ModeInput(&操作3::SpeedMenu, &操作3::SpeedPlay, handled);
    if (ok && handled && pExec == &操作3::SpeedPlay) start->ComposeSpeedInfo();
    if (ok && !handled) {
        ok = (this->*pArrowExec)();
        if (ok && bTurnMade) {
            bTurnMade = false;
            if (面管理::GetInstance()->bCleared) ok = StartSpeedClear();
            start->ComposeSpeedInfo();
        }
    }
    if (!ok || !DrawScene() || !DrawHelp(操作説明::GetInstance()->szPlayHelp) || !start->DrawSpeedInfo() ||
        !矢印カーソル::GetInstance()->Draw() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::StartSpeedClear() {
    効果音::GetInstance()->PlayClearSound();
    スピードモードクリア画面* clear = スピードモードクリア画面::GetInstance();
    if (clear == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!clear->Update()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    clear->SetExec(&スピードモードクリア画面::Announce);
    SetExec(&操作3::SpeedClear);
    return true;
}

bool 操作3::SpeedMenu() {
    スピードモード開始画面* start = スピードモード開始画面::GetInstance();
    if (!DrawScene() || !start->DrawSpeedInfo() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int id = 0;
    bool handled = false;
    bool ok = cmdWindow.Run(id) && RunModeCommand(id, &操作3::SpeedPlay, handled);
    if (ok && !handled) {
        if (id == 1) {  // choose the level again
            ok = start->LoadImages();
            SetExec(&操作3::SpeedStart);
        } else if (id == 3) {
            ok = SaveGame();
            SetExec(&操作3::SpeedPlay);
        }  // speed mode has no answer: 2 and the rest keep the menu
    }
    if (!ok) REPORT_ERROR(kGotFalse);
    return ok;
}

bool 操作3::SpeedClear() {
    スピードモードクリア画面* clear = スピードモードクリア画面::GetInstance();
    if (!DrawCubeAndLabels(true) || !clear->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (clear->iResult != 3) return true;
    スピードモードクリア画面::DeleteInstance();
    if (!スピードモード開始画面::GetInstance()->LoadImages()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::SpeedStart);
    return true;
}
