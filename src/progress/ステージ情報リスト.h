// The trial-mode level records: what the trial start screen shows and what
// the clear screen updates and saves after every counted clear.
#pragma once

#include "base/シングルトン.h"
#include "progress/ステージ情報一覧.h"
#include "progress/記録更新.h"

class ステージ情報リスト : public シングルトン<ステージ情報リスト>, public ステージ情報一覧 {
public:
    bool Load();
    bool Save();

    // The record at index, or null after reporting "下限超過" / "上限超過".
    ステージ情報* At(int index);
    bool GetTime(int index, char (&time)[ステージ情報::kTimeSize]);
    bool SetMinOps(int index, int value);
    bool SetTime(int index, int seconds, const char* time);

    // The clear screen's bookkeeping of one counted clear: adds the
    // experience and the clear, then keeps the best run, ranked by fewest
    // operations first and time second. update tells what changed.
    bool RecordClear(int index, int exp, int ops, int seconds, const char* time, 記録更新& update);

    bool bAnswerViewed = false;  // a clear made while set earns nothing; never saved
};
