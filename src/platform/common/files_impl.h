// File helpers shared by both backends; the backends wrap them (the test
// backend adds failure injection).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::detail {

// The system's own step of reading (file_limits.h has the rest of the rule):
// opens nativePath for reading only when it is a regular file, without ever
// waiting for a pipe or a device to open, and tells its size as the opened
// file has it. Null otherwise, errno EISDIR for a folder and ENXIO for any
// other file that is not a regular one.
std::FILE* OpenRegularFile(const std::string& nativePath, long long* size);
// The name the system opens for a game path (Shift-JIS, "/" between folders).
std::string NativePath(const char* path);
// The system's open for any mode but plain reading ("wb", "ab", "r+b", ...).
std::FILE* OpenNative(const std::string& nativePath, const char* mode);

std::FILE* OpenFile(const char* path, const char* mode);
std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count);
int SyncFile(std::FILE* file);
int CloseFile(std::FILE* file);
int RemoveFile(const char* path);
int RenameFile(const char* from, const char* to);
int CopyFile(const char* from, const char* to);
bool FileExists(const char* path);
int MakeDirectory(const char* path);
int SyncFolder(const char* path);
// The whole of bytes as the new contents of path, the way the game saves: a
// temporary file beside it, flushed, renamed over the old file, the folder
// flushed. -1 with errno on failure, the old file whole and no temporary left.
int WriteWholeFile(const char* path, const std::string& bytes);
int ListFiles(const char* folder, std::vector<std::string>* names);
int CharByteCount(const char* text);

}  // namespace platform::detail
