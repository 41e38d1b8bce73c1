// The speed clear screen: Update does the bookkeeping of one speed run that
// reached its goal (experience, the level record ranked by time, the
// 30-second titles, the next level and its reward macro, the saves) and puts
// a summary in the message window; Announce shows the rest, one per advance.
#pragma once

#include "base/シングルトン.h"
#include "base/実行切替.h"
#include "screens/クリア画面共通.h"

class スピードモードクリア画面 : public シングルトン<スピードモードクリア画面>,
                                 public 実行切替<スピードモードクリア画面>,
                                 public クリア画面共通 {
public:
    static constexpr int kAllClearedTitle = 13;
    static constexpr int kFastSeconds = 30;

    スピードモードクリア画面();

    bool Update();
    // The state function: iResult 3 once every announcement has been shown.
    bool Announce();

    // The 30-second title of a level, 0 for a level without one.
    static int FastClearTitle(int level);

private:
    static const Records kRecords;

    bool Unlock(int level, int divisor);
    bool Advance();
};
