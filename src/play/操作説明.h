// The three controls-help texts of the play screen's help panel: play,
// history browsing and macro range choosing.
#pragma once

#include "base/シングルトン.h"

class 操作説明 : public シングルトン<操作説明> {
public:
    bool Init();

    char szPlayHelp[1024] = {};
    char szHistoryHelp[1024] = {};
    char szRangeHelp[1024] = {};
};
