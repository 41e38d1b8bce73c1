// What one clear changed in a level's best run: the clear screen announces
// it with the best run as it stood before.
#pragma once

#include "progress/ステージ情報.h"

struct 記録更新 {
    bool bMinOpsUpdated = false;  // trial: fewer operations than the best
    bool bTimeUpdated = false;    // trial: as few operations, faster; speed: faster
    int iPrevMinOps = 0;
    char szPrevTime[ステージ情報::kTimeSize] = {};
};
