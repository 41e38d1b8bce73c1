// The player's settings (data/設定.ini) on any file: whatever loads is a set
// the game can run with (a window size, a volume and a palette it knows, keys
// that can be bound and no two alike), it is handed to the platform, and
// writing it and reading it back gives the same settings and the same bytes,
// unknown entries included.
#include <string>
#include <utility>
#include <vector>

#include "FuzzMain.h"
#include "data/設定.h"
#include "platform/platform.h"

void FuzzSetUp() {}

namespace {

const char* const kPath = "data/設定.ini";

std::string Contents() {
    std::string text;
    std::FILE* file = platform::OpenFile(kPath, "rb");
    if (file == nullptr) fuzz::Fail("the written settings cannot be read");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    platform::CloseFile(file);
    return text;
}

void CheckUsable(const 設定& settings) {
    if (settings.iWindowSize < platform::kWindowNormal || settings.iWindowSize > platform::kWindowFullScreen)
        fuzz::Fail("a window size the game does not know");
    if (settings.iVolume < 0 || settings.iVolume > 10) fuzz::Fail("a volume out of range");
    if (settings.iPalette != 設定::kStandardPalette && settings.iPalette != 設定::kColorBlindPalette)
        fuzz::Fail("a palette the game does not know");
    for (int i = 0; i < platform::kPadBitCount; ++i) {
        if (!platform::IsBindableKey(settings.aKeys[i])) fuzz::Fail("a key that cannot be bound");
        for (int j = 0; j < i; ++j)
            if (settings.aKeys[i] == settings.aKeys[j]) fuzz::Fail("two actions on one key");
    }
}

bool Same(const 設定& a, const 設定& b) {
    if (a.iWindowSize != b.iWindowSize || a.iVolume != b.iVolume || a.iPalette != b.iPalette ||
        a.bSymbols != b.bSymbols || a.aOtherEntries != b.aOtherEntries)
        return false;
    for (int i = 0; i < platform::kPadBitCount; ++i)
        if (a.aKeys[i] != b.aKeys[i]) return false;
    return true;
}

}  // namespace

void FuzzOne(const std::uint8_t* data, std::size_t size) {
    fuzz::ResetPlatform();
    fuzz::ClearFiles();
    fuzz::WriteInput(kPath, data, size);
    設定* settings = 設定::GetInstance();
    settings->Load();
    CheckUsable(*settings);
    settings->Apply();
    if (platform::GetWindowSize() != settings->iWindowSize || platform::GetSoundVolume() != settings->iVolume)
        fuzz::Fail("the platform did not take the settings");
    for (int i = 0; i < platform::kPadBitCount; ++i)
        if (platform::GetKeyBinding(1 << i) != settings->aKeys[i]) fuzz::Fail("the platform did not take a key");
    if (!settings->Save()) fuzz::Fail("the settings cannot be written");
    std::string written = Contents();
    設定 first = *settings;
    設定::DeleteInstance();

    settings = 設定::GetInstance();
    settings->Load();
    if (!Same(first, *settings)) fuzz::Fail("the written settings read back differently");
    if (!settings->Save()) fuzz::Fail("the settings cannot be written again");
    if (Contents() != written) fuzz::Fail("writing the settings twice gives other bytes");
    設定::DeleteInstance();
}
