// The mouse pointer: thin wrappers that turn a platform failure into a report.
#pragma once

bool GetPointer(int& x, int& y);
bool MovePointer(int x, int y);

// Takes one entry of the mouse button log: a release of the left or the right
// button sets its flag; a press, another button or an empty log sets none.
void TakeReleasedClick(bool& leftClicked, bool& rightClicked);
