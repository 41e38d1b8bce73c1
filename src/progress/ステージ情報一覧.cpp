#include "progress/ステージ情報一覧.h"

#include <algorithm>

#include "base/AddClamped.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"

namespace {
constexpr int kColumns = 8;
constexpr int kTimeColumn = 6;
}  // namespace

ステージ情報一覧::Range ステージ情報一覧::Check(int index) const {
    if (index < 0) return kBelow;
    if (index >= iStageCount) return kAbove;
    return kInRange;
}

bool ステージ情報一覧::Fill(const CSVファイル& file) {
    std::vector<std::unique_ptr<ステージ情報>> records;
    int columns = std::min(file.ValuesPerRecord(), kColumns);  // cells after the eighth are ignored
    for (int r = 0; r < file.RecordCount(); ++r) {
        auto record = std::make_unique<ステージ情報>();
        int* numbers[kColumns] = {&record->iLevel,  &record->iExp,     &record->iNextExp, &record->iClearCount,
                                  &record->iMinOps, &record->iSeconds, nullptr,           &record->Scramble()};
        for (int c = 0; c < columns; ++c) {
            const char* cell = file.Cell(r, c);
            if (cell == nullptr) return false;
            if (c == kTimeColumn) {
                CopyText(record->szTime, cell);
            } else {
                *numbers[c] = CSVファイル::ParseInt(cell);
            }
        }
        records.push_back(std::move(record));
    }
    aRecords = std::move(records);
    iStageCount = static_cast<int>(aRecords.size());
    return true;
}

std::string ステージ情報一覧::Text(const char* header) const {
    std::string text = header;
    text += '\n';
    for (const auto& r : aRecords) {
        for (int value : {r->iLevel, r->iExp, r->iNextExp, r->iClearCount, r->iMinOps, r->iSeconds})
            text += std::to_string(value) + ",";
        text += r->szTime;
        text += "," + std::to_string(r->Scramble()) + "\n";
    }
    return text;
}

void ステージ情報一覧::CountClear(ステージ情報& record, int exp, 記録更新& update) {
    AddClamped(record.iExp, exp);
    AddClamped(record.iClearCount, 1);
    update.iPrevMinOps = record.iMinOps;
    CopyText(update.szPrevTime, record.szTime);
}

void ステージ情報一覧::StoreBest(ステージ情報& record, int ops, int seconds, const char* time) {
    record.iMinOps = ops;
    record.iSeconds = seconds;
    CopyText(record.szTime, time != nullptr ? time : "");
}
