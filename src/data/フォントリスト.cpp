/*
 * Builds the font table once from a CSV file with identifier, face, size, thickness and type
 * columns, creating one platform font per record, and later returns the handle stored under an
 * identifier. GetFont finds nothing until Load has run. ParseType turns the fifth column into a
 * rendering type.
 */
#include "data/フォントリスト.h"

#include <cstring>

#include "base/ReportError.h"
#include "data/CSVファイル.h"
#include "data/文字.h"

namespace {
const char* const kFontListFile = "data/フォントリスト.csv";

struct TypeKeyword {
    const char* keyword;
    platform::FontType type;
};
// Tried in this order.
const TypeKeyword kTypeKeywords[] = {
    {"NORMAL", platform::kFontNormal},
    {"EDGE", platform::kFontEdge},
    {"ANTIALIASING", platform::kFontAntialiasing},
    {"ANTIALIASING_4X4", platform::kFontAntialiasing4x4},
    {"ANTIALIASING_8X8", platform::kFontAntialiasing8x8},
    {"ANTIALIASING_EDGE_4X4", platform::kFontAntialiasingEdge4x4},
    {"ANTIALIASING_EDGE_8X8", platform::kFontAntialiasingEdge8x8},
};
}  // namespace

// This is a prefix match: the cell's length is the compared length and must not exceed the
// keyword's. For example, "ANTIALIASING_E" skips ANTIALIASING (14 > 12) and ANTIALIASING_4X4 (it
// differs at 'E'), and yields ANTIALIASING_EDGE_4X4. An empty cell matches NORMAL.
platform::FontType フォントリスト::ParseType(const char* cell) {
    std::size_t length = std::strlen(cell);
    for (const TypeKeyword& k : kTypeKeywords) {
        if (std::strncmp(cell, k.keyword, length) == 0 && length <= std::strlen(k.keyword)) return k.type;
    }
    return platform::kFontNormal;
}

bool フォントリスト::Load() {
    CSVファイル csv;
    if (!csv.Open(kFontListFile)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (csv.ValuesPerRecord() < 5) return true;  // records without a type column create no font
    if (csv.RecordCount() > platform::kMaxFonts) {
        REPORT_ERROR("フォントリストのフォントが多すぎます（%d個まで）", platform::kMaxFonts);
        return false;
    }
    // Load does not clear the table, and fonts created for records before a failing one stay in
    // it.
    for (int r = 0; r < csv.RecordCount(); ++r) {
        const char* identifier = csv.Cell(r, 0);
        const char* face = csv.Cell(r, 1);
        const char* size = csv.Cell(r, 2);
        const char* thickness = csv.Cell(r, 3);
        const char* type = csv.Cell(r, 4);
        if (!identifier || !face || !size || !thickness || !type) {
            REPORT_ERROR(kGotZero);
            return false;
        }
        int font = MakeFont(face, CSVファイル::ParseInt(size), CSVファイル::ParseInt(thickness), ParseType(type));
        if (font == -1) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        mapFonts[identifier] = font;  // a repeated identifier replaces the earlier font
    }
    return true;
}

bool フォントリスト::GetFont(const char* identifier, int& handle) const {
    // A null identifier is looked up, and reported, as the empty string.
    auto it = mapFonts.find(identifier ? identifier : "");
    if (it == mapFonts.end()) {
        REPORT_ERROR("フォントの識別名が存在しません(%s)", identifier ? identifier : "");
        return false;
    }
    handle = it->second;
    return true;
}
