/*
 * Draws the two level buttons and the mode panel at fixed screen places, hit-tests the buttons,
 * and builds the translated record and level-choice lines of the start text.
 */
#include "screens/開始画面の部品.h"

#include "base/Translation.h"
#include "data/図形.h"
#include "data/文字.h"
#include "data/設定.h"
#include "platform/platform.h"

namespace 開始画面 {

namespace {
constexpr int kWhite = 0xFFFFFF;
}

LevelButton HitLevelButton(int x, int y) {
    // The accepted area is one pixel inside each frame DrawLevelButtons draws (x 200..235 and
    // 240..275, y 33..58), so a point on a border or in the gap between x 235 and 240 hits
    // nothing.
    if (y < 34 || y > 57) return kNoButton;
    if (x >= 201 && x <= 234) return kUpButton;
    if (x >= 241 && x <= 274) return kDownButton;
    return kNoButton;
}

bool DrawLevelButtons() {
    // The && chain stops at the first drawing that fails.
    return DrawRectangleFrame(200, 33, 235, 58, kWhite) && DrawPlainText(210, 38, "↑", kWhite) &&
           DrawRectangleFrame(240, 33, 275, 58, kWhite) && DrawPlainText(250, 38, "↓", kWhite);
}

std::string RecordLines(int level, int selectable, int exp, int nextExp, int clearCount, int minOps, const char* time) {
    std::string text = Tr("レベル　　　：") + std::to_string(level) + " / " + std::to_string(selectable) + "\n";
    text += Tr("経験値　　　：") + std::to_string(exp) + " / " + std::to_string(nextExp) + "\n";
    // A level never cleared shows no clear count, operation count or time.
    if (clearCount > 0) {
        text += Tr("クリア回数　：") + std::to_string(clearCount) + "\n";
        text += Tr("最少操作回数：") + std::to_string(minOps) + "\n";
        // The level's best time, where the clear screens show this run's.
        text += TrContext("record", "計測時間　　：") + std::string(time) + "\n";
    }
    return text;
}

// The keys named are the ones bound to ↑ and ↓.
std::string LevelChoiceLines(int selectable) {
    if (selectable <= 1) return "";
    // When either ↑ or ↓ has been rebound, both bound key names are shown; otherwise the plain
    // arrows line.
    bool moved = platform::GetKeyBinding(platform::kPadUp) != platform::DefaultKeyBinding(platform::kPadUp) ||
                 platform::GetKeyBinding(platform::kPadDown) != platform::DefaultKeyBinding(platform::kPadDown);
    std::string keys =
        moved ? TrFormat("レベルを変えたい場合は%s%sキーを押してください",
                         設定::BoundKeyLabel(platform::kPadUp).c_str(), 設定::BoundKeyLabel(platform::kPadDown).c_str())
              : Tr("レベルを変えたい場合は↑↓キーを押してください");
    // With 5 selectable levels the first line offers 1～5.
    return TrFormat("レベルは1～%dを選択できます", selectable) + "\n" + keys + "\n";
}

bool DrawModePanel(const char* text) {
    return DrawRectangleFrame(15, 546, 430, 680, kWhite) && DrawPlainText(25, 556, text, kWhite);
}

}  // namespace 開始画面
