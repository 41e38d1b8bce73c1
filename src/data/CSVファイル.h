// The reader of every table and save file under data/: loads a whole file,
// checks that every record has the same number of values and splits it in
// place into cells. Writing is the save pattern of セーブファイル: the caller
// builds the whole text and it is written in one block.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

class CSVファイル {
public:
    CSVファイル() = default;
    ~CSVファイル();
    CSVファイル(const CSVファイル&) = delete;
    CSVファイル& operator=(const CSVファイル&) = delete;

    bool Open(const char* path);
    void Close();

    // Cell (record, column), or null after reporting "インデックス最大値超過".
    const char* Cell(int record, int column) const;
    // Number cells: signed decimal as atoi reads it (clamped to the int range).
    bool GetInt(int record, int column, int& value) const;
    // Colour cells: hexadecimal, an optional 0x prefix.
    bool GetHex(int record, int column, int& value) const;
    // Text cells, cut to the field size.
    bool GetText(int record, int column, char* field, std::size_t size) const;

    int RecordCount() const { return iRecordCount; }
    int ValuesPerRecord() const { return iBeforeParameterCount; }
    int ValueCount() const { return iValueCount; }

    static int ParseInt(const char* text);
    static int ParseHex(const char* text);

private:
    char* pData = nullptr;
    int iLength = 0;
    int iBeforeParameterCount = 0;
    int iRecordCount = 0;
    int iValueCount = 0;
    std::vector<char*> aCells;

    bool Count();
    bool Store();
};
