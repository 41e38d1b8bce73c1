#include "play/操作説明.h"

#include <initializer_list>
#include <string>

#include "base/TextCopy.h"
#include "base/Translation.h"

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
                          Tr("《操作説明》"),
                          Tr("方向キー：矢印の方向にキューブを回す"),
                          Tr("Ａキー　：矢印の方向に全体を回す"),
                          Tr("Ｘキー　：操作マクロ一覧を表示する"),
                          Tr("Ｚキー　：直近の操作を戻す"),
                          Tr("Ｄキー　：矢印を時計回りに動かす"),
                          Tr("Ｓキー　：矢印を反時計回りに動かす"),
                          Tr("Ｃキー　：コマンド一覧を表示する"),
                      });
    Build(szHistoryHelp, {
                             Tr("《操作説明》"),
                             Tr("↑↓キー：カーソルを動かす"),
                             Tr("Ａキー　：カーソルより上の履歴を消す"),
                             Tr("Ｃキー　：取りやめる"),
                         });
    Build(szRangeHelp, {
                           Tr("《操作説明》"),
                           Tr("↑↓キー：カーソルを動かす"),
                           Tr("Ａキー　：マクロの範囲を選択する"),
                           Tr("Ｃキー　：取りやめる"),
                       });
    return true;
}
