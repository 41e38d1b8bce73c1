// The test backend's clipboard, and the command line's operations, which
// only the real game has: the test backend neither records nor replays.
#include <string>

#include "platform/common/typed_text.h"
#include "platform/fake/fake.h"
#include "platform/platform.h"

namespace {

// hasText is separate from sjis, so a test that sets an empty text still has "text" for
// ClipboardHasText, while GetClipboardText still answers -1.
struct ClipboardState {
    bool hasText = false;
    std::string sjis;
    bool failWrites = false;
};

// This is a function-local static, built on first use and shared by every function below.
ClipboardState& C() {
    static ClipboardState clipboard;
    return clipboard;
}

}  // namespace

namespace fake {

void SetClipboard(const std::string& utf8Text) {
    C().hasText = true;
    // This follows the game's path for a copied text: odd spaces are flattened first, then the
    // text is converted to Shift-JIS.
    C().sjis = platform::ToSjis(platform::detail::PlainSpaces(utf8Text));
}
void EmptyClipboard() {
    C().hasText = false;
    C().sjis.clear();
}
bool ClipboardHasText() {
    return C().hasText;
}
std::string Clipboard() {
    return platform::ToUtf8(C().sjis);
}
void FailClipboardWrites(bool fail) {
    C().failWrites = fail;
}
void ResetClipboard() {
    C() = ClipboardState{};
}

}  // namespace fake

namespace platform {

int GetClipboardText(std::string* text) {
    // A text over the limit is never handed out; the caller gets an empty string and
    // kClipboardTooLong.
    bool tooLong = C().sjis.size() > kClipboardLimit;
    if (text) *text = C().hasText && !tooLong ? C().sjis : std::string();
    if (tooLong) return kClipboardTooLong;
    // 0 only for text that is set and non-empty, so an empty text reads as none.
    return C().hasText && !C().sjis.empty() ? 0 : -1;
}

int SetClipboardText(const char* text) {
    // A refused write leaves the earlier content in place.
    if (C().failWrites || text == nullptr) return -1;
    C().hasText = true;
    C().sjis = text;
    return 0;
}

std::vector<std::string> StartProgram(int argc, const char* const* argv) {
    // A zero or negative argc gives an empty list.
    return std::vector<std::string>(argv, argv + (argc > 0 ? argc : 0));
}

int EnterFolder(const char*, std::string& error) {
    error = "the test backend stays in the test's folder";
    return -1;
}

int EnterDefaultFolder(std::string&) {
    return 0;
}

bool StartRecording(const char*, const std::string&, std::string& error) {
    error = "the test backend does not record";
    return false;
}

bool StartReplay(const char*, bool, std::string& error, bool* versionMismatch) {
    // It answers false, so a caller sees an ordinary failure and not a version mismatch.
    if (versionMismatch) *versionMismatch = false;
    error = "the test backend does not replay";
    return false;
}

int FinishSession(std::string&) {
    return 0;
}

bool TakeResult(bool ready, std::string&) {
    // ready comes back unchanged and the string is never written.
    return ready;
}

}  // namespace platform
