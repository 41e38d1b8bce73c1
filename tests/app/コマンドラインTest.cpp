// The command line: each option read from a table, and every mistake
// refused with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/コマンドライン.h"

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
    };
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
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        ASSERT_TRUE(Parse(c.words, options, error)) << shown << error;
        EXPECT_EQ(options.bHelp, c.help) << shown;
        EXPECT_EQ(options.bVersion, c.version) << shown;
        EXPECT_EQ(options.bHeadless, c.headless) << shown;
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
    };
    for (const Case& c : cases) {
        起動オプション options;
        std::string error;
        std::string shown;
        for (const std::string& w : c.words) shown += w + " ";
        EXPECT_EQ(Parse(c.words, options, error), c.error == nullptr) << shown << error;
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << shown;
            continue;
        }
        EXPECT_TRUE(options.bSolve) << shown;
        EXPECT_EQ(options.bShortest, c.shortest) << shown;
        EXPECT_EQ(options.solveFile, c.file) << shown;
        EXPECT_EQ(options.iBudget, c.budget) << shown;
    }
}

TEST(CommandLine, TheUsageNamesEveryOptionAndTheVersionTheProject) {
    std::string usage = UsageText();
    for (const char* option : {"--help", "--version", "--data DIR", "--record FILE", "--replay FILE", "--headless",
                               "--lang LANGUAGE", "--solve [FILE]", "--shortest [FILE]", "--budget MS"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(VersionText().rfind("solarit 1.04", 0), 0u) << VersionText();
    EXPECT_EQ(VersionText().back(), '\n');
}

}  // namespace
