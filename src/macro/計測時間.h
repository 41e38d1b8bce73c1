// The play timer: whole seconds since the last restart, shown as HH:MM:SS
// under the cube and stamped into every history entry.
#pragma once

#include "base/シングルトン.h"

class 計測時間 : public シングルトン<計測時間> {
public:
    // Starts counting from 0 now.
    void Restart();
    // Rebuilds szElapsedText from iElapsed.
    void Format();
    // Brings iElapsed up to date and draws the timer line; draws nothing
    // before the first start.
    bool Draw();

    int iStartSecond = 0;  // clock seconds at the start; 0 = not started
    int iElapsed = 0;      // seconds as last shown
    char szElapsedText[64] = {};
};
