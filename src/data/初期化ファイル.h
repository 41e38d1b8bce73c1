// The reader of layout, menu and resource files: flat "key=value,value" entries
// ended by a carriage return, kept in a multimap from key to values. A key may
// occur several times; asking for it again walks its entries in file order.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct FileBytes;

class 初期化ファイル {
public:
    初期化ファイル() = default;
    ~初期化ファイル();
    初期化ファイル(const 初期化ファイル&) = delete;
    初期化ファイル& operator=(const 初期化ファイル&) = delete;

    // The entries of a file; opening another replaces them.
    bool Open(const char* path);
    // The same entries from a text already read (a file of the game's own
    // whose line ends it has made CR LF); false for an empty text.
    bool Read(const std::string& text);

    // First value of the next entry of key, or null when there is none left.
    bool GetValue(const std::string& key, const char*& value);
    // The same for an entry of at least two values.
    bool GetPair(const std::string& key, const char*& first, const char*& second);
    // Every value of the next entry of key; false, with values empty, when
    // there is none left.
    bool GetValues(const std::string& key, std::vector<std::string>& values);
    // The distinct keys in key order, then an empty key. One cursor for the
    // whole program: run an enumeration to its end before starting another.
    bool NextKey(std::string& key);

    // Typed helpers for owners: false when the key is missing (not reported
    // here; the owner's caller reports) or the pair is short.
    bool GetInt(const std::string& key, int& value);
    bool GetHex(const std::string& key, int& value);
    bool GetText(const std::string& key, char* field, std::size_t size);
    bool GetIntPair(const std::string& key, int& first, int& second);
    bool GetHexPair(const std::string& key, int& first, int& second);

private:
    struct Entry {
        int iValueCount;
        char* pFirstValue;
    };
    using EntryMap = std::multimap<std::string, Entry>;

    char* pData = nullptr;
    int iLength = 0;
    EntryMap mapEntries;
    std::string szCachedKey;
    EntryMap::iterator itCurrent;
    EntryMap::iterator itEnd;

    bool Advance(const std::string& key, const Entry*& entry);
    void Take(FileBytes& bytes);
    void Parse();
};
