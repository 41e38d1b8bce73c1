// The title screen's settings (data/タイトル.ini) on any file: what loads is
// shown over the cube and driven for a few frames by keys and the mouse,
// with a save file present so that both items are offered, without reading
// or writing outside its buffers.
#include <algorithm>

#include "FuzzMain.h"
#include "cube/色情報.h"
#include "cube/面管理.h"
#include "data/フォントリスト.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"
#include "screens/タイトル画面.h"
#include "ui/キー入力.h"

void FuzzSetUp() {}

namespace {

// The files the shipped settings name, and the cube the title stands over.
void ShippedFiles() {
    fuzz::LoadFonts();
    platform::MakeDirectory("data/image");
    fuzz::WriteText("data/色情報.csv", "1,009B48\n2,B71234\n3,FFD500\n4,FFFFFF\n5,FF5800\n6,0046AD\n");
    fuzz::WriteText("data/image/関係線.png", "stand-in");
    fuzz::WriteText("data/image/タイトル背景.png", "stand-in");
    fuzz::WriteText("data/プレイヤー情報.csv", "1,2\n");
    if (!面管理::GetInstance()->Init()) fuzz::Fail("the cube does not start");
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    iLastKey = 0;
    iKeyRepeat = 0;
    ShippedFiles();
    fuzz::WriteInput("data/タイトル.ini", data, size);
    タイトル画面* title = タイトル画面::GetInstance();
    if (title->Init()) {
        // Keys down, up, down; the pointer above and below the cursor inside
        // the item panel; then a click chooses (a frame takes one mouse
        // entry: its press, then its release).
        const int keys[] = {0, platform::kPadDown, 0, platform::kPadUp, 0, platform::kPadDown, 0, 0, 0, 0, 0};
        for (int frame = 0; frame < static_cast<int>(std::size(keys)); ++frame) {
            fake::SetKeys(keys[frame]);
            if (frame == 6) fake::SetPointer(500, 552);
            if (frame == 7) fake::SetPointer(500, 648);
            if (frame == 9) fake::Click(platform::kMouseLeft, 500, 600);
            if (!title->Select()) break;
            if (title->iCurrentItem < 0 || title->iCurrentItem >= title->iItemCount) fuzz::Fail("no item selected");
        }
    }
    タイトル画面::DeleteInstance();
    面管理::DeleteInstance();
    色情報::DeleteInstance();
    フォントリスト::DeleteInstance();
}
