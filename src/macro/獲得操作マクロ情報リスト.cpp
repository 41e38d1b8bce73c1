/*
 * Loads the award macros from data/獲得操作マクロ.csv into mapMacros, keyed by number, and answers
 * lookups by number. Load reads each record's six columns through ReadMacro. The first unreadable
 * record makes Load report and return false. Both getters go through Find, report a number that is
 * not in the map, and return false for it.
 */
#include "macro/獲得操作マクロ情報リスト.h"

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "data/CSVファイル.h"

namespace {
const char* const kFile = "data/獲得操作マクロ.csv";

bool ReadMacro(const CSVファイル& file, int r, 獲得操作マクロ情報& macro) {
    // Columns are read in file order, and the chain stops at the first one that fails. Later
    // fields keep their zero defaults, but the record is discarded anyway.
    return file.GetInt(r, 0, macro.iNumber) && file.GetInt(r, 1, macro.iUnused2) && file.GetInt(r, 2, macro.iUnused3) &&
           file.GetText(r, 3, macro.szName, sizeof macro.szName) && file.GetInt(r, 4, macro.iImageNo) &&
           file.GetText(r, 5, macro.szCodes, sizeof macro.szCodes);
}
}  // namespace

bool 獲得操作マクロ情報リスト::Load() {
    CSVファイル file;
    if (!file.Open(kFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    for (int r = 0; r < file.RecordCount(); ++r) {
        auto macro = std::make_unique<獲得操作マクロ情報>();
        // A bad record stops the load, yet the macros stored before it stay in mapMacros.
        if (!ReadMacro(file, r, *macro)) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        int number = macro->iNumber;
        // Assigning to the unique_ptr slot destroys any macro already stored under this number.
        mapMacros[number] = std::move(macro);
    }
    return true;
}

const 獲得操作マクロ情報* 獲得操作マクロ情報リスト::Find(int number) const {
    auto found = mapMacros.find(number);
    // The pointer belongs to mapMacros and is valid only while that entry is neither replaced nor
    // erased.
    return found == mapMacros.end() ? nullptr : found->second.get();
}

bool 獲得操作マクロ情報リスト::GetMacroInfo(int number, char (&name)[獲得操作マクロ情報::kNameSize], int& imageNo,
                                            char (&codes)[獲得操作マクロ情報::kCodesSize]) const {
    const 獲得操作マクロ情報* macro = Find(number);
    if (macro == nullptr) {
        REPORT_ERROR("キーが見つからない");
        return false;
    }
    // The caller's arrays have the same fixed sizes as the stored fields.
    CopyText(name, macro->szName);
    imageNo = macro->iImageNo;
    CopyText(codes, macro->szCodes);
    return true;
}

bool 獲得操作マクロ情報リスト::GetMacroName(int number, const char*& name) const {
    const 獲得操作マクロ情報* macro = Find(number);
    if (macro == nullptr) {
        REPORT_ERROR("キーが見つからない");
        return false;
    }
    // No copy is made: name points into the stored macro and lives exactly as long as its map
    // entry.
    name = macro->szName;
    return true;
}
