// The message catalogue on Linux: GNU gettext's, from the .mo files msgfmt
// builds, with the translations converted into the game's code page.
#include <libintl.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr const char* kCodeset = "CP932";
// A messages locale that always exists and lets LANGUAGE choose the catalogue,
// so a language works whether or not its locale has been generated.
constexpr const char* kMessagesLocale = "C.UTF-8";

struct Catalogue {
    std::string domain;  // empty: none open
    // What opening changed, put back by CloseCatalogue.
    std::optional<std::string> language;  // LANGUAGE before
    std::string messagesLocale;
};

Catalogue& C() {
    static Catalogue catalogue;
    return catalogue;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

namespace platform {

bool OpenCatalogue(const std::vector<std::string>& folders, const char* domain, const std::string& languages) {
    CloseCatalogue();
    const std::string* folder = nullptr;
    for (const std::string& candidate : folders) {
        if (IsFolder(candidate)) {
            folder = &candidate;
            break;
        }
    }
    if (languages.empty() || folder == nullptr || domain == nullptr) return false;
    Catalogue& c = C();
    const char* before = std::getenv("LANGUAGE");
    if (before != nullptr) c.language = before;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    c.messagesLocale = locale != nullptr ? locale : "C";
    c.domain = domain;
    setenv("LANGUAGE", languages.c_str(), 1);
    if (std::setlocale(LC_MESSAGES, kMessagesLocale) == nullptr) std::setlocale(LC_MESSAGES, "");
    bindtextdomain(domain, folder->c_str());
    bind_textdomain_codeset(domain, kCodeset);
    // A catalogue in use answers the empty text with its header.
    const char* header = dgettext(domain, "");
    if (header != nullptr && header[0] != '\0') return true;
    CloseCatalogue();
    return false;
}

bool LookUpCatalogue(const char* utf8Text, std::string* sjis) {
    const Catalogue& c = C();
    if (c.domain.empty() || utf8Text == nullptr) return false;
    const char* result = dgettext(c.domain.c_str(), utf8Text);
    if (result == utf8Text || std::strcmp(result, utf8Text) == 0) return false;
    if (sjis) *sjis = result;
    return true;
}

// Japanese has one form, so the text is its own plural.
bool LookUpCatalogue(const char* utf8Text, unsigned long count, std::string* sjis) {
    const Catalogue& c = C();
    if (c.domain.empty() || utf8Text == nullptr) return false;
    const char* result = dngettext(c.domain.c_str(), utf8Text, utf8Text, count);
    if (result == utf8Text || std::strcmp(result, utf8Text) == 0) return false;
    if (sjis) *sjis = result;
    return true;
}

void CloseCatalogue() {
    Catalogue& c = C();
    if (c.domain.empty()) return;
    if (c.language)
        setenv("LANGUAGE", c.language->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, c.messagesLocale.c_str());
    c = Catalogue{};
}

}  // namespace platform
