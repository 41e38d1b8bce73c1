// File helpers on Windows, shared by both backends: Shift-JIS paths turned
// into UTF-16 and opened through the wide API. A save's rename replaces the
// old file and returns only once the new name is on the disk. Failures set
// errno as the Linux helpers do, so the game tells the same reasons.

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/platform.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace platform::win {

constexpr unsigned long kQuotaExceeded = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack

int ErrnoOf(unsigned long code) {
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_WRITE_PROTECT:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case kQuotaExceeded:
            return EDQUOT;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        default:
            return EIO;
    }
}

// The C library's _wfopen knows no "x" (msvcrt), so a file made anew is
// created by the system and handed to a stream.
std::FILE* OpenWide(const std::wstring& path, const char* mode) {
    std::string flags = mode;
    if (flags.find('x') == std::string::npos) {
        if (flags.find('b') == std::string::npos && flags.find('t') == std::string::npos) flags += 'b';
        return _wfopen(path.c_str(), WideFromUtf8(flags).c_str());
    }
    HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE | (flags.find('+') != std::string::npos ? GENERIC_READ : 0),
                    FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = ErrnoOf(GetLastError());
        return nullptr;
    }
    bool update = flags.find('+') != std::string::npos;
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), (update ? _O_RDWR : _O_WRONLY) | _O_BINARY);
    if (fd < 0) {
        CloseHandle(handle);
        DeleteFileW(path.c_str());
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, update ? "w+b" : "wb");
    if (file == nullptr) {
        _close(fd);
        DeleteFileW(path.c_str());
    }
    return file;
}

}  // namespace platform::win

namespace platform::detail {

namespace {

int Fail(DWORD code) {
    errno = win::ErrnoOf(code);
    return -1;
}

// Names in the device namespace: NUL, CON, COM1 (bare, or in a folder on
// Windows before 11) come back from GetFullPathNameW as \\.\NUL and the like,
// and pipes are \\.\pipe\....
bool IsDeviceName(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return false;
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(n);
    return full.rfind(L"\\\\.\\", 0) == 0 || full.rfind(L"\\\\?\\", 0) == 0;
}

}  // namespace

// A device is refused by its name before anything opens it (opening a pipe
// connects to it, opening a port starts it); what opens is checked again on
// the handle, which must be a file on a disk and not a folder.
std::FILE* OpenRegularFile(const std::string& nativePath, long long* size) {
    std::wstring path = win::WideFromUtf8(nativePath);
    if (IsDeviceName(path)) {
        errno = ENXIO;
        return nullptr;
    }
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(GetLastError()), nullptr;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        errno = EISDIR;
        return nullptr;
    }
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return Fail(GetLastError()), nullptr;
    BY_HANDLE_FILE_INFORMATION info;
    int error = GetFileType(handle) != FILE_TYPE_DISK              ? ENXIO
                : !GetFileInformationByHandle(handle, &info)       ? EIO
                : info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY ? EISDIR
                                                                   : 0;
    int fd = error == 0 ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY) : -1;
    if (fd < 0) {
        CloseHandle(handle);
        errno = error != 0 ? error : EMFILE;
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, "rb");
    if (file == nullptr) {
        _close(fd);
        return nullptr;
    }
    *size = static_cast<long long>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return file;
}

// The name WidePath gives, so a file reads back under the name it was
// written by.
std::string NativePath(const char* path) {
    return win::Utf8FromWide(win::WidePath(path));
}

std::FILE* OpenNative(const std::string& nativePath, const char* mode) {
    return win::OpenWide(win::WideFromUtf8(nativePath), mode);
}

int SyncFile(std::FILE* file) {
    if (file == nullptr) return -1;
    if (std::fflush(file) != 0) return -1;
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    if (handle == INVALID_HANDLE_VALUE) return -1;
    return FlushFileBuffers(handle) ? 0 : Fail(GetLastError());
}

int RemoveFile(const char* path) {
    return DeleteFileW(win::WidePath(path).c_str()) ? 0 : Fail(GetLastError());
}

int RenameFile(const char* from, const char* to) {
    return MoveFileExW(win::WidePath(from).c_str(), win::WidePath(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : Fail(GetLastError());
}

// The source is read under the rule of file_limits.h, as if the game read it;
// a file already at the target stays, and half a copy is never left.
int CopyFile(const char* from, const char* to) {
    std::string source = NativePath(from);
    FileKind kind = KindOf(source);
    std::FILE* in = OpenForReading(source, kind);
    if (in == nullptr) return -1;
    std::wstring target = win::WidePath(to);
    std::FILE* out = win::OpenWide(target, "wbx");
    if (out == nullptr) {
        int error = errno;
        std::fclose(in);
        errno = error;
        return -1;
    }
    char buffer[65536];
    bool ok = true;
    long long copied = 0;
    for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        copied += static_cast<long long>(n);
        ok = copied <= CapOf(kind) && std::fwrite(buffer, 1, n, out) == n;  // a file that grows stops at the cap
    }
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (std::fclose(out) != 0) ok = false;
    if (!ok) DeleteFileW(target.c_str());
    return ok ? 0 : -1;
}

bool FileExists(const char* path) {
    return GetFileAttributesW(win::WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A folder already there is made; a file of that name is in the way.
int MakeDirectory(const char* path) {
    std::wstring wide = win::WidePath(path);
    if (CreateDirectoryW(wide.c_str(), nullptr)) return 0;
    DWORD code = GetLastError();
    DWORD attributes = GetFileAttributesW(wide.c_str());
    if (code == ERROR_ALREADY_EXISTS && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    return Fail(code);
}

// A rename with MOVEFILE_WRITE_THROUGH is on the disk when it returns; the
// folder itself has nothing more to flush.
int SyncFolder(const char* path) {
    DWORD attributes = GetFileAttributesW(win::WidePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return Fail(GetLastError());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Fail(ERROR_DIRECTORY);
    return 0;
}

int ListFiles(const char* folder, std::vector<std::string>* names) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileExW((win::WidePath(folder) + L"\\*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) return Fail(GetLastError());
    names->clear();
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names->push_back(ToSjis(win::Utf8FromWide(entry.cFileName)));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return 0;
}

int CharByteCount(const char* text) {
    if (text == nullptr) return -1;
    return IsDBCSLeadByteEx(932, static_cast<BYTE>(text[0])) ? 2 : 1;
}

}  // namespace platform::detail
