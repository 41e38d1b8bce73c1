/*
 * Turns the program's arguments into 起動オプション by matching each one against a single table of
 * options, then refuses combinations that do not go together. RunCommandLine parses first and
 * stops after printing help or the version. Otherwise it starts a replay or a recording, enters
 * the data folder, sets verbosity and the language, and then runs either the solver or the game.
 * Whatever the game returns passes through FinishSession, and under a session any failure becomes
 * status 1. UsageText builds its option list from the same table ParseCommandLine reads, so the
 * help and the parser list the same options.
 */
#include "app/コマンドライン.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/メイン.h"
#include "app/解法コマンド.h"
#include "base/Translation.h"
#include "platform/platform.h"
#include "solarit_version.h"

namespace {

constexpr int kDefaultBudget = 10000;  // --shortest's milliseconds for a proof

// One row of the option table. apply gets the value text, which is empty for a switch and for a
// bracketed value that was left out.
struct Option {
    const char* name;
    const char* value;  // the value's name, or null for a switch
    const char* help;
    void (*apply)(起動オプション& options, const std::string& value);
};

// A positive number of milliseconds up to a day, or -1.
int Milliseconds(const std::string& text) {
    // Only digits are accepted, and at most eight of them, so std::stol neither throws nor
    // overflows. "10000" gives 10000, while "0" and "90000000" give -1, which ParseCommandLine
    // turns into an error.
    if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    long value = std::stol(text);
    return value >= 1 && value <= 86400000 ? static_cast<int>(value) : -1;
}

// The order here is the order --help lists them in. Find returns the row whose name matches
// exactly, so an option must be written in full.
const Option kOptions[] = {
    {"--help", nullptr, "show this help and exit", [](起動オプション& o, const std::string&) { o.bHelp = true; }},
    {"--version", nullptr, "show the version and exit",
     [](起動オプション& o, const std::string&) { o.bVersion = true; }},
    {"--data", "DIR", "play in DIR, the folder that holds the game's data/ folder",
     [](起動オプション& o, const std::string& v) { o.dataFolder = v; }},
    {"--record", "FILE",
     "record everything the game takes from outside into FILE.part, which replaces FILE when the game ends",
     [](起動オプション& o, const std::string& v) { o.recordFile = v; }},
    {"--replay", "FILE", "play the session recorded in FILE again, frame for frame",
     [](起動オプション& o, const std::string& v) { o.replayFile = v; }},
    {"--headless", nullptr, "with --replay: no window, and as fast as the machine allows",
     [](起動オプション& o, const std::string&) { o.bHeadless = true; }},
    {"--lang", "LANGUAGE", "show the game in LANGUAGE (en, ja), whatever the settings and the locale say",
     [](起動オプション& o, const std::string& v) { o.language = v; }},
    {"--verbose", nullptr, "copy the game's reports to standard error (they always go to the system's log)",
     [](起動オプション& o, const std::string&) { o.bVerbose = true; }},
    {"--solve", "[FILE]", "print moves that solve the cube saved in FILE (default: the game's), no window",
     [](起動オプション& o, const std::string& v) {
         // With no FILE, --solve and --shortest use the game's saved cube; a later one given a
         // FILE replaces an earlier file.
         o.bSolve = true;
         if (!v.empty()) o.solveFile = v;
     }},
    {"--shortest", "[FILE]", "as --solve, with the fewest moves, and whether that is proven",
     [](起動オプション& o, const std::string& v) {
         // --shortest also sets bSolve, so it runs the solver on its own; a --solve after it does
         // not clear bShortest.
         o.bSolve = o.bShortest = true;
         if (!v.empty()) o.solveFile = v;
     }},
    {"--budget", "MS", "with --shortest: look for the proof for MS milliseconds (default 10000)",
     [](起動オプション& o, const std::string& v) { o.iBudget = Milliseconds(v); }},
};

// What each exit status means; --help, the manual page and the README list the same.
const char* const kExitStatuses[][2] = {
    {"0", "an orderly end: the window was closed, or a replay ran to its end"},
    {"1",
     "a recording could not be finished, a replay left its recorded course, or the cube to solve cannot be read or "
     "solved"},
    {"2", "a wrong command line, or a recording or folder it names cannot be used"},
    {"255", "the game could not start (with --record or --replay: 1)"},
};

const char* const kBugAddress = "https://github.com/solarit/solarit/issues";
constexpr std::size_t kHelpColumns = 79;  // an 80-column terminal never wraps a line

// One entry of the help: the left column, then the text broken at spaces into
// lines of at most kHelpColumns, continued a little further in.
std::string HelpEntry(std::string left, std::size_t column, const std::string& text) {
    // The left column is padded to column but always keeps at least two spaces before the text: "
    // --data DIR" has 12 characters and becomes 20, while a 19-character left column grows to 21.
    left.resize(std::max(left.size() + 2, column), ' ');
    std::string out, line = left;
    bool lineHasWord = false;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        // A line breaks only when it already holds a word, so a word longer than the width is
        // still printed whole on a line of its own.
        if (lineHasWord && line.size() + 1 + word.size() > kHelpColumns) {
            out += line + "\n";
            // Continuation lines are indented column + 2 spaces, two more than the column where
            // the text starts.
            line = std::string(column + 2, ' ');
            lineHasWord = false;
        }
        line += (lineHasWord ? " " : "") + word;
        lineHasWord = true;
    }
    return out + line + "\n";
}

