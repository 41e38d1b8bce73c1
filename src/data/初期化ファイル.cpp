/*
 * Loads a whole file or text into one owned buffer and splits it in place into keyed entries whose
 * value pointers point into that buffer, so the buffer must live until the next Take or
 * destruction. Each Get call walks the entries of one key through a single cached iterator pair,
 * and asking for another key restarts that walk. NextKey enumerates distinct keys through one
 * cursor shared by every instance.
 */
#include "data/初期化ファイル.h"

#include <climits>
#include <cstring>
#include <new>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"
#include "data/FileBytes.h"

namespace {
// Holds the last key returned; upper_bound on it finds the next distinct key, and empty means
// start from the first.
std::string g_lastEnumeratedKey;  // the program-wide NextKey cursor

// What a file that cannot be read reports, in FileRead order; an unread byte
// counts as an empty file.
constexpr FileReadReports kOpenReports = {{
    {},                     // kRead
    {kGotNonZero},          // kRefused
    {kGotNonZero},          // kNoSeek
    {kGotNg},               // kNoLength
    {kGotNg},               // kTooLarge
    {kGotZero, kGotFalse},  // kNoMemory
    {kGotZero, kGotFalse},  // kNoBytes
}};
}  // namespace

初期化ファイル::~初期化ファイル() {
    delete[] pData;
}

bool 初期化ファイル::Open(const char* path) {
    FileBytes bytes;
    if (!READ_FILE_BYTES(path, bytes, kOpenReports)) return false;
    if (bytes.length == 0) {  // an empty file too: no menu, layout or list is empty
        REPORT_ERROR(kGotZero);
        REPORT_ERROR(kGotFalse);
        return false;
    }
    Take(bytes);
    return true;
}

bool 初期化ファイル::Read(const std::string& text) {
    // The limit keeps both the length and the terminator's index within an int. A failed
    // allocation returns false without a report.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX - 1)) return false;
    FileBytes bytes;
    bytes.data.reset(new (std::nothrow) char[text.size() + 1]);
    if (bytes.data == nullptr) return false;
    bytes.length = static_cast<int>(text.size());
    text.copy(bytes.data.get(), text.size());
    bytes.data[bytes.length] = '\0';
    Take(bytes);
    return true;
}

// The entries of these bytes replace any read before.
void 初期化ファイル::Take(FileBytes& bytes) {
    // Entries are cleared before the old buffer is freed because their value pointers point into
    // it. Clearing the cached key makes the next Advance look its key up again.
    mapEntries.clear();
    szCachedKey.clear();
    delete[] pData;
    pData = bytes.data.release();
    iLength = bytes.length;
    Parse();
    itCurrent = itEnd = mapEntries.end();
}

// Writes '\0' over each '=', ',' and '\r' so that keys and values become C strings laid end to
// end; for example, "a=1,2\r\n" gives key "a" with two values, "1" then "2". Whitespace and
// newlines before a key are skipped, and a '#' there makes the rest of the line a comment.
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
                    // An entry is recorded only when its carriage return is reached.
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
    // When a key's entries run out, clearing the cache makes the next call start over: two entries
    // give first, second, null, then first again.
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
    // A short entry is reported and not passed over, so asking for the same key again finds it
    // again.
    if (entry->iValueCount < 2) {
        REPORT_ERROR("データ件数が不足しています");
        return false;
    }
    first = entry->pFirstValue;
    // The second value starts just past the first one's terminator, as Parse laid them out.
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
    // After the last key the shared cursor resets and an empty key is returned.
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
    // GetValue itself never fails, so false here means the key has no entry left.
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
