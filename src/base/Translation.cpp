#include "base/Translation.h"

#include <libintl.h>
#include <sys/stat.h>

#include <cctype>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "platform/platform.h"

namespace {

constexpr const char* kDomain = "solarit";
// Translations arrive in the game's own code page; English is plain ASCII.
constexpr const char* kCodeset = "CP932";
// A messages locale that always exists and lets LANGUAGE choose the catalogue,
// so a language works whether or not its locale has been generated.
constexpr const char* kMessagesLocale = "C.UTF-8";

struct Entry {
    std::string text;  // the translation (Shift-JIS)
    bool translated = false;
    std::optional<bool> formatFits;  // known once used as a format
};

struct State {
    std::string forced;
    bool active = false;
    std::unordered_map<std::string, Entry> texts;
    // What Start changed, to be put back by Stop.
    bool changed = false;
    std::optional<std::string> language;  // LANGUAGE before Start
    std::string messagesLocale;
};

State& S() {
    static State state;
    return state;
}

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void Restore() {
    State& s = S();
    if (!s.changed) return;
    if (s.language)
        setenv("LANGUAGE", s.language->c_str(), 1);
    else
        unsetenv("LANGUAGE");
    std::setlocale(LC_MESSAGES, s.messagesLocale.c_str());
    s.language.reset();
    s.changed = false;
}

const Entry& Look(const std::string& key, const char* utf8Key) {
    State& s = S();
    auto found = s.texts.find(key);
    if (found != s.texts.end()) return found->second;
    Entry entry;
    const char* result = dgettext(kDomain, utf8Key);
    if (result != utf8Key && std::strcmp(result, utf8Key) != 0) {
        entry.text = result;
        entry.translated = true;
    }
    return s.texts.emplace(key, std::move(entry)).first->second;
}

// The conversions of a printf format by argument: the conversion letter of
// each argument in order; empty when the format cannot be read.
std::optional<std::string> Conversions(const char* format) {
    std::string byArgument;
    int next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        ++p;
        if (*p == '%') continue;
        int position = next;
        const char* digits = p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        if (*p == '$' && p > digits) {
            position = std::atoi(digits) - 1;
            ++p;
        } else {
            p = digits;
            ++next;
        }
        while (*p != '\0' && std::strchr("-+ #0123456789.*hlLqjzt'", *p) != nullptr) {
            if (*p == '*') return std::nullopt;  // widths from arguments are not for translations
            ++p;
        }
        if (*p == '\0' || std::strchr("diouxXcsfeEgG", *p) == nullptr) return std::nullopt;
        if (position < 0 || position > 9) return std::nullopt;
        if (static_cast<int>(byArgument.size()) <= position) byArgument.resize(position + 1, '?');
        byArgument[position] = std::strchr("diouxXc", *p) != nullptr ? 'd' : *p == 's' ? 's' : 'f';
    }
    if (byArgument.find('?') != std::string::npos) return std::nullopt;
    return byArgument;
}

}  // namespace

namespace translation {

std::string EnvironmentLanguages(const char* (*read)(const char* name)) {
    auto value = [read](const char* name) -> std::string {
        const char* text = read(name);
        return text != nullptr ? text : "";
    };
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    // The C locale keeps its messages untranslated, whatever LANGUAGE says.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "";
    std::string languages = value("LANGUAGE");
    return languages.empty() ? locale : languages;
}

void ForceLanguage(const std::string& languages) {
    S().forced = languages;
}

bool Start(const std::vector<std::string>& folders) {
    Stop();
    State& s = S();
    std::string languages =
        s.forced.empty() ? EnvironmentLanguages([](const char* name) -> const char* { return std::getenv(name); })
                         : s.forced;
    const std::string* folder = nullptr;
    for (const std::string& candidate : folders) {
        if (IsFolder(candidate)) {
            folder = &candidate;
            break;
        }
    }
    if (languages.empty() || folder == nullptr) return false;

    const char* before = std::getenv("LANGUAGE");
    if (before != nullptr) s.language = before;
    const char* locale = std::setlocale(LC_MESSAGES, nullptr);
    s.messagesLocale = locale != nullptr ? locale : "C";
    s.changed = true;
    setenv("LANGUAGE", languages.c_str(), 1);
    if (std::setlocale(LC_MESSAGES, kMessagesLocale) == nullptr) std::setlocale(LC_MESSAGES, "");
    bindtextdomain(kDomain, folder->c_str());
    bind_textdomain_codeset(kDomain, kCodeset);
    // A catalogue in use answers the empty text with its header.
    const char* header = dgettext(kDomain, "");
    s.active = header != nullptr && header[0] != '\0';
    if (!s.active) Restore();
    return s.active;
}

void Stop() {
    State& s = S();
    s.active = false;
    s.texts.clear();
    Restore();
}

bool Active() {
    return S().active;
}

std::vector<std::string> LookedUp() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : S().texts) keys.push_back(key);
    return keys;
}

}  // namespace translation

const char* Tr(const char* text) {
    if (!S().active || text == nullptr || text[0] == '\0') return text;
    auto found = S().texts.find(text);
    if (found != S().texts.end()) return found->second.translated ? found->second.text.c_str() : text;
    std::string utf8 = platform::ToUtf8(text);
    const Entry& entry = Look(text, utf8.c_str());
    return entry.translated ? entry.text.c_str() : text;
}

const char* TrContext(const char* context, const char* text) {
    if (!S().active || text == nullptr || text[0] == '\0') return text;
    std::string key = std::string(context) + '\x04' + text;
    auto found = S().texts.find(key);
    if (found != S().texts.end()) return found->second.translated ? found->second.text.c_str() : text;
    std::string utf8 = std::string(context) + '\x04' + platform::ToUtf8(text);
    const Entry& entry = Look(key, utf8.c_str());
    return entry.translated ? entry.text.c_str() : text;
}

std::string TrFormat(const char* format, ...) {
    const char* chosen = format;
    if (S().active && format != nullptr && format[0] != '\0') {
        const char* translated = Tr(format);
        Entry& entry = S().texts.find(format)->second;
        if (!entry.formatFits) {
            auto original = Conversions(format);
            entry.formatFits = original.has_value() && original == Conversions(translated);
        }
        if (*entry.formatFits) chosen = translated;
    }
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    int length = std::vsnprintf(nullptr, 0, chosen, arguments);
    va_end(arguments);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), chosen, again);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return text;
}

std::string TrCount(const char* format, int count) {
    const char* chosen = format;
    std::string translated;
    if (S().active && format != nullptr && format[0] != '\0') {
        // Japanese has one form, so the text is its own plural.
        std::string utf8 = platform::ToUtf8(format);
        const char* found = dngettext(kDomain, utf8.c_str(), utf8.c_str(), static_cast<unsigned long>(count));
        if (std::strcmp(found, utf8.c_str()) != 0) {
            translated = found;
            auto original = Conversions(format);
            if (original.has_value() && original == Conversions(translated.c_str())) chosen = translated.c_str();
        }
    }
    if (chosen == nullptr) return "";
    int length = std::snprintf(nullptr, 0, chosen, count);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data(), text.size(), chosen, count);
        text.resize(static_cast<std::size_t>(length));
    }
    return text;
}

const char* TrPunctuation(const char* japanese, const char* ascii) {
    return S().active ? ascii : japanese;
}
