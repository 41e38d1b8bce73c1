// The table reader on any file: every cell of a file it accepts is readable,
// and nothing it is given reads or writes outside its buffers.
#include <cstdio>
#include <cstring>

#include "FuzzMain.h"
#include "data/CSVファイル.h"

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::WriteInput("table.csv", data, size);
    CSVファイル csv;
    if (!csv.Open("table.csv")) return;
    if (csv.ValueCount() != csv.RecordCount() * csv.ValuesPerRecord()) fuzz::Fail("value count");
    for (int r = -1; r <= csv.RecordCount(); ++r) {
        for (int c = -1; c <= csv.ValuesPerRecord(); ++c) {
            // The bound is the flat index: a column past the record's end
            // reads on into the next record, as the callers expect.
            long long index = static_cast<long long>(r) * csv.ValuesPerRecord() + c;
            bool inside = r >= 0 && c >= 0 && index < csv.ValueCount();
            const char* cell = csv.Cell(r, c);
            if ((cell != nullptr) != inside) {
                std::fprintf(stderr, "cell %d,%d of %dx%d\n", r, c, csv.RecordCount(), csv.ValuesPerRecord());
                fuzz::Fail("a cell inside the table is missing, or one outside is given");
            }
            if (cell == nullptr) continue;
            volatile std::size_t length = std::strlen(cell);
            (void)length;
            int value = 0;
            char text[8];
            csv.GetInt(r, c, value);
            csv.GetHex(r, c, value);
            csv.GetText(r, c, text, sizeof text);
        }
    }
    csv.Open("table.csv");  // reopening frees and reads again
}
