// The boxes over the cube: the player info panel, and the about and
// how-to-play texts in the message box.
#include <string>
#include <vector>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/マウス.h"
#include "data/文字.h"
#include "data/設定.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "progress/プレイヤー情報.h"
#include "screens/設定画面.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"
#include "ui/メッセージボックス.h"

namespace {

constexpr int kWhite = 0xFFFFFF;

// Builds a text line by line, each line ended by a line feed.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The keys the player has moved ("Ｚ＝Ｑ"), at most maxLines lines of the
// message box's 52 bytes; with the usual keys an empty line.
std::string MovedKeys(std::size_t maxLines) {
    constexpr std::size_t kLineBytes = 52;
    std::vector<std::string> lines{Tr("キーの割り当て：")};
    bool first = true, cut = false;
    for (int bit = platform::kPadDown; bit <= platform::kPadD && !cut; bit <<= 1) {
        if (platform::GetKeyBinding(bit) == platform::DefaultKeyBinding(bit)) continue;
        std::string entry = 設定::DefaultKeyLabel(bit) + TrPunctuation("＝", "=") + 設定::BoundKeyLabel(bit);
        std::string longer = lines.back() + (first ? "" : TrPunctuation("　", "  ")) + entry;
        if (longer.size() <= kLineBytes) {
            lines.back() = longer;
        } else if (lines.size() < maxLines && entry.size() <= kLineBytes) {
            lines.push_back(entry);
        } else {
            cut = true;
            if (lines.back().size() + 2 <= kLineBytes) lines.back() += "…";
        }
        first = false;
    }
    if (first) return "";
    return lines.size() == 1 ? lines[0] : lines[0] + "\n" + lines[1];
}

bool GiveToMessageBox(const std::string& text) {
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseLargeLayout();
    return box->SetText(text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

bool 操作3::PlayerInfo() {
    TakeReleasedClick(bLeftCloseRequest, bRightCloseRequest);
    if (KeyPressed(platform::kPadC) || bLeftCloseRequest || bRightCloseRequest) {
        bLeftCloseRequest = false;
        bRightCloseRequest = false;
        SetExec(&操作3::FreePlay);
    }
    if (!DrawScene() || !DrawPlayerPanel() || !DrawModeBox() || !計測時間::GetInstance()->Draw()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The player info panel: the message window with the figures, the titles beside them.
bool 操作3::DrawPlayerPanel() {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    if (!window->Draw() || !DrawPlainText(270, 15, プレイヤー情報::GetInstance()->szTitlesText, kWhite) ||
        !window->DrawHint(メッセージウインドウ::CloseHint())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

// The settings panel over the scene; closed, the help names the keys now bound.
bool 操作3::SettingsPanel() {
    設定画面* panel = 設定画面::GetInstance();
    if (!DrawScene() || !DrawModeBox() || !計測時間::GetInstance()->Draw() || !panel->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (panel->iResult == 3) {
        if (!操作説明::GetInstance()->Init()) {
            REPORT_ERROR(kGotFalse);
            return false;
        }
        SetExec(&操作3::FreePlay);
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
    if (!ShowInfoBox() || !メッセージウインドウ::GetInstance()->DrawHint(メッセージウインドウ::DismissHint())) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (メッセージボックス::GetInstance()->iResult == 3) SetExec(&操作3::FreePlay);
    return true;
}

bool 操作3::HowToPlay() {
    if (!ShowInfoBox() || !メッセージウインドウ::GetInstance()->DrawHint(メッセージウインドウ::DismissHint())) {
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
    // With ネットで回す its line follows the controls' and the moved keys
    // keep one line, so the whole text still fits the box.
    bool onNet = 設定::GetInstance()->bTurnOnNet;
    std::string text =
        Lines({
            Tr("《遊び方》"),
            Tr("①先ずはフリーモードでキューブの操作に慣れましょう"),
            Tr("操作はキーボードかマウスで行えます"),
        }) +
        (onNet ? Lines({Tr("ネットは行や列をなぞると回り、クリックで矢印が移る")}) : "") +
        Lines({
            MovedKeys(onNet ? 1 : 2),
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
