/*
 * Turns the pad and menu key states into new presses, remembering one pad bit and the menu keys of
 * the last poll.
 */
#include "ui/キー入力.h"

#include "platform/platform.h"

int iLastKey = 0;
int iKeyRepeat = 0;
int iLastMenuKeys = 0;

namespace {
constexpr int kRepeatDelay = 10;
}

bool KeyPressed(int bit) {
    bool down = (platform::GetPad() & bit) != 0;
    if (down) {
        if (iLastKey == bit) return false;  // still held
        iLastKey = bit;
        return true;
    }
    if (iLastKey & bit) iLastKey = 0;
    return false;
}

bool KeyPressedOrRepeated(int bit) {
    bool down = (platform::GetPad() & bit) != 0;
    if (down) {
        if (iLastKey != bit) {
            iLastKey = bit;
            iKeyRepeat = 0;
            return true;
        }
        // The counter is 0 on the press frame and reaches 10 after ten more held frames, so the
        // key answers true again from the 11th frame after the press.
        if (iKeyRepeat >= kRepeatDelay) return true;
        ++iKeyRepeat;
        return false;
    }
    if (iLastKey & bit) iLastKey = 0;
    return false;
}

int MenuKeysPressed() {
    int down = platform::GetMenuKeys();
    int pressed = down & ~iLastMenuKeys;
    iLastMenuKeys = down;
    return pressed;
}
