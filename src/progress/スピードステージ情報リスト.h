// The speed-mode level records: what the speed start screen shows (with the
// level's goal) and what the speed clear screen updates and saves. A clear
// ranks by time alone.
#pragma once

#include "base/シングルトン.h"
#include "progress/ステージ情報一覧.h"

class スピードステージ情報リスト : public シングルトン<スピードステージ情報リスト>, public ステージ情報一覧 {
public:
    スピードステージ情報リスト();
};
