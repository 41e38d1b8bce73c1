// Where the running program lives, shared by both backends.
#include <unistd.h>

#include <string>

#include "platform/platform.h"

namespace platform {

std::string ProgramFolder() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "";
    std::string folder(path, static_cast<std::size_t>(length));
    std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? "" : folder.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace platform
