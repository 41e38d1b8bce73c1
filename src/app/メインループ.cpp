#include <string>

#include "app/ゲームルート.h"
#include "app/メイン.h"
#include "base/ReportError.h"
#include "base/Translation.h"
#include "platform/platform.h"

namespace {

bool SetUpPlatform() {
    platform::SetLogFileEnabled(false);
    platform::SetWindowed(true);
    platform::SetScreenMode(960, 720, 16, 60);
    platform::SetWindowTitle(Tr("ソラリット"));
    platform::SetRunWhileInactive(true);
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

}  // namespace

bool StartTranslation() {
    std::string folder = platform::ProgramFolder();
    return translation::Start({folder + "/locale", folder + "/" SOLARIT_LOCALE_FROM_PROGRAM});
}

int RunProgram() {
    if (!SetUpPlatform()) return -1;
    ゲームルート* root = ゲームルート::GetInstance();
    if (root == nullptr || !root->Init()) {
        REPORT_ERROR(kGotZero);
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
    if (platform::Shutdown() == -1) {
        REPORT_ERROR(kGotNg);
        return -1;
    }
    return 0;
}
