// Which trial and speed levels award which macro (data/報酬情報リスト.csv),
// read once when play starts.
#pragma once

#include <vector>

#include "base/シングルトン.h"
#include "macro/報酬情報.h"

class 報酬情報リスト : public シングルトン<報酬情報リスト> {
public:
    bool Load();
    // The first line in file order for the level, or null when there is none.
    const 報酬情報* FindTrialReward(int level) const;
    const 報酬情報* FindSpeedReward(int level) const;

    std::vector<報酬情報> aRecords;  // in file order
};
