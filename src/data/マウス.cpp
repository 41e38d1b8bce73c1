/*
 * Mouse helpers over the platform: getting and moving the pointer, taking released clicks from the
 * button log, and ListMouse, which turns one frame's clicks and pointer position into highlight
 * moves. Read gathers requests each frame, Down and Up use them up, and Forget drops them.
 */
#include "data/マウス.h"

#include "base/ReportError.h"
#include "platform/platform.h"

bool GetPointer(int& x, int& y) {
    if (platform::GetPointer(&x, &y) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool MovePointer(int x, int y) {
    if (platform::MovePointer(x, y) == -1) {
        REPORT_ERROR(kGotNg);
        return false;
    }
    return true;
}

bool TakeReleasedClick(bool& leftClicked, bool& rightClicked) {
    int x, y;
    return TakeReleasedClick(leftClicked, rightClicked, x, y);
}

// A release of any other button still returns true with neither flag set. The flags are only ever
// set here, so the caller clears them.
bool TakeReleasedClick(bool& leftClicked, bool& rightClicked, int& leftX, int& leftY) {
    int button, x, y, action;
    if (platform::TakeMouseLog(&button, &x, &y, &action) == -1 || action != platform::kMouseRelease) return false;
    if (button == platform::kMouseLeft) {
        leftClicked = true;
        leftX = x;
        leftY = y;
    } else if (button == platform::kMouseRight) {
        rightClicked = true;
    }
    return true;
}

bool ListMouse::Read(const Area& area) {
    if (TakeReleasedClick(leftReleased, rightReleased)) return true;
    if (!GetPointer(x, y)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    // Once the pointer leaves the spot recorded at the last key, it makes requests again until the
    // next key.
    if (restingSinceKey) {
        if (x == keyX && y == keyY) return true;
        restingSinceKey = false;
    }
    if (x < area.left || x > area.right || y < area.top || y > area.bottom) return true;
    if (y < area.highlightTop) above = true;
    if (y > area.highlightBottom) below = true;
    return true;
}

void ListMouse::Forget() {
    leftReleased = rightReleased = above = below = false;
}

bool ListMouse::Step(bool key, bool& request) {
    bool step = key || request;
    request = false;
    // A key also drops both pending pointer requests, so a request made before the key cannot move
    // the highlight after it.
    if (key) {
        restingSinceKey = true;
        keyX = x;
        keyY = y;
        above = below = false;
    }
    return step;
}

bool ListMouse::Down(bool key) {
    return Step(key, below);
}

bool ListMouse::Up(bool key) {
    return Step(key, above);
}
