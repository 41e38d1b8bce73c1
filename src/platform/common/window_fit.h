// Which window sizes fit the desktop: one rule for both backends.
#pragma once

namespace platform {

// The window's inside at a windowed size, in halves of the picture.
int HalvesOfWindowSize(int size);
// Whether a window of width x height inside and the given borders fits a
// usable desktop of usableW x usableH.
bool WindowFits(int width, int height, int borderW, int borderH, int usableW, int usableH);
// The largest windowed size, no larger than size, that fits; the normal
// size when none does, since the picture then scales to what is left.
int LargestFittingWindowSize(int size, int pictureW, int pictureH, int borderW, int borderH, int usableW, int usableH);

}  // namespace platform
