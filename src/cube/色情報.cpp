/*
 * Reads the colour table from a CSV file into two maps, one from id to colour and one from colour
 * to id, and answers lookups in both directions with 0 for anything not found. Load picks the
 * table the settings name and falls back to the standard table. LoadFrom empties both maps before
 * reading, so a failed read leaves them empty or only partly filled.
 */
#include "cube/色情報.h"

#include <cstring>

#include "base/ReportError.h"
#include "data/CSVファイル.h"
#include "data/設定.h"

namespace {
const char* const kStandardTable = "data/色情報.csv";
}

// The table the settings name; should the colour-blind one fail, the game
// still starts with the standard one.
bool 色情報::Load() {
    const 設定* settings = 設定::GetInstance();
    // Without a settings instance the standard table is read, and there is nothing to fall back
    // to.
    const char* path = settings != nullptr ? settings->ColorTablePath() : kStandardTable;
    if (std::strcmp(path, kStandardTable) != 0) {
        if (LoadFrom(path)) return true;
        REPORT_ERROR("配色の色情報を読めないため標準の色情報を使います");
    }
    return LoadFrom(kStandardTable);
}

bool 色情報::LoadFrom(const char* path) {
    mapColorById.clear();
    mapIdByColor.clear();
    CSVファイル csv;
    if (!csv.Open(path)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    for (int r = 0; r < csv.RecordCount(); ++r) {
        int id = 0;
        int color = 0;
        if (!csv.GetInt(r, 0, id) || !csv.GetHex(r, 1, color)) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        // The id is narrowed to int8_t, so an id outside -128..127 does not keep its value. A
        // later record with the same id or the same colour overwrites the earlier entry.
        std::int8_t key = static_cast<std::int8_t>(id);
        mapColorById[key] = color;
        mapIdByColor[static_cast<std::uint32_t>(color)] = key;
    }
    return true;
}

int 色情報::ColorOf(int id) const {
    // An id the int8_t key cannot hold is never looked up and gives 0 at once.
    if (id < INT8_MIN || id > INT8_MAX) return 0;
    auto it = mapColorById.find(static_cast<std::int8_t>(id));
    return it == mapColorById.end() ? 0 : it->second;
}

int 色情報::IdOf(int color) const {
    auto it = mapIdByColor.find(static_cast<std::uint32_t>(color));
    return it == mapIdByColor.end() ? 0 : it->second;
}
