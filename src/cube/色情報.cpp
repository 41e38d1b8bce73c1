#include "cube/色情報.h"

#include "base/ReportError.h"
#include "data/CSVファイル.h"

bool 色情報::Load() {
    CSVファイル csv;
    if (!csv.Open("data/色情報.csv")) {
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
        std::int8_t key = static_cast<std::int8_t>(id);
        mapColorById[key] = color;
        mapIdByColor[static_cast<std::uint32_t>(color)] = key;
    }
    return true;
}

int 色情報::ColorOf(int id) const {
    if (id < INT8_MIN || id > INT8_MAX) return 0;
    auto it = mapColorById.find(static_cast<std::int8_t>(id));
    return it == mapColorById.end() ? 0 : it->second;
}

int 色情報::IdOf(int color) const {
    auto it = mapIdByColor.find(static_cast<std::uint32_t>(color));
    return it == mapIdByColor.end() ? 0 : it->second;
}
