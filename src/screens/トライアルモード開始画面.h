// The trial start screen: the selected level's record in the message window,
// the level choice by arrow keys or the two buttons, and the start of a trial
// (the cube solved, then scrambled by as many quarter turns as the level
// number). While the trial runs it keeps the small trial panel under the cube.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "screens/開始画面共通.h"

class トライアルモード開始画面 : public シングルトン<トライアルモード開始画面>,
                                 public 実行切替<トライアルモード開始画面>,
                                 public 開始画面共通 {
public:
    static constexpr int kInfoSize = 256;

    トライアルモード開始画面();
    // The levels offered: the smaller of the trial list's level count and
    // the player's selectable level (read as 1 below 1, reported once).
    int SelectableLevels();

    // Copies the selected record and gives the message window the start text.
    // An index the list cannot give keeps the values shown before.
    bool Compose();
    // The state function while the screen is shown: iResult 1 once the trial
    // has started, 3 to go back to free mode.
    bool Select();
    void ComposeTrialInfo();
    bool DrawTrialInfo();

    char szTrialInfo[kInfoSize] = {};
    int iScramble = 0;

private:
    void TakeClick();
    bool Start();
};
