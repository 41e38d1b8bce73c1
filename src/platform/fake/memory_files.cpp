// Files in memory: a fuzz target runs thousands of inputs a second, and the
// disk work of one input (write it, read it back, clean up) would cost more
// than the loader itself. Streams are real stdio streams (fopencookie), so the
// game's fseek, ftell, fread and fwrite work on them unchanged.
#include "platform/fake/memory_files.h"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/common/file_limits.h"
#include "platform/fake/fake.h"

namespace {

using Contents = std::shared_ptr<std::string>;

// The whole in-memory disk. Keys are paths as the game gives them. folders holds folder paths
// without a trailing slash. open holds the streams OpenFile made that are not closed yet, which is
// what Owns consults.
struct Disk {
    // Set by UseMemoryFiles and read through On.
    bool on = false;
    // A removed or replaced file stays readable through a stream still open
    // on it, as on a POSIX disk.
    std::map<std::string, Contents> files;
    std::set<std::string> folders;
    std::set<std::FILE*> open;
};

// A function-local static, built on the first call and shared by every function in this file.
Disk& D() {
    static Disk disk;
    return disk;
}

// The cookie behind one fopencookie stream. position may lie past the end of contents after a
// seek.
struct Stream {
    Contents contents;
    std::size_t position = 0;
    bool append = false;
    std::FILE* file = nullptr;
};

// Returns 0 at or past the end, which stdio takes as end of file. Example: 10 bytes, position 8, a
// request for 5 copies 2 and leaves position at 10.
ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    Stream& s = *static_cast<Stream*>(cookie);
    const std::string& text = *s.contents;
    if (s.position >= text.size()) return 0;
    std::size_t n = std::min(size, text.size() - s.position);
    std::memcpy(buffer, text.data() + s.position, n);
    s.position += n;
    return static_cast<ssize_t>(n);
}

// In append mode every write first jumps to the current end, even after a seek.
ssize_t Write(void* cookie, const char* buffer, std::size_t size) {
    Stream& s = *static_cast<Stream*>(cookie);
    std::string& text = *s.contents;
    if (s.append) s.position = text.size();
    // The gap between the old end and position is filled with zero bytes.
    if (s.position > text.size()) text.resize(s.position, '\0');  // a write after a seek past the end
    // Overwrites at most size bytes in place and grows the text for the rest. Example: "abcdef",
    // position 4, writing "XYZWV" replaces 2 characters, giving "abcdXYZWV" with position 9.
    text.replace(s.position, std::min(size, text.size() - s.position), buffer, size);
    s.position += size;
    return static_cast<ssize_t>(size);
}

// Any whence other than SEEK_SET and SEEK_CUR counts from the end. Example: 100 bytes with
// SEEK_END and -10 gives 90. A target past the end is accepted, and reads there return 0.
int Seek(void* cookie, off64_t* offset, int whence) {
    Stream& s = *static_cast<Stream*>(cookie);
    long long base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<long long>(s.position)
                                          : static_cast<long long>(s.contents->size());
    long long target = base + *offset;
    if (target < 0) {
        errno = EINVAL;
        return -1;
    }
    s.position = static_cast<std::size_t>(target);
    *offset = target;
    return 0;
}

// The stream leaves open before it is freed, so Owns is false afterwards. Dropping the stream's
// share frees the contents of a file that was already removed.
int Close(void* cookie) {
    Stream* s = static_cast<Stream*>(cookie);
    D().open.erase(s->file);
    delete s;
    return 0;
}

// The folder part of a path: "" for a file in the working folder.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Trailing slashes are dropped, but a lone "/" is kept; "." always counts as a folder.
bool IsFolder(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p == "." || D().folders.count(p) > 0;
}

// "" is the working folder, which is always there.
bool FolderExists(const std::string& folder) {
    return folder.empty() || IsFolder(folder);
}

int Fail(int error) {
    errno = error;
    return -1;
}

}  // namespace

namespace fake {

// The disk is emptied first, so both switching on and switching off start from no files.
void UseMemoryFiles(bool on) {
    ClearMemoryFiles();
    D().on = on;
}

// Open streams are left alone: they keep their own contents and stay in open.
void ClearMemoryFiles() {
    D().files.clear();
    D().folders.clear();
}

}  // namespace fake

