/*
 * The level-up notice. Compose puts the old and new trial level into the message window. Wait, the
 * state function, draws that window with its hint each frame and sets iResult to 3 on A, C, or a
 * released left or right click.
 */
#include "screens/レベルアップ画面.h"

#include <string>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/マウス.h"
#include "platform/platform.h"
#include "progress/プレイヤー情報.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

namespace {
constexpr int kDismissed = 3;
}

レベルアップ画面::レベルアップ画面() {
    iResult = 0;
    SetExec(&レベルアップ画面::Wait);
}

bool レベルアップ画面::Compose() {
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (player == nullptr || window == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    // The new level is taken as the player's selectable trial level and the old one as one less. A
    // level of 4 shows 3 → 4.
    int level = player->iSelectableTrialLevel;
    std::string text = std::string(Tr("《プレイヤーのレベルが上がりました！》")) + "\n";
    text += Tr("レベル　　　：") + std::to_string(level - 1) + " → " + std::to_string(level) + "\n";
    if (!window->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool レベルアップ画面::Wait() {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (window == nullptr || !window->Draw() || !window->DrawHint(メッセージウインドウ::NextHint())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    TakeClick();
    // Both click flags are cleared here, so a click left over from this screen does not carry into
    // a later one.
    if (KeyPressed(platform::kPadA) || KeyPressed(platform::kPadC) || bLeftClicked || bRightClicked) {
        bLeftClicked = false;
        bRightClicked = false;
        iResult = kDismissed;
    }
    return true;
}

// Only releases count: a press alone never dismisses the screen.
void レベルアップ画面::TakeClick() {
    TakeReleasedClick(bLeftClicked, bRightClicked);
}
