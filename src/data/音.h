// Sounds: thin wrappers that turn a platform failure into a report.
#pragma once

int LoadEffect(const char* path);  // handle with 3 voices, or -1
bool PlayEffect(int sound);        // from the start, in the background
int IsEffectPlaying(int sound);    // 1, 0, or -1
bool StopEffect(int sound);
bool FreeEffect(int sound);
