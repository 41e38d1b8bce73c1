// Which language a run of the game speaks: the command line's choice, else
// the settings', else the locale's; and the run ends with it.
#include <cstdlib>
#include <map>
#include <string>

#include "app/メイン.h"
#include "base/Translation.h"
#include "support/GameTest.h"

namespace {

const char* const kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class LanguageChoice : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* name : kLocaleVariables) {
            if (const char* value = std::getenv(name)) saved[name] = value;
        }
    }
    void TearDown() override {
        ChooseLanguage("");
        translation::Stop();
        translation::ForceLanguage("");
        for (const char* name : kLocaleVariables) {
            auto it = saved.find(name);
            if (it == saved.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
        GameTest::TearDown();
    }
    static void SetLocale(const std::map<std::string, std::string>& values) {
        for (const char* name : kLocaleVariables) unsetenv(name);
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    // Drawn in any frame of the run.
    static bool Drawn(const std::string& text) {
        for (const std::string& line : fake::Everything())
            if (line.find("\"" + text + "\"") != std::string::npos) return true;
        return false;
    }

    std::map<std::string, std::string> saved;
};

struct Case {
    const char* what;
    std::map<std::string, std::string> locale;
    const char* commandLine;
    const char* settings;  // the settings file's entry, or none
    bool english;
};

const Case kCases[] = {
    {"a C locale", {{"LANG", "C"}}, "", nullptr, false},
    {"an English locale", {{"LANG", "en_US.UTF-8"}}, "", nullptr, true},
    {"LANGUAGE over a Japanese locale", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en"}}, "", nullptr, true},
    {"the settings over a C locale", {{"LANG", "C"}}, "", "言語=en", true},
    {"the settings over an English locale", {{"LANG", "en_US.UTF-8"}}, "", "言語=ja", false},
    {"the settings following the locale", {{"LANG", "en_US.UTF-8"}}, "", "言語=環境", true},
    {"the command line over the settings", {{"LANG", "C"}}, "ja", "言語=en", false},
    {"the command line over the locale", {{"LANG", "C"}}, "en", nullptr, true},
    {"a language without a catalogue", {{"LANG", "C"}}, "fr", nullptr, false},
};

// The whole program on the test backend: its title screen, then the end.
TEST_F(LanguageChoice, TheCommandLineStandsOverTheSettingsOverTheLocale) {
    test::CopyDataFolder();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fake::Reset();  // a fresh log and frame count for each run
        SetLocale(c.locale);
        ChooseLanguage(c.commandLine);
        if (c.settings != nullptr)
            test::WriteSjis("data/設定.ini", std::string(c.settings) + "\r\n");
        else
            std::remove("data/設定.ini");
        fake::CloseWindowAfterFrames(3);
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(Drawn("New game"), c.english);
        EXPECT_EQ(Drawn("はじめから"), !c.english);
        EXPECT_FALSE(translation::Active()) << "the language ends with the run";
    }
}

}  // namespace
