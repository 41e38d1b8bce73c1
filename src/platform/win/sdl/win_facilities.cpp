// The Windows facilities the partner offer asks for, for real: the version
// through RtlGetVersion (GetVersionEx answers 6.2 on Windows 10 and 11 to a
// program without a manifest that names them), the registry, and the shell.
//
// The shell opens web pages (http and https only) and files inside the
// offer's folder: the game checks the path it is given, and here the path
// Windows would open is checked again once Windows has resolved it, since
// names such as "バンドルソフト/CON" are checked as inside and open a device.

#include <climits>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace {

constexpr int kFileNotFound = 2;
const wchar_t* const kOfferFolder = L"バンドルソフト\\";

bool StartsWith(const std::wstring& text, const std::wstring& prefix, bool ignoreCase) {
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.c_str(), static_cast<int>(prefix.size()), prefix.c_str(),
                                static_cast<int>(prefix.size()), ignoreCase) == CSTR_EQUAL;
}

std::wstring FullPath(const std::wstring& path) {
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return L"";
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    full.resize(n);
    return full;
}

bool IsWebAddress(const std::wstring& target) {
    return StartsWith(target, L"http://", true) || StartsWith(target, L"https://", true);
}

// The file as Windows resolves it, when that lies inside the offer's folder.
std::wstring FileInsideOfferFolder(const char* sjisPath) {
    std::wstring full = FullPath(platform::win::WidePath(sjisPath));
    std::wstring folder = FullPath(kOfferFolder);
    if (full.empty() || folder.empty() || full.size() <= folder.size() || !StartsWith(full, folder, true)) return L"";
    return full;
}

// ShellExecute wants COM, single-threaded, on the thread that calls it.
struct ComForTheShell {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    ~ComForTheShell() {
        if (SUCCEEDED(result)) CoUninitialize();
    }
};

}  // namespace

namespace platform::sdl {

void ReapChildren() {}  // the shell's programs are none of ours to wait for

}  // namespace platform::sdl

namespace platform {

bool IsWindowsVersion(int major, int minor) {
    using GetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    FARPROC found = ntdll != nullptr ? GetProcAddress(ntdll, "RtlGetVersion") : nullptr;
    if (found == nullptr) return false;
    auto rtlGetVersion = reinterpret_cast<GetVersion>(reinterpret_cast<void (*)()>(found));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (rtlGetVersion(&version) != 0) return false;
    return static_cast<long long>(version.dwMajorVersion) == major &&
           static_cast<long long>(version.dwMinorVersion) == minor;
}

// Its default value can be read.
bool CanReadClassesRootKey(const char* key) {
    if (key == nullptr) return false;
    return RegGetValueW(HKEY_CLASSES_ROOT, win::WideFromSjis(key).c_str(), nullptr, RRF_RT_ANY, nullptr, nullptr,
                        nullptr) == ERROR_SUCCESS;
}

// It can be opened with full access.
bool CanOpenCurrentUserKey(const char* key) {
    if (key == nullptr) return false;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, win::WideFromSjis(key).c_str(), 0, KEY_ALL_ACCESS, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

int ShellOpen(const char* verb, const char* file, const char* parameters, int showCommand) {
    std::wstring target = win::WideFromSjis(file ? file : "");
    if (target.empty()) return kFileNotFound;
    if (!IsWebAddress(target)) {
        target = FileInsideOfferFolder(file);
        if (target.empty()) return kFileNotFound;
    }
    std::wstring wideVerb = win::WideFromSjis(verb ? verb : "");
    std::wstring wideParameters = win::WideFromSjis(parameters ? parameters : "");
    ComForTheShell com;
    INT_PTR result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, wideVerb.empty() ? nullptr : wideVerb.c_str(), target.c_str(),
                      wideParameters.empty() ? nullptr : wideParameters.c_str(), nullptr, showCommand));
    return result > INT_MAX ? INT_MAX : static_cast<int>(result);
}

}  // namespace platform
