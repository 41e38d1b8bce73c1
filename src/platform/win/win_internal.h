// Inside the Windows files of the platform layer: texts in the forms the
// wide Win32 API takes. Paths inside the game are Shift-JIS; the command
// line's (native) paths are UTF-8; Windows names files in UTF-16. The ANSI
// API is never used: its code page is 932 only on Japanese Windows.
#pragma once

#include <cstdio>
#include <string>

namespace platform::win {

std::wstring WideFromSjis(const std::string& sjis);
std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const std::wstring& wide);
// A game path (Shift-JIS, "/" between folders) as Windows names it.
std::wstring WidePath(const char* sjisPath);
// The folder of the running program (no separator at the end).
std::wstring ProgramFolderWide();
// The system's message for a Win32 error code, in UTF-8.
std::string ErrorText(unsigned long code);
// errno for a Win32 error code, as the C library would have set it.
int ErrnoOf(unsigned long code);
// _wfopen, always binary, with "x" (made anew, never over a file there),
// which the C library lacks.
std::FILE* OpenWide(const std::wstring& path, const char* mode);
// Whether the game has somewhere to write standard error (a console, a file
// or a pipe), known once StartProgram has run.
bool HasConsole();

}  // namespace platform::win
