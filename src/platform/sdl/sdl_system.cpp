// What the SDL backend takes from Linux itself: the command line and its
// folders, and the desktop's language.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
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

bool AbsoluteNativePath(const char* nativePath, std::string& absolute, std::string& error) {
    absolute = nativePath;
    if (!absolute.empty() && absolute[0] == '/') return true;
    char folder[4096];
    if (getcwd(folder, sizeof folder) == nullptr) {
        error = std::string(nativePath) + ": " + std::strerror(errno);
        return false;
    }
    absolute = std::string(folder) + "/" + absolute;
    return true;
}

bool ReplaceNativeFile(const std::string& from, const std::string& to, std::string& why) {
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    why = std::strerror(errno);
    return false;
}

void RemoveNativeFile(const std::string& nativePath) {
    unlink(nativePath.c_str());
}

namespace {

// The crash handler's copy of the two names: it may use nothing that allocates.
char gCrashFrom[kMaxCrashPath + 1];
char gCrashTo[kMaxCrashPath + 1];
volatile sig_atomic_t gRenameOnCrash = 0;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPreviousActions[std::size(kCrashSignals)];

// The rename, then the road the crash would have taken.
void RenameAndCrash(int signal) {
    if (gRenameOnCrash) rename(gCrashFrom, gCrashTo);
    gRenameOnCrash = 0;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        if (kCrashSignals[i] == signal) sigaction(signal, &gPreviousActions[i], nullptr);
    raise(signal);
}

void Copy(const std::string& name, char* buffer) {
    buffer[name.copy(buffer, kMaxCrashPath)] = '\0';
}

}  // namespace

void WatchCrashes(const std::string& from, const std::string& to) {
    gRenameOnCrash = 0;
    Copy(from, gCrashFrom);
    Copy(to, gCrashTo);
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = RenameAndCrash;
        sigemptyset(&action.sa_mask);
        sigaction(kCrashSignals[i], &action, &gPreviousActions[i]);
    }
}

void RenameOnCrash(bool on) {
    gRenameOnCrash = on ? 1 : 0;
}

void StopWatchingCrashes() {
    gRenameOnCrash = 0;
    for (std::size_t i = 0; i < std::size(kCrashSignals); ++i)
        sigaction(kCrashSignals[i], &gPreviousActions[i], nullptr);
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
