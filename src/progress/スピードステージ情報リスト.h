// The speed-mode level records: what the speed start screen shows (with the
// level's goal) and what the speed clear screen updates and saves.
#pragma once

#include "base/シングルトン.h"
#include "progress/ステージ情報一覧.h"
#include "progress/記録更新.h"

class スピードステージ情報リスト : public シングルトン<スピードステージ情報リスト>, public ステージ情報一覧 {
public:
    bool Load();
    bool Save();

    // The record at index, or null after reporting "下限超過" / "上限超過".
    ステージ情報* At(int index);
    bool GetTime(int index, char (&time)[ステージ情報::kTimeSize]);
    bool SetMinOps(int index, int value);
    bool SetTime(int index, int seconds, const char* time);

    // The speed clear screen's bookkeeping of one clear: adds the experience
    // and the clear, then keeps the best run, ranked by time alone (the
    // operation count goes with the time). update tells what changed.
    bool RecordClear(int index, int exp, int ops, int seconds, const char* time, 記録更新& update);
};
