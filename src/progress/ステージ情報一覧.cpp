/*
 * Loads a level list from its CSV file into owned records, indexes them for the screens, and
 * writes the whole list back as text in the same column order. Fill builds the new records in a
 * local vector and swaps them in only after every cell was read. RecordClear is the only path that
 * adds experience and clears, and it delegates the ranking to the list's Kind before storing a
 * best run.
 */
#include "progress/ステージ情報一覧.h"

#include <algorithm>

#include "base/AddClamped.h"
#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"

namespace {
constexpr int kColumns = 8;
// Zero-based: the seventh cell holds the timer text; every other column is an integer.
constexpr int kTimeColumn = 6;
}  // namespace

void ステージ情報一覧::Report(const char* message) const {
    ReportError(kind.source, kind.line, "[ERR]", "%s", message);
}

bool ステージ情報一覧::Load() {
    CSVファイル file;
    if (!file.Open(bLoadInitial ? kind.initialFile : kind.saveFile)) {
        Report(kGotFalse);
        return false;
    }
    if (!Fill(file)) {
        Report(kGotZero);
        return false;
    }
    return true;
}

bool ステージ情報一覧::Save() {
    if (!セーブファイル::Write(kind.saveFile, Text())) {
        Report(kGotFalse);
        return false;
    }
    return true;
}

ステージ情報* ステージ情報一覧::At(int index) {
    if (index < 0) {
        Report(kBelowLowerBound);
        return nullptr;
    }
    if (index >= iStageCount) {
        Report(kAboveUpperBound);
        return nullptr;
    }
    return aRecords[index].get();
}

bool ステージ情報一覧::GetTime(int index, char (&time)[ステージ情報::kTimeSize]) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    CopyText(time, record->szTime);
    return true;
}

bool ステージ情報一覧::SetMinOps(int index, int value) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    record->iMinOps = value;
    return true;
}

bool ステージ情報一覧::SetTime(int index, int seconds, const char* time) {
    ステージ情報* record = At(index);
    if (record == nullptr) return false;
    // Keeps the record's operation count and replaces only its seconds and timer text.
    StoreBest(*record, record->iMinOps, seconds, time);
    return true;
}

bool ステージ情報一覧::Fill(const CSVファイル& file) {
    std::vector<std::unique_ptr<ステージ情報>> records;
    int columns = std::min(file.ValuesPerRecord(), kColumns);  // cells after the eighth are ignored
    for (int r = 0; r < file.RecordCount(); ++r) {
        auto record = std::make_unique<ステージ情報>();
        // The time column has no integer target, so its slot is null and the loop copies text
        // there instead.
        int* numbers[kColumns] = {&record->iLevel,  &record->iExp,     &record->iNextExp, &record->iClearCount,
                                  &record->iMinOps, &record->iSeconds, nullptr,           &record->Scramble()};
        // A file with fewer columns leaves the rest at defaults: with 6 values per record, szTime
        // stays empty and Scramble() stays 0.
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

std::string ステージ情報一覧::Text() const {
    std::string text = kind.header;
    text += '\n';
    for (const auto& r : aRecords) {
        // Same order as Fill reads, so a saved file loads back into the same fields.
        for (int value : {r->iLevel, r->iExp, r->iNextExp, r->iClearCount, r->iMinOps, r->iSeconds})
            text += std::to_string(value) + ",";
        text += r->szTime;
        text += "," + std::to_string(r->Scramble()) + "\n";
    }
    return text;
}

bool ステージ情報一覧::RecordClear(int index, int exp, int ops, int seconds, const char* time, 記録更新& update) {
    // Cleared first, so a failed lookup returns no stale flags.
    update = 記録更新{};
    ステージ情報* record = At(index);
    if (record == nullptr) {
        Report(kGotFalse);
        return false;
    }
    AddClamped(record->iExp, exp);
    AddClamped(record->iClearCount, 1);
    // Taken before ranksFirst runs, because StoreBest may overwrite these fields.
    update.iPrevMinOps = record->iMinOps;
    CopyText(update.szPrevTime, record->szTime);
    if (kind.ranksFirst(*record, ops, seconds, update)) StoreBest(*record, ops, seconds, time);
    return true;
}

void ステージ情報一覧::StoreBest(ステージ情報& record, int ops, int seconds, const char* time) {
    record.iMinOps = ops;
    record.iSeconds = seconds;
    // A null time is stored as an empty string.
    CopyText(record.szTime, time != nullptr ? time : "");
}
