// Text: thin wrappers that turn a platform failure into a report.
#pragma once

#include "platform/platform.h"

bool DrawPlainText(int x, int y, const char* text, int color);
bool DrawFontText(int x, int y, const char* text, int color, int font, int edgeColor);
// 1 or 2: the byte length of the character at the start of text; -1 on failure.
int GetCharByteCount(const char* text);
// A font handle, or -1.
int MakeFont(const char* face, int size, int thickness, platform::FontType type);
