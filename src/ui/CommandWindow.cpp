/*
 * Loads the shared look and every menu of an owner's command file, then runs the chosen one. Each
 * menu copies the look as it stands when Load reads it, so LoadSettings goes first. SelectList
 * points pCurrent at a stored menu, and Run hands frames to it, failing until a menu has been
 * selected.
 */
#include "ui/CommandWindow.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/CSVファイル.h"
#include "data/フォントリスト.h"
#include "data/初期化ファイル.h"

namespace {
const char* const kSettingsFile = "data/コマンドウィンドウ.ini";
constexpr int kMaxCharWidth = 100;

// Reads a key of two values. A missing key fails without a report of its own
// (the owner's caller reports); a short entry is reported by the reader.
bool ReadPair(初期化ファイル& ini, const char* key, int& first, int& second, bool hex) {
    const char *a, *b;
    if (!ini.GetPair(key, a, b)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (a == nullptr) return false;
    // Colours are read as hexadecimal, positions and sizes as decimal.
    first = hex ? CSVファイル::ParseHex(a) : CSVファイル::ParseInt(a);
    second = hex ? CSVファイル::ParseHex(b) : CSVファイル::ParseInt(b);
    return true;
}
}  // namespace

bool CommandWindow::LoadSettings() {
    初期化ファイル ini;
    if (!ini.Open(kSettingsFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    char font[64];
    if (!ini.GetText("フォント名", font, sizeof font)) return false;
    if (!フォントリスト::GetInstance()->GetFont(font, look.iFontHandle)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Optional: without it menus never grow (the menus of old files look as they did).
    if (!ini.GetInt("半角文字の幅", look.iCharWidth)) look.iCharWidth = 0;
    // A negative or larger width is held to 0 to 100; 0 leaves every menu at iWidth.
    look.iCharWidth = std::clamp(look.iCharWidth, 0, kMaxCharWidth);
    // The required keys are read in this order, and the first one missing stops the rest.
    bool read = ReadPair(ini, "表示座標XY", look.iX, look.iY, false) &&
                ReadPair(ini, "コマンドの高さと幅", look.iHeight, look.iWidth, false) &&
                ReadPair(ini, "文字列のオフセットXY", look.iOffsetX, look.iOffsetY, false) &&
                ReadPair(ini, "選択文字色", look.iSelTextColor, look.iSelEdgeColor, true) &&
                ini.GetHex("選択背景色", look.iSelBackColor) &&
                ReadPair(ini, "非選択文字色", look.iUnselTextColor, look.iUnselEdgeColor, true) &&
                ini.GetHex("非選択背景色", look.iUnselBackColor);
    if (read) ini.GetInt("表示下端Y", look.iBottom);  // optional
    // Without the key, the line limit goes back to 0, which shows all lines.
    if (read && !ini.GetInt("表示行数", look.iMaxLines)) look.iMaxLines = 0;
    return read;
}

bool CommandWindow::Load(const char* file) {
    初期化ファイル ini;
    if (!ini.Open(file)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The key cursor is shared by every file: run it to its end first.
    std::vector<std::string> keys;
    std::string key;
    for (ini.NextKey(key); !key.empty(); ini.NextKey(key)) keys.push_back(key);
    for (const std::string& k : keys) {
        if (!LoadList(ini, k)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    return true;
}

bool CommandWindow::LoadList(初期化ファイル& ini, const std::string& key) {
    int count = 0;
    const char* value;
    // The values of key are counted first, so the menu is made with exactly that room.
    for (ini.GetValue(key, value); value != nullptr; ini.GetValue(key, value)) ++count;
    CommandList list(look, count);
    for (int k = 0; k < count; ++k) {
        const char *id, *text;
        if (!ini.GetPair(key, id, text)) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        // Fewer pairs than counted values end the loop early, and the check below turns that into
        // a failure.
        if (id == nullptr) break;
        if (!list.Add(CSVファイル::ParseInt(id), Tr(text))) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
    }
    if (list.Count() < count) {
        REPORT_ERROR("データ整合性異常");
        return false;
    }
    list.FitWidth();
    // A key met again replaces its earlier menu in the same map node, so a pCurrent pointing at it
    // sees the new lines.
    CommandList& stored = mapLists[key];
    stored = std::move(list);
    return true;
}

bool CommandWindow::SelectList(const char* key) {
    auto it = mapLists.find(key);
    if (it == mapLists.end()) {
        REPORT_ERROR("検索文字列が見つかりません：%s 文字サイズ=%d", key, static_cast<int>(std::strlen(key)));
        return false;
    }
    // std::map nodes do not move when other menus are added, so this pointer stays valid while the
    // menu stays in the map.
    pCurrent = &it->second;
    pCurrent->SelectFirst();
    return true;
}

bool CommandWindow::Run(int& result) {
    if (pCurrent == nullptr) {
        REPORT_ERROR(kGotZero);
        return false;
    }
    if (!pCurrent->Run(result)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
