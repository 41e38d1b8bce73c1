#include "progress/スピードステージ情報リスト.h"

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"

namespace {
const char* const kSaveFile = "data/スピードモード情報リスト.csv";
const char* const kInitialFile = "data/スピードモード情報リスト_初期.csv";
const char* const kHeader =
    "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
    "クリア条件";
}  // namespace

bool スピードステージ情報リスト::Load() {
    CSVファイル file;
    if (!file.Open(bLoadInitial ? kInitialFile : kSaveFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (!Fill(file)) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    return true;
}

bool スピードステージ情報リスト::Save() {
    if (!セーブファイル::Write(kSaveFile, Text(kHeader))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

ステージ情報* スピードステージ情報リスト::At(int index) {
    switch (Check(index)) {
        case kBelow:
            REPORT_ERROR(kBelowLowerBound);
            return nullptr;
        case kAbove:
            REPORT_ERROR(kAboveUpperBound);
            return nullptr;
        default:
            return aRecords[index].get();
    }
}

bool スピードステージ情報リスト::GetTime(int index, char (&time)[ステージ情報::kTimeSize]) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    CopyText(time, record->szTime);
    return true;
}

bool スピードステージ情報リスト::SetMinOps(int index, int value) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    record->iMinOps = value;
    return true;
}

bool スピードステージ情報リスト::SetTime(int index, int seconds, const char* time) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    StoreBest(*record, record->iMinOps, seconds, time);
    return true;
}

bool スピードステージ情報リスト::RecordClear(int index, int exp, int ops, int seconds, const char* time,
                                             記録更新& update) {
    update = 記録更新{};
    ステージ情報* record = At(index);
    if (record == nullptr) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    CountClear(*record, exp, update);
    if (record->iSeconds > seconds) {
        // A faster run replaces the operation count too, even a larger one.
        update.bTimeUpdated = true;
        StoreBest(*record, ops, seconds, time);
    } else if (record->iSeconds == 0) {  // the first clear (or only runs of 0 seconds so far)
        StoreBest(*record, ops, seconds, time);
    }
    return true;
}