// A language as the catalogues are named: "en", "ja", "pt_BR".
bool IsLanguageName(const std::string& name) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::size_t letters = 0;
    while (letters < name.size() && lower(name[letters])) ++letters;
    // The name must be two or three lower-case letters, optionally followed by an underscore and
    // exactly two capitals. "pt_BR" passes with 2 letters and 5 characters; "en-US", "e" and
    // "pt_br" fail.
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
    // Starts from the defaults on every call, so nothing from an earlier parse survives.
    options = 起動オプション{};
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        // Only the first "--" ends the options. After it every argument, a second "--" included,
        // is reported as unexpected, because the program takes no operands.
        if (argument == "--" && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        std::size_t equals = argument.find('=');
        // With "--data=DIR" the name is "--data"; without '=' the name is the whole argument.
        std::string name = argument.substr(0, equals);
        // A single-dash argument counts as an option but never matches, since only "--" names are
        // looked up, so "-h" is an unknown option. Any other argument, and everything after "--",
        // is an unexpected argument.
        bool looksLikeOption = !optionsEnded && argument.rfind("-", 0) == 0;
        const Option* option = looksLikeOption && argument.rfind("--", 0) == 0 ? Find(name) : nullptr;
        if (option == nullptr) {
            error = (looksLikeOption ? "unknown option '" : "unexpected argument '") + argument + "'";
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
            // A required value takes the next argument even when it starts with '-', so "--data
            // -x" names a folder "-x". An optional value takes it only when it does not, so
            // "--solve --verbose" solves the saved cube.
            value = argv[++i];
        } else if (!optional) {
            // Reached only for a required value with nothing after it, as in a trailing
            // "--record".
            error = "option '" + name + "' needs a " + option->value;
            return false;
        }
        // "--data=" gives an empty value, which a required value refuses; "--solve=" simply means
        // the default file.
        if (option->value != nullptr && value.empty() && !optional) {
            error = "option '" + name + "' needs a " + option->value + ", not an empty one";
            return false;
        }
        // Options are applied in order, so a repeated option keeps its last value.
        option->apply(options, value);
    }
    // These checks run only after every argument has been read, so their result does not depend on
    // the order the options were given in.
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
    // A budget that Milliseconds refused is -1, while 0 means --budget was never given, so the
    // next check can tell the two apart.
    if (options.iBudget < 0) {
        error = "option '--budget' needs a number of milliseconds from 1 to 86400000";
        return false;
    }
    if (options.iBudget > 0 && !options.bShortest) {
        error = "--budget goes with --shortest";
        return false;
    }
    // Solving returns before the game runs, so a recording or replay alongside it is refused here.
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
        // The left column holds the name, plus the value's name when the option takes one, as in "
        // --budget MS".
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        text += HelpEntry(left, 20, option.help);
    }
    text += "\nExit status:\n";
    // Exit statuses use a narrower column of 7, since their left column is only the number.
    for (const auto& [status, meaning] : kExitStatuses) text += HelpEntry(std::string("  ") + status, 7, meaning);
    text +=
        "\nSOLARIT_VERBOSE=1 in the environment does what --verbose does.\n"
        "Report bugs to: <" +
        std::string(kBugAddress) + ">\n";
    return text;
}

