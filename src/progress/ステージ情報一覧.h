// What the trial and the speed lists share: one record per level, read from
// the initial or the save file, written back whole, and reached by index.
// The two lists differ in their files, their header line and how a clear
// ranks (each list's RecordClear); reports name the list's own file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "progress/ステージ情報.h"
#include "progress/記録更新.h"

class CSVファイル;

class ステージ情報一覧 {
public:
    // What sets a list apart: its files, its header line, how a clear ranks
    // against the best run, and the place its reports name (the list's own
    // file, where it describes itself).
    struct Kind {
        const char* saveFile;
        const char* initialFile;
        const char* header;
        // True when the run (ops, seconds) becomes the best; marks in update
        // what the clear screen announces.
        bool (*ranksFirst)(const ステージ情報& best, int ops, int seconds, 記録更新& update);
        const char* source;
        int line;
    };

    explicit ステージ情報一覧(const Kind& description) : kind(description) {}

    bool Load();
    bool Save();

    // The record at index, or null after reporting "下限超過" / "上限超過".
    ステージ情報* At(int index);
    bool GetTime(int index, char (&time)[ステージ情報::kTimeSize]);
    bool SetMinOps(int index, int value);
    bool SetTime(int index, int seconds, const char* time);

    // The clear screen's bookkeeping of one clear: adds the experience and
    // the clear, then keeps the best run as the list ranks it. update tells
    // what changed.
    bool RecordClear(int index, int exp, int ops, int seconds, const char* time, 記録更新& update);

    std::vector<std::unique_ptr<ステージ情報>> aRecords;  // index 0 = first line of the file
    int iStageCount = 0;
    bool bLoadInitial = false;  // the next Load reads the initial file

protected:
    const Kind& kind;

    // Replaces the records with those of an opened file; false (and the old
    // records kept) when the reader cannot give a cell.
    bool Fill(const CSVファイル& file);
    // The whole save file: the header line, then one line per record.
    std::string Text() const;

private:
    void Report(const char* message) const;
    // The best run becomes this one.
    static void StoreBest(ステージ情報& record, int ops, int seconds, const char* time);
};
