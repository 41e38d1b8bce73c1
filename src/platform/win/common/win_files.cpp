// File helpers on Windows, shared by both backends: Shift-JIS paths turned
// into UTF-16 and opened through the wide API. A save's rename replaces the
// old file and returns only once the new name is on the disk.

#include <cstdio>
#include <string>

#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace platform::detail {

std::FILE* OpenFile(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    return _wfopen(win::WidePath(path).c_str(), win::WideFromUtf8(mode).c_str());
}

std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    if (file == nullptr) return 0;
    if (count == 0) return 1;
    return std::fwrite(data, count, 1, file);
}

int SyncFile(std::FILE* file) {
    if (file == nullptr) return -1;
    if (std::fflush(file) != 0) return -1;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    return handle != INVALID_HANDLE_VALUE && FlushFileBuffers(handle) ? 0 : -1;
}

int CloseFile(std::FILE* file) {
    if (file == nullptr) return -1;
    return std::fclose(file) == 0 ? 0 : -1;
}

int RemoveFile(const char* path) {
    return DeleteFileW(win::WidePath(path).c_str()) ? 0 : -1;
}

int RenameFile(const char* from, const char* to) {
    return MoveFileExW(win::WidePath(from).c_str(), win::WidePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : -1;
}

int CopyFile(const char* from, const char* to) {
    std::wstring target = win::WidePath(to);
    if (CopyFileW(win::WidePath(from).c_str(), target.c_str(), TRUE)) return 0;
    DWORD error = GetLastError();
    // Never leave half a copy behind; a file that was there already stays.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) DeleteFileW(target.c_str());
    return -1;
}

bool FileExists(const char* path) {
    return GetFileAttributesW(win::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

int MakeDirectory(const char* path) {
    if (CreateDirectoryW(win::WidePath(path).c_str(), nullptr)) return 0;
    return FileExists(path) ? 0 : -1;
}

int CharByteCount(const char* text) {
    if (text == nullptr) return -1;
    return IsDBCSLeadByteEx(932, static_cast<BYTE>(text[0])) ? 2 : 1;
}

}  // namespace platform::detail
