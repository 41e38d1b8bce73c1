// The Win32 API for the Windows files of the platform layer. Its headers
// name functions by macros (CopyFile, CreateFont, DrawText, PlaySound, min,
// max), which would rename the platform layer's own: included here first,
// and those names taken back.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <dwrite.h>
#include <io.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#undef CopyFile
#undef CreateFont
#undef DrawText
#undef PlaySound
