#include "app/プレイ.h"

#include <algorithm>
#include <initializer_list>

#include "base/ReportError.h"
#include "cube/キューブのラベル.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "macro/報酬情報リスト.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "screens/タイトル画面.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {

// When an object of the play sequence lives.
enum Span {
    kWholeRun,  // made and set up by Init, deleted with the play sequence
    kTitle,     // the title screen: made by Init and on every return from play, retired when a game starts
    kGame,      // made when a game starts, retired on the return to the title
};

// One object the play sequence owns: how it is made, set up, retired while
// play goes on, and deleted with the play sequence.
struct Owned {
    Span span;
    bool (*setUp)(bool bNewGame);  // null: nothing to set up
    const char* setUpFailure;      // what a failed set-up reports
    bool (*create)();
    void (*retire)();
    void (*remove)();
};

template <class T>
constexpr Owned Row(Span span, bool (*setUp)(bool bNewGame), const char* setUpFailure = kGotFalse) {
    return {span,
            setUp,
            setUpFailure,
            [] { return T::Create() != nullptr; },
            [] { T::Retire(); },
            [] { T::DeleteInstance(); }};
}

template <class T>
bool LoadRecords(bool bNewGame) {
    T* records = T::GetInstance();
    records->bLoadInitial = bNewGame;  // a new game starts from the initial records
    return records->Load();
}
template <class T>
bool Load(bool) {
    return T::GetInstance()->Load();
}

// Everything the play sequence owns, in the order it makes and sets them up
// and in the order it deletes them.
const Owned kOwned[] = {
    Row<面管理>(kWholeRun, [](bool) { return 面管理::GetInstance()->Init(); }),
    Row<操作履歴>(kWholeRun,
                  [](bool) {
                      操作履歴* history = 操作履歴::GetInstance();
                      history->Clear();
                      history->PlaceHighlight();
                      return true;
                  }),
    Row<操作マクロ>(kWholeRun,
                    [](bool) {
                        操作マクロ* macros = 操作マクロ::GetInstance();
                        macros->Load();  // a macro file that cannot be read does not stop the game
                        return macros->cmdWindow.LoadSettings() &&
                               macros->cmdWindow.Load("data/操作マクロコマンド.ini") &&
                               macros->cmdWindow.SelectList("CMD_001");
                    }),
    Row<キューブのラベル>(kWholeRun, nullptr),
    Row<計測時間>(kWholeRun,
                  [](bool) {
                      計測時間::GetInstance()->Format();
                      return true;
                  }),
    Row<操作説明>(kWholeRun, [](bool) { return 操作説明::GetInstance()->Init(); }),
    Row<矢印カーソル>(kWholeRun, [](bool) { return 矢印カーソル::GetInstance()->LoadImages(); }),
    Row<操作3>(kGame, [](bool bNewGame) { return 操作3::GetInstance()->Init(bNewGame); }),
    Row<プレイヤー情報>(kGame, LoadRecords<プレイヤー情報>),
    Row<ステージ情報リスト>(kGame, LoadRecords<ステージ情報リスト>),
    Row<スピードステージ情報リスト>(kGame, LoadRecords<スピードステージ情報リスト>),
    Row<称号リスト>(kWholeRun, Load<称号リスト>),
    Row<獲得操作マクロ情報リスト>(kWholeRun, Load<獲得操作マクロ情報リスト>),
    Row<報酬情報リスト>(kWholeRun, Load<報酬情報リスト>),
    Row<メッセージボックス>(kWholeRun, nullptr),
    Row<メッセージウインドウ>(kWholeRun, nullptr),
    Row<タイトル画面>(
        kTitle, [](bool) { return タイトル画面::GetInstance()->Init(); }, kGotZero),
    Row<効果音>(kWholeRun, Load<効果音>),
};

// Makes and sets up the rows of these spans, in the table's order. A title
// screen that cannot be made or set up reports that it got nothing.
bool SetUp(std::initializer_list<Span> spans, bool bNewGame) {
    for (const Owned& owned : kOwned) {
        if (std::find(spans.begin(), spans.end(), owned.span) == spans.end()) continue;
        if (!owned.create()) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        if (owned.setUp != nullptr && !owned.setUp(bNewGame)) {
            REPORT_ERROR("%s", owned.setUpFailure);
            return false;
        }
    }
    return true;
}

void RetireSpan(Span span) {
    for (const Owned& owned : kOwned) {
        if (owned.span == span) owned.retire();
    }
}

}  // namespace

プレイ::~プレイ() {
    for (const Owned& owned : kOwned) owned.remove();
}

bool プレイ::Init() {
    if (!SetUp({kWholeRun, kTitle}, false)) return false;
    SetExec(&プレイ::TitlePhase);
    return true;
}

bool プレイ::TitlePhase() {
    タイトル画面* title = タイトル画面::GetInstance();
    if (!title->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    int choice = title->iResult;
    if (choice != タイトル画面::kNewGame && choice != タイトル画面::kContinue) return true;
    RetireSpan(kTitle);
    if (!StartGame(choice == タイトル画面::kNewGame)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&プレイ::GamePhase);
    return true;
}

// The controller and the records, then for a new game the initial records
// saved at once.
bool プレイ::StartGame(bool bNewGame) {
    if (!SetUp({kGame}, bNewGame)) return false;
    // A save that fails is told to the player once play shows; the game goes on.
    if (bNewGame) {
        if (!プレイヤー情報::GetInstance()->Save()) REPORT_ERROR(kGotFalse);
        if (!ステージ情報リスト::GetInstance()->Save()) REPORT_ERROR(kGotFalse);
        if (!スピードステージ情報リスト::GetInstance()->Save()) REPORT_ERROR(kGotFalse);
    }
    return true;
}

bool プレイ::GamePhase() {
    操作3* controller = 操作3::GetInstance();
    if (!controller->TellSaveFailures() || !controller->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (controller->iResult != 3) return true;
    RetireSpan(kGame);
    if (!SetUp({kTitle}, false)) return false;
    SetExec(&プレイ::TitlePhase);
    return true;
}
