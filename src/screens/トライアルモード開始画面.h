// The trial start screen: the selected level's record in the message window,
// the level choice by arrow keys or the two buttons, and the start of a trial
// (the cube solved, then scrambled by as many quarter turns as the level
// number). While the trial runs it keeps the small trial panel under the cube.
#pragma once

#include "frame/シングルトン.h"
#include "frame/実行切替.h"
#include "progress/ステージ情報.h"

class トライアルモード開始画面 : public シングルトン<トライアルモード開始画面>,
                                 public 実行切替<トライアルモード開始画面> {
public:
    static constexpr int kInfoSize = 256;

    トライアルモード開始画面();

    // Copies the selected record and gives the message window the start text.
    // An index the list cannot give keeps the values shown before.
    bool Compose();
    // The state function while the screen is shown: iResult 1 once the trial
    // has started, 3 to go back to free mode.
    bool Select();
    void ComposeTrialInfo();
    bool DrawTrialInfo();

    // The smaller of the trial list's level count and the player's selectable
    // level. A selectable level below 1 (a damaged save) is read as 1 and
    // reported once while the screen lives.
    int SelectableLevels();

    char szTrialInfo[kInfoSize] = {};
    int iSelected = 0;  // 0 = level 1
    int iSelectable = 0;
    int iLevel = 0;
    int iExp = 0;
    int iNextExp = 0;
    int iClearCount = 0;
    int iMinOps = 0;
    int iSeconds = 0;
    char szTime[ステージ情報::kTimeSize] = {};
    int iScramble = 0;
    bool bUpClicked = false;
    bool bDownClicked = false;
    bool bStartClicked = false;
    bool bBackClicked = false;
    bool bLevelFloorReported = false;

private:
    bool Draw();
    void TakeClick();
    bool Start();
};
