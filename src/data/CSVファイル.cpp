#include "data/CSVファイル.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "platform/platform.h"

CSVファイル::~CSVファイル() {
    Close();
}

bool CSVファイル::Open(const char* path) {
    Close();
    pFile = platform::OpenFile(path, "rb");
    if (pFile == nullptr) {
        REPORT_REFUSED_FILE(path);
        REPORT_ERROR(kGotNonZero);
        return false;
    }
    if (std::fseek(pFile, 0, SEEK_END) != 0) {
        REPORT_ERROR(kGotNonZero);
        return false;
    }
    long length = std::ftell(pFile);
    if (length == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    if (length > INT_MAX - 1) {  // no table of ours comes near this
        REPORT_ERROR("データサイズ超過");
        return false;
    }
    iLength = static_cast<int>(length);
    if (iLength == 0) return true;
    if (std::fseek(pFile, 0, SEEK_SET) != 0) {
        REPORT_ERROR(kGotNonZero);
        return false;
    }
    pData = new (std::nothrow) char[iLength + 1];
    if (pData == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    std::size_t read = std::fread(pData, 1, iLength, pFile);
    if (read == 0) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    iLength = static_cast<int>(read);
    pData[iLength] = '\0';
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
            inComment = true;
        } else if (c == ',') {
            ++valuesInRecord;
            ++iValueCount;
        } else if (c == '\n') {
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
    if (pFile != nullptr) platform::CloseFile(pFile);
    pFile = nullptr;
    delete[] pData;
    pData = nullptr;
    aCells.clear();
    iLength = iBeforeParameterCount = iRecordCount = iValueCount = 0;
}

const char* CSVファイル::Cell(int record, int column) const {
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
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int CSVファイル::ParseHex(const char* text) {
    if (text == nullptr) return 0;
    unsigned long v = std::strtoul(text, nullptr, 16);  // accepts an optional 0x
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
