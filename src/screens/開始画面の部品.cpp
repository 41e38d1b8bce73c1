#include "screens/開始画面の部品.h"

#include "data/図形.h"
#include "data/文字.h"

namespace 開始画面 {

namespace {
constexpr int kWhite = 0xFFFFFF;
}

LevelButton HitLevelButton(int x, int y) {
    if (y < 34 || y > 57) return kNoButton;
    if (x >= 201 && x <= 234) return kUpButton;
    if (x >= 241 && x <= 274) return kDownButton;
    return kNoButton;
}

bool DrawLevelButtons() {
    return DrawRectangleFrame(200, 33, 235, 58, kWhite) && DrawPlainText(210, 38, "↑", kWhite) &&
           DrawRectangleFrame(240, 33, 275, 58, kWhite) && DrawPlainText(250, 38, "↓", kWhite);
}

std::string RecordLines(int level, int selectable, int exp, int nextExp, int clearCount, int minOps, const char* time) {
    std::string text = "レベル　　　：" + std::to_string(level) + " / " + std::to_string(selectable) + "\n";
    text += "経験値　　　：" + std::to_string(exp) + " / " + std::to_string(nextExp) + "\n";
    if (clearCount > 0) {
        text += "クリア回数　：" + std::to_string(clearCount) + "\n";
        text += "最少操作回数：" + std::to_string(minOps) + "\n";
        text += "計測時間　　：" + std::string(time) + "\n";
    }
    return text;
}

std::string LevelChoiceLines(int selectable) {
    if (selectable <= 1) return "";
    return "レベルは1～" + std::to_string(selectable) + "を選択できます\n" +
           "レベルを変えたい場合は↑↓キーを押してください\n";
}

bool DrawModePanel(const char* text) {
    return DrawRectangleFrame(15, 546, 430, 680, kWhite) && DrawPlainText(25, 556, text, kWhite);
}

}  // namespace 開始画面
