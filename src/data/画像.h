// Pictures and blending: thin wrappers that turn a platform failure into a report.
#pragma once

int LoadPicture(const char* path);            // handle, or -1
bool DrawPicture(int x, int y, int picture);  // with transparency
bool FreePicture(int picture);
bool BeginTranslucent(int alpha);
bool EndTranslucent();
