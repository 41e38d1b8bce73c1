#include <string>

#include "app/ゲームルート.h"
#include "app/メイン.h"
#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/セーブファイル.h"
#include "data/設定.h"
#include "platform/platform.h"

namespace {

// The folders the game saves into.
constexpr const char* kSaveFolderPaths[] = {"data", "data/マクロ画像", "バンドルソフト"};

// A save that a crash, a kill or a power cut stopped halfway is finished or
// undone before anything is read, and its temporary files go.
void RecoverSaves() {
    for (const char* folder : kSaveFolderPaths) セーブファイル::Recover(folder);
}

bool SetUpPlatform() {
    platform::SetLogFileEnabled(false);
    platform::SetWindowed(true);
    platform::SetScreenMode(960, 720, 16, 60);
    platform::SetRunWhileInactive(true);
    // The player's window size, volume and keys, before the window opens.
    設定* settings = 設定::Create();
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
// False when the game ends: closed tells the window's closing from a failure.
bool RunFrame(ゲームルート& root, bool& closed) {
    closed = platform::ProcessMessages() == -1;
    if (closed) return false;
    if (platform::ClearScreen() == -1) return false;
    if (!root.Execute()) return false;
    if (platform::Flip() == -1) return false;
    return true;
}

}  // namespace

int RunProgram(StartFailure* failure) {
    StartFailure ignored;
    StartFailure& why = failure != nullptr ? *failure : ignored;
    why = StartFailure::kNone;
    // The language chosen for this run ends with it.
    struct StopTranslation {
        ~StopTranslation() { translation::Stop(); }
    } stopTranslation;
    RecoverSaves();
    if (!SetUpPlatform()) {
        why = StartFailure::kPlatform;
        return -1;
    }
    ゲームルート* root = ゲームルート::Create();
    if (root == nullptr || !root->Init()) {
        REPORT_ERROR(kGotZero);
        why = StartFailure::kGame;
        return -1;
    }
    bool closed = false;
    if (platform::Flip() == -1) {
        REPORT_ERROR(kGotNg);
    } else {
        while (RunFrame(*root, closed)) {
        }
        REPORT_ERROR(kGotNg);  // whichever step ended the loop
    }
    ゲームルート::DeleteInstance();
    設定::DeleteInstance();
    if (platform::Shutdown() == -1) {
        REPORT_ERROR(kGotNg);
        return -1;
    }
    return closed ? 0 : -1;  // a game ended by a failure says so
}
