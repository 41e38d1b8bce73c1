#include "play/操作説明.h"

#include <initializer_list>
#include <string>

#include "base/TextCopy.h"

namespace {
// Every line ends with a line feed; the platform starts a new line there.
template <std::size_t N>
void Build(char (&field)[N], std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    CopyText(field, text);
}
}  // namespace

bool 操作説明::Init() {
    Build(szPlayHelp, {
                          "《操作説明》",
                          "方向キー：矢印の方向にキューブを回す",
                          "Ａキー　：矢印の方向に全体を回す",
                          "Ｘキー　：操作マクロ一覧を表示する",
                          "Ｚキー　：直近の操作を戻す",
                          "Ｄキー　：矢印を時計回りに動かす",
                          "Ｓキー　：矢印を反時計回りに動かす",
                          "Ｃキー　：コマンド一覧を表示する",
                      });
    Build(szHistoryHelp, {
                             "《操作説明》",
                             "↑↓キー：カーソルを動かす",
                             "Ａキー　：カーソルより上の履歴を消す",
                             "Ｃキー　：取りやめる",
                         });
    Build(szRangeHelp, {
                           "《操作説明》",
                           "↑↓キー：カーソルを動かす",
                           "Ａキー　：マクロの範囲を選択する",
                           "Ｃキー　：取りやめる",
                       });
    return true;
}
