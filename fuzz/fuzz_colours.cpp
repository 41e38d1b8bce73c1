// The colour table on any file, as the cube meets it: what loads builds the
// cube, draws it, turns it, checks every goal, and saves and loads its state
// (which maps colours to ids and back), without reading or writing outside
// its buffers.
#include <cstdint>

#include "FuzzMain.h"
#include "cube/色情報.h"
#include "cube/面管理.h"
#include "macro/矢印カーソル.h"
#include "platform/platform.h"

void FuzzSetUp() {}

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput("data/色情報.csv", data, size);
    platform::MakeDirectory("data/image");
    fuzz::WriteText("data/image/関係線.png", "stand-in");
    色情報* colours = 色情報::GetInstance();
    面管理* cube = 面管理::GetInstance();
    if (cube->Init()) {
        for (int id = INT8_MIN - 1; id <= INT8_MAX + 1; ++id) colours->IdOf(colours->ColorOf(id));
        cube->Draw();
        for (const char* code : {"７→", "Ａ→", "Ｂ↑", "５↓"}) cube->ApplyCode(code);
        for (int goal = 1; goal <= 7; ++goal) {
            cube->SetGoal(goal);
            cube->CheckGoal();
        }
        if (cube->SaveState()) cube->LoadState();
        cube->Draw();
    }
    面管理::DeleteInstance();
    色情報::DeleteInstance();
    矢印カーソル::DeleteInstance();
}
