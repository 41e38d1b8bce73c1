// The 18 arrow states: each reads the keys (and the mouse's requests) for
// its arrow, moves the arrow or turns the cube, and writes the history; and
// what the controller does when the cube tells it something.
#include "base/ReportError.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "data/設定.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "ui/キー入力.h"

namespace {

constexpr int kTurnKey = -1;  // in the arrow table: the key that turns the arrow's own layer

// What each arrow does with the keys: the arrow each key moves to, or the turn.
struct ArrowRule {
    int down, up, right, left, s, d;
};
const ArrowRule kArrowRules[矢印カーソル::kArrowCount] = {
    {2, 4, kTurnKey, 1, 6, 17},    {3, 5, 0, kTurnKey, 7, 16},    {4, 0, kTurnKey, 3, 8, 15},
    {5, 1, 2, kTurnKey, 9, 14},    {0, 2, kTurnKey, 5, 10, 13},   {1, 3, 4, kTurnKey, 11, 12},
    {7, kTurnKey, 8, 10, 17, 0},   {kTurnKey, 6, 9, 11, 16, 1},   {9, kTurnKey, 10, 6, 15, 2},
    {kTurnKey, 8, 11, 7, 14, 3},   {11, kTurnKey, 6, 8, 13, 4},   {kTurnKey, 10, 7, 9, 12, 5},
    {14, 16, kTurnKey, 13, 5, 11}, {15, 17, 12, kTurnKey, 4, 10}, {16, 12, kTurnKey, 15, 3, 9},
    {17, 13, 14, kTurnKey, 2, 8},  {12, 14, kTurnKey, 17, 1, 7},  {13, 15, 16, kTurnKey, 0, 6},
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
    &操作3::ArrowState00, &操作3::ArrowState01, &操作3::ArrowState02, &操作3::ArrowState03, &操作3::ArrowState04,
    &操作3::ArrowState05, &操作3::ArrowState06, &操作3::ArrowState07, &操作3::ArrowState08, &操作3::ArrowState09,
    &操作3::ArrowState10, &操作3::ArrowState11, &操作3::ArrowState12, &操作3::ArrowState13, &操作3::ArrowState14,
    &操作3::ArrowState15, &操作3::ArrowState16, &操作3::ArrowState17,
};

}  // namespace

const 面管理::Listener 操作3::kCubeListener = {
    .applied = [](const char* code) { 操作履歴::GetInstance()->Add(code); },
    .arrowShown = [](int arrow) { 矢印カーソル::GetInstance()->ShowArrow(arrow); },
    .turnCounted = nullptr,  // the mode panels read the count when they compose
    .goalReached = nullptr,  // a mode's play state reads the goal after the frame's turn
};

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
    cube->ArmGoal();  // the goal check runs after this turn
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
    cube->ShowTurn(kTurnCodes[k], 設定::GetInstance()->TurnFrames());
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
    cube->ShowTurn(kRotationCodes[k], 設定::GetInstance()->TurnFrames());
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

// clang-format off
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
// clang-format on
