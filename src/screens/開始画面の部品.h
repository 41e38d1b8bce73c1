// What the trial and the speed start screens share: the two level buttons,
// the record lines of the start text and the mode panel under the cube.
#pragma once

#include <string>

namespace 開始画面 {

enum LevelButton { kNoButton, kUpButton, kDownButton };

// The button under a left release at (x, y), inside the frames' borders.
LevelButton HitLevelButton(int x, int y);
// Both outline boxes with their arrows; false after the helper's report.
bool DrawLevelButtons();

// "《…》" heading excluded: the level, experience and, once cleared, the best run.
std::string RecordLines(int level, int selectable, int exp, int nextExp, int clearCount, int minOps, const char* time);
// The two lines that tell how to change the level; none with a single level.
std::string LevelChoiceLines(int selectable);

// The small panel under the cube during a run.
bool DrawModePanel(const char* text);

}  // namespace 開始画面
