// The real backend under SDL's dummy video driver; input arrives as events
// pushed on SDL's queue.
#include <SDL.h>

#include <cstdlib>

#include "platform/SdlTest.h"
#include "platform/contract/Backend.h"

namespace contract {
namespace {

SDL_TimerID watchdog = 0;

// Ends a text input that waits for keystrokes that never come, so a broken
// case fails instead of hanging.
Uint32 CloseWindow(Uint32, void*) {
    sdltest::PushEvent(SDL_QUIT);
    return 0;
}

}  // namespace

void Fresh() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void Started() {
    watchdog = SDL_AddTimer(10000, CloseWindow, nullptr);
}

void Stopping() {
    SDL_RemoveTimer(watchdog);
}

void TapKey(int key) {
    sdltest::PushKey(static_cast<SDL_Scancode>(key), true);
    sdltest::PushKey(static_cast<SDL_Scancode>(key), false);
}

void QueueMouse(int button, int x, int y, int action) {
    Uint8 sdlButton = button == 1 ? SDL_BUTTON_LEFT : button == 2 ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE;
    sdltest::PushButton(sdlButton, x, y, action == 0);
}

void CopyElsewhere(const std::string& utf8) {
    SDL_SetClipboardText(utf8.c_str());
}

void TypeText(const std::string& utf8) {
    sdltest::PushText(utf8.c_str());
}

void PressTextKey(TextKey key) {
    SDL_Keycode code = key == TextKey::kEnter ? SDLK_RETURN : key == TextKey::kEscape ? SDLK_ESCAPE : SDLK_BACKSPACE;
    sdltest::PushKey(SDL_GetScancodeFromKey(code), true, code);
    sdltest::PushKey(SDL_GetScancodeFromKey(code), false, code);
}

}  // namespace contract
