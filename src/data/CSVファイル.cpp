/*
 * Loads a whole data file into one buffer the table owns and splits it in place into text cells in
 * two passes: Count checks that every record has as many values as the first and totals them, then
 * Store writes NULs over the separators and points each cell into the buffer. Store sizes its
 * cells from Count's total, so Open runs them in that order; Close frees the buffer and zeroes the
 * totals.
 */
#include "data/CSVファイル.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/FileBytes.h"

namespace {
// What a table that cannot be read reports, in FileRead order.
constexpr FileReadReports kOpenReports = {{
    {},                    // kRead
    {kGotNonZero},         // kRefused
    {kGotNonZero},         // kNoSeek
    {kGotNg},              // kNoLength
    {"データサイズ超過"},  // kTooLarge: no table of ours comes near this
    {kGotZero},            // kNoMemory
    {kGotZero},            // kNoBytes
}};
}  // namespace

CSVファイル::~CSVファイル() {
    Close();
}

bool CSVファイル::Open(const char* path) {
    // Count adds to the totals, so they must start at zero.
    Close();
    FileBytes bytes;
    if (!READ_FILE_BYTES(path, bytes, kOpenReports)) return false;
    if (bytes.length == 0) return true;
    // The table now owns the buffer, freed in Close; its closing NUL ends a last value that has no
    // newline after it.
    pData = bytes.data.release();
    iLength = bytes.length;
    return Count() && Store();
}

// First pass: every record must have as many values as the first one.
bool CSVファイル::Count() {
    bool inComment = false;
    int valuesInRecord = 0;
    for (int i = 0; i < iLength; ++i) {
        char c = pData[i];
        if (inComment) {
            if (c == '\n') inComment = false;
        } else if (c == '#') {
            // A '#' comments out the rest of the line, and its newline is taken here, so a comment
            // line is no record.
            inComment = true;
        } else if (c == ',') {
            ++valuesInRecord;
            ++iValueCount;
        } else if (c == '\n') {
            // A record has one value more than its commas; the first record sets the width the
            // rest must match.
            int count = valuesInRecord + 1;
            if (iBeforeParameterCount != 0 && count != iBeforeParameterCount) {
                REPORT_ERROR("データフォーマット異常");
                return false;
            }
            ++iRecordCount;
            ++iValueCount;
            valuesInRecord = 0;
            iBeforeParameterCount = count;
        }
    }
    // Commas after the last newline count as values of no record, so they fail here:
    // "a,b\nc,d\ne,f" gives 2 records of 2 but 5 values.
    if (iValueCount != iRecordCount * iBeforeParameterCount) {
        REPORT_ERROR("データ件数検出失敗：iValueCount=%d iRecordCount=%d iBeforeParameterCount=%d", iValueCount,
                     iRecordCount, iBeforeParameterCount);
        return false;
    }
    return true;
}

// Second pass: split the text in place into zero-terminated cells.
bool CSVファイル::Store() {
    enum { kBetween, kInValue, kInComment } state = kBetween;
    aCells.assign(iValueCount, nullptr);
    int stored = 0;
    for (int i = 0; i < iLength && stored < iValueCount; ++i) {
        char& c = pData[i];
        switch (state) {
            case kBetween:
                if (c == '#') {
                    state = kInComment;
                } else if (c == ',') {
                    c = '\0';
                    aCells[stored++] = &c;
                } else if (c != '\n') {
                    aCells[stored] = &c;
                    state = kInValue;
                }
                break;
            case kInValue:
                // A '\r' ends a value too, so CRLF lines leave none in the cells; the '\n' after
                // it is skipped between values.
                if (c == '\n' || c == '\r' || c == ',') {
                    c = '\0';
                    ++stored;
                    state = kBetween;
                }
                break;
            case kInComment:
                if (c == '\n') state = kBetween;
                break;
        }
    }
    if (stored < iValueCount) {
        REPORT_ERROR("データ保持失敗");
        return false;
    }
    return true;
}

void CSVファイル::Close() {
    delete[] pData;
    pData = nullptr;
    aCells.clear();
    iLength = iBeforeParameterCount = iRecordCount = iValueCount = 0;
}

const char* CSVファイル::Cell(int record, int column) const {
    // Worked in long long so the product cannot overflow; with 3 values a record, record 2, column
    // 1 is cell 7.
    long long index = static_cast<long long>(record) * iBeforeParameterCount + column;
    if (record < 0 || column < 0 || index >= iValueCount || aCells[index] == nullptr) {
        REPORT_ERROR("インデックス最大値超過");
        return nullptr;
    }
    return aCells[index];
}

int CSVファイル::ParseInt(const char* text) {
    if (text == nullptr) return 0;
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    // strtol returns a long, so out-of-range text ends at the int limits: "9999999999" reads as
    // INT_MAX.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int CSVファイル::ParseHex(const char* text) {
    if (text == nullptr) return 0;
    unsigned long v = std::strtoul(text, nullptr, 16);  // accepts an optional 0x
    // Only the low 32 bits are kept, so "FFFFFFFF" comes back as -1.
    return static_cast<int>(v & 0xFFFFFFFFul);
}

bool CSVファイル::GetInt(int record, int column, int& value) const {
    const char* cell = Cell(record, column);
    if (cell == nullptr) return false;
    value = ParseInt(cell);
    return true;
}

bool CSVファイル::GetHex(int record, int column, int& value) const {
    const char* cell = Cell(record, column);
    if (cell == nullptr) return false;
    value = ParseHex(cell);
    return true;
}

bool CSVファイル::GetText(int record, int column, char* field, std::size_t size) const {
    const char* cell = Cell(record, column);
    if (cell == nullptr) return false;
    CopyText(field, size, cell);
    return true;
}
