// The layer labels beside the net and beside the first perspective view:
// axis letters Ａ Ｂ Ｃ, layer digits １..９ and an arrow pair. The labels of
// the last operation are magenta.
#pragma once

#include "base/シングルトン.h"

class キューブのラベル : public シングルトン<キューブのラベル> {
public:
    static constexpr int kMarked = 0xFF00FF;
    static constexpr int kUnmarked = 0xFFFFFF;
    static constexpr int kNoDigit = 9;
    static constexpr int kNoArrow = 4;

    // Marks the letter, digit and arrow of arrow number k (0..17).
    void Mark(int k);
    bool Draw();

    int aLetterColors[3] = {kUnmarked, kUnmarked, kUnmarked};  // Ａ Ｂ Ｃ
    int iMarkedDigit = kNoDigit;                               // 0..8 for １..９
    int iMarkedArrow = kNoArrow;                               // 0 → 1 ← 2 ↑ 3 ↓
    int aDigitColors[9] = {kUnmarked, kUnmarked, kUnmarked, kUnmarked, kUnmarked,
                           kUnmarked, kUnmarked, kUnmarked, kUnmarked};
    int aArrowColors[4] = {kUnmarked, kUnmarked, kUnmarked, kUnmarked};

private:
    bool DrawLabels(bool besideNet);
};
