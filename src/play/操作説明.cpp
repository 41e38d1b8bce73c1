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

// The heading, and after it the keys bound in place of the arrow keys the
// help names: on the heading's line, so the help keeps the lines it has room
// for above the cube, cut to the panel's width.
std::string Heading(std::initializer_list<int> bits) {
    constexpr std::size_t kLineBytes = 41;  // from x 360 to the history panel at 690, 8 pixels a byte
    const std::string heading = Tr("《操作説明》"), open = TrPunctuation("　（", " ("),
                      close = TrPunctuation("）", ")"), ellipsis = "…";
    std::string moved;
    bool cut = false;
    for (int bit : bits) {
        if (platform::GetKeyBinding(bit) == platform::DefaultKeyBinding(bit)) continue;
        std::string entry = (moved.empty() ? "" : TrPunctuation("　", " ")) + 設定::DefaultKeyLabel(bit) +
                            TrPunctuation("＝", "=") + 設定::BoundKeyLabel(bit);
        cut = cut || (heading + open + moved + entry + ellipsis + close).size() > kLineBytes;
        if (!cut) moved += entry;
    }
    if (moved.empty() && !cut) return heading;
    return heading + open + moved + (cut ? ellipsis : "") + close;
}
}  // namespace

bool 操作説明::Init() {
    Build(szPlayHelp, {
                          Heading({platform::kPadUp, platform::kPadDown, platform::kPadLeft, platform::kPadRight}),
                          Tr("方向キー：矢印の方向にキューブを回す"),
                          KeyLine(platform::kPadA, N_("矢印の方向に全体を回す")),
                          KeyLine(platform::kPadX, N_("操作マクロ一覧を表示する")),
                          KeyLine(platform::kPadZ, N_("直近の操作を戻す")),
                          KeyLine(platform::kPadD, N_("矢印を時計回りに動かす")),
                          KeyLine(platform::kPadS, N_("矢印を反時計回りに動かす")),
                          KeyLine(platform::kPadC, N_("コマンド一覧を表示する")),
                      });
    std::string heading = Heading({platform::kPadUp, platform::kPadDown});
    std::string upDown = Tr("↑↓キー：カーソルを動かす");
    Build(szHistoryHelp, {
                             heading,
                             upDown,
                             KeyLine(platform::kPadA, N_("カーソルより上の履歴を消す")),
                             KeyLine(platform::kPadC, N_("取りやめる")),
                         });
    Build(szRangeHelp, {
                           heading,
                           upDown,
                           KeyLine(platform::kPadA, N_("マクロの範囲を選択する")),
                           KeyLine(platform::kPadC, N_("取りやめる")),
                       });
    return true;
}
