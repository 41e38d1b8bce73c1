// Shapes: thin wrappers that turn a platform failure into a report.
#pragma once

bool DrawFilledRectangle(int x1, int y1, int x2, int y2, int color);
bool DrawRectangleFrame(int x1, int y1, int x2, int y2, int color);
bool DrawFilledTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int color);
bool DrawThickLine(int x1, int y1, int x2, int y2, int color, int thickness);
