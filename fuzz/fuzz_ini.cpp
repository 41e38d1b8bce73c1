// The settings reader on any file: every key it lists can be walked through
// its values, pairs and typed helpers without reading outside its buffer.
#include <cstring>
#include <string>

#include "FuzzMain.h"
#include "data/初期化ファイル.h"

void FuzzSetUp() {}

namespace {

void Walk(初期化ファイル& ini, const std::string& key) {
    // A key's entries are walked once and then start over; the bound only
    // guards against a cursor that never ends, which would be a fault itself.
    const int bound = 1 << 16;
    int entries = 0;
    for (const char* value = nullptr; entries < bound; ++entries) {
        ini.GetValue(key, value);
        if (value == nullptr) break;
        volatile std::size_t length = std::strlen(value);
        (void)length;
    }
    if (entries == bound) fuzz::Fail("a key's values never end");
    for (int i = 0; i <= entries; ++i) {
        const char *first = nullptr, *second = nullptr;
        if (!ini.GetPair(key, first, second) || first == nullptr) break;
        volatile std::size_t length = std::strlen(first) + std::strlen(second);
        (void)length;
    }
    int a = 0, b = 0;
    char text[8];
    ini.GetInt(key, a);
    ini.GetHex(key, a);
    ini.GetText(key, text, sizeof text);
    ini.GetIntPair(key, a, b);
    ini.GetHexPair(key, a, b);
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::WriteInput("settings.ini", data, size);
    初期化ファイル ini;
    if (!ini.Open("settings.ini")) return;
    std::string key;
    std::string previous;
    // The enumeration is run to its end, so the program-wide cursor is back
    // at the start for the next input.
    for (std::size_t n = 0; n <= size; ++n) {
        ini.NextKey(key);
        if (key.empty()) return;
        if (!previous.empty() && key <= previous) fuzz::Fail("keys out of order");
        previous = key;
        Walk(ini, key);
    }
    fuzz::Fail("more keys than bytes");
}
