// The operation macros' loader on any file: what it accepts lists, shows
// every macro's content, saves and loads again without reading or writing
// outside its buffers.
#include <algorithm>

#include "FuzzMain.h"
#include "macro/操作マクロ.h"
#include "ui/メッセージボックス.h"

void FuzzSetUp() {}

namespace {

void ShowEveryMacro(操作マクロ* macros) {
    int count = static_cast<int>(macros->mapMacros.size());
    for (int i = 0; i < std::min(count, 64); ++i) {
        macros->iListTop = i;
        macros->iListCursor = 0;
        macros->OpenList();
        macros->DrawList();
        macros->DrawSelectedContent();
    }
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput("data/操作マクロ.csv", data, size);
    操作マクロ* macros = 操作マクロ::GetInstance();
    macros->Load();
    ShowEveryMacro(macros);
    if (!macros->mapMacros.empty() && macros->Save()) {
        操作マクロ::DeleteInstance();
        操作マクロ::GetInstance()->Load();
    }
    操作マクロ::DeleteInstance();
    メッセージボックス::DeleteInstance();
}
