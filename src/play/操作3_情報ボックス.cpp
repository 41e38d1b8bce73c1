// The boxes over the cube: the player info panel, and the about and
// how-to-play texts in the message box.
#include <string>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "progress/プレイヤー情報.h"
#include "ui/キー入力.h"
#include "ui/メッセージボックス.h"
#include "ui/計測時間.h"

namespace {

// Builds a text line by line, each line ended by a line feed.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

bool GiveToMessageBox(const std::string& text) {
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseLargeLayout();
    return box->SetText(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

bool 操作3::PlayerInfo() {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == 0 && action == platform::kMouseRelease) {
        if (button == platform::kMouseLeft) bLeftCloseRequest = true;
        if (button == platform::kMouseRight) bRightCloseRequest = true;
    }
    if (KeyPressed(platform::kPadC) || bLeftCloseRequest || bRightCloseRequest) {
        bLeftCloseRequest = false;
        bRightCloseRequest = false;
        SetExec(&操作3::FreePlay);
    }
    if (!DrawScene() || !プレイヤー情報::GetInstance()->DrawPanel() || !DrawModeBox() ||
        !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::ShowInfoBox() {
    メッセージボックス* box = メッセージボックス::GetInstance();
    if (!DrawScene() || !DrawModeBox() || !計測時間::GetInstance()->Draw() || !box->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::AboutBox() {
    if (!ShowInfoBox()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) SetExec(&操作3::FreePlay);
    return true;
}

bool 操作3::HowToPlay() {
    if (!ShowInfoBox()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) {
        SetExec(&操作3::FreePlay);
        計測時間::GetInstance()->Restart();
    }
    return true;
}

bool 操作3::PrepareHowToPlay() {
    std::string text = Lines({
        Tr("《遊び方》"),
        Tr("①先ずはフリーモードでキューブの操作に慣れましょう"),
        Tr("操作はキーボードかマウスで行えます"),
        "",
        Tr("②操作に慣れたら、トライアルモードか、スピードモードに挑戦しましょう"),
        Tr("トライアルモードやスピードモードでは、レベルを上げたり好記録を出すと操作マクロや称号が得られます"),
        Tr("操作マクロはキューブの操作を記録したもので、使用すると自動で素早くキューブを回すことが出来ます"),
        "",
        Tr("③操作マクロは自分で作成することも出来ます"),
        Tr("効率の良い操作マクロを作成して更なる好記録を目指しましょう"),
    });
    if (!GiveToMessageBox(text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

bool 操作3::PrepareAbout() {
    std::string text = Lines({
        Tr("《ソラリットについて》"),
        Tr("タイトル　　　：ソラリット"),
        Tr("バージョン　　：1.04"),
        Tr("制作　　　　　：ソラリット開発プロジェクト"),
        Tr("ホームページ　：同梱の README.md をご覧ください"),
        Tr("著作権　　　　：(C) ソラリット開発プロジェクト"),
        "",
        "",
        Tr("《お借りしたもの》"),
        Tr("ゲームライブラリ：SDL2（Sam Lantinga 他）"),
        "　https://www.libsdl.org/",
        Tr("効果音：ソラリット開発プロジェクト（自作の合成音）"),
        Tr("　README.md と tools/make_sounds.py をご覧ください"),
    });
    if (!GiveToMessageBox(text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}