namespace fake::memory {

bool On() {
    return D().on;
}

// Only the first letter of mode is checked here; the whole mode goes to fopencookie.
std::FILE* OpenFile(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr || (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    std::string name = path;
    if (IsFolder(name)) {
        errno = EISDIR;
        return nullptr;
    }
    Disk& d = D();
    auto it = d.files.find(name);
    Contents contents;
    if (mode[0] == 'r') {
        if (it == d.files.end()) {
            errno = ENOENT;
            return nullptr;
        }
        contents = it->second;
    } else {
        if (!FolderExists(FolderOf(name))) {
            errno = ENOENT;
            return nullptr;
        }
        // With 'x', an existing file fails even in "a" mode.
        if (std::strchr(mode, 'x') != nullptr && it != d.files.end()) {
            errno = EEXIST;
            return nullptr;
        }
        if (it == d.files.end()) it = d.files.emplace(name, std::make_shared<std::string>()).first;
        // Truncates the shared string in place, so a stream already reading this file sees it
        // empty too.
        if (mode[0] == 'w') it->second->clear();
        contents = it->second;
    }
    auto* stream = new Stream{contents, 0, mode[0] == 'a', nullptr};
    // On success, fclose later reaches Close, which frees stream.
    std::FILE* file = fopencookie(stream, mode, cookie_io_functions_t{Read, Write, Seek, Close});
    if (file == nullptr) {
        delete stream;
        return nullptr;
    }
    stream->file = file;
    d.open.insert(file);
    return file;
}

bool Owns(std::FILE* file) {
    return D().open.count(file) > 0;
}

int RemoveFile(const char* path) {
    if (path == nullptr) return Fail(EINVAL);
    std::string name = path;
    Disk& d = D();
    // A file of that name is removed first; only otherwise is the name taken as a folder.
    if (d.files.erase(name) > 0) return 0;
    if (!d.folders.count(name)) return Fail(ENOENT);
    // Like the disk: only an empty folder goes.
    std::string prefix = name + "/";
    // In the sorted map, a file inside the folder sorts at or after "name/", so the first key
    // there shows whether one exists. Example: "save" with "save/a.dat" gives ENOTEMPTY.
    auto file = d.files.lower_bound(prefix);
    auto folder = d.folders.upper_bound(name);
    bool hasFile = file != d.files.end() && file->first.compare(0, prefix.size(), prefix) == 0;
    bool hasFolder = folder != d.folders.end() && folder->compare(0, prefix.size(), prefix) == 0;
    if (hasFile || hasFolder) return Fail(ENOTEMPTY);
    d.folders.erase(name);
    return 0;
}

int RenameFile(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return Fail(EINVAL);
    Disk& d = D();
    auto it = d.files.find(from);
    if (it == d.files.end()) return Fail(ENOENT);  // the game renames files only
    std::string target = to;
    if (IsFolder(target)) return Fail(EISDIR);
    if (!FolderExists(FolderOf(target))) return Fail(ENOENT);
    Contents contents = it->second;
    // An existing target is replaced. A stream opened on from keeps writing into the same
    // contents, now under the new name.
    d.files.erase(it);
    d.files[target] = contents;
    return 0;
}

int CopyFile(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return Fail(EINVAL);
    Disk& d = D();
    if (IsFolder(from)) return Fail(EISDIR);
    auto it = d.files.find(from);
    if (it == d.files.end()) return Fail(ENOENT);
    // A copy reads its file under the rule, as the disk's copy does.
    using namespace platform::detail;
    if (static_cast<long long>(it->second->size()) > CapOf(KindOf(from))) return Fail(EFBIG);
    std::string target = to;
    if (d.files.count(target) || IsFolder(target)) return Fail(EEXIST);
    if (!FolderExists(FolderOf(target))) return Fail(ENOENT);
    // A deep copy: later writes to either file do not show in the other.
    d.files[target] = std::make_shared<std::string>(*it->second);
    return 0;
}

bool FileExists(const char* path) {
    // True for folders as well as files.
    return path != nullptr && (D().files.count(path) > 0 || IsFolder(path));
}

int ListFiles(const char* folder, std::vector<std::string>* names) {
    if (folder == nullptr || !FolderExists(folder)) return Fail(ENOENT);
    std::string name = std::strcmp(folder, ".") == 0 ? "" : folder;  // the working folder
    names->clear();
    // Only direct children are listed, in path order. Example: in "save", "save/a.dat" gives
    // "a.dat", but "save/x/b.dat" is skipped. Folders never appear, because only files are walked.
    for (const auto& [path, contents] : D().files)
        if (FolderOf(path) == name) names->push_back(path.substr(path.rfind('/') + 1));
    return 0;
}

int MakeDirectory(const char* path) {
    if (path == nullptr) return Fail(EINVAL);
    std::string name = path;
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    // An existing folder counts as success. Parents are not created, so each level needs its own
    // call.
    if (IsFolder(name)) return 0;
    if (D().files.count(name)) return Fail(EEXIST);
    if (!FolderExists(FolderOf(name))) return Fail(ENOENT);
    D().folders.insert(name);
    return 0;
}

}  // namespace fake::memory
