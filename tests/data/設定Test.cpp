// The player's settings file: defaults, reading, damage, keeping what the
// game does not know, and the crash-safe save.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/設定.h"
#include "support/GameTest.h"

namespace {

using Settings = test::GameTest;

// INI entries end with CR LF.
std::string Ini(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::vector<int> DefaultKeys() {
    std::vector<int> keys;
    for (int bit = platform::kPadDown; bit <= platform::kPadD; bit <<= 1)
        keys.push_back(platform::DefaultKeyBinding(bit));
    return keys;
}

std::vector<int> Keys(const 設定& settings) {
    return std::vector<int>(settings.aKeys, settings.aKeys + platform::kPadBitCount);
}

// What a file with every entry changed holds (key numbers: Q W E R T Y U I O P).
const std::vector<std::string> kEverything = {
    "ウインドウの大きさ=全画面",
    "効果音の音量=3",
    "配色=見分けやすい",
    "記号=あり",
    "キー↓=20",
    "キー←=26",
    "キー→=8",
    "キー↑=21",
    "キーＺ=23",
    "キーＸ=28",
    "キーＣ=24",
    "キーＡ=12",
    "キーＳ=18",
    "キーＤ=19",
};

// The settings kEverything reads as.
void ExpectEverything(const 設定& settings) {
    EXPECT_EQ(settings.iWindowSize, platform::kWindowFullScreen);
    EXPECT_EQ(settings.iVolume, 3);
    EXPECT_EQ(settings.iPalette, 設定::kColorBlindPalette);
    EXPECT_TRUE(settings.bSymbols);
    EXPECT_EQ(Keys(settings), (std::vector<int>{20, 26, 8, 21, 23, 28, 24, 12, 18, 19}));
}

TEST_F(Settings, WithoutAFileTheDefaultsApplyQuietly) {
    設定* settings = 設定::GetInstance();
    settings->Load();
    EXPECT_EQ(settings->iWindowSize, platform::kWindowNormal);
    EXPECT_EQ(settings->iVolume, 10);
    EXPECT_EQ(settings->iPalette, 設定::kStandardPalette);
    EXPECT_FALSE(settings->bSymbols);
    EXPECT_EQ(Keys(*settings), DefaultKeys());
    EXPECT_EQ(test::Utf8(settings->ColorTablePath()), "data/色情報.csv");
    EXPECT_TRUE(fake::Reports().empty());
    EXPECT_FALSE(test::Exists("data/設定.ini")) << "reading writes nothing";
}

TEST_F(Settings, EveryEntryIsReadAndHandedToThePlatform) {
    test::WriteSjis("data/設定.ini", Ini(kEverything));
    設定* settings = 設定::GetInstance();
    settings->Load();
    ExpectEverything(*settings);
    EXPECT_EQ(test::Utf8(settings->ColorTablePath()), "data/色情報_見分けやすい.csv");
    EXPECT_TRUE(fake::Reports().empty());

    settings->Apply();
    EXPECT_EQ(platform::GetWindowSize(), platform::kWindowFullScreen);
    EXPECT_EQ(platform::GetSoundVolume(), 3);
    EXPECT_EQ(platform::GetKeyBinding(platform::kPadA), 12);
    EXPECT_EQ(platform::PadBitOfKey(20), platform::kPadDown);
    EXPECT_EQ(platform::PadBitOfKey(4), 0) << "A no longer turns the whole cube";
}

// What cannot be read keeps its default; the rest is taken; one report line
// names what was damaged.
TEST_F(Settings, DamagedEntriesKeepTheirDefaultsWithOneReport) {
    struct Case {
        std::vector<std::string> lines;
        int window, volume, palette;
        bool symbols;
        std::vector<int> keys;  // empty: the defaults
        const char* damaged;    // in the report; null: no report
    };
    const std::vector<int> swapped = {81, 80, 79, 82, 27, 29, 6, 4, 22, 7};  // Z and X trade keys
    const Case cases[] = {
        {{"ウインドウの大きさ=3", "効果音の音量=4"}, 0, 4, 0, false, {}, "ウインドウの大きさ"},
        {{"効果音の音量=11", "記号=あり"}, 0, 10, 0, true, {}, "効果音の音量"},
        {{"効果音の音量=-1"}, 0, 10, 0, false, {}, "効果音の音量"},
        {{"効果音の音量=x1"}, 0, 10, 0, false, {}, "効果音の音量"},
        {{"効果音の音量=99999999999999999999"}, 0, 10, 0, false, {}, "効果音の音量"},
        {{"配色=赤緑", "記号=はい"}, 0, 10, 0, false, {}, "配色、記号"},
        {{"配色=見分けやすい#"}, 0, 10, 0, false, {}, "配色"},
        {{"キーＺ=27", "キーＸ=29"}, 0, 10, 0, false, swapped, nullptr},
        {{"キーＡ=40"}, 0, 10, 0, false, {}, "キーＡ"},  // Enter belongs to the text input
        {{"キーＡ=68"}, 0, 10, 0, false, {}, "キーＡ"},  // F11 to full screen
        {{"キーＡ=0", "キーＸ=20"}, 0, 10, 0, false, {81, 80, 79, 82, 29, 20, 6, 4, 22, 7}, "キーＡ"},
        {{"キーＡ=29"}, 0, 10, 0, false, {}, "キーＡ"},  // Z's key twice: Z keeps it, A takes its own
        {{"ウインドウの大きさ=2", "ウインドウの大きさ=1"}, 2, 10, 0, false, {}, nullptr},  // the first entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        test::DeleteAllInstances();
        fake::Reset();
        test::WriteSjis("data/設定.ini", Ini(c.lines));
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(settings->iWindowSize, c.window);
        EXPECT_EQ(settings->iVolume, c.volume);
        EXPECT_EQ(settings->iPalette, c.palette);
        EXPECT_EQ(settings->bSymbols, c.symbols);
        EXPECT_EQ(Keys(*settings), c.keys.empty() ? DefaultKeys() : c.keys);
        if (c.damaged == nullptr) {
            EXPECT_TRUE(fake::Reports().empty());
        } else {
            ASSERT_EQ(fake::Reports().size(), 1u);
            EXPECT_NE(fake::Reports()[0].find(c.damaged), std::string::npos) << fake::Reports()[0];
        }
    }
}

// Two actions on one key: the first keeps it, each later one takes its own
// default key, or when another action holds that, the first default key no
// action holds; one report names those that moved.
TEST_F(Settings, AKeyHeldTwiceStaysWithTheFirstAction) {
    const std::vector<std::string> oneKey = {"キー↓=4",  "キー←=4",  "キー→=4",  "キー↑=4",  "キーＺ=4",
                                             "キーＸ=4", "キーＣ=4", "キーＡ=4", "キーＳ=4", "キーＤ=4"};
    struct {
        std::vector<std::string> lines;
        std::vector<int> keys;
        const char* moved;
    } const cases[] = {
        {{"キー↓=4"}, {4, 80, 79, 82, 29, 27, 6, 81, 22, 7}, "キーＡ"},  // A's own key is taken too
        {{"キーＳ=20", "キーＤ=20"}, {81, 80, 79, 82, 29, 27, 6, 4, 20, 7}, "キーＤ"},
        {{"キーＳ=20", "キーＤ=20", "キーＡ=20"}, {81, 80, 79, 82, 29, 27, 6, 20, 22, 7}, "キーＳ キーＤ"},
        {oneKey, {4, 80, 79, 82, 29, 27, 6, 81, 22, 7}, "キー← キー→ キー↑ キーＺ キーＸ キーＣ キーＡ キーＳ キーＤ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moved);
        test::DeleteAllInstances();
        fake::Reset();
        test::WriteSjis("data/設定.ini", Ini(c.lines));
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(Keys(*settings), c.keys);
        EXPECT_EQ(
            test::ReportChain(),
            std::vector<std::string>{std::string("設定ファイルで他の操作と同じキーの操作は既定のキーにしました：") +
                                     c.moved + " @ 設定.cpp"});
        settings->Apply();
        for (int i = 0; i < platform::kPadBitCount; ++i) EXPECT_EQ(platform::GetKeyBinding(1 << i), c.keys[i]);
    }
}

// The file is the game's own, but a text editor may have changed its line
// ends: LF alone and CR alone read as CR LF.
TEST_F(Settings, AnEditorsLineEndsReadAsTheGamesOwn) {
    for (const char* end : {"\r\n", "\n", "\r"}) {
        SCOPED_TRACE(end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF");
        test::DeleteAllInstances();
        fake::Reset();
        std::string text = "# 設定" + std::string(end);
        for (const std::string& line : kEverything) text += line + end;
        test::WriteSjis("data/設定.ini", text);
        設定* settings = 設定::GetInstance();
        settings->Load();
        ExpectEverything(*settings);
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>{});
    }
}

// A file that holds nothing the game can read is kept aside for the player
// before any save could write over it; an empty one has nothing to keep.
TEST_F(Settings, AnUnreadableFileIsKeptAsideBeforeANewOneIsWritten) {
    namespace fs = std::filesystem;
    const fs::path file = fs::u8path("data/設定.ini");
    const fs::path aside = fs::u8path("data/設定.ini.unreadable-1");
    struct {
        const char* what;
        std::function<void()> place;
        const char* firstReport;  // null: the unreadable line first
        bool keptAside;
    } const cases[] = {
        {"empty", [&] { test::WriteBytes("data/設定.ini", ""); }, nullptr, false},
        {"blank lines", [&] { test::WriteBytes("data/設定.ini", "\r\n\r\n"); }, nullptr, true},
        {"no entry", [&] { test::WriteSjis("data/設定.ini", "効果音の音量\n配色\n"); }, nullptr, true},
        {"a folder", [&] { fs::create_directories(file); }, "ファイルの代わりにフォルダがあります", true},
#ifndef _WIN32  // Windows's devices: PlatformContract.OnlyFilesOnADiskAreRead
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "通常のファイルではないため読みません",
         true},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "通常のファイルではないため読みません",
         true},
#endif
        {"over its cap", [&] { test::WriteSjis("data/設定.ini", "記号=あり\r\n" + std::string(300 << 10, '#')); },
         "大きすぎるため読みません", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::DeleteAllInstances();
        fake::Reset();
        fs::remove_all("data");
        fs::create_directory("data");
        c.place();
        fs::file_type placed = fs::symlink_status(file).type();
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(settings->iPalette, 設定::kStandardPalette);
        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(
            chain.front().rfind(c.firstReport ? c.firstReport : "設定ファイルを読めないため既定の設定を使います", 0),
            0u)
            << chain.front();
        EXPECT_EQ(fs::exists(fs::symlink_status(aside)), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(fs::symlink_status(aside).type(), placed) << "moved as it was";
            EXPECT_EQ(chain.back(), "設定ファイルを data/設定.ini.unreadable-1 に移して残しました @ 設定.cpp");
        }
        settings->bSymbols = true;
        ASSERT_TRUE(settings->Save());
        EXPECT_NE(test::ReadUtf8("data/設定.ini").find("記号=あり"), std::string::npos);
        EXPECT_EQ(fs::exists(fs::symlink_status(aside)), c.keptAside) << "the save left it alone";
    }
}

// The written file is the game's INI style; read back it gives the same
// settings, and entries of other keys come back as they were.
TEST_F(Settings, SaveWritesEveryEntryAndKeepsTheUnknownOnes) {
    test::WriteSjis("data/設定.ini", Ini({"背景=夜空", "記号=あり", "未来の項目=1,2,三", "未来の項目=4"}));
    設定* settings = 設定::GetInstance();
    settings->Load();
    settings->iVolume = 0;
    settings->aKeys[7] = 12;  // A on I
    ASSERT_TRUE(settings->Save());
    EXPECT_EQ(test::ReadUtf8("data/設定.ini"),
              Ini({"# ソラリットの設定（ゲームが書き直します）",
                   "# ウインドウの大きさ：1、1.5、2、全画面　効果音の音量：0～10（0は消音）",
                   "# 配色：標準、見分けやすい　記号：なし、あり　キー：キーの番号（USB HID）と名前",
                   "ウインドウの大きさ=1",
                   "効果音の音量=0",
                   "配色=標準",
                   "記号=あり",
                   "キー↓=81,Down",
                   "キー←=80,Left",
                   "キー→=79,Right",
                   "キー↑=82,Up",
                   "キーＺ=29,Z",
                   "キーＸ=27,X",
                   "キーＣ=6,C",
                   "キーＡ=12,I",
                   "キーＳ=22,S",
                   "キーＤ=7,D",
                   "背景=夜空",
                   "未来の項目=1,2,三",
                   "未来の項目=4"}));
    EXPECT_FALSE(test::Exists("data/設定.ini.tmp"));

    設定::DeleteInstance();
    設定* again = 設定::GetInstance();
    again->Load();
    EXPECT_EQ(again->iVolume, 0);
    EXPECT_TRUE(again->bSymbols);
    EXPECT_EQ(again->aKeys[7], 12);
    EXPECT_EQ(again->aOtherEntries.size(), 3u);
    EXPECT_TRUE(fake::Reports().empty());
}

// A save that fails part way leaves the old file whole and no temporary file.
TEST_F(Settings, AFailedSaveLeavesTheOldFile) {
    const std::string old = Ini({"記号=あり"});
    for (const char* operation : {"OpenFile", "WriteBlock", "SyncFile", "RenameFile"}) {
        SCOPED_TRACE(operation);
        test::WriteSjis("data/設定.ini", old);
        fake::ClearReports();
        設定* settings = 設定::GetInstance();
        settings->iVolume = 5;
        fake::FailCall(operation);
        EXPECT_FALSE(settings->Save());
        EXPECT_EQ(test::ReadBytes("data/設定.ini"), test::Sjis(old));
        EXPECT_FALSE(test::Exists("data/設定.ini.tmp"));
        EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ 設定.cpp");
    }
}

TEST_F(Settings, KeysAreShownTheWayTheHelpNamesThem) {
    struct Case {
        int key;
        const char* label;
    };
    const Case cases[] = {{4, "Ａ"}, {29, "Ｚ"},    {30, "１"},       {39, "０"},   {82, "↑"},
                          {81, "↓"}, {44, "Space"}, {96, "Keypad 8"}, {300, "#300"}};
    for (const Case& c : cases) EXPECT_EQ(test::Utf8(設定::KeyLabel(c.key)), c.label) << c.key;
}

}  // namespace

namespace {

// The language entry: written only once the player has chosen, so the file of
// a player who never did stays as it was; a value it cannot read is damage.
TEST_F(Settings, TheLanguageIsWrittenOnlyOnceChosen) {
    struct Case {
        const char* line;  // in the file before, or none
        int language;
        const char* name;
        const char* written;  // the line written back, or none
        bool reported;
    } cases[] = {
        {nullptr, 設定::kEnvironmentLanguage, "", nullptr, false},
        {"言語=en", 設定::kEnglish, "en", "言語=en", false},
        {"言語=ja", 設定::kJapanese, "ja", "言語=ja", false},
        {"言語=環境", 設定::kEnvironmentLanguage, "", nullptr, false},
        {"言語=English", 設定::kEnvironmentLanguage, "", nullptr, true},
        {"言語=", 設定::kEnvironmentLanguage, "", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "no entry");
        test::WriteSjis("data/設定.ini", Ini(c.line != nullptr ? std::vector<std::string>{"記号=あり", c.line}
                                                               : std::vector<std::string>{"記号=あり"}));
        std::size_t reportsBefore = test::ReportsContaining("言語").size();
        設定::DeleteInstance();
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(settings->iLanguage, c.language);
        EXPECT_STREQ(settings->LanguageName(), c.name);
        EXPECT_EQ(test::ReportsContaining("言語").size() - reportsBefore, c.reported ? 1u : 0u);
        ASSERT_TRUE(settings->Save());
        std::string saved = test::ReadUtf8("data/設定.ini");
        EXPECT_EQ(saved.find("言語") != std::string::npos, c.written != nullptr) << saved;
        if (c.written != nullptr) {
            EXPECT_NE(saved.find(std::string(c.written) + "\r\n"), std::string::npos) << saved;
        }
    }
    設定::DeleteInstance();
}

// Notices are on unless the file turns them off, and only "off" is written
// back, so the file of a player who never chose stays as it was.
TEST_F(Settings, NoticesAreWrittenOnlyWhenOff) {
    struct Case {
        const char* line;  // in the file before, or none
        bool on;
        bool reported;
    } cases[] = {
        {nullptr, true, false},
        {"通知=なし", false, false},
        {"通知=あり", true, false},
        {"通知=少し", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "no entry");
        test::WriteSjis("data/設定.ini", Ini(c.line != nullptr ? std::vector<std::string>{"記号=あり", c.line}
                                                               : std::vector<std::string>{"記号=あり"}));
        std::size_t reportsBefore = test::ReportsContaining("通知").size();
        設定::DeleteInstance();
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(settings->bNotices, c.on);
        EXPECT_EQ(test::ReportsContaining("通知").size() - reportsBefore, c.reported ? 1u : 0u);
        ASSERT_TRUE(settings->Save());
        std::string saved = test::ReadUtf8("data/設定.ini");
        EXPECT_EQ(saved.find("通知=なし\r\n") != std::string::npos, !c.on) << saved;
        EXPECT_EQ(saved.find("通知=あり"), std::string::npos) << saved;
    }
    設定::DeleteInstance();
}

}  // namespace

namespace {

// The two play options: written only once chosen, like the language, so a
// player's file stays as it was until they are; a value the game cannot read
// is damage and keeps the default.
TEST_F(Settings, TurnAnimationAndTurningOnTheNetAreWrittenOnlyOnceChosen) {
    struct Case {
        const char* line;  // in the file before, or none
        int animation;
        int frames;
        bool onNet;
        const char* written;  // the line written back, or none
        bool reported;
    } cases[] = {
        {nullptr, 設定::kNoAnimation, 0, false, nullptr, false},
        {"回転アニメーション=なし", 設定::kNoAnimation, 0, false, nullptr, false},
        {"回転アニメーション=速い", 設定::kFastAnimation, 6, false, "回転アニメーション=速い", false},
        {"回転アニメーション=普通", 設定::kNormalAnimation, 12, false, "回転アニメーション=普通", false},
        {"回転アニメーション=遅い", 設定::kNoAnimation, 0, false, nullptr, true},
        {"ネットで回す=あり", 設定::kNoAnimation, 0, true, "ネットで回す=あり", false},
        {"ネットで回す=なし", 設定::kNoAnimation, 0, false, nullptr, false},
        {"ネットで回す=1", 設定::kNoAnimation, 0, false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line != nullptr ? c.line : "no entry");
        std::vector<std::string> lines = {"記号=あり"};
        if (c.line != nullptr) lines.push_back(c.line);
        test::WriteSjis("data/設定.ini", Ini(lines));
        fake::ClearReports();
        設定::DeleteInstance();
        設定* settings = 設定::GetInstance();
        settings->Load();
        EXPECT_EQ(settings->iTurnAnimation, c.animation);
        EXPECT_EQ(settings->TurnFrames(), c.frames);
        EXPECT_EQ(settings->bTurnOnNet, c.onNet);
        EXPECT_EQ(test::ReportsContaining("設定ファイルの読めない項目").size(), c.reported ? 1u : 0u);
        ASSERT_TRUE(settings->Save());
        std::string saved = test::ReadUtf8("data/設定.ini");
        bool anyWritten =
            saved.find("回転アニメーション") != std::string::npos || saved.find("ネットで回す") != std::string::npos;
        EXPECT_EQ(anyWritten, c.written != nullptr) << saved;
        if (c.written != nullptr) {
            EXPECT_NE(saved.find(std::string(c.written) + "\r\n"), std::string::npos) << saved;
            EXPECT_LT(saved.find("キーＤ="), saved.find(c.written)) << "after the entries the game always wrote";
        }
    }
    設定::DeleteInstance();
}

// The cube pictures the game ships come in each look the settings offer; the
// standard look keeps the names it always had.
TEST_F(Settings, ShippedPicturesAreNamedAfterTheLookChosen) {
    struct Case {
        int palette;
        bool symbols;
        const char* picture;
        const char* folder;
    } cases[] = {
        {設定::kStandardPalette, false, "data/image/クリアイメージLV3.png", "data/獲得マクロ画像"},
        {設定::kColorBlindPalette, false, "data/image/クリアイメージLV3_見分けやすい.png",
         "data/獲得マクロ画像_見分けやすい"},
        {設定::kStandardPalette, true, "data/image/クリアイメージLV3_記号.png", "data/獲得マクロ画像_記号"},
        {設定::kColorBlindPalette, true, "data/image/クリアイメージLV3_見分けやすい_記号.png",
         "data/獲得マクロ画像_見分けやすい_記号"},
    };
    設定 settings;
    for (const Case& c : cases) {
        settings.iPalette = c.palette;
        settings.bSymbols = c.symbols;
        EXPECT_EQ(test::Utf8(settings.PictureSetPath(test::Sjis("data/image/クリアイメージLV3.png").c_str())),
                  c.picture);
        EXPECT_EQ(test::Utf8(settings.PictureSetPath(test::Sjis("data/獲得マクロ画像").c_str())), c.folder);
    }
}

}  // namespace
