#include "app/コマンドライン.h"

#include <algorithm>
#include <cstdio>

#include "app/メイン.h"
#include "platform/platform.h"
#include "solarit_version.h"

namespace {

struct Option {
    const char* name;
    const char* value;  // the value's name, or null for a switch
    const char* help;
    void (*apply)(起動オプション& options, const std::string& value);
};

const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit", [](起動オプション& o, const std::string&) { o.bHelp = true; }},
    {"--version", nullptr, "show the version and exit",
     [](起動オプション& o, const std::string&) { o.bVersion = true; }},
    {"--data", "DIR", "play in DIR, the folder that holds the game's data/ folder",
     [](起動オプション& o, const std::string& v) { o.dataFolder = v; }},
    {"--record", "FILE", "record everything the game takes from outside into FILE",
     [](起動オプション& o, const std::string& v) { o.recordFile = v; }},
    {"--replay", "FILE", "play the session recorded in FILE again, frame for frame",
     [](起動オプション& o, const std::string& v) { o.replayFile = v; }},
    {"--headless", nullptr, "with --replay: no window, and as fast as the machine allows",
     [](起動オプション& o, const std::string&) { o.bHeadless = true; }},
    {"--lang", "LANGUAGE", "show the game in LANGUAGE (en, ja), whatever the settings and the locale say",
     [](起動オプション& o, const std::string& v) { o.language = v; }},
};

// A language as the catalogues are named: "en", "ja", "pt_BR".
bool IsLanguageName(const std::string& name) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::size_t letters = 0;
    while (letters < name.size() && lower(name[letters])) ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == name.size()) return true;
    return name.size() == letters + 3 && name[letters] == '_' && upper(name[letters + 1]) && upper(name[letters + 2]);
}

const Option* Find(const std::string& name) {
    for (const Option& option : kOptions)
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, 起動オプション& options, std::string& error) {
    options = 起動オプション{};
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const Option* option = argument.rfind("--", 0) == 0 ? Find(name) : nullptr;
        if (option == nullptr) {
            error = (argument.rfind("-", 0) == 0 ? "unknown option '" : "unexpected argument '") + argument + "'";
            return false;
        }
        std::string value;
        if (option->value == nullptr) {
            if (equals != std::string::npos) {
                error = "option '" + name + "' takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = "option '" + name + "' needs a " + option->value;
            return false;
        }
        if (option->value != nullptr && value.empty()) {
            error = "option '" + name + "' needs a " + option->value + ", not an empty one";
            return false;
        }
        option->apply(options, value);
    }
    if (!options.language.empty() && !IsLanguageName(options.language)) {
        error = "option '--lang' needs a language such as en or ja, not '" + options.language + "'";
        return false;
    }
    if (options.bHeadless && options.replayFile.empty()) {
        error = "--headless goes with --replay";
        return false;
    }
    if (!options.recordFile.empty() && !options.replayFile.empty()) {
        error = "--record and --replay do not go together";
        return false;
    }
    return true;
}

std::string UsageText() {
    std::string text =
        "Usage: solarit [OPTION]...\n"
        "A 3x3x3 colour-cube puzzle. The game reads and writes data/ in the folder it\n"
        "runs in.\n\n"
        "Options:\n";
    for (const Option& option : kOptions) {
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + option.help + "\n";
    }
    text +=
        "\nExit status: 0 after an orderly end; 2 for a wrong command line or a recording\n"
        "that cannot be read; 1 when a recording could not be written or a replay did\n"
        "not run to its end.\n";
    return text;
}

std::string VersionText() {
    return std::string("solarit ") + SOLARIT_VERSION + "\n";
}

int RunCommandLine(int argc, const char* const* argv) {
    起動オプション options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "solarit: %s\n\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (options.bHelp) return std::fputs(UsageText().c_str(), stdout) < 0 ? 1 : 0;
    if (options.bVersion) return std::fputs(VersionText().c_str(), stdout) < 0 ? 1 : 0;
    bool session = !options.recordFile.empty() || !options.replayFile.empty();
    bool versionMismatch = false;
    if (!options.replayFile.empty() &&
        !platform::StartReplay(options.replayFile.c_str(), options.bHeadless, error, &versionMismatch)) {
        std::fprintf(stderr, "solarit: cannot replay %s\n", error.c_str());
        return 2;
    }
    if (!options.recordFile.empty() &&
        !platform::StartRecording(options.recordFile.c_str(), "solarit " SOLARIT_VERSION, error)) {
        std::fprintf(stderr, "solarit: cannot record into %s\n", error.c_str());
        return 2;
    }
    if (!options.dataFolder.empty() ? platform::EnterFolder(options.dataFolder.c_str(), error) == -1
                                    : platform::EnterDefaultFolder(error) == -1) {
        std::fprintf(stderr, "solarit: cannot play in %s: %s\n",
                     options.dataFolder.empty() ? "the game's folder" : options.dataFolder.c_str(), error.c_str());
        std::string ignored;
        platform::FinishSession(ignored);
        return 2;
    }
    ChooseLanguage(options.language);
    int result = RunProgram();
    if (platform::FinishSession(error) != 0) {
        std::fprintf(stderr, "solarit: %s\n", error.c_str());
        return 1;
    }
    return session && result != 0 ? 1 : result;
}
