// The test backend; input is scripted. Built twice: with files on the disk,
// and with files in memory (CONTRACT_MEMORY_FILES), as fuzz targets use it.
#include "platform/contract/Backend.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"

namespace contract {

void Fresh() {
    fake::Reset();
    platform::Shutdown();  // a test starts with the window open
#ifdef CONTRACT_MEMORY_FILES
    fake::UseMemoryFiles(true);
#endif
}

void Started() {}
void Stopping() {}

void TapKey(int key) {
    fake::PressKeyboardKey(key);
}

void QueueMouse(int button, int x, int y, int action) {
    fake::PushMouse(button, x, y, action);
}

void CopyElsewhere(const std::string& utf8) {
    fake::SetClipboard(utf8);
}

void TypeText(const std::string& utf8) {
    fake::TypeText(utf8);
}

void PressTextKey(TextKey key) {
    fake::PressTextKey(key == TextKey::kEnter    ? fake::kTextEnter
                       : key == TextKey::kEscape ? fake::kTextEscape
                                                 : fake::kTextBackspace);
}

}  // namespace contract
