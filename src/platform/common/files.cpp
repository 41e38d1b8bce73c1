#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform::detail {

std::FILE* OpenFile(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    return std::fopen(ToUtf8(path).c_str(), mode);
}

std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    if (file == nullptr) return 0;
    if (count == 0) return 1;
    return std::fwrite(data, count, 1, file);
}

int SyncFile(std::FILE* file) {
    if (file == nullptr) return -1;
    if (std::fflush(file) != 0) return -1;
    return fsync(fileno(file)) == 0 ? 0 : -1;
}

int CloseFile(std::FILE* file) {
    if (file == nullptr) return -1;
    return std::fclose(file) == 0 ? 0 : -1;
}

int RemoveFile(const char* path) {
    return std::remove(ToUtf8(path).c_str()) == 0 ? 0 : -1;
}

int RenameFile(const char* from, const char* to) {
    return std::rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()) == 0 ? 0 : -1;
}

int CopyFile(const char* from, const char* to) {
    std::string src = ToUtf8(from);
    std::string dst = ToUtf8(to);
    int in = open(src.c_str(), O_RDONLY);
    if (in < 0) return -1;
    int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (out < 0) {
        close(in);
        return -1;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            ssize_t w = write(out, buffer + done, n - done);
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(dst.c_str());  // never leave half a copy behind
    return ok ? 0 : -1;
}

bool FileExists(const char* path) {
    struct stat st;
    return stat(ToUtf8(path).c_str(), &st) == 0;
}

int MakeDirectory(const char* path) {
    if (mkdir(ToUtf8(path).c_str(), 0755) == 0) return 0;
    return FileExists(path) ? 0 : -1;
}

int CharByteCount(const char* text) {
    if (text == nullptr) return -1;
    unsigned char c = static_cast<unsigned char>(text[0]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) return 2;
    return 1;
}

}  // namespace platform::detail
