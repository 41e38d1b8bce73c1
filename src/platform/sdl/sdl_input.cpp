// Window messages, keyboard and gamepad as joypad-1 bits, the mouse button
// log and the pointer.
//
// A key pressed and released between two polls still reads as down at the
// next poll: presses are latched until GetPad has seen them.
#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

namespace {

// Far more than a player can click between two frames; only a screen that
// never reads the log reaches it, and then the oldest entries go.
constexpr std::size_t kMouseLogLimit = 256;

// Face buttons by position (south, east, west, north) onto Z, X, C, A.
int ButtonBit(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return kPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return kPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return kPadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return kPadUp;
        case SDL_CONTROLLER_BUTTON_A:
            return kPadZ;
        case SDL_CONTROLLER_BUTTON_B:
            return kPadX;
        case SDL_CONTROLLER_BUTTON_X:
            return kPadC;
        case SDL_CONTROLLER_BUTTON_Y:
            return kPadA;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return kPadS;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return kPadD;
        default:
            return 0;
    }
}

int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        default:
            return 0;
    }
}

// Several pads may hold the same bit; a bit is held while any of them holds it.
void UpdatePadsHeld() {
    Backend& b = B();
    b.padsHeld = 0;
    for (auto& [id, controller] : b.controllers)
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
            if (SDL_GameControllerGetButton(controller, SDL_GameControllerButton(button)))
                b.padsHeld |= ButtonBit(button);
}

void HandleControllerEvent(const SDL_Event& event) {
    Backend& b = B();
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (controller)
                b.controllers[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller))] = controller;
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = b.controllers.find(event.cdevice.which);
            if (it != b.controllers.end()) {
                SDL_GameControllerClose(it->second);
                b.controllers.erase(it);
            }
            UpdatePadsHeld();
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            b.latched |= ButtonBit(event.cbutton.button);
            b.padsHeld |= ButtonBit(event.cbutton.button);
            break;
        case SDL_CONTROLLERBUTTONUP:
            b.padsHeld &= ~ButtonBit(event.cbutton.button);
            if (!b.controllers.empty()) UpdatePadsHeld();
            break;
    }
}

}  // namespace

void LogMouse(int button, int x, int y, int action) {
    Backend& b = B();
    b.pointerX = x;
    b.pointerY = y;
    if (button == 0) return;
    RecordMouse(button, x, y, action);
    if (b.mouseLog.size() >= kMouseLogLimit) b.mouseLog.pop_front();
    b.mouseLog.push_back({button, x, y, action});
}

// Mouse points arrive in window coordinates and go on in picture ones.
bool HandleCommonEvent(const SDL_Event& event) {
    Backend& b = B();
    switch (event.type) {
        case SDL_QUIT:
            b.closed = true;
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) b.closed = true;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESTORED)
                b.needPresent = b.presentAll = true;
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            b.needPresent = b.presentAll = true;
            return true;
        case SDL_MOUSEMOTION:
            WindowToPicture(event.motion.x, event.motion.y, &b.pointerX, &b.pointerY);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int x, y;
            WindowToPicture(event.button.x, event.button.y, &x, &y);
            LogMouse(MouseButton(event.button.button), x, y,
                     event.type == SDL_MOUSEBUTTONDOWN ? kMousePress : kMouseRelease);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleControllerEvent(event);
            return true;
        default:
            return false;
    }
}

namespace {
int MenuBitOfKey(int key) {
    if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) return kMenuEnter;
    return key == SDL_SCANCODE_ESCAPE ? kMenuEscape : 0;
}
}  // namespace

// Keys are held by scancode, so a key rebound while held lets go of its
// old bit. While keys are captured a press goes to the capture instead.
void HandleKeyEvent(const SDL_Event& event) {
    Backend& b = B();
    int key = event.key.keysym.scancode;
    if (key < 0 || key >= SDL_NUM_SCANCODES) return;
    if (b.keysDown.empty()) b.keysDown.assign(SDL_NUM_SCANCODES, false);
    if (event.type == SDL_KEYDOWN) {
        if (b.capturing) {
            if (event.key.repeat == 0) {
                b.capturedKeys.push_back(key);
                RecordCapturedKey(key);
            }
            return;
        }
        b.keysDown[key] = true;
        b.latched |= PadBitOfKey(key);
        b.menuLatched |= MenuBitOfKey(key);
    } else if (event.type == SDL_KEYUP) {
        b.keysDown[key] = false;
    }
}

