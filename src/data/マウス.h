// The mouse pointer: thin wrappers that turn a platform failure into a report.
#pragma once

bool GetPointer(int& x, int& y);
bool MovePointer(int x, int y);
