/*
 * Reads every record of the reward CSV into the six integer columns of 報酬情報 and answers lookups by
 * trial level or by speed level with a linear search of the records in file order.
 */
#include "macro/報酬情報リスト.h"

#include "base/ReportError.h"
#include "data/CSVファイル.h"

namespace {
const char* const kFile = "data/報酬情報リスト.csv";
constexpr int kColumns = 6;
}  // namespace

// The records are gathered in a local vector and moved in only after every cell has read, so a
// failed load leaves the list held before unchanged.
bool 報酬情報リスト::Load() {
    CSVファイル file;
    if (!file.Open(kFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    std::vector<報酬情報> records;
    for (int r = 0; r < file.RecordCount(); ++r) {
        報酬情報 reward;
        // Pointers in column order let one loop fill the whole struct; a cell that does not read
        // as an integer fails the entire load.
        int* fields[kColumns] = {&reward.iTrialLevel, &reward.iUnused2, &reward.iSpeedLevel,
                                 &reward.iUnused4,    &reward.iMacroNo, &reward.iUnused6};
        for (int c = 0; c < kColumns; ++c) {
            if (!file.GetInt(r, c, *fields[c])) {
                REPORT_ERROR(kGotZero);
                return false;
            }
        }
        records.push_back(reward);
    }
    aRecords = std::move(records);
    return true;
}

const 報酬情報* 報酬情報リスト::FindTrialReward(int level) const {
    for (const 報酬情報& reward : aRecords)
        if (reward.iTrialLevel == level) return &reward;
    return nullptr;
}

const 報酬情報* 報酬情報リスト::FindSpeedReward(int level) const {
    for (const 報酬情報& reward : aRecords)
        if (reward.iSpeedLevel == level) return &reward;
    return nullptr;
}
