// The speed clear screen: Update does the bookkeeping of one speed run that
// reached its goal (experience, the level record ranked by time, the
// 30-second titles, the next level and its reward macro, the saves) and puts
// a summary in the message window; Announce shows the rest, one per advance.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "progress/ステージ情報.h"

class スピードモードクリア画面 : public シングルトン<スピードモードクリア画面>,
                                 public 実行切替<スピードモードクリア画面> {
public:
    static constexpr int kAllClearedTitle = 13;
    static constexpr int kFastSeconds = 30;

    スピードモードクリア画面();

    bool Update();
    // The state function: iResult 3 once every announcement has been shown.
    bool Announce();

    // The 30-second title of a level, 0 for a level without one.
    static int FastClearTitle(int level);

    bool bLevelUp = false;
    int iPrevMinOps = 0;
    bool bTimeUpdated = false;
    char szPrevTime[ステージ情報::kTimeSize] = {};
    bool bAllCleared = false;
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
    bool Unlock(int level, int divisor);
    bool Save();
    bool Advance();
    void TakeClick();

    int iIndex = 0;  // the played level's record
    int iOps = 0;    // the run's operation count
};
