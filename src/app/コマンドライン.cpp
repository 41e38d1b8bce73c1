#include "app/コマンドライン.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/メイン.h"
#include "app/解法コマンド.h"
#include "platform/platform.h"
#include "solarit_version.h"

namespace {

constexpr int kDefaultBudget = 10000;  // --shortest's milliseconds for a proof

struct Option {
    const char* name;
    const char* value;  // the value's name, or null for a switch
    const char* help;
    void (*apply)(起動オプション& options, const std::string& value);
};

// A positive number of milliseconds up to a day, or -1.
int Milliseconds(const std::string& text) {
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    long value = std::stol(text);
    return value >= 1 && value <= 86400000 ? static_cast<int>(value) : -1;
}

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
    {"--solve", "[FILE]", "print moves that solve the cube saved in FILE (default: the game's), no window",
     [](起動オプション& o, const std::string& v) {
         o.bSolve = true;
         if (!v.empty()) o.solveFile = v;
     }},
    {"--shortest", "[FILE]", "as --solve, with the fewest moves, and whether that is proven",
     [](起動オプション& o, const std::string& v) {
         o.bSolve = o.bShortest = true;
         if (!v.empty()) o.solveFile = v;
     }},
    {"--budget", "MS", "with --shortest: look for the proof for MS milliseconds (default 10000)",
     [](起動オプション& o, const std::string& v) { o.iBudget = Milliseconds(v); }},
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
        // A value in brackets may be left out: then the next argument is
        // its value only when it is no option.
        bool optional = option->value != nullptr && option->value[0] == '[';
        if (option->value == nullptr) {
            if (equals != std::string::npos) {
                error = "option '" + name + "' takes no value";
                return false;
            }
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc && !(optional && argv[i + 1][0] == '-')) {
            value = argv[++i];
        } else if (!optional) {
            error = "option '" + name + "' needs a " + option->value;
            return false;
        }
        if (option->value != nullptr && value.empty() && !optional) {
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
    if (options.iBudget < 0) {
        error = "option '--budget' needs a number of milliseconds from 1 to 86400000";
        return false;
    }
    if (options.iBudget > 0 && !options.bShortest) {
        error = "--budget goes with --shortest";
        return false;
    }
    if (options.bSolve && (!options.recordFile.empty() || !options.replayFile.empty())) {
        error = "--solve and --shortest do not go with --record or --replay";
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
        "that cannot be read; 1 when a recording could not be written, a replay did\n"
        "not run to its end, or a cube to solve cannot be read or solved.\n";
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
    if (!options.dataFolder.empty() && platform::EnterFolder(options.dataFolder.c_str()) == -1) {
        std::fprintf(stderr, "solarit: cannot play in %s: %s\n", options.dataFolder.c_str(), std::strerror(errno));
        platform::FinishSession(error);
        return 2;
    }
    ChooseLanguage(options.language);
    if (options.bSolve)
        return RunSolveCommand(options.solveFile, options.bShortest,
                               options.iBudget > 0 ? options.iBudget : kDefaultBudget);
    int result = RunProgram();
    if (platform::FinishSession(error) != 0) {
        std::fprintf(stderr, "solarit: %s\n", error.c_str());
        return 1;
    }
    return session && result != 0 ? 1 : result;
}
