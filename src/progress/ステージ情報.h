// One level's record, shared by the trial and the speed lists: what has been
// earned at the level, what unlocks the next one, and the best run.
#pragma once

struct ステージ情報 {
    static constexpr int kTimeSize = 16;

    int iLevel = 0;    // 1-based; the speed clear screen addresses the list by it
    int iExp = 0;      // experience earned at this level
    int iNextExp = 0;  // experience at this level that unlocks the next level
    int iClearCount = 0;
    int iMinOps = 0;              // operations of the best run; 0 = never cleared (trial)
    int iSeconds = 0;             // seconds of the best run; 0 = never cleared (speed)
    char szTime[kTimeSize] = {};  // the play timer's text of the best run
    // The eighth column: the trial list announces a scramble count there, the
    // speed list keeps the level's goal (1-7). One value, named by its list.
    int iEighthColumn = 0;

    constexpr int& Scramble() { return iEighthColumn; }
    constexpr int Scramble() const { return iEighthColumn; }
    constexpr int& ClearCondition() { return iEighthColumn; }
    constexpr int ClearCondition() const { return iEighthColumn; }
};
