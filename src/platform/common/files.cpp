/*
 * Holds the POSIX side of the file helpers. Game paths pass through ToUtf8 to become the names the
 * system opens, and names listed from a folder go back through ToSjis. OpenRegularFile is the
 * system step of the reading rule: it checks a file by name before opening and again by descriptor
 * after, so only a regular file is read and the size reported is the opened file's. Writing,
 * copying, renaming, syncing and folder work call POSIX or C functions directly and report failure
 * as -1, with errno as those calls leave it.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"
#include "platform/platform.h"

namespace platform::detail {

namespace {

// Called only for a file already known not to be regular: a folder gives EISDIR and anything else
// ENXIO.
int NotRegular(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& nativePath, long long* size) {
    // Looked at before opening, since opening some devices already does something.
    struct stat st;
    if (stat(nativePath.c_str(), &st) != 0) return nullptr;
    if (!S_ISREG(st.st_mode)) {
        errno = NotRegular(st);
        return nullptr;
    }
    // O_NONBLOCK keeps open from waiting on a pipe put in place after stat, and O_NOCTTY keeps a
    // terminal from becoming the controlling one.
    int fd = open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // And checked again on what was opened: the name may have changed hands meanwhile.
    int error = fstat(fd, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : NotRegular(st);
    if (error != 0) {
        // close runs before errno is set, since close may change errno.
        close(fd);
        errno = error;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);  // a regular file never blocks anyway
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return nullptr;
    }
    *size = static_cast<long long>(st.st_size);
    return file;
}

std::string NativePath(const char* path) {
    return ToUtf8(path);
}

std::FILE* OpenNative(const std::string& nativePath, const char* mode) {
    return std::fopen(nativePath.c_str(), mode);
}

int SyncFile(std::FILE* file) {
    if (file == nullptr) return -1;
    if (std::fflush(file) != 0) return -1;
    // fflush first moves the stdio buffer to the descriptor; fsync alone would miss data still in
    // that buffer.
    return fsync(fileno(file)) == 0 ? 0 : -1;
}

int RemoveFile(const char* path) {
    return std::remove(ToUtf8(path).c_str()) == 0 ? 0 : -1;
}

int RenameFile(const char* from, const char* to) {
    return std::rename(ToUtf8(from).c_str(), ToUtf8(to).c_str()) == 0 ? 0 : -1;
}

// The source is read under the rule of file_limits.h, as if the game read it.
int CopyFile(const char* from, const char* to) {
    std::string src = ToUtf8(from);
    std::string dst = ToUtf8(to);
    FileKind kind = KindOf(src);
    std::FILE* in = OpenForReading(src, kind);
    if (in == nullptr) return -1;
    // O_EXCL makes the copy fail when dst already exists, so no file is overwritten, and the
    // unlink below can only remove a file this call created.
    int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        std::fclose(in);
        return -1;
    }
    char buffer[65536];
    bool ok = true;
    long long copied = 0;
    for (std::size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
        copied += static_cast<long long>(n);
        // The chunk that crosses the cap is not written, so the copy holds at most the cap.
        ok = copied <= CapOf(kind);  // a file that grows while copied stops at the cap
        for (std::size_t done = 0; ok && done < n;) {
            ssize_t w = write(out, buffer + done, n - done);
            // write may take only part of the chunk; done advances and the rest is retried, while
            // a return of 0 or -1 ends the copy.
            ok = w > 0;
            if (ok) done += static_cast<std::size_t>(w);
        }
    }
    // A read error ends the loop just as end of file does, so it is checked here.
    if (std::ferror(in)) ok = false;
    std::fclose(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(dst.c_str());  // never leave half a copy behind
    return ok ? 0 : -1;
}

bool FileExists(const char* path) {
    struct stat st;
    return stat(ToUtf8(path).c_str(), &st) == 0;
}

// A folder already there is made; a file of that name is in the way.
int MakeDirectory(const char* path) {
    std::string native = ToUtf8(path);
    if (mkdir(native.c_str(), 0755) == 0) return 0;
    int error = errno;
    struct stat st;
    // EEXIST counts as success only when the existing name is a folder. errno is restored to
    // mkdir's because stat may overwrite it.
    if (error == EEXIST && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
    errno = error;
    return -1;
}

int SyncFolder(const char* path) {
    int fd = open(ToUtf8(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int result = fsync(fd);
    close(fd);
    return result == 0 ? 0 : -1;
}

int ListFiles(const char* folder, std::vector<std::string>* names) {
    std::string native = ToUtf8(folder);
    DIR* dir = opendir(native.c_str());
    if (dir == nullptr) return -1;
    // names is cleared only after the folder opens, so a failure leaves it untouched.
    names->clear();
    while (const dirent* entry = readdir(dir)) {
        struct stat st;
        std::string path = native + "/" + entry->d_name;
        // lstat does not follow links, so a link to a folder is listed while real folders,
        // including . and .., are not. An entry lstat cannot read is skipped.
        if (lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) names->push_back(ToSjis(entry->d_name));
    }
    closedir(dir);
    return 0;
}

int CharByteCount(const char* text) {
    if (text == nullptr) return -1;
    unsigned char c = static_cast<unsigned char>(text[0]);
    // These are the Shift-JIS lead-byte ranges. Only the first byte is looked at, so an empty text
    // counts as 1.
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) return 2;
    return 1;
}

}  // namespace platform::detail
