// The command menus on any pair of files a menu owner reads: the look
// (data/コマンドウィンドウ.ini, the input up to its first NUL byte) and the
// menus (data/操作3コマンド.ini, the rest; the whole input again when there
// is no NUL). Every menu that loads is shown and driven for a few frames by
// keys and the mouse, without reading or writing outside its buffers; a
// chosen line is one of the menu's own.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzMain.h"
#include "data/フォントリスト.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"
#include "ui/CommandWindow.h"
#include "ui/キー入力.h"

void FuzzSetUp() {}

namespace {

int Clamp(long long value) {
    return static_cast<int>(std::clamp(value, -(1LL << 30), 1LL << 30));
}

// Keys down, up, up, choose, back; the pointer rests below the selection,
// then above it, inside the menu; a click chooses.
void Drive(CommandWindow& window) {
    const CommandList& list = *window.pCurrent;
    const CommandLook& look = list.look;
    int x = Clamp(look.iX + 1LL);
    int below = Clamp(look.iY + static_cast<long long>(look.iHeight) * list.Count() - 1);
    int above = Clamp(look.iY + 1LL);
    // A frame takes one mouse entry: the click's press, then its release.
    const int keys[] = {platform::kPadDown, 0, platform::kPadUp, 0, platform::kPadUp, 0, 0, platform::kPadA, 0, 0, 0,
                        platform::kPadC};
    for (int frame = 0; frame < static_cast<int>(std::size(keys)); ++frame) {
        fake::SetKeys(keys[frame]);
        if (frame == 5) fake::SetPointer(x, below);
        if (frame == 6) fake::SetPointer(x, above);
        if (frame == 8) fake::Click(platform::kMouseLeft, x, above);
        int result = 0;
        if (!window.Run(result)) return;
        bool listed = std::any_of(list.aCommands.begin(), list.aCommands.end(),
                                  [&](const Command& c) { return c.iId == result; });
        if (result != 0 && result != -1 && !listed) fuzz::Fail("a chosen line that is not in the menu");
    }
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    iLastKey = 0;
    iKeyRepeat = 0;
    fuzz::LoadFonts();
    const std::uint8_t* end = data + size;
    const std::uint8_t* nul = std::find(data, end, 0);
    fuzz::WriteInput("data/コマンドウィンドウ.ini", data, nul - data);
    if (nul == end)
        fuzz::WriteInput("data/操作3コマンド.ini", data, size);
    else
        fuzz::WriteInput("data/操作3コマンド.ini", nul + 1, end - nul - 1);
    {
        CommandWindow window;
        if (window.LoadSettings() && window.Load("data/操作3コマンド.ini")) {
            std::vector<std::string> keys;
            for (const auto& entry : window.mapLists) keys.push_back(entry.first);
            for (std::size_t k = 0; k < std::min<std::size_t>(keys.size(), 16); ++k) {
                if (window.SelectList(keys[k].c_str())) Drive(window);
            }
        }
    }
    フォントリスト::DeleteInstance();
}
