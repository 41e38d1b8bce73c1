// The player's progress across modes: the highest selectable level, total
// experience and clears of each mode, and the titles won in the order won.
// The player can open a panel with these figures from the free-play menu;
// the play controller draws it (操作3::DrawPlayerPanel).
#pragma once

#include <list>

#include "base/シングルトン.h"

class プレイヤー情報 : public シングルトン<プレイヤー情報> {
public:
    static constexpr int kTitlesTextSize = 512;
    static constexpr int kTitleNameBytes = 31;

    bool Load();
    bool Save();
    void AddTitle(int number);  // callers check HasTitle first
    bool HasTitle(int number) const;
    // Builds the titles text and gives the message window the panel text.
    bool ComposePanel();

    // The divisors of the clear screens' experience formula. A damaged save
    // file may hold a selectable level of 0 or less: it is reported and read
    // as 1, so a clear never divides by zero.
    int TrialDivisor() const;
    int SpeedDivisor() const;

    int iSelectableTrialLevel = 0;  // one more than the number of levels once all are cleared
    int iTrialExp = 0;
    int iTrialClears = 0;
    int iSelectableSpeedLevel = 0;
    int iSpeedExp = 0;
    int iSpeedClears = 0;
    char szTitlesText[kTitlesTextSize] = {};
    std::list<int> aTitles;
    bool bLoadInitial = false;  // the next Load reads the initial file

private:
    bool ComposeTitles();
};
