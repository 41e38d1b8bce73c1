/*
 * Translates the game's Shift-JIS texts through a gettext catalogue that the platform layer opens,
 * and fills translated printf formats with the caller's arguments. Start picks a language and
 * opens the catalogue. Tr and TrContext then look each text up once, converting it to UTF-8 for
 * the catalogue, and keep the answer, found or not, in one shared table until Stop clears it.
 * TrFormat and TrCount use a translation only when its conversions take the same kinds of argument
 * as the original's. A translation that numbers its arguments is filled piece by piece here rather
 * than by vsnprintf.
 */
#include "base/Translation.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr const char* kDomain = "solarit";

struct Entry {
    std::string text;  // the translation (Shift-JIS)
    bool translated = false;
    std::optional<bool> formatFits;  // known once used as a format
};

// One state for the whole program, made on first use. texts maps each Shift-JIS key (for
// TrContext, the context and 0x04 joined before the text) to its entry, misses included, so the
// strings Tr hands out stay put until Stop clears the table.
struct State {
    std::string forced;
    bool active = false;
    std::unordered_map<std::string, Entry> texts;
};

State& S() {
    static State state;
    return state;
}

// Answers from the table when the key was seen before; otherwise it asks the catalogue with the
// UTF-8 form and stores the entry even without a translation, so a miss costs one catalogue
// look-up per key. The returned reference survives later insertions, since unordered_map does not
// move its elements when it grows.
const Entry& Look(const std::string& key, const char* utf8Key) {
    State& s = S();
    auto found = s.texts.find(key);
    if (found != s.texts.end()) return found->second;
    Entry entry;
    entry.translated = platform::LookUpCatalogue(utf8Key, &entry.text);
    return s.texts.emplace(key, std::move(entry)).first->second;
}

// One conversion of a printf format: "%" [n$] flags width .precision length letter.
struct Conversion {
    std::size_t begin = 0, end = 0;  // where it stands in the format
    int argument = 0;                // which argument it takes, from 0
    bool positioned = false;         // the argument named ("%2$d")
    std::string flags;               // flags, width and precision
    std::string length;              // hh h l ll q j z t L
    char letter = 0;
};

// The conversions of a printf format as written; empty when the format
// cannot be read ("*" widths, unknown letters, a position past the tenth).
std::optional<std::vector<Conversion>> Parse(const char* format) {
    std::vector<Conversion> conversions;
    int next = 0;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') continue;
        Conversion c;
        c.begin = static_cast<std::size_t>(p - format);
        ++p;
        // A "%%" is text, not a conversion; the loop's ++p steps over its second sign.
        if (*p == '%') continue;
        c.argument = next;
        const char* digits = p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        // Digits count as a position only when "$" follows. Otherwise p goes back so they are read
        // below as the width, and the conversion takes the next unnumbered argument. "%0$d" gives
        // argument -1, which is refused below.
        if (*p == '$' && p > digits) {
            c.argument = std::atoi(digits) - 1;
            c.positioned = true;
            ++p;
        } else {
            p = digits;
            ++next;
        }
        for (; *p != '\0' && std::strchr("-+ #0123456789.*'", *p) != nullptr; ++p) {
            if (*p == '*') return std::nullopt;  // widths from arguments are not for translations
            c.flags += *p;
        }
        for (; *p != '\0' && std::strchr("hlLqjzt", *p) != nullptr; ++p) c.length += *p;
        if (*p == '\0' || std::strchr("diouxXcsfeEgG", *p) == nullptr) return std::nullopt;
        if (c.argument < 0 || c.argument > 9) return std::nullopt;
        c.letter = *p;
        c.end = static_cast<std::size_t>(p - format) + 1;
        conversions.push_back(c);
    }
    return conversions;
}

