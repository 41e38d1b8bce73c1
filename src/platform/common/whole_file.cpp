// A whole file saved the game's way, on either system: the steps it takes
// are the system's (files.cpp, or win/common/win_files.cpp).
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/common/files_impl.h"

namespace platform::detail {

int WriteWholeFile(const char* path, const std::string& bytes) {
    std::string temporary = std::string(path) + ".tmp";
    RemoveFile(temporary.c_str());
    std::FILE* file = OpenFile(temporary.c_str(), "wbx");  // anew: never through a link left there
    if (file == nullptr) return -1;
    bool ok = WriteBlock(file, bytes.data(), bytes.size()) == 1 && SyncFile(file) == 0;
    int error = ok ? 0 : errno;
    if (CloseFile(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && RenameFile(temporary.c_str(), path) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        RemoveFile(temporary.c_str());
        errno = error;
        return -1;
    }
    std::string folder = path;
    std::size_t slash = folder.rfind('/');
    return SyncFolder(slash == std::string::npos ? "." : folder.substr(0, slash).c_str());
}

}  // namespace platform::detail
