#include "play/操作説明.h"

#include <initializer_list>
#include <string>

#include "base/TextCopy.h"
#include "data/設定.h"
#include "platform/platform.h"

namespace {
// Every line ends with a line feed; the platform starts a new line there.
template <std::size_t N>
void Build(char (&field)[N], std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    CopyText(field, text);
}

// "Ａキー　：" with the key bound to the bit, padded to the width of the
// usual four full-width characters where it is shorter.
std::string KeyLine(int bit, const char* what) {
    std::string label = 設定::BoundKeyLabel(bit) + "キー";
    while (label.size() + 2 <= 8) label += "　";
    if (label.size() < 8) label += " ";
    return label + "：" + what;
}

// After a line that names arrow keys, the keys bound in their place.
std::string Arrows(const std::string& line, std::initializer_list<int> bits) {
    std::string moved;
    for (int bit : bits) {
        if (platform::GetKeyBinding(bit) == platform::DefaultKeyBinding(bit)) continue;
        moved += (moved.empty() ? "" : "　") + 設定::DefaultKeyLabel(bit) + "＝" + 設定::BoundKeyLabel(bit);
    }
    return moved.empty() ? line : line + "\n　（" + moved + "）";
}
}  // namespace

bool 操作説明::Init() {
    Build(szPlayHelp, {
                          "《操作説明》",
                          Arrows("方向キー：矢印の方向にキューブを回す",
                                 {platform::kPadUp, platform::kPadDown, platform::kPadLeft, platform::kPadRight}),
                          KeyLine(platform::kPadA, "矢印の方向に全体を回す"),
                          KeyLine(platform::kPadX, "操作マクロ一覧を表示する"),
                          KeyLine(platform::kPadZ, "直近の操作を戻す"),
                          KeyLine(platform::kPadD, "矢印を時計回りに動かす"),
                          KeyLine(platform::kPadS, "矢印を反時計回りに動かす"),
                          KeyLine(platform::kPadC, "コマンド一覧を表示する"),
                      });
    std::string upDown = Arrows("↑↓キー：カーソルを動かす", {platform::kPadUp, platform::kPadDown});
    Build(szHistoryHelp, {
                             "《操作説明》",
                             upDown,
                             KeyLine(platform::kPadA, "カーソルより上の履歴を消す"),
                             KeyLine(platform::kPadC, "取りやめる"),
                         });
    Build(szRangeHelp, {
                           "《操作説明》",
                           upDown,
                           KeyLine(platform::kPadA, "マクロの範囲を選択する"),
                           KeyLine(platform::kPadC, "取りやめる"),
                       });
    return true;
}