int MenuKeysHeld() {
    Backend& b = B();
    int bits = 0;
    if (!b.keysDown.empty())
        for (int key : {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_ESCAPE})
            if (b.keysDown[key]) bits |= MenuBitOfKey(key);
    return bits;
}

int KeyBitsHeld() {
    Backend& b = B();
    int bits = 0;
    if (!b.keysDown.empty())
        for (int bit = kPadDown; bit <= kPadD; bit <<= 1)
            if (b.keysDown[GetKeyBinding(bit)]) bits |= bit;
    return bits;
}

void CloseControllers() {
    for (auto& [id, controller] : B().controllers) SDL_GameControllerClose(controller);
    B().controllers.clear();
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

int ProcessMessages() {
    Backend& b = B();
    if (!b.initialised) return -1;
    if (SessionReplaying()) return ReplayMessages();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (HandleDisplayKey(event)) {
            continue;
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
            HandleKeyEvent(event);
        } else {
            HandleCommonEvent(event);
        }
    }
    if (!b.children.empty()) ReapChildren();
    RecordMessages();
    return b.closed ? -1 : 0;
}

int GetPad() {
    Backend& b = B();
    int bits = KeyBitsHeld() | b.padsHeld | b.latched;
    b.latched = 0;
    return bits;
}

int GetMenuKeys() {
    Backend& b = B();
    int bits = MenuKeysHeld() | b.menuHeld | b.menuLatched;
    b.menuLatched = 0;
    return bits;
}

int TakeMouseLog(int* button, int* x, int* y, int* action) {
    Backend& b = B();
    if (b.mouseLog.empty()) return -1;
    MouseEntry entry = b.mouseLog.front();
    b.mouseLog.pop_front();
    if (button) *button = entry.button;
    if (x) *x = entry.x;
    if (y) *y = entry.y;
    if (action) *action = entry.action;
    return 0;
}

int GetPointer(int* x, int* y) {
    if (!B().initialised) return -1;
    if (x) *x = B().pointerX;
    if (y) *y = B().pointerY;
    return 0;
}

int MovePointer(int x, int y) {
    Backend& b = B();
    if (!b.initialised) return -1;
    int windowX, windowY;
    PictureToWindow(x, y, &windowX, &windowY);
    SDL_WarpMouseInWindow(b.window, windowX, windowY);
    // The pointer is there now, whenever the window system reports the move.
    b.pointerX = x;
    b.pointerY = y;
    RecordPointerMove(x, y);
    return 0;
}

// ---- key capture and key names ----------------------------------------------

// Either way, keys pressed before do not count.
static int SetKeyCapture(bool on) {
    Backend& b = B();
    if (!b.initialised) return -1;
    b.capturing = on;
    b.capturedKeys.clear();
    return 0;
}

int BeginKeyCapture() {
    return SetKeyCapture(true);
}

int EndKeyCapture() {
    return SetKeyCapture(false);
}

int TakeCapturedKey(int* key) {
    Backend& b = B();
    if (b.capturedKeys.empty()) return -1;
    if (key) *key = b.capturedKeys.front();
    b.capturedKeys.pop_front();
    return 0;
}

int GetKeyName(int key, char* out, int size) {
    if (key < 0 || key >= SDL_NUM_SCANCODES || out == nullptr || size <= 0) return -1;
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    std::size_t length = std::strlen(name);
    if (length == 0 || length >= std::size_t(size)) return -1;
    for (std::size_t i = 0; i < length; ++i)
        if (static_cast<unsigned char>(name[i]) >= 0x80) return -1;  // ASCII only: it is shown as Shift-JIS
    std::memcpy(out, name, length + 1);
    return 0;
}

}  // namespace platform
