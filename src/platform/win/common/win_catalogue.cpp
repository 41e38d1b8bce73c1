// The message catalogue on Windows: GNU libintl does not build here, so
// tinygettext reads the same entries from a .po file,
// <folder>/<language>/LC_MESSAGES/<domain>.po, which the build writes back
// from the .mo the Linux build uses (msgunfmt), so both hold exactly the
// same translations: no fuzzy entry, no empty one.

#include <memory>
#include <sstream>
#include <string>
#include <tinygettext/dictionary.hpp>
#include <tinygettext/log.hpp>
#include <tinygettext/po_parser.hpp>
#include <vector>

#include "platform/platform.h"
#include "platform/win/win_api.h"
#include "platform/win/win_internal.h"

namespace {

// One catalogue for each language of the list that has one, in its order: a
// text the first lacks is looked up in the next, as GNU gettext does.
std::vector<std::unique_ptr<tinygettext::Dictionary>>& Open() {
    static std::vector<std::unique_ptr<tinygettext::Dictionary>> dictionaries;
    return dictionaries;
}

bool IsFolder(const std::string& nativePath) {
    DWORD attributes = GetFileAttributesW(platform::win::WideFromUtf8(nativePath).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ReadWhole(const std::wstring& path, std::string* text) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size;
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (16 << 20);  // no catalogue is near that
    if (ok) {
        text->resize(static_cast<std::size_t>(size.QuadPart));
        DWORD read = 0;
        ok = ReadFile(file, text->data(), static_cast<DWORD>(text->size()), &read, nullptr) && read == text->size();
    }
    CloseHandle(file);
    return ok;
}

// The names gettext tries for one language of the list, most precise first:
// "en_US.UTF-8@euro", "en_US", "en".
std::vector<std::string> Candidates(const std::string& language) {
    std::vector<std::string> names{language};
    std::string plain = language.substr(0, language.find_first_of(".@"));
    if (plain != language) names.push_back(plain);
    std::string alone = plain.substr(0, plain.find('_'));
    if (alone != plain) names.push_back(alone);
    return names;
}

// Parse errors end the reading of that file: a damaged catalogue is no catalogue.
std::unique_ptr<tinygettext::Dictionary> Parse(const std::string& name, const std::string& text) {
    auto dictionary = std::make_unique<tinygettext::Dictionary>();
    std::istringstream in(text);
    try {
        tinygettext::POParser::parse(name, in, *dictionary);
    } catch (const std::exception&) {
        return nullptr;
    }
    return dictionary;
}

}  // namespace

namespace platform {

bool OpenCatalogue(const std::vector<std::string>& folders, const char* domain, const std::string& languages) {
    CloseCatalogue();
    // Its notes on every text it lacks would flood the report channel.
    tinygettext::Log::set_log_info_callback(nullptr);
    tinygettext::Log::set_log_warning_callback(nullptr);
    tinygettext::Log::set_log_error_callback(nullptr);
    tinygettext::POParser::pedantic = false;
    const std::string* folder = nullptr;
    for (const std::string& candidate : folders) {
        if (IsFolder(candidate)) {
            folder = &candidate;
            break;
        }
    }
    if (folder == nullptr || domain == nullptr) return false;
    std::stringstream list(languages);
    for (std::string language; std::getline(list, language, ':');) {
        for (const std::string& name : Candidates(language)) {
            if (name.empty()) continue;
            std::string path = *folder + "/" + name + "/LC_MESSAGES/" + domain + ".po";
            std::string text;
            if (!ReadWhole(win::WideFromUtf8(path), &text)) continue;
            if (auto dictionary = Parse(path, text)) Open().push_back(std::move(dictionary));
            break;
        }
    }
    return !Open().empty();
}

bool LookUpCatalogue(const char* utf8Text, std::string* sjis) {
    if (utf8Text == nullptr || utf8Text[0] == '\0') return false;
    std::string key = utf8Text;
    std::size_t joint = key.find('\x04');
    std::string text = joint == std::string::npos ? key : key.substr(joint + 1);
    for (const auto& dictionary : Open()) {
        std::string translated = joint == std::string::npos ? dictionary->translate(text)
                                                            : dictionary->translate_ctxt(key.substr(0, joint), text);
        if (translated == text) continue;
        if (sjis) *sjis = ToSjis(translated);
        return true;
    }
    return false;
}

// Japanese has one form, so the text is its own plural.
bool LookUpCatalogue(const char* utf8Text, unsigned long count, std::string* sjis) {
    if (utf8Text == nullptr || utf8Text[0] == '\0') return false;
    std::string text = utf8Text;
    for (const auto& dictionary : Open()) {
        std::string translated = dictionary->translate_plural(text, text, static_cast<int>(count));
        if (translated == text) continue;
        if (sjis) *sjis = ToSjis(translated);
        return true;
    }
    return false;
}

void CloseCatalogue() {
    Open().clear();
}

}  // namespace platform
