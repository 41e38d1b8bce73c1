#include "base/シングルトン.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/ReportError.h"

namespace instances {

namespace {

struct Kind {
    bool (*exists)();
    detail::Action remove;
    detail::Action reopen;
    const unsigned long* serial;
};

std::vector<Kind>& Kinds() {
    static std::vector<Kind> kinds;
    return kinds;
}

unsigned long gSerial = 0;

// The class as the source names it, in Shift-JIS like every report.
std::string ClassName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable != nullptr ? readable : type.name();
    std::free(readable);
    return platform::ToSjis(name);
}

}  // namespace

void DeleteAll() {
    for (;;) {
        const Kind* oldest = nullptr;
        for (const Kind& kind : Kinds()) {
            if (kind.exists() && (oldest == nullptr || *kind.serial < *oldest->serial)) oldest = &kind;
        }
        if (oldest == nullptr) break;
        oldest->remove();  // an owner deletes what it owns: the next round looks again
    }
    for (const Kind& kind : Kinds()) kind.reopen();
}

namespace detail {

void Register(bool (*exists)(), Action remove, Action reopen, const unsigned long* serial) {
    Kinds().push_back({exists, remove, reopen, serial});
}

unsigned long NextSerial() {
    return ++gSerial;
}

void ReportRetired(const std::type_info& type, const std::source_location& where) {
    // The place is the caller's: source_location's file name is never converted to Shift-JIS.
    std::string file = platform::ToSjis(where.file_name());
    ReportError(file.c_str(), static_cast<int>(where.line()), "[ERR]", "所有者が削除した後で求められました：%s",
                ClassName(type).c_str());
}

}  // namespace detail

}  // namespace instances
