// Which language a run of the game speaks: the command line's choice, else
// the settings', else the locale's; and the run ends with it.
#include <cstdio>
#include <map>
#include <string>

#include "app/メイン.h"
#include "base/Translation.h"
#include "support/Environment.h"
#include "support/GameTest.h"

namespace {

class LanguageChoice : public test::GameTest {
protected:
    void TearDown() override {
        ChooseLanguage("");
        translation::Stop();
        translation::ForceLanguage("");
        GameTest::TearDown();
    }
    // Drawn in any frame of the run.
    static bool Drawn(const std::string& text) {
        for (const std::string& line : fake::Everything())
            if (line.find("\"" + text + "\"") != std::string::npos) return true;
        return false;
    }

    test::LocaleVariables locale;
};

struct Case {
    const char* what;
    std::map<std::string, std::string> locale;
    const char* commandLine;
    const char* settings;  // the settings file's entry, or none
    bool english;
    const char* desktop = "";  // the desktop's languages (Windows' display languages)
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
    {"the desktop's language, no locale variable set", {}, "", nullptr, true, "en_US:ja_JP"},
    {"a Japanese desktop", {}, "", nullptr, false, "ja_JP"},
    {"the settings over the desktop's language", {}, "", "言語=ja", false, "en_US"},
    {"a locale variable over the desktop's language", {{"LANG", "C"}}, "", nullptr, false, "en_US"},
};

// The whole program on the test backend: its title screen, then the end.
TEST_F(LanguageChoice, TheCommandLineStandsOverTheSettingsOverTheLocale) {
    test::CopyDataFolder();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fake::Reset();  // a fresh log and frame count for each run
        locale.Set(c.locale);
        fake::SetDesktopLanguages(c.desktop);
        ChooseLanguage(c.commandLine);
        if (c.settings != nullptr)
            test::WriteSjis("data/設定.ini", std::string(c.settings) + "\r\n");
        else
            test::RemoveFile("data/設定.ini");
        fake::CloseWindowAfterFrames(3);
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(Drawn("New game"), c.english);
        EXPECT_EQ(Drawn("はじめから"), !c.english);
        EXPECT_FALSE(translation::Active()) << "the language ends with the run";
    }
}

}  // namespace
