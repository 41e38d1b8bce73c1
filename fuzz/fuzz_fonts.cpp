// The font list's loader on any file: every record it accepts makes a font
// that its identifier then finds, and nothing it is given reads or writes
// outside its buffers.
#include "FuzzMain.h"
#include "data/CSVファイル.h"
#include "data/フォントリスト.h"

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput("data/フォントリスト.csv", data, size);
    フォントリスト* fonts = フォントリスト::GetInstance();
    if (fonts->Load()) {
        // The same file read as a table: each identifier of a full record
        // names a font now (the last of a repeated identifier wins).
        CSVファイル csv;
        if (csv.Open("data/フォントリスト.csv") && csv.ValuesPerRecord() >= 5) {
            for (int r = 0; r < csv.RecordCount(); ++r) {
                int handle = -1;
                if (!fonts->GetFont(csv.Cell(r, 0), handle) || handle == -1) fuzz::Fail("a loaded font is missing");
                フォントリスト::ParseType(csv.Cell(r, 4));
            }
        }
    }
    int handle = -1;
    fonts->GetFont("メニュー", handle);
    フォントリスト::DeleteInstance();
}
