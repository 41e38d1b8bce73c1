// What the trial and the speed start screens share: the chosen level's
// record as the start text shows it, and the level choice by the arrow keys
// or the two buttons over the message window. Only a damaged selectable level
// is reported here; everything else reports in the screen's own file, so a
// report names the screen that failed.
#pragma once

#include <string>

#include "progress/ステージ情報.h"

class 開始画面共通 {
public:
    int iSelected = 0;  // 0 = level 1
    int iSelectable = 0;
    int iLevel = 0;
    int iExp = 0;
    int iNextExp = 0;
    int iClearCount = 0;
    int iMinOps = 0;
    int iSeconds = 0;
    char szTime[ステージ情報::kTimeSize] = {};
    bool bUpClicked = false;
    bool bDownClicked = false;
    bool bStartClicked = false;
    bool bBackClicked = false;
    bool bLevelFloorReported = false;

protected:
    // The smaller of the list's level count and the player's selectable
    // level. A selectable level below 1 (a damaged save) is read as 1 and
    // reported once while the screen lives.
    int LevelsOffered(int stageCount, int selectable);
    // Keeps a record's values for the start text and gives the record back;
    // null (a record the list could not give) keeps the values shown before.
    const ステージ情報* KeepRecord(const ステージ情報* record);
    // The start text: the heading, the record lines, the goal lines, the
    // level choice, the screen's own key lines and the way back.
    std::string StartText(const char* heading, const std::string& goalLines, const std::string& keyLines) const;
    // The start text in the message window.
    static bool ShowInWindow(const std::string& text);
    // ↓ or ↑, by key or button: true when one was asked for this frame;
    // moved tells whether the choice moved within the selectable levels.
    bool StepLevel(bool& moved);
    // A or a left click asks for the start, C or a right click for the way
    // back: true when one of them was asked for, with start telling which.
    bool StartOrBack(bool& start);
    // The message window and, with more than one level, the two buttons.
    static bool DrawChoice(int selectable);
    // A left release on a level button, else the screen's own meaning of it.
    bool TakeButton(int x, int y);
};
