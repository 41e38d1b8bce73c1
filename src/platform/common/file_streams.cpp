// Opening, writing and closing a game file: one rule on every system.
// Reading goes through the rule of file_limits.h; any other mode creates,
// replaces or updates. The system gives only the native name and the native
// open (files.cpp on Linux, win_files.cpp on Windows).

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/common/file_limits.h"
#include "platform/common/files_impl.h"

namespace platform::detail {

std::FILE* OpenFile(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    std::string native = NativePath(path);
    if (mode[0] == 'r' && std::strchr(mode, '+') == nullptr) return OpenForReading(native, KindOf(native));
    return OpenNative(native, mode);
}

std::size_t WriteBlock(std::FILE* file, const void* data, std::size_t count) {
    if (file == nullptr) return 0;
    if (count == 0) return 1;
    return std::fwrite(data, count, 1, file);
}

int CloseFile(std::FILE* file) {
    if (file == nullptr) return -1;
    return std::fclose(file) == 0 ? 0 : -1;
}

}  // namespace platform::detail
