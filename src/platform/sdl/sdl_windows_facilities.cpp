// The Windows facilities the partner offer asks for, as they stand on Linux:
// no Windows version matches, the registry holds nothing, and the shell start
// runs the program (or xdg-open) directly with an argument list, never
// through a shell, answering with the shell's result numbers.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

extern char** environ;

namespace platform::sdl {

namespace {

constexpr int kStarted = 42;  // anything above 32
constexpr int kOutOfResources = 0;
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kOutOfMemory = 8;
constexpr int kBadExecutable = 11;
constexpr int kNoAssociation = 31;

bool IsAddress(const std::string& target) {
    return target.find("://") != std::string::npos || target.rfind("www.", 0) == 0 || target.rfind("mailto:", 0) == 0;
}

bool IsExecutableFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> SplitOnBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Starts argv without waiting for it; the child is reaped later. errno-style
// failures become the shell's numbers, a missing program being notFound.
int Spawn(const std::vector<std::string>& args, bool searchPath, int notFound) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = searchPath ? posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ)
                           : posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    switch (error) {
        case 0:
            B().children.push_back(pid);
            return kStarted;
        case ENOENT:
        case ENOTDIR:
            return notFound;
        case EACCES:
        case EPERM:
            return kAccessDenied;
        case ENOEXEC:
            return kBadExecutable;
        case ENOMEM:
            return kOutOfMemory;
        default:
            return kOutOfResources;
    }
}

}  // namespace

void ReapChildren() {
    std::vector<pid_t>& children = B().children;
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [](pid_t pid) {
                                      int status;
                                      return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours
                                  }),
                   children.end());
}

}  // namespace platform::sdl

namespace platform {

using namespace platform::sdl;

bool IsWindowsVersion(int, int) {
    return false;
}
bool CanReadClassesRootKey(const char*) {
    return false;
}
bool CanOpenCurrentUserKey(const char*) {
    return false;
}

// An executable file runs itself with the parameters as its arguments; a web
// address or any other existing file goes to the desktop's opener.
int ShellOpen(const char*, const char* file, const char* parameters, int) {
    ReapChildren();
    std::string target = ToUtf8(file ? file : "");
    if (target.empty()) return kFileNotFound;
    if (IsAddress(target)) return Spawn({"xdg-open", target}, true, kNoAssociation);
    struct stat st;
    if (stat(target.c_str(), &st) != 0) return kFileNotFound;
    if (IsExecutableFile(target)) {
        std::vector<std::string> args{target};
        for (std::string& word : SplitOnBlanks(ToUtf8(parameters ? parameters : ""))) args.push_back(word);
        return Spawn(args, false, kFileNotFound);
    }
    return Spawn({"xdg-open", target}, true, kNoAssociation);
}

}  // namespace platform
