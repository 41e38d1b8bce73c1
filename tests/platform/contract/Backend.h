// What the platform cases need from a backend besides platform.h: a fresh
// platform, and input fed to it the way the machine would feed it. Each
// backend's test program links one adapter (SdlBackend.cpp, FakeBackend.cpp),
// as the game links one backend.
#pragma once

#include <string>

namespace contract {

enum class TextKey { kEnter, kEscape, kBackspace };

// Before each case: a platform never set up, in an empty working folder.
void Fresh();
// After platform::Init and before platform::Shutdown.
void Started();
void Stopping();

// A keyboard key (USB HID usage) pressed and let go.
void TapKey(int key);
// A mouse button pressed or released at a point of the picture.
void QueueMouse(int button, int x, int y, int action);
// Another program put this text (UTF-8) on the clipboard.
void CopyElsewhere(const std::string& utf8);
// Keystrokes for the text input, queued before it is opened.
void TypeText(const std::string& utf8);
void PressTextKey(TextKey key);

}  // namespace contract
