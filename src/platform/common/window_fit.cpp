/*
 * Window sizes are counted in halves of the picture: 2 for normal, 3 for one-and-a-half, 4 for
 * double. LargestFittingWindowSize tries double and then one-and-a-half, skips any larger than the
 * size asked for, and falls back to normal.
 */
#include "platform/common/window_fit.h"

#include "platform/platform.h"

namespace platform {

int HalvesOfWindowSize(int size) {
    switch (size) {
        case kWindowOneAndHalf:
            return 3;
        case kWindowDouble:
            return 4;
        // Normal, full screen and any unknown value all give 2.
        default:
            return 2;
    }
}

bool WindowFits(int width, int height, int borderW, int borderH, int usableW, int usableH) {
    // Widening to long long keeps the sum of size and border from overflowing int.
    return static_cast<long long>(width) + borderW <= usableW && static_cast<long long>(height) + borderH <= usableH;
}

int LargestFittingWindowSize(int size, int pictureW, int pictureH, int borderW, int borderH, int usableW, int usableH) {
    const int kLargestFirst[] = {kWindowDouble, kWindowOneAndHalf};
    for (int candidate : kLargestFirst) {
        if (HalvesOfWindowSize(candidate) > HalvesOfWindowSize(size)) continue;
        int halves = HalvesOfWindowSize(candidate);
        if (WindowFits(pictureW * halves / 2, pictureH * halves / 2, borderW, borderH, usableW, usableH))
            return candidate;
    }
    return kWindowNormal;
}

}  // namespace platform
