// What the trial and the speed clear screens share: the time factors of the
// experience formula, the reward macro, title names, the texts they announce
// and the macro image panel.
#pragma once

#include <string>

struct 報酬情報;

namespace クリア部品 {

constexpr int kTitleNameSize = 32;  // names are shown cut to 31 bytes

// F(s) of E = L x F(s) / P, by elapsed seconds.
int TrialTimeFactor(int seconds);
int SpeedTimeFactor(int seconds);

// Grants the reward macro of a level: macroNo is -1 without a reward line,
// else the line's number; a number above 0 is added to the player's macros
// and acquired tells whether it is new. False (reported) when the macro
// cannot be found or added.
bool GrantRewardMacro(const 報酬情報* reward, int& macroNo, bool& acquired);

// A title's name cut to 31 bytes; false (reported) for a number the table lacks.
bool TitleName(int number, char (&name)[kTitleNameSize]);

// "《レベルLをクリアしました！》" and the run's figures.
std::string SummaryText(int level, int ops, const char* time, int exp);
// A title won: the heading, the reason, "『name』の称号を取得しました" and
// the closing line, shown in the window.
bool ShowTitleMessage(const std::string& heading, const char* reason, int title, const char* closing);
// The best run before and after, under the heading line.
std::string BestRunText(const char* heading, int prevOps, const char* prevTime, int ops, const char* time);
// The macro announcement: the name from the award table, the picture of
// the player's macro of that name.
bool MacroAnnouncement(int macroNo, int& image, std::string& text);

bool ShowInWindow(const std::string& text);
bool DrawWindow();
// The panel of the speed start screen's goal picture, showing the macro.
bool DrawMacroPanel(int image);

}  // namespace クリア部品