// The kind of value each argument is, in argument order ('d' integers and
// characters, 's' texts, 'f' reals); empty when the format cannot be read or
// leaves an argument out.
std::optional<std::string> Conversions(const char* format) {
    auto conversions = Parse(format);
    if (!conversions) return std::nullopt;
    std::string byArgument;
    for (const Conversion& c : *conversions) {
        // Example: "%2$s %1$d" gives "ds", as "%d %s" does, so a reordering translation of those
        // kinds matches. "%2$d" alone leaves argument 0 as '?' and gives nothing. Length modifiers
        // do not enter, so "%ld" and "%d" are both 'd'.
        if (static_cast<int>(byArgument.size()) <= c.argument) byArgument.resize(c.argument + 1, '?');
        byArgument[c.argument] = std::strchr("diouxXc", c.letter) != nullptr ? 'd' : c.letter == 's' ? 's' : 'f';
    }
    if (byArgument.find('?') != std::string::npos) return std::nullopt;
    return byArgument;
}

// An argument read from the call as the original format describes it.
struct Value {
    long long integer = 0;
    unsigned long long natural = 0;
    long double real = 0;
    const char* text = nullptr;
};

bool IsUnsigned(char letter) {
    return std::strchr("ouxX", letter) != nullptr;
}

// Reads one argument with the type that the conversion's letter and length give it. 'c' and the h
// lengths are read as int, the type default promotion passes them as.
Value Take(const Conversion& c, va_list& arguments) {
    Value v;
    const std::string& n = c.length;
    if (c.letter == 's') {
        v.text = va_arg(arguments, const char*);
    } else if (std::strchr("feEgG", c.letter) != nullptr) {
        v.real = n == "L" ? va_arg(arguments, long double) : va_arg(arguments, double);
    } else if (IsUnsigned(c.letter)) {
        v.natural = n == "l"                ? va_arg(arguments, unsigned long)
                    : n == "ll" || n == "q" ? va_arg(arguments, unsigned long long)
                    : n == "j"              ? va_arg(arguments, std::uintmax_t)
                    : n == "z"              ? va_arg(arguments, std::size_t)
                    : n == "t"              ? static_cast<unsigned long long>(va_arg(arguments, std::ptrdiff_t))
                                            : va_arg(arguments, unsigned int);
    } else {
        v.integer = n == "l"                ? va_arg(arguments, long)
                    : n == "ll" || n == "q" ? va_arg(arguments, long long)
                    : n == "j"              ? va_arg(arguments, std::intmax_t)
                    : n == "z"              ? static_cast<long long>(va_arg(arguments, std::size_t))
                    : n == "t"              ? va_arg(arguments, std::ptrdiff_t)
                                            : va_arg(arguments, int);
    }
    return v;
}

template <class T>
std::string Printed(const std::string& spec, T value) {
    // Measures first, then prints into a buffer one byte longer for the NUL and drops that byte; a
    // failed or empty print gives an empty text.
    int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0) return "";
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// One conversion of the translation filled with a value of the original's kind.
std::string Fill(const Conversion& c, bool longDouble, const Value& v) {
    // Keeps the translation's flags, width and precision but forces "ll" for integers, since Value
    // holds them as long long and unsigned long long. The original's "L" alone decides between
    // long double and double.
    std::string spec = "%" + c.flags;
    if (c.letter == 's') return Printed(spec + 's', v.text ? v.text : "");
    if (c.letter == 'c') return Printed(spec + 'c', static_cast<int>(v.integer));
    if (std::strchr("feEgG", c.letter) != nullptr)
        return longDouble ? Printed(spec + 'L' + c.letter, v.real)
                          : Printed(spec + c.letter, static_cast<double>(v.real));
    if (IsUnsigned(c.letter)) return Printed(spec + "ll" + c.letter, v.natural);
    return Printed(spec + "ll" + c.letter, v.integer);
}

