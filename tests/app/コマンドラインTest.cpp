// The command line: each option read from a table, every mistake refused
// with a reason, the help and version as GNU programs give them, and what a
// player reads when the game cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/コマンドライン.h"
#include "support/Environment.h"
#include "support/GameTest.h"

namespace {

bool Parse(std::vector<std::string> words, 起動オプション& options, std::string& error) {
    words.insert(words.begin(), "solarit");
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(CommandLine, ReadsEveryOptionInBothForms) {
    struct Case {
        std::vector<std::string> words;
        bool help, version, headless;
        const char *data, *record, *replay;
        // The default lets only the rows that expect verbose name it, so the other rows stay at
        // seven values.
        bool verbose = false;
    };
    // Rows cover both --opt value and --opt=value. A repeated option keeps its last value. A word
    // that follows an option taking a value is taken as that value even when it starts with --,
    // and this holds even for "--" itself.
    const Case cases[] = {
        {{}, false, false, false, "", "", ""},
        {{"--help"}, true, false, false, "", "", ""},
        {{"--version"}, false, true, false, "", "", ""},
        {{"--data", "/tmp/play"}, false, false, false, "/tmp/play", "", ""},
        {{"--data=here"}, false, false, false, "here", "", ""},
        {{"--record", "a b.txt"}, false, false, false, "", "a b.txt", ""},
        {{"--replay=r.txt", "--headless"}, false, false, true, "", "", "r.txt"},
        {{"--headless", "--replay", "r.txt", "--data", "d"}, false, false, true, "d", "", "r.txt"},
        {{"--data", "one", "--data", "two"}, false, false, false, "two", "", ""},  // the last one counts
        {{"--record", "--help"}, false, false, false, "", "--help", ""},           // a value may start with --
        {{"--verbose"}, false, false, false, "", "", "", true},
        {{"--data", "d", "--"}, false, false, false, "d", "", ""},                 // "--" ends the options
        {{"--data", "--", "--verbose"}, false, false, false, "--", "", "", true},  // a value, not the end
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        std::string shown;
        // shown joins the words, each followed by a space, so a failing row names its input.
        for (const std::string& w : c.words) shown += w + " ";
        ASSERT_TRUE(Parse(c.words, options, error)) << shown << error;
        EXPECT_EQ(options.bHelp, c.help) << shown;
        EXPECT_EQ(options.bVersion, c.version) << shown;
        EXPECT_EQ(options.bHeadless, c.headless) << shown;
        EXPECT_EQ(options.bVerbose, c.verbose) << shown;
        EXPECT_EQ(options.dataFolder, c.data) << shown;
        EXPECT_EQ(options.recordFile, c.record) << shown;
        EXPECT_EQ(options.replayFile, c.replay) << shown;
    }
}

TEST(CommandLine, RefusesWhatItDoesNotKnowOrWhatDoesNotGoTogether) {
    struct Case {
        std::vector<std::string> words;
        const char* error;
    };
    // Errors are compared exactly. A lone "-" is an unknown option, not an argument. After "--"
    // every word is an unexpected argument, "--" included, because the game takes no positional
    // arguments.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"-h"}, "unknown option '-h'"},
        {{"--helpme"}, "unknown option '--helpme'"},
        {{"save.txt"}, "unexpected argument 'save.txt'"},
        {{"--data"}, "option '--data' needs a DIR"},
        {{"--record="}, "option '--record' needs a FILE, not an empty one"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--headless"}, "--headless goes with --replay"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay do not go together"},
        // After "--" nothing is an option, and the game takes no other arguments.
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--verbose", "--", "-x"}, "unexpected argument '-x'"},
        {{"--", "--"}, "unexpected argument '--'"},
        {{"-"}, "unknown option '-'"},
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        EXPECT_FALSE(Parse(c.words, options, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

// --lang takes a language as the catalogues name it, and nothing else.
TEST(CommandLine, TheLanguageOption) {
    struct Case {
        std::vector<std::string> words;
        const char* language;  // or null: refused
    };
    // The table accepts en, ja and pt_BR and refuses a different case, a whole word, one letter, a
    // lowercase region, a three-letter region and a path, so ../../etc never reaches
    // options.language.
    const Case cases[] = {
        {{"--lang", "en"}, "en"},        {{"--lang=ja"}, "ja"},
        {{"--lang", "pt_BR"}, "pt_BR"},  {{"--lang", "en", "--lang", "ja"}, "ja"},
        {{"--lang", "EN"}, nullptr},     {{"--lang", "english"}, nullptr},
        {{"--lang", "e"}, nullptr},      {{"--lang", "en_us"}, nullptr},
        {{"--lang", "en_USA"}, nullptr}, {{"--lang", "../../etc"}, nullptr},
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        EXPECT_EQ(Parse(c.words, options, error), c.language != nullptr) << shown << error;
        if (c.language != nullptr) {
            EXPECT_EQ(options.language, c.language) << shown;
        } else {
            // In every refused row the bad language is the last word, so the message quotes
            // c.words.back().
            EXPECT_EQ(error, "option '--lang' needs a language such as en or ja, not '" + c.words.back() + "'");
        }
    }
}

// --solve and --shortest take a file or leave it out; --budget bounds the proof.
TEST(CommandLine, TheSolveOptions) {
    struct Case {
        std::vector<std::string> words;
        bool shortest;
        const char* file;
        int budget;
        const char* error;  // or null
    };
    // The next word is the optional file only when it is neither an option nor "--". Every
    // accepted row expects bSolve, --shortest alone included. A budget of 0 means none was given.
    // The accepted range is 1 to 86400000 milliseconds, so 0, -3, 1.5 and 86400001 get the same
    // message. A missing value gets "needs a MS" instead.
    const Case cases[] = {
        {{"--solve"}, false, "", 0, nullptr},
        {{"--solve", "cube.csv"}, false, "cube.csv", 0, nullptr},
        {{"--solve=cube.csv"}, false, "cube.csv", 0, nullptr},
        {{"--solve", "--lang", "en"}, false, "", 0, nullptr},  // an option is no file
        {{"--shortest"}, true, "", 0, nullptr},
        {{"--shortest", "c.csv", "--budget", "500"}, true, "c.csv", 500, nullptr},
        {{"--solve", "c.csv", "--shortest", "--budget=1"}, true, "c.csv", 1, nullptr},
        {{"--budget", "500"}, false, "", 0, "--budget goes with --shortest"},
        {{"--solve", "--budget", "500"}, false, "", 0, "--budget goes with --shortest"},
        {{"--shortest", "--budget", "0"},
         true,
         "",
         0,
         "option '--budget' needs a number of milliseconds from 1 to 86400000"},
        {{"--shortest", "--budget", "-3"},
         true,
         "",
         0,
         "option '--budget' needs a number of milliseconds from 1 to 86400000"},
        {{"--shortest", "--budget", "1.5"},
         true,
         "",
         0,
         "option '--budget' needs a number of milliseconds from 1 to 86400000"},
        {{"--shortest", "--budget", "86400001"},
         true,
         "",
         0,
         "option '--budget' needs a number of milliseconds from 1 to 86400000"},
        {{"--shortest", "--budget"}, true, "", 0, "option '--budget' needs a MS"},
        {{"--solve", "--replay", "r.txt"}, false, "", 0, "--solve and --shortest do not go with --record or --replay"},
        {{"--solve", "a.csv", "b.csv"}, false, "", 0, "unexpected argument 'b.csv'"},
        {{"--solve", "--"}, false, "", 0, nullptr},  // "--" ends the options, it is no file
        {{"--solve", "--", "c.csv"}, false, "", 0, "unexpected argument 'c.csv'"},
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        EXPECT_EQ(Parse(c.words, options, error), c.error == nullptr) << shown << error;
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << shown;
            // For refused rows only the error text is checked, so the other values in those rows
            // are never compared.
            continue;
        }
        EXPECT_TRUE(options.bSolve) << shown;
        EXPECT_EQ(options.bShortest, c.shortest) << shown;
        EXPECT_EQ(options.solveFile, c.file) << shown;
        EXPECT_EQ(options.iBudget, c.budget) << shown;
    }
}

// Splits on '\n' without keeping the newlines. A final newline gives no empty last line because
// the loop stops once start reaches the size, empty text gives no lines, and "a\n\nb" gives "a",
// "" and "b".
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionTheProject) {
    std::string usage = UsageText();
    for (const char* option : {"--help", "--version", "--data DIR", "--record FILE", "--replay FILE", "--headless",
                               "--lang LANGUAGE", "--verbose", "--solve [FILE]", "--shortest [FILE]", "--budget MS"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    // rfind with position 0 can only match at the start, so this checks that the version text
    // begins with the program name and version.
    EXPECT_EQ(VersionText().rfind("solarit 1.04", 0), 0u) << VersionText();
    EXPECT_EQ(VersionText().back(), '\n');
}

// As GNU programs show them: an 80-column terminal never wraps a line of the
// help, which ends with where bugs go; the version names its copyright and
// licence.
TEST(CommandLine, HelpAndVersionReadAsGnuProgramsDo) {
    std::vector<std::string> help = LinesOf(UsageText());
    // Every line is shorter than 80 characters, so even with the cursor after it a line fits an
    // 80-column terminal.
    for (const std::string& line : help) EXPECT_LT(line.size(), 80u) << line;
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), "Report bugs to: <https://github.com/solarit/solarit/issues>");
    // A wrapped description goes on under its own column, not under the options.
    auto lang = std::find_if(help.begin(), help.end(), [](const std::string& l) { return l.find("--lang") == 2; });
    ASSERT_TRUE(lang != help.end() && lang + 1 != help.end());
    EXPECT_EQ(lang[1].find_first_not_of(' '), lang->find("show") + 2) << lang[1];
    // Each exit status must start a line, indented by two spaces and followed by a space.
    for (const char* status : {"  0 ", "  1 ", "  2 ", "  255 "})
        EXPECT_TRUE(std::any_of(help.begin(), help.end(), [&](const std::string& l) {
            return l.rfind(status, 0) == 0;
        })) << status;

    std::vector<std::string> version = LinesOf(VersionText());
    ASSERT_GE(version.size(), 3u);
    EXPECT_EQ(version[1], "Copyright (C) 2026 The Solarit project");
    EXPECT_EQ(version[2], "License: MIT <https://spdx.org/licenses/MIT.html>");
}

// A start that fails says why in one sentence a player understands, naming
// the folder; the reports stay off the terminal unless asked for.
class CommandLineStart : public test::GameTest {
protected:
    // This is Parse's argv building again, but it runs the whole start through RunCommandLine and
    // returns its exit status.
    int Run(std::vector<std::string> words) {
        words.insert(words.begin(), "solarit");
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        return RunCommandLine(static_cast<int>(argv.size()), argv.data());
    }
    void TearDown() override {
        // Unsetting the variable keeps a value set by one case from reaching the next test.
        test::UnsetVariable("SOLARIT_VERBOSE");
        test::DeleteAllInstances();
        GameTest::TearDown();
    }
};

TEST_F(CommandLineStart, AFailedStartSaysWhyInOneSentence) {
    struct Case {
        const char* name;
        void (*prepare)();
        const char* why;  // after "solarit: cannot start: ", with the folder as {}
    };
    // Each prepare creates one failure: no data folder at all, a data folder without its font
    // list, or a fake window Init that fails. The {} in each reason stands for the current folder.
    const Case cases[] = {
        {"no data folder", [] {},
         "{} holds no data/ folder; start the game in the folder that holds it, or name "
         "that folder with --data."},
        {"no font list",
         [] {
             test::CopyDataFolder();
             std::filesystem::remove(test::PathOf("data/フォントリスト.csv"));
         },
         "a file it needs in {}/data/ is missing or damaged; run it with --verbose to see which."},
        {"no window",
         [] {
             test::CopyDataFolder();
             fake::FailCall("Init");
         },
         "no window could be opened or no Japanese font was found; run it with --verbose to see why."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::Reset();
        test::DeleteAllInstances();
        // Removing data before each case gives the first case no folder and gives the others a
        // fresh copy from prepare.
        std::filesystem::remove_all("data");
        c.prepare();
        // A failed start returns -1 and prints exactly one explanation. Reports were still made
        // but not sent to the terminal.
        EXPECT_EQ(Run({}), -1);
        std::string why = c.why;
        // Only the first {} is replaced, and each reason holds at most one.
        if (std::size_t folder = why.find("{}"); folder != std::string::npos)
            why.replace(folder, 2, std::filesystem::current_path().string());
        EXPECT_EQ(fake::Explanations(), std::vector<std::string>{"solarit: cannot start: " + why});
        EXPECT_FALSE(fake::Reports().empty());
        EXPECT_FALSE(fake::VerboseReports());
    }
    // A game that starts has nothing to explain.
    fake::Reset();
    test::DeleteAllInstances();
    test::CopyDataFolder();
    // Closing after three frames ends a normal run, which returns 0 with nothing to explain.
    fake::CloseWindowAfterFrames(3);
    EXPECT_EQ(Run({}), 0);
    EXPECT_TRUE(fake::Explanations().empty());
}

TEST_F(CommandLineStart, ReportsGoToStandardErrorOnlyWhenAskedFor) {
    struct Case {
        std::vector<std::string> words;
        const char* environment;  // SOLARIT_VERBOSE, or null
        bool verbose;
    };
    // SOLARIT_VERBOSE=1 turns reports on, while "0" and an empty value leave them off. --verbose
    // turns them on even when the variable says 0.
    const Case cases[] = {
        {{}, nullptr, false}, {{"--verbose"}, nullptr, true}, {{}, "1", true}, {{}, "0", false},
        {{}, "", false},      {{"--verbose"}, "0", true},
    };
    for (const Case& c : cases) {
        // The trace names the words and the variable, with "-" when the variable is unset, so a
        // failing row can be told apart.
        SCOPED_TRACE(::testing::PrintToString(c.words) + " SOLARIT_VERBOSE=" + (c.environment ? c.environment : "-"));
        fake::Reset();
        test::DeleteAllInstances();
        test::CopyDataFolder();
        fake::CloseWindowAfterFrames(2);
        if (c.environment != nullptr)
            test::SetVariable("SOLARIT_VERBOSE", c.environment);
        else
            test::UnsetVariable("SOLARIT_VERBOSE");
        EXPECT_EQ(Run(c.words), 0);
        EXPECT_EQ(fake::VerboseReports(), c.verbose);
    }
}

}  // namespace
