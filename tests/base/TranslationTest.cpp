// Choosing the language and looking texts up in a catalogue: the tests' own
// catalogue (language "xx", tests/base/test-catalogue.po) stands in for a
// translation, so these cases hold whatever the shipped ones say.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>

#include "base/Translation.h"
#include "support/Environment.h"
#include "support/GameTest.h"

namespace {

using test::Sjis;
using test::Utf8;

using test::Variables;
// Sets the locale variables for a case and puts the test process's back after it.
using Environment = test::LocaleVariables;

class Translation : public ::testing::Test {
protected:
    void TearDown() override {
        translation::Stop();
        translation::ForceLanguage("");
        fake::SetDesktopLanguages("");
    }
    static bool StartTestCatalogue() { return translation::Start({SOLARIT_TEST_LOCALE_DIR}); }
    // Tr of a UTF-8 text, back in UTF-8.
    static std::string Shown(const std::string& utf8) { return Utf8(Tr(Sjis(utf8).c_str())); }
};

std::map<std::string, std::string> gTable;
const char* ReadTable(const char* name) {
    auto it = gTable.find(name);
    return it == gTable.end() ? nullptr : it->second.c_str();
}

TEST_F(Translation, TheEnvironmentChoosesAsGettextDoes) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string languages;
        std::string desktop = "";  // the desktop's languages (Windows' display languages)
    } cases[] = {
        {{}, ""},
        {{{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8"},
        {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en:fr"}}, "en:fr"},
        // The C locale keeps its messages whatever LANGUAGE asks.
        {{{"LANG", "C"}, {"LANGUAGE", "en"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}}, ""},
        // LC_ALL over LC_MESSAGES over LANG; empty values count as unset.
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "C"}}, "de_DE.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LANG", "C"}}, "fr_FR.UTF-8"},
        {{{"LC_MESSAGES", "C"}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "en"}}, ""},
        {{{"LANG", "en_GB.UTF-8"}, {"LANGUAGE", ""}}, "en_GB.UTF-8"},
        // Only C and POSIX themselves ignore LANGUAGE (glibc reads C.UTF-8 as a locale of its own).
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, "en"},
        // With no locale variable the desktop's languages are the locale, and
        // LANGUAGE still stands over them, as gettext reads a Windows desktop.
        {{}, "en_US:ja_JP", "en_US:ja_JP"},
        {{{"LANGUAGE", "fr"}}, "fr", "en_US"},
        {{{"LC_ALL", ""}, {"LANG", ""}}, "ja_JP", "ja_JP"},
        {{{"LANG", "C"}}, "", "en_US"},
        {{{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8", "en_US"},
    };
    for (const Case& c : cases) {
        fake::SetDesktopLanguages(c.desktop);
        gTable = c.environment;
        EXPECT_EQ(translation::EnvironmentLanguages(&ReadTable), c.languages)
            << ::testing::PrintToString(c.environment);
    }
}

TEST_F(Translation, ACatalogueTranslatesItsTextsIntoShiftJis) {
    Environment environment(Variables{{"LANG", "C"}});
    translation::ForceLanguage("xx");  // over the C locale, as a player's choice stands
    ASSERT_TRUE(StartTestCatalogue());
    EXPECT_TRUE(translation::Active());
    EXPECT_EQ(Shown("こんにちは"), "Hello");
    EXPECT_EQ(Shown("二行の\n文\n"), "Two\nlines\n");
    // A translation that is not ASCII arrives in the game's code page.
    std::string converted = Sjis("変換");
    EXPECT_EQ(std::string(Tr(converted.c_str())), Sjis("変換済み"));
    // The same text asked again is the same translation, kept.
    std::string hello = Sjis("こんにちは");
    EXPECT_EQ(Tr(hello.c_str()), Tr(hello.c_str()));
}

TEST_F(Translation, TextsWithoutATranslationStayTheSameBytes) {
    translation::ForceLanguage("xx");
    ASSERT_TRUE(StartTestCatalogue());
    for (const char* utf8 : {"知らない文", "未訳", "", "ASCII only"}) {
        std::string text = Sjis(utf8);
        EXPECT_EQ(Tr(text.c_str()), text.c_str()) << utf8;
    }
    EXPECT_EQ(Tr(nullptr), nullptr);
}

TEST_F(Translation, AContextKeepsAnAwardNameApartFromTheSameWords) {
    translation::ForceLanguage("xx");
    ASSERT_TRUE(StartTestCatalogue());
    std::string name = Sjis("はじめから");
    EXPECT_EQ(Utf8(TrContext("award macro", name.c_str())), "A macro named so");
    EXPECT_EQ(Tr(name.c_str()), name.c_str());
    EXPECT_EQ(TrContext("other", name.c_str()), name.c_str());
}

TEST_F(Translation, FormatsFillTheTranslationUnlessItsConversionsDiffer) {
    translation::ForceLanguage("xx");
    ASSERT_TRUE(StartTestCatalogue());
    EXPECT_EQ(Utf8(TrFormat(Sjis("《レベル%dのヒント》").c_str(), 5)), "Hint for level 5");
    EXPECT_EQ(Utf8(TrFormat(Sjis("%d件中%d件").c_str(), 3, 7)), "7 of 3");
    // Arguments in another order keep their kinds, widths and flags.
    EXPECT_EQ(Utf8(TrFormat(Sjis("%sが%d点").c_str(), "ab", 7)), "007 points for ab  |");
    // "%s" for a number would read memory that is not a text: the original is used.
    EXPECT_EQ(Utf8(TrFormat(Sjis("残り%d回").c_str(), 4)), "残り4回");
    EXPECT_EQ(Utf8(TrFormat(Sjis("知らない%d").c_str(), 12)), "知らない12");
}

// A count takes the plural form its number asks for; Japanese has one form,
// so without a translation the text stays exactly as it is.
TEST_F(Translation, ACountTakesItsPluralForm) {
    struct Case {
        const char* format;
        int count;
        const char* shown;  // with the test catalogue; "残り%d件" has a broken translation, not used
    } cases[] = {
        {"（手数%d）", 1, "(1 move)"},      {"（手数%d）", 0, "(0 moves)"}, {"（手数%d）", 2, "(2 moves)"},
        {"（手数%d）", 100, "(100 moves)"}, {"残り%d件", 4, "残り4件"},     {"知らない%d件", 3, "知らない3件"},
    };
    for (const Case& c : cases) {
        std::string format = Sjis(c.format);
        translation::ForceLanguage("xx");
        ASSERT_TRUE(StartTestCatalogue());
        EXPECT_EQ(Utf8(TrCount(format.c_str(), c.count)), c.shown) << c.format << " " << c.count;
        translation::Stop();
        translation::ForceLanguage("ja");
        EXPECT_FALSE(StartTestCatalogue());
        std::string japanese = Sjis(c.format);
        japanese.replace(japanese.find("%d"), 2, std::to_string(c.count));
        EXPECT_EQ(TrCount(format.c_str(), c.count), japanese) << c.format << " " << c.count;
    }
}

TEST_F(Translation, WithoutTranslationEveryTextIsItselfAndTheEnvironmentIsLeftAlone) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> environment;
        const char* forced;
    } cases[] = {
        {"C locale, LANGUAGE ignored", {{"LANG", "C"}, {"LANGUAGE", "xx"}}, ""},
        {"POSIX over everything", {{"LC_ALL", "POSIX"}, {"LANG", "xx_YY.UTF-8"}, {"LANGUAGE", "xx"}}, ""},
        {"a Japanese locale", {{"LANG", "ja_JP.UTF-8"}}, ""},
        {"a language without a catalogue", {{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr"}}, ""},
        {"Japanese chosen over the environment's language", {{"LANGUAGE", "xx"}, {"LANG", "xx_YY.UTF-8"}}, "ja"},
    };
    std::string localeBefore = std::setlocale(LC_ALL, nullptr);
    for (const Case& c : cases) {
        Environment environment(c.environment);
        translation::ForceLanguage(c.forced);
        EXPECT_FALSE(StartTestCatalogue()) << c.name;
        EXPECT_FALSE(translation::Active()) << c.name;
        std::string hello = Sjis("こんにちは");
        EXPECT_EQ(Tr(hello.c_str()), hello.c_str()) << c.name;
        std::string format = Sjis("《レベル%dのヒント》");
        EXPECT_EQ(Utf8(TrFormat(format.c_str(), 3)), "《レベル3のヒント》") << c.name;
        const char* language = std::getenv("LANGUAGE");
        auto expected = c.environment.find("LANGUAGE");
        EXPECT_EQ(language != nullptr ? std::optional<std::string>(language) : std::nullopt,
                  expected != c.environment.end() ? std::optional<std::string>(expected->second) : std::nullopt)
            << c.name;
        EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), localeBefore) << c.name;
        EXPECT_TRUE(translation::LookedUp().empty()) << c.name;
    }
}

