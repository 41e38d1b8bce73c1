// What the trial and the speed lists share: one record per level, read from
// the initial or the save file and written back whole. Reporting stays with
// each list, so a report names the list that failed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/ステージ情報.h"
#include "progress/記録更新.h"

class CSVファイル;

class ステージ情報一覧 {
public:
    std::vector<std::unique_ptr<ステージ情報>> aRecords;  // index 0 = first line of the file
    int iStageCount = 0;
    bool bLoadInitial = false;  // the next Load reads the initial file

protected:
    enum Range { kInRange, kBelow, kAbove };
    Range Check(int index) const;

    // Replaces the records with those of an opened file; false (and the old
    // records kept) when the reader cannot give a cell.
    bool Fill(const CSVファイル& file);
    // The whole save file: the header line, then one line per record.
    std::string Text(const char* header) const;
    // A clear's experience and count, and the best run as it stood before it.
    static void CountClear(ステージ情報& record, int exp, 記録更新& update);
    // The best run becomes this one.
    static void StoreBest(ステージ情報& record, int ops, int seconds, const char* time);
};
