#include <string>

#include "app/ゲームルート.h"
#include "app/メイン.h"
#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/設定.h"
#include "platform/platform.h"

namespace {

bool SetUpPlatform() {
    platform::SetLogFileEnabled(false);
    platform::SetWindowed(true);
    platform::SetScreenMode(960, 720, 16, 60);
    platform::SetRunWhileInactive(true);
    // The player's window size, volume and keys, before the window opens.
    設定* settings = 設定::GetInstance();
    if (settings != nullptr) {
        settings->Load();
        settings->Apply();
    }
    StartTranslation(settings != nullptr ? settings->LanguageName() : "");
    platform::SetWindowTitle(Tr("ソラリット"));
    if (platform::Init() == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    if (platform::SelectBackBuffer() == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

// One frame: messages, a cleared back buffer, the game root's state, the flip.
bool RunFrame(ゲームルート& root) {
    if (platform::ProcessMessages() == -1) return false;
    if (platform::ClearScreen() == -1) return false;
    if (!root.Execute()) return false;
    if (platform::Flip() == -1) return false;
    return true;
}

std::string gCommandLineLanguage;

}  // namespace

void ChooseLanguage(const std::string& language) {
    gCommandLineLanguage = language;
}

bool StartTranslation(const std::string& settingsLanguage) {
    translation::ForceLanguage(!gCommandLineLanguage.empty() ? gCommandLineLanguage : settingsLanguage);
    std::string folder = platform::ProgramFolder();
    return translation::Start({folder + "/locale", folder + "/" SOLARIT_LOCALE_FROM_PROGRAM});
}

int RunProgram(StartFailure* failure) {
    StartFailure ignored;
    StartFailure& why = failure != nullptr ? *failure : ignored;
    why = StartFailure::kNone;
    // The language chosen for this run ends with it.
    struct StopTranslation {
        ~StopTranslation() { translation::Stop(); }
    } stopTranslation;
    if (!SetUpPlatform()) {
        why = StartFailure::kPlatform;
        return -1;
    }
    ゲームルート* root = ゲームルート::GetInstance();
    if (root == nullptr || !root->Init()) {
        REPORT_ERROR(kGotZero);
        why = StartFailure::kGame;
        return -1;
    }
    if (platform::Flip() == -1) {
        REPORT_ERROR(kGotNg);
    } else {
        while (RunFrame(*root)) {
        }
        REPORT_ERROR(kGotNg);  // whichever step ended the loop
    }
    ゲームルート::DeleteInstance();
    設定::DeleteInstance();
    if (platform::Shutdown() == -1) {
        REPORT_ERROR(kGotNg);
        return -1;
    }
    return 0;
}