// A translation that takes the arguments in another order ("%2$d of %1$d"):
// not every C library reads such formats (Windows' does not), so the
// arguments are read as the original orders them and the translation is
// filled in here, piece by piece.
std::string FillByPosition(const char* translated, const char* original, va_list& arguments) {
    // Both formats are parsed again. kinds keeps each argument's first conversion in the original,
    // which fixes how that argument is read. Every argument needs one, which holds because
    // TrFormat and TrCount compare Conversions before they choose a translation.
    auto want = Parse(original);
    auto have = Parse(translated);
    if (!want || !have) return "";
    std::vector<const Conversion*> kinds;  // by argument
    for (const Conversion& c : *want) {
        if (kinds.size() <= static_cast<std::size_t>(c.argument)) kinds.resize(c.argument + 1, nullptr);
        if (kinds[c.argument] == nullptr) kinds[c.argument] = &c;
    }
    std::vector<Value> values;
    // Values are taken in argument order, the order in which the caller passed them.
    for (const Conversion* kind : kinds) values.push_back(Take(*kind, arguments));
    std::string text;
    std::size_t at = 0;
    // Copies the translation's text up to until, writing "%%" as a single "%".
    auto literal = [&](std::size_t until) {
        for (; at < until; ++at) {
            text += translated[at];
            if (translated[at] == '%' && translated[at + 1] == '%') ++at;
        }
    };
    // Example: with original "%d of %d", arguments 3 and 5 and translation "%2$d / %1$d", values
    // holds 3 then 5 and the text becomes "5 / 3".
    for (const Conversion& c : *have) {
        literal(c.begin);
        text += Fill(c, kinds[c.argument]->length == "L", values[c.argument]);
        at = c.end;
    }
    literal(std::strlen(translated));
    return text;
}

bool TakesPositions(const char* format) {
    auto conversions = Parse(format);
    return conversions &&
           std::any_of(conversions->begin(), conversions->end(), [](const Conversion& c) { return c.positioned; });
}

// The chosen format (the original or its translation) filled with the
// arguments, which are as the original describes them.
std::string Filled(const char* chosen, const char* original, va_list arguments) {
    va_list first;
    va_copy(first, arguments);
    std::string text;
    // Only a translation goes piece by piece; an original, even a numbered one, goes to vsnprintf
    // as the caller wrote it.
    if (chosen != original && TakesPositions(chosen)) {
        text = FillByPosition(chosen, original, first);
    } else {
        // vsnprintf consumes the va_list it is given, so measuring and printing each need their
        // own copy.
        va_list second;
        va_copy(second, arguments);
        int length = std::vsnprintf(nullptr, 0, chosen, first);
        if (length > 0) {
            text.resize(static_cast<std::size_t>(length) + 1);
            std::vsnprintf(text.data(), text.size(), chosen, second);
            text.resize(static_cast<std::size_t>(length));
        }
        va_end(second);
    }
    va_end(first);
    return text;
}

// Turns a fixed argument list into a va_list so that TrCount can share Filled.
std::string FilledIn(const char* chosen, const char* original, ...) {
    va_list arguments;
    va_start(arguments, original);
    std::string text = Filled(chosen, original, arguments);
    va_end(arguments);
    return text;
}

}  // namespace

namespace translation {

std::string EnvironmentLanguages(const char* (*read)(const char* name)) {
    auto value = [read](const char* name) -> std::string {
        const char* text = read(name);
        return text != nullptr ? text : "";
    };
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG names the locale, and the desktop's
    // languages are the last resort.
    std::string locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    if (locale.empty()) locale = platform::DesktopLanguages();
    // The C locale keeps its messages untranslated, whatever LANGUAGE says.
    if (locale.empty() || locale == "C" || locale == "POSIX") return "";
    // LANGUAGE counts only once a locale other than C or POSIX is set, and then it replaces the
    // locale's name.
    std::string languages = value("LANGUAGE");
    return languages.empty() ? locale : languages;
}

void ForceLanguage(const std::string& languages) {
    S().forced = languages;
}

bool Start(const std::vector<std::string>& folders) {
    // Stop clears the table first, so no text cached under the previous language survives;
    // pointers from earlier Tr calls end here.
    Stop();
    State& s = S();
    std::string languages =
        s.forced.empty() ? EnvironmentLanguages([](const char* name) -> const char* { return std::getenv(name); })
                         : s.forced;
    // Active only when a language is asked for and the platform opens a catalogue for it.
    s.active = !languages.empty() && platform::OpenCatalogue(folders, kDomain, languages);
    return s.active;
}

void Stop() {
    State& s = S();
    s.active = false;
    s.texts.clear();
    platform::CloseCatalogue();
}

bool Active() {
    return S().active;
}

std::vector<std::string> LookedUp() {
    std::vector<std::string> keys;
    // Misses are kept as well, so every text asked for appears here, in no fixed order.
    for (const auto& [key, entry] : S().texts) keys.push_back(key);
    return keys;
}

}  // namespace translation

