// The trial-mode level records: what the trial start screen shows and what
// the clear screen updates and saves after every counted clear. A clear
// ranks by fewest operations first and time second.
#pragma once

#include "base/シングルトン.h"
#include "progress/ステージ情報一覧.h"

class ステージ情報リスト : public シングルトン<ステージ情報リスト>, public ステージ情報一覧 {
public:
    ステージ情報リスト();

    bool bAnswerViewed = false;  // a clear made while set earns nothing; never saved
};
