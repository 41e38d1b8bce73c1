// Standard cube notation in free play: a macro made from notation (read from
// the clipboard, or typed when it holds none), and the whole history copied
// as notation. Whatever goes wrong is said in the message box; nothing is
// added and nothing is lost.
#include <cstring>
#include <string>

#include "base/ReportError.h"
#include "base/TextCopy.h"
#include "base/Translation.h"
#include "cube/記法.h"
#include "cube/面管理.h"
#include "data/図形.h"
#include "data/文字.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/矢印カーソル.h"
#include "macro/計測時間.h"
#include "platform/platform.h"
#include "play/操作3.h"
#include "ui/メッセージボックス.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;
// What the input line shows across the screen from its place at x 25.
constexpr int kNotationBytes = 110;
// The part of a text that could not be read that is shown with the reason.
constexpr std::size_t kShownBytes = 200;

bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

void DrainMouseLog() {
    int button, x, y, action;
    while (platform::TakeMouseLog(&button, &x, &y, &action) == 0) {
    }
}

}  // namespace

bool 操作3::ShowNotice(const std::string& text) {
    メッセージボックス* box = メッセージボックス::GetInstance();
    box->UseLargeLayout();
    if (!box->SetText(text.c_str(), static_cast<int>(text.size()))) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::AboutBox);  // shows the box over the cube, then free play
    return true;
}

bool 操作3::StartNotationMacro() {
    if (!操作マクロ::Exists()) {
        SetExec(&操作3::FreePlay);
        return true;
    }
    std::string text;
    int result = platform::GetClipboardText(&text);
    if (result == platform::kClipboardTooLong)
        return ShowNotice(
            std::string(Tr("《クリップボードの記法を読めません》")) + "\n" +
            TrFormat("クリップボードの文字が長すぎます（%dバイトまで）", static_cast<int>(platform::kClipboardLimit)));
    if (result == 0 && !Blank(text)) return MakeMacroFromNotation(text, true);
    SetExec(&操作3::NotationInput);
    return true;
}

// One frame with a blocking text input, as a macro's name is asked.
bool 操作3::NotationInput() {
    if (!DrawScene() || !DrawModeBox() || !計測時間::GetInstance()->Draw() ||
        !DrawFilledRectangle(10, 400, 480, 470, kBlack) || !DrawRectangleFrame(10, 400, 480, 470, kWhite) ||
        !DrawPlainText(25, 405, Tr("記法（例：R U R' U'）を入力してEnterキーを押して下さい"), kWhite) ||
        !DrawPlainText(25, 425, Tr("キャンセルする場合はESCキーを押して下さい"), kWhite)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    char text[kNotationBytes + 1] = {};
    int result = platform::InputLine(25, 445, kNotationBytes, text, true);
    if (result == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    DrainMouseLog();  // clicks made while typing are not seen by the next frame
    if (result != platform::kInputEntered || Blank(text)) {
        SetExec(&操作3::FreePlay);
        return true;
    }
    return MakeMacroFromNotation(text, false);
}

bool 操作3::MakeMacroFromNotation(const std::string& text, bool fromClipboard) {
    std::string codes, error;
    if (!記法::ToCodes(text.c_str(), codes, error)) {
        std::string shown = text.substr(0, kShownBytes);
        TrimBrokenCharacter(shown.data());
        shown.resize(std::strlen(shown.c_str()));
        return ShowNotice(
            std::string(fromClipboard ? Tr("《クリップボードの記法を読めません》") : Tr("《記法を読めません》")) +
            "\n" + error + "\n\n" + shown);
    }
    iArrowBeforeNotation = 矢印カーソル::GetInstance()->iArrow;
    if (!操作マクロ::GetInstance()->StartFromNotation(codes)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    SetExec(&操作3::NotationMacro);
    return true;
}

// The cube in the macro's position under the name input, until the macro is
// stored or the naming cancelled; then play goes on with the cube and the
// arrow as they were.
bool 操作3::NotationMacro() {
    操作マクロ* macros = 操作マクロ::GetInstance();
    if (!面管理::GetInstance()->Draw() || !操作履歴::GetInstance()->Draw() || !macros->Execute()) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    if (macros->iResult == 3) {
        SetExec(&操作3::FreePlay);
        矢印カーソル::GetInstance()->ShowArrow(iArrowBeforeNotation);
        SyncArrowState();
    }
    return true;
}

bool 操作3::CopyHistoryAsNotation() {
    const 操作履歴* history = 操作履歴::GetInstance();
    if (history->iCount == 0) return ShowNotice(Tr("《操作履歴がありません》"));
    std::string codes;
    for (int i = 0; i < history->iCount; ++i) {
        char code[5];
        history->CodeOf(i, code);
        codes += (std::string(code) + "    ").substr(0, 4);  // an entry cut short shows as a bad code
    }
    std::string text, error;
    if (!記法::FromCodes(codes.c_str(), codes.size(), text, error))
        return ShowNotice(std::string(Tr("《記法にできません》")) + "\n" + error);
    std::string count = TrCount("（操作%d件）", history->iCount);
    if (platform::SetClipboardText(text.c_str()) == -1)
        return ShowNotice(Tr("《クリップボードに書けませんでした》") + count + "\n" + 記法::Wrapped(text));
    return ShowNotice(Tr("《操作履歴を記法でコピーしました》") + count + "\n" + 記法::Wrapped(text));
}
