#include "data/初期化ファイル.h"

#include <climits>
#include <cstring>
#include <new>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"
#include "platform/platform.h"

namespace {
std::string g_lastEnumeratedKey;  // the program-wide NextKey cursor
}

初期化ファイル::~初期化ファイル() {
    if (pFile != nullptr) platform::CloseFile(pFile);
    delete[] pData;
}

bool 初期化ファイル::Open(const char* path) {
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
    if (length == -1 || length > INT_MAX - 1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    iLength = static_cast<int>(length);
    if (std::fseek(pFile, 0, SEEK_SET) != 0) {
        REPORT_ERROR(kGotNonZero);
        return false;
    }
    pData = new (std::nothrow) char[iLength + 1];
    std::size_t read = pData != nullptr && iLength > 0 ? std::fread(pData, 1, iLength, pFile) : 0;
    if (read == 0) {
        REPORT_ERROR(kGotZero);
        REPORT_ERROR(kGotFalse);
        return false;
    }
    iLength = static_cast<int>(read);
    pData[iLength] = '\0';
    Parse();
    platform::CloseFile(pFile);
    pFile = nullptr;
    itCurrent = itEnd = mapEntries.end();
    return true;
}

bool 初期化ファイル::Read(const std::string& text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX - 1)) return false;
    delete[] pData;
    mapEntries.clear();
    szCachedKey.clear();
    iLength = static_cast<int>(text.size());
    pData = new (std::nothrow) char[iLength + 1];
    if (pData == nullptr) return false;
    text.copy(pData, text.size());
    pData[iLength] = '\0';
    Parse();
    itCurrent = itEnd = mapEntries.end();
    return true;
}

void 初期化ファイル::Parse() {
    enum { kBeforeKey, kInKey, kInValues, kInComment } state = kBeforeKey;
    char* key = nullptr;
    char* firstValue = nullptr;
    int valueCount = 0;
    for (int i = 0; i < iLength; ++i) {
        char& c = pData[i];
        switch (state) {
            case kBeforeKey:
                if (c == '\t' || c == '\n' || c == ' ') break;
                if (c == '#') {
                    state = kInComment;
                } else {
                    key = &c;
                    state = kInKey;
                }
                break;
            case kInKey:
                if (c == '=') {
                    c = '\0';
                    firstValue = &c + 1;
                    valueCount = 0;
                    state = kInValues;
                }
                break;
            case kInValues:
                if (c == ',') {
                    c = '\0';
                    ++valueCount;
                } else if (c == '\r') {
                    c = '\0';
                    mapEntries.insert({key, Entry{valueCount + 1, firstValue}});  // equal keys keep file order
                    state = kBeforeKey;
                }
                break;
            case kInComment:
                if (c == '\n') state = kBeforeKey;
                break;
        }
    }
}

bool 初期化ファイル::Advance(const std::string& key, const Entry*& entry) {
    entry = nullptr;
    if (key != szCachedKey || szCachedKey.empty()) {
        auto range = mapEntries.equal_range(key);
        itCurrent = range.first;
        itEnd = range.second;
        szCachedKey = key;
    }
    if (itCurrent == itEnd) {
        szCachedKey.clear();
        return true;
    }
    entry = &itCurrent->second;
    return true;
}

bool 初期化ファイル::GetValue(const std::string& key, const char*& value) {
    const Entry* entry;
    Advance(key, entry);
    value = nullptr;
    if (entry == nullptr) return true;
    value = entry->pFirstValue;
    ++itCurrent;
    return true;
}

bool 初期化ファイル::GetPair(const std::string& key, const char*& first, const char*& second) {
    const Entry* entry;
    Advance(key, entry);
    first = second = nullptr;
    if (entry == nullptr) return true;
    if (entry->iValueCount < 2) {
        REPORT_ERROR("データ件数が不足しています");
        return false;
    }
    first = entry->pFirstValue;
    second = first + std::strlen(first) + 1;
    ++itCurrent;
    return true;
}

bool 初期化ファイル::GetValues(const std::string& key, std::vector<std::string>& values) {
    values.clear();
    const Entry* entry;
    Advance(key, entry);
    if (entry == nullptr) return false;
    const char* value = entry->pFirstValue;
    for (int i = 0; i < entry->iValueCount; ++i) {
        values.emplace_back(value);
        value += values.back().size() + 1;
    }
    ++itCurrent;
    return true;
}

bool 初期化ファイル::NextKey(std::string& key) {
    auto it = g_lastEnumeratedKey.empty() ? mapEntries.begin() : mapEntries.upper_bound(g_lastEnumeratedKey);
    if (it == mapEntries.end()) {
        key.clear();
        g_lastEnumeratedKey.clear();
        return true;
    }
    key = it->first;
    g_lastEnumeratedKey = key;
    return true;
}

bool 初期化ファイル::GetInt(const std::string& key, int& value) {
    const char* text;
    if (!GetValue(key, text) || text == nullptr) return false;
    value = CSVファイル::ParseInt(text);
    return true;
}

bool 初期化ファイル::GetHex(const std::string& key, int& value) {
    const char* text;
    if (!GetValue(key, text) || text == nullptr) return false;
    value = CSVファイル::ParseHex(text);
    return true;
}

bool 初期化ファイル::GetText(const std::string& key, char* field, std::size_t size) {
    const char* text;
    if (!GetValue(key, text) || text == nullptr) return false;
    CopyText(field, size, text);
    return true;
}

bool 初期化ファイル::GetIntPair(const std::string& key, int& first, int& second) {
    const char *a, *b;
    if (!GetPair(key, a, b) || a == nullptr) return false;
    first = CSVファイル::ParseInt(a);
    second = CSVファイル::ParseInt(b);
    return true;
}

bool 初期化ファイル::GetHexPair(const std::string& key, int& first, int& second) {
    const char *a, *b;
    if (!GetPair(key, a, b) || a == nullptr) return false;
    first = CSVファイル::ParseHex(a);
    second = CSVファイル::ParseHex(b);
    return true;
}