const char* Tr(const char* text) {
    if (!S().active || text == nullptr || text[0] == '\0') return text;
    // Looks up by the Shift-JIS text first, so a text seen before costs no conversion to UTF-8.
    auto found = S().texts.find(text);
    if (found != S().texts.end()) return found->second.translated ? found->second.text.c_str() : text;
    std::string utf8 = platform::ToUtf8(text);
    const Entry& entry = Look(text, utf8.c_str());
    return entry.translated ? entry.text.c_str() : text;
}

const char* TrContext(const char* context, const char* text) {
    if (!S().active || text == nullptr || text[0] == '\0') return text;
    // Context and text are joined with 0x04, as gettext joins them. The context is used as given;
    // only the text is converted.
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
        // Tr has made the table entry if there was none, so the find below finds it.
        const char* translated = Tr(format);
        Entry& entry = S().texts.find(format)->second;
        // Checked once per format and kept. Example: "%d of %d" gives "dd"; a translation "%2$d /
        // %1$d" also gives "dd" and is used, while one reading "%s" gives "s" and the original is
        // used instead.
        if (!entry.formatFits) {
            auto original = Conversions(format);
            entry.formatFits = original.has_value() && original == Conversions(translated);
        }
        if (*entry.formatFits) chosen = translated;
    }
    va_list arguments;
    va_start(arguments, format);
    std::string text = Filled(chosen, format, arguments);
    va_end(arguments);
    return text;
}

std::string TrCount(const char* format, int count) {
    const char* chosen = format;
    std::string translated;
    if (S().active && format != nullptr && format[0] != '\0') {
        // Japanese has one form, so the text is its own plural.
        std::string utf8 = platform::ToUtf8(format);
        // The plural look-up goes to the catalogue on every call and is never stored in the table,
        // so LookedUp does not list it.
        if (platform::LookUpCatalogue(utf8.c_str(), static_cast<unsigned long>(count), &translated)) {
            auto original = Conversions(format);
            // chosen then points into translated, which lives until the function returns.
            if (original.has_value() && original == Conversions(translated.c_str())) chosen = translated.c_str();
        }
    }
    if (chosen == nullptr) return "";
    // count goes through as an int, which is how an unmodified "%d" reads it.
    return FilledIn(chosen, format, count);
}

const char* TrPunctuation(const char* japanese, const char* ascii) {
    // Chooses by the active flag alone, so ASCII punctuation shows exactly when Start has opened a
    // catalogue.
    return S().active ? ascii : japanese;
}

namespace {
// Kept outside State, so Stop and Start leave the command line's choice in place.
std::string gCommandLineLanguage;
}  // namespace

void ChooseLanguage(const std::string& language) {
    gCommandLineLanguage = language;
}

bool StartTranslation(const std::string& settingsLanguage) {
    // The command line's choice stands over the settings'; when both are empty, the environment
    // decides.
    translation::ForceLanguage(!gCommandLineLanguage.empty() ? gCommandLineLanguage : settingsLanguage);
    std::string folder = platform::ProgramFolder();
    // The program folder's locale comes first in the list, then the path that
    // SOLARIT_LOCALE_FROM_PROGRAM gives. The macro is joined to "/" at compile time, so it must be
    // a string literal.
    return translation::Start({folder + "/locale", folder + "/" SOLARIT_LOCALE_FROM_PROGRAM});
}