std::string VersionText() {
    return std::string("solarit ") + SOLARIT_VERSION +
           "\n"
           "Copyright (C) 2026 The Solarit project\n"
           "License: MIT <https://spdx.org/licenses/MIT.html>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string StartFailureText(StartFailure failure, bool hasDataFolder, const std::string& folder) {
    std::string why;
    // A platform failure is named first, whatever the folder holds. Otherwise the presence of
    // data/ decides between blaming the folder and blaming a file inside it.
    if (failure == StartFailure::kPlatform)
        why = "no window could be opened or no Japanese font was found; run it with --verbose to see why";
    else if (!hasDataFolder)
        why = folder + " holds no data/ folder; start the game in the folder that holds it, or name that folder " +
              "with --data";
    else
        why = "a file it needs in " + folder + "/data/ is missing or damaged; run it with --verbose to see which";
    return "solarit: cannot start: " + why + ".";
}

int RunCommandLine(int argc, const char* const* argv) {
    起動オプション options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "solarit: %s\nTry 'solarit --help' for more information.\n", error.c_str());
        // Every parse error gives status 2, the status the exit-status table gives a wrong command
        // line.
        return 2;
    }
    // A failed write to standard output turns --help or --version into status 1.
    if (options.bHelp) return std::fputs(UsageText().c_str(), stdout) < 0 ? 1 : 0;
    if (options.bVersion) return std::fputs(VersionText().c_str(), stdout) < 0 ? 1 : 0;
    // Whether a recording or replay was asked for; kept for the final status.
    bool session = !options.recordFile.empty() || !options.replayFile.empty();
    bool versionMismatch = false;
    // Replay is started before recording; the parser has already made sure that at most one of
    // them was asked for.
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
    // The folder is entered only after the session has started, so a folder that cannot be entered
    // finishes that session before returning 2. The session's own error is dropped, because the
    // folder's error is the one reported.
    if (!options.dataFolder.empty() ? platform::EnterFolder(options.dataFolder.c_str(), error) == -1
                                    : platform::EnterDefaultFolder(error) == -1) {
        std::fprintf(stderr, "solarit: cannot play in %s: %s\n",
                     options.dataFolder.empty() ? "the game's folder" : options.dataFolder.c_str(), error.c_str());
        std::string ignored;
        platform::FinishSession(ignored);
        return 2;
    }
    // SOLARIT_VERBOSE turns reports on unless it is unset, empty or exactly "0"; "1" and "yes"
    // both count.
    const char* verbose = std::getenv("SOLARIT_VERBOSE");
    platform::SetVerboseReports(options.bVerbose ||
                                (verbose != nullptr && *verbose != '\0' && std::strcmp(verbose, "0") != 0));
    ChooseLanguage(options.language);
    // The solver returns its own status here, before the game starts. With no --budget it gets
    // kDefaultBudget.
    if (options.bSolve)
        return RunSolveCommand(options.solveFile, options.bShortest,
                               options.iBudget > 0 ? options.iBudget : kDefaultBudget);
    StartFailure failure;
    int result = RunProgram(&failure);
    // failure is set only when the game could not start, so a game that started and later failed
    // gets no explanation here.
    if (failure != StartFailure::kNone) {
        std::error_code ignored;
        std::u8string where = std::filesystem::current_path(ignored).u8string();  // UTF-8 on every system
        std::string folder(where.begin(), where.end());
        // is_directory("data") is checked relative to the folder just entered, which is also the
        // folder the text names.
        platform::ExplainFailure(StartFailureText(failure, std::filesystem::is_directory("data", ignored), folder));
    }
    // FinishSession runs even without a session. A failure there makes the status 1, whatever the
    // game returned.
    if (platform::FinishSession(error) != 0) {
        std::fprintf(stderr, "solarit: %s\n", error.c_str());
        return 1;
    }
    // Under a session any nonzero result, such as -1, becomes 1. Without one, RunProgram's -1
    // reaches the shell as 255.
    return session && result != 0 ? 1 : result;
}
