// The speed start screen: the selected level's record and goal in the message
// window, a picture of the goal at the bottom left, a hint naming the macros
// that help at the level, the level choice, and the start of a run (history
// emptied, cube solved and scrambled by 25 quarter turns, the level's goal
// set, timer restarted). During the run it keeps the speed panel under the cube.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "screens/開始画面共通.h"

class スピードモード開始画面 : public シングルトン<スピードモード開始画面>,
                               public 実行切替<スピードモード開始画面>,
                               public 開始画面共通 {
public:
    static constexpr int kInfoSize = 256;
    static constexpr int kGoalCount = 7;

    スピードモード開始画面();
    // The levels offered: the smaller of the speed list's level count and
    // the player's selectable level (read as 1 below 1, reported once).
    int SelectableLevels();
    ~スピードモード開始画面() override;

    // Releases the pictures of the previous call, loads the seven goal
    // pictures and recomposes the screen.
    bool LoadImages();
    // Copies the selected record, chooses the goal picture and gives the
    // message window the start text.
    bool Compose();
    // State functions: the level choice (iResult 1 started, 3 back), and the
    // hint box while it is open.
    bool Select();
    bool ShowHint();
    void ComposeSpeedInfo();
    bool DrawSpeedInfo();

    char szSpeedInfo[kInfoSize] = {};
    int iClearCondition = 0;
    int hClearImage = -1;  // -1: no goal chosen yet
    int ahClearImages[kGoalCount] = {-1, -1, -1, -1, -1, -1, -1};
    int iPressX = 0;
    int iPressY = 0;
    bool bHintClicked = false;
    bool bLevelFloorReported = false;

private:
    void ReleaseImages();
    bool DrawGoalPanel();
    void TakeClick();
    bool OpenHint();
    bool Start();
};
