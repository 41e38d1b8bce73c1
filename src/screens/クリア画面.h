// The trial clear screen: Update does the bookkeeping of one cleared trial
// (experience, the level record, titles, the next level and its reward
// macro, the saves) and puts a summary in the message window; Announce then
// shows what else happened, one announcement per key press or click.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "progress/ステージ情報.h"

class クリア画面 : public シングルトン<クリア画面>, public 実行切替<クリア画面> {
public:
    static constexpr int kAllClearedTitle = 2;
    static constexpr int kLevel7Title = 3;

    クリア画面();

    bool Update();
    // The state function: iResult 1 when the clear unlocked a level (the
    // level-up screen follows), else 3.
    bool Announce();

    // The experience title for a total, 0 for none.
    static int ExperienceTitle(int total);

    bool bLevelUp = false;
    bool bMinOpsUpdated = false;
    int iPrevMinOps = 0;
    bool bTimeUpdated = false;
    char szPrevTime[ステージ情報::kTimeSize] = {};
    bool bAllCleared = false;
    bool bLevel7Title = false;
    bool bMacroAcquired = false;
    int iMacroNo = -1;
    int hMacroImage = -1;
    bool bShowMacroImage = false;
    bool bTitleGained = false;
    int iTitleNo = 0;
    bool bLeftClicked = false;
    bool bRightClicked = false;

private:
    bool Record(int level, int ops, int seconds, const char* time, int divisor);
    void GrantTitles(int level, int ops);
    bool Unlock(int level, int divisor);
    bool Save();
    bool Advance();
    bool ShowBestRun(const char* heading);
    void TakeClick();

    int iIndex = 0;  // the played level's record
    int iOps = 0;    // the run's operation count
};
