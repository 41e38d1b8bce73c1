// The operation history's loader on any file: what it accepts draws, saves
// and loads again without reading or writing outside its buffers. (A damaged
// file need not survive the trip whole, so that is not checked.)
#include "FuzzMain.h"
#include "macro/操作履歴.h"
#include "macro/計測時間.h"

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput("data/操作履歴.csv", data, size);
    操作履歴* history = 操作履歴::GetInstance();
    if (history->Load()) {
        history->Draw();
        if (history->Save()) history->Load();
        history->Draw();
    }
    操作履歴::DeleteInstance();
    計測時間::DeleteInstance();
}
