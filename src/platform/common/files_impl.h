// File helpers shared by both backends; the backends wrap them (the test
// backend adds failure injection).
#pragma once

#include <cstddef>
#include <cstdio>

namespace platform::detail {

std::FILE* OpenFile(const char* path, const char* mode);
std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count);
int SyncFile(std::FILE* file);
int CloseFile(std::FILE* file);
int RemoveFile(const char* path);
int RenameFile(const char* from, const char* to);
int CopyFile(const char* from, const char* to);
bool FileExists(const char* path);
int MakeDirectory(const char* path);
int CharByteCount(const char* text);

}  // namespace platform::detail
