#include "play/操作説明.h"

#include <initializer_list>
#include <string>

#include "base/TextCopy.h"
#include "base/Translation.h"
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
    std::string label = TrFormat("%sキー", 設定::BoundKeyLabel(bit).c_str());
    while (label.size() + 2 <= 8) label += TrPunctuation("　", "  ");
    if (label.size() < 8) label += " ";
    return TrFormat("%s：%s", label.c_str(), Tr(what));
}

// After a line that names arrow keys, the keys bound in their place.
std::string Arrows(const std::string& line, std::initializer_list<int> bits) {
    std::string moved;
    for (int bit : bits) {
        if (platform::GetKeyBinding(bit) == platform::DefaultKeyBinding(bit)) continue;
        moved += (moved.empty() ? "" : TrPunctuation("　", "  ")) + 設定::DefaultKeyLabel(bit) +
                 TrPunctuation("＝", "=") + 設定::BoundKeyLabel(bit);
    }
    return moved.empty() ? line : line + "\n" + TrPunctuation("　（", "  (") + moved + TrPunctuation("）", ")");
}
}  // namespace

bool 操作説明::Init() {
    Build(szPlayHelp, {
                          Tr("《操作説明》"),
                          Arrows(Tr("方向キー：矢印の方向にキューブを回す"),
                                 {platform::kPadUp, platform::kPadDown, platform::kPadLeft, platform::kPadRight}),
                          KeyLine(platform::kPadA, N_("矢印の方向に全体を回す")),
                          KeyLine(platform::kPadX, N_("操作マクロ一覧を表示する")),
                          KeyLine(platform::kPadZ, N_("直近の操作を戻す")),
                          KeyLine(platform::kPadD, N_("矢印を時計回りに動かす")),
                          KeyLine(platform::kPadS, N_("矢印を反時計回りに動かす")),
                          KeyLine(platform::kPadC, N_("コマンド一覧を表示する")),
                      });
    std::string upDown = Arrows(Tr("↑↓キー：カーソルを動かす"), {platform::kPadUp, platform::kPadDown});
    Build(szHistoryHelp, {
                             Tr("《操作説明》"),
                             upDown,
                             KeyLine(platform::kPadA, N_("カーソルより上の履歴を消す")),
                             KeyLine(platform::kPadC, N_("取りやめる")),
                         });
    Build(szRangeHelp, {
                           Tr("《操作説明》"),
                           upDown,
                           KeyLine(platform::kPadA, N_("マクロの範囲を選択する")),
                           KeyLine(platform::kPadC, N_("取りやめる")),
                       });
    return true;
}
