// The trial clear screen: Update does the bookkeeping of one cleared trial
// (experience, the level record, titles, the next level and its reward
// macro, the saves) and puts a summary in the message window; Announce then
// shows what else happened, one announcement per key press or click.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "screens/クリア画面共通.h"

class クリア画面 : public シングルトン<クリア画面>, public 実行切替<クリア画面>, public クリア画面共通 {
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

    bool bMinOpsUpdated = false;
    bool bLevel7Title = false;

private:
    static const Records kRecords;

    bool Record(int level, int ops, int seconds, const char* time, int divisor);
    void GrantTitles(int level, int ops);
    bool Unlock(int level, int divisor);
    bool Advance();
};
