/*
 * Loads the title table into mapNames, reading the number from the first column and the name from
 * the second column of each record, and looks names up by number.
 */
#include "progress/称号リスト.h"

#include "base/ReportError.h"
#include "data/CSVファイル.h"

namespace {
const char* const kFile = "data/称号リスト.csv";
}

bool 称号リスト::Load() {
    CSVファイル file;
    if (!file.Open(kFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // The map is not cleared first, and a failing record stops the load with the earlier records
    // kept.
    for (int r = 0; r < file.RecordCount(); ++r) {
        int number = 0;
        const char* name = nullptr;
        if (!file.GetInt(r, 0, number) || (name = file.Cell(r, 1)) == nullptr) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        mapNames[number] = name;
    }
    return true;
}

bool 称号リスト::GetName(int number, const char*& name) const {
    auto found = mapNames.find(number);
    if (found == mapNames.end()) {
        REPORT_ERROR("キーが見つからない");
        return false;
    }
    // The pointer refers to the map's own string, so it stays valid only while that entry is
    // neither replaced nor erased.
    name = found->second.c_str();
    return true;
}
