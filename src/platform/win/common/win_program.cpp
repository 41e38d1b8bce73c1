// Where the running program lives, shared by both backends.

#include <string>

#include "platform/platform.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace platform::win {

std::wstring ProgramFolderWide() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return L"";
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);  // cut short: a longer path
    }
    std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? L"" : path.substr(0, separator);
}

}  // namespace platform::win

namespace platform {

std::string ProgramFolder() {
    return win::Utf8FromWide(win::ProgramFolderWide());
}

}  // namespace platform
