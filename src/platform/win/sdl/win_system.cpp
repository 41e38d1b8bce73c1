// What the SDL backend takes from Windows itself: the command line, the
// folder the game plays in and the display language.
//
// The game is portable: it plays in data/ beside solarit.exe. Where that
// cannot be written (under Program Files, say) it plays in
// %LOCALAPPDATA%\solarit instead, filled from the files shipped beside the
// program as the Linux launcher fills its XDG folder: a first start fills a
// side folder and renames it into place, later starts add only the files a
// newer version ships, each under a temporary name first, so a file there
// is whole or absent, and a file already there is the player's.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace fs = std::filesystem;

namespace {

const wchar_t* const kShippedFolders[] = {L"data", L"バンドルソフト"};

// A folder the game writes into can take a new file.
bool CanWriteInto(const fs::path& folder) {
    fs::path probe = folder / L".solarit-write-test";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

bool Fail(std::string& error, const std::string& what, const std::string& reason) {
    error = what + ": " + reason;
    return false;
}

bool Fail(std::string& error, const std::string& what, DWORD code) {
    return Fail(error, what, platform::win::ErrorText(code));
}

// Copies each shipped file that target lacks into it (see the top).
bool CopyMissing(const fs::path& shipped, const fs::path& target, std::string& error) {
    for (const wchar_t* folder : kShippedFolders) {
        std::error_code failure;
        fs::recursive_directory_iterator files(shipped / folder, failure), end;
        if (failure) continue;  // a folder the program does not ship
        for (; files != end; files.increment(failure)) {
            if (failure) return Fail(error, "reading the shipped files", failure.message());
            if (!files->is_regular_file(failure)) continue;
            fs::path relative = fs::relative(files->path(), shipped, failure);
            if (failure || relative.extension() == L".tmp") continue;  // a save cut short
            fs::path destination = target / relative;
            if (fs::exists(destination, failure) || failure) continue;
            fs::create_directories(destination.parent_path(), failure);
            fs::path part = destination;
            part += L".part";
            DeleteFileW(part.c_str());
            if (!CopyFileW(files->path().c_str(), part.c_str(), FALSE))
                return Fail(error, "copying " + platform::win::Utf8FromWide(relative.wstring()), GetLastError());
            SetFileAttributesW(part.c_str(), FILE_ATTRIBUTE_NORMAL);  // a read-only shipped file stays writable here
            if (!MoveFileExW(part.c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH)) {
                DWORD code = GetLastError();
                DeleteFileW(part.c_str());
                if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS)  // another start put it there
                    return Fail(error, "copying " + platform::win::Utf8FromWide(relative.wstring()), code);
            }
        }
    }
    return true;
}

bool Fill(const fs::path& shipped, const fs::path& target, std::string& error) {
    std::error_code failure;
    if (!fs::is_directory(target, failure)) {
        fs::path partial = target.parent_path() / (L"." + target.filename().wstring() + L".partial");
        fs::remove_all(partial, failure);
        fs::create_directories(partial, failure);
        if (failure) return Fail(error, "making " + platform::win::Utf8FromWide(partial.wstring()), failure.message());
        if (!CopyMissing(shipped, partial, error)) return false;
        if (!MoveFileExW(partial.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
            fs::remove_all(partial, failure);  // another start made the folder meanwhile
            if (!fs::is_directory(target, failure))
                return Fail(error, "making " + platform::win::Utf8FromWide(target.wstring()), GetLastError());
        }
    }
    return CopyMissing(shipped, target, error);  // what a newer version ships
}

bool Enter(const fs::path& folder, std::string& error) {
    if (SetCurrentDirectoryW(folder.c_str())) return true;
    return Fail(error, platform::win::Utf8FromWide(folder.wstring()), GetLastError());
}

fs::path LocalAppData() {
    wchar_t* path = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) folder = path;
    CoTaskMemFree(path);
    return folder;
}

bool Ships(const fs::path& program) {
    std::error_code failure;
    return fs::is_directory(program / L"data", failure);
}

std::optional<bool> gConsole;  // known once the program has started

bool Given(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// Standard handles the program was given are kept; a game started from a
// command prompt has none (it is a windowed program), so it borrows the
// prompt's console for --help, --version, errors and --verbose.
void TakeParentConsole() {
    bool output = Given(STD_OUTPUT_HANDLE), errors = Given(STD_ERROR_HANDLE);
    gConsole = errors;
    if ((output && errors) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!output) std::freopen("CONOUT$", "w", stdout);
    if (!errors) gConsole = std::freopen("CONOUT$", "w", stderr) != nullptr;
}

}  // namespace

namespace platform::win {

bool HasConsole() {
    return gConsole ? *gConsole : Given(STD_ERROR_HANDLE);
}

}  // namespace platform::win

namespace platform::sdl {

// Always binary: a recording is the same file on every system.
std::FILE* OpenNativeFile(const char* nativePath, const char* mode, std::string& error) {
    std::FILE* file = win::OpenWide(win::WideFromUtf8(nativePath), mode);
    if (file == nullptr) error = std::string(nativePath) + ": " + std::strerror(errno);
    return file;
}

// "C:\x", "\\server\x" and "/x" are absolute; the rest is joined to the
// working folder with "/", which Windows takes as well.
bool AbsoluteNativePath(const char* nativePath, std::string& absolute, std::string& error) {
    absolute = nativePath;
    bool drive = absolute.size() >= 2 && absolute[1] == ':';
    if (drive || (!absolute.empty() && (absolute[0] == '/' || absolute[0] == '\\'))) return true;
    DWORD n = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(n, L'\0');
    n = n == 0 ? 0 : GetCurrentDirectoryW(n, folder.data());
    if (n == 0) {
        error = std::string(nativePath) + ": " + win::ErrorText(GetLastError());
        return false;
    }
    folder.resize(n);
    absolute = win::Utf8FromWide(folder) + "/" + absolute;
    return true;
}

bool ReplaceNativeFile(const std::string& from, const std::string& to, std::string& why) {
    if (MoveFileExW(win::WideFromUtf8(from).c_str(), win::WideFromUtf8(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    why = win::ErrorText(GetLastError());
    return false;
}

void RemoveNativeFile(const std::string& nativePath) {
    DeleteFileW(win::WideFromUtf8(nativePath).c_str());
}

namespace {

// The crash handler's copy of the two names: it may use nothing that allocates.
wchar_t gCrashFrom[kMaxCrashPath + 1];
wchar_t gCrashTo[kMaxCrashPath + 1];
volatile LONG gRenameOnCrash = 0;
LPTOP_LEVEL_EXCEPTION_FILTER gPreviousFilter = nullptr;
void (*gPreviousAbort)(int) = SIG_DFL;
bool gWatching = false;

void RenameNow() {
    if (InterlockedExchange(&gRenameOnCrash, 0)) MoveFileExW(gCrashFrom, gCrashTo, MOVEFILE_REPLACE_EXISTING);
}

// A fault Windows would end the game for: the rename, then the road it would have taken.
LONG WINAPI RenameOnFault(EXCEPTION_POINTERS* fault) {
    RenameNow();
    return gPreviousFilter ? gPreviousFilter(fault) : EXCEPTION_CONTINUE_SEARCH;
}

void RenameOnAbort(int signal) {
    RenameNow();
    std::signal(signal, gPreviousAbort);
    std::raise(signal);
}

void Copy(const std::string& name, wchar_t* buffer) {
    std::wstring wide = win::WideFromUtf8(name);
    buffer[wide.copy(buffer, kMaxCrashPath)] = L'\0';
}

}  // namespace

void WatchCrashes(const std::string& from, const std::string& to) {
    gRenameOnCrash = 0;
    Copy(from, gCrashFrom);
    Copy(to, gCrashTo);
    if (gWatching) return;
    gPreviousFilter = SetUnhandledExceptionFilter(RenameOnFault);
    gPreviousAbort = std::signal(SIGABRT, RenameOnAbort);
    gWatching = true;
}

void RenameOnCrash(bool on) {
    gRenameOnCrash = on ? 1 : 0;
}

void StopWatchingCrashes() {
    gRenameOnCrash = 0;
    if (!gWatching) return;
    SetUnhandledExceptionFilter(gPreviousFilter);
    std::signal(SIGABRT, gPreviousAbort);
    gWatching = false;
}

}  // namespace platform::sdl

namespace platform {

std::vector<std::string> StartProgram(int, const char* const*) {
    TakeParentConsole();
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 0; wide != nullptr && i < count; ++i) arguments.push_back(win::Utf8FromWide(wide[i]));
    LocalFree(wide);
    return arguments;
}

int EnterFolder(const char* nativePath, std::string& error) {
    if (nativePath == nullptr) return -1;
    fs::path folder = win::WideFromUtf8(nativePath);
    fs::path program = win::ProgramFolderWide();
    std::error_code failure;
    bool same = fs::equivalent(folder, program, failure);
    if (Ships(program) && !same && !Fill(program, fs::absolute(folder, failure), error)) return -1;
    return Enter(folder, error) ? 0 : -1;
}

int EnterDefaultFolder(std::string& error) {
    fs::path program = win::ProgramFolderWide();
    if (CanWriteInto(program / L"data") && CanWriteInto(program / L"バンドルソフト"))
        return Enter(program, error) ? 0 : -1;
    fs::path local = LocalAppData();
    if (local.empty()) return Fail(error, "finding %LOCALAPPDATA%", GetLastError()), -1;
    fs::path player = local / L"solarit";
    if (!Fill(program, player, error)) return -1;
    return Enter(player, error) ? 0 : -1;
}

// "en-US" becomes "en_US", as gettext names languages.
std::string DesktopLanguages() {
    ULONG count = 0, size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return "";
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return "";
    std::string list;
    for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
        std::wstring name(names.c_str() + at);
        at += name.size() + 1;
        for (wchar_t& c : name)
            if (c == L'-') c = L'_';
        if (!list.empty()) list += ':';
        list += win::Utf8FromWide(name);
    }
    return list;
}

}  // namespace platform
