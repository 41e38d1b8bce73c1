// Files held in memory for the test backend (fake::UseMemoryFiles): the same
// operations as the disk helpers of platform/common, on a map of paths.
// Paths are kept as the game names them (Shift-JIS, relative to the working
// folder, "/" between folders). One difference from the disk: a folder does
// not open as a file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace fake::memory {

bool On();
std::FILE* OpenFile(const char* path, const char* mode);
// True for a stream OpenFile gave and that is still open (std::fclose
// closes it, as any stream).
bool Owns(std::FILE* file);
int RemoveFile(const char* path);
int RenameFile(const char* from, const char* to);
int CopyFile(const char* from, const char* to);
bool FileExists(const char* path);
int MakeDirectory(const char* path);
int ListFiles(const char* folder, std::vector<std::string>* names);

}  // namespace fake::memory