TEST_F(Translation, StopPutsTheEnvironmentBackAndStartsFindTheFirstFolderThatExists) {
    Environment environment(Variables{{"LANG", "C"}});
    std::string localeBefore = std::setlocale(LC_ALL, nullptr);
    translation::ForceLanguage("xx");
    EXPECT_FALSE(translation::Start({"/no/such/folder"}));
    ASSERT_TRUE(translation::Start({"/no/such/folder", SOLARIT_TEST_LOCALE_DIR}));
    EXPECT_EQ(Shown("こんにちは"), "Hello");
    translation::Stop();
    EXPECT_FALSE(translation::Active());
    EXPECT_EQ(std::getenv("LANGUAGE"), nullptr);
    EXPECT_EQ(std::string(std::setlocale(LC_ALL, nullptr)), localeBefore);
    std::string hello = Sjis("こんにちは");
    EXPECT_EQ(Tr(hello.c_str()), hello.c_str());
}

TEST_F(Translation, TheTextsLookedUpAreListed) {
    translation::ForceLanguage("xx");
    ASSERT_TRUE(StartTestCatalogue());
    Shown("こんにちは");
    Shown("知らない文");
    std::string name = Sjis("はじめから");
    TrContext("award macro", name.c_str());
    std::vector<std::string> seen;
    for (const std::string& key : translation::LookedUp()) seen.push_back(Utf8(key));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"award macro\x04はじめから", "こんにちは", "知らない文"}));
}

}  // namespace
