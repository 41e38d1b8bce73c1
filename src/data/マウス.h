// The mouse pointer: thin wrappers that turn a platform failure into a report.
#pragma once

bool GetPointer(int& x, int& y);
bool MovePointer(int x, int y);

// Takes one entry of the mouse button log: a release of the left or the right
// button sets its flag; a press, another button or an empty log sets none.
// True when the entry was a release, of whichever button.
bool TakeReleasedClick(bool& leftClicked, bool& rightClicked);
// The same, also giving where a left release was.
bool TakeReleasedClick(bool& leftClicked, bool& rightClicked, int& leftX, int& leftY);

// What one frame's mouse asks of a list with a highlight (a menu, the history
// panel, the macro list): a button released anywhere, or a pointer resting in
// the list above or below the highlight.
struct ListMouse {
    // The list and its highlight, bounds included.
    struct Area {
        long long left, top, right, bottom, highlightTop, highlightBottom;
    };

    // Takes one entry of the button log: a release is the frame's request,
    // and the pointer is not read. Otherwise the pointer is read, and inside
    // the area it asks the highlight up or down. False when the pointer
    // cannot be read.
    bool Read(const Area& area);
    // No request left over.
    void Forget();
    // Whether the highlight goes down (up) this frame: by the key, or by the
    // pointer's request, which is used up. After a key the pointer, resting
    // where it was last read, asks nothing until it moves, so that it cannot
    // pull the highlight back from under the keys.
    bool Down(bool key);
    bool Up(bool key);

    int x = 0, y = 0;  // the pointer as last read
    bool leftReleased = false;
    bool rightReleased = false;
    bool above = false;
    bool below = false;

private:
    bool Step(bool key, bool& request);

    bool restingSinceKey = false;
    int keyX = 0, keyY = 0;  // where the pointer rested at the last key
};
