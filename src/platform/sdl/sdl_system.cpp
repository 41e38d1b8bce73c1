// What the SDL backend takes from Linux itself: the command line and its
// folders, and the desktop's language.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

std::FILE* OpenNativeFile(const char* nativePath, const char* mode, std::string& error) {
    std::FILE* file = std::fopen(nativePath, mode);
    if (file == nullptr) error = std::string(nativePath) + ": " + std::strerror(errno);
    return file;
}

}  // namespace platform::sdl

namespace platform {

std::vector<std::string> StartProgram(int argc, const char* const* argv) {
    return std::vector<std::string>(argv, argv + (argc > 0 ? argc : 0));
}

// The launcher has filled the folder already.
int EnterFolder(const char* nativePath, std::string& error) {
    if (nativePath != nullptr && chdir(nativePath) == 0) return 0;
    error = std::strerror(errno);
    return -1;
}

// The launcher started the game in the player's folder.
int EnterDefaultFolder(std::string&) {
    return 0;
}

std::string DesktopLanguages() {
    return "";
}

}  // namespace platform
