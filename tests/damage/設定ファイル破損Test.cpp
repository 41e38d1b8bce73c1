// Damaged INI files as the program meets them from start-up: the sound
// effects, the title layout, the menu look and both menus, and the partner
// offer. The game either runs on, or ends with its report lines; no file on
// disk changes either way. Every file here opens with a comment line, and a
// comment runs to the next line feed: without line feeds the whole file is
// one comment, and every entry is missing.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/メイン.h"
#include "damage/DamageSupport.h"
#include "support/GameTest.h"

namespace {

using namespace damage;

using DamagedSettings = test::GameTest;

enum Outcome {
    kRuns,       // the title (or play) runs until the window is closed
    kStartEnds,  // start-up fails: no frame, exit status -1
    kPlayEnds,   // choosing "continue" fails: the frame loop ends, exit status -1
};

// Files the game's file rule refuses before reading a byte.
constexpr const char* kTooLarge = "大きすぎるため読みません";
constexpr const char* kNotAFile = "通常のファイルではないため読みません";
constexpr const char* kAFolder = "ファイルの代わりにフォルダがあります";

struct SettingsRow {
    const char* key;  // the entry damaged
    Kind kind;
    Outcome outcome;
    const char* firstReport;         // prefix of the first report line; null: any
    bool writesOfferResult = false;  // the offer records its answer in a file named by the damaged entry
    bool setAside = false;           // the file moves to <path>.unreadable-1, kept for the player
};

// The rows of a file the rule refuses as a whole, which its owner takes as
// a missing file.
std::vector<SettingsRow> RefusedRows(const char* key, Outcome outcome) {
    return {{key, kTenMegabytes, outcome, kTooLarge},
            {key, kPipe, outcome, kNotAFile},
            {key, kDeviceLink, outcome, kNotAFile},
            {key, kFolder, outcome, kAFolder}};
}

std::vector<SettingsRow> operator+(std::vector<SettingsRow> rows, const std::vector<SettingsRow>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

constexpr int kFrames = 8;

// contents: written to path before it is damaged, for a file the game does not ship (UTF-8).
void CheckStartUp(const char* path, const std::vector<SettingsRow>& rows, bool continuePlay = false,
                  bool showOffer = false, const char* contents = nullptr) {
    for (const SettingsRow& row : rows) {
        if (!Placeable(row.kind)) continue;
        SCOPED_TRACE(std::string(path) + " " + row.key + ": " + NameOf(row.kind));
        test::DeleteAllInstances();  // before the reset: they free what the platform gave them
        fake::Reset();
        std::filesystem::remove_all("data");
        std::filesystem::remove_all(std::filesystem::u8path("バンドルソフト"));
        WriteSaveFiles();
        if (showOffer) {
            std::filesystem::remove(std::filesystem::u8path("バンドルソフト/バンドルソフト確認結果.txt"));
            fake::SetWindowsVersion(10, 0);
        }
        if (contents != nullptr) test::WriteSjis(path, contents);
        DamageFile(path, row.kind, kIni, row.key);
        std::map<std::string, std::string> before = Snapshot();
        if (continuePlay) fake::ScriptKeysPerFrame({0, 0, platform::kPadA, 0});
        fake::CloseWindowAfterFrames(kFrames);

        int exitCode = RunProgram();

        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty());
        if (row.firstReport != nullptr) {
            EXPECT_EQ(chain.front().rfind(row.firstReport, 0), 0u) << chain.front();
        }
        bool playFailed = std::find(chain.begin(), chain.end(), "falseを取得しました @ プレイ.cpp") != chain.end();
        switch (row.outcome) {
            case kRuns:
                EXPECT_EQ(exitCode, 0);
                EXPECT_EQ(fake::FrameCount(), kFrames);
                EXPECT_EQ(chain.back(), "NGを取得しました @ メインループ.cpp");
                EXPECT_FALSE(playFailed);
                break;
            case kStartEnds:
                EXPECT_EQ(exitCode, -1);
                EXPECT_EQ(fake::FrameCount(), 0);
                EXPECT_EQ(chain.back(), "0を取得しました @ メインループ.cpp");
                break;
            case kPlayEnds:
                EXPECT_EQ(exitCode, -1);
                EXPECT_LT(fake::FrameCount(), kFrames);
                EXPECT_TRUE(playFailed);
                break;
        }
        std::vector<std::string> changed = ChangedSince(before);
        if (row.writesOfferResult) {
            // Only when the answer is taken at start-up (no offer on screen).
            EXPECT_LE(changed.size(), 1u);
            for (const std::string& written : changed) {
                EXPECT_EQ(written.rfind("バンドルソフト/バンドルソフト確認結果.txtああ", 0), 0u) << written;
                EXPECT_EQ(before.count(written), 0u);
            }
        } else if (row.setAside) {
            std::string aside = std::string(path) + ".unreadable-1";
            std::vector<std::string> moved;  // only a regular file shows among the changed files
            if (before.count(path)) moved = {path, aside};
            EXPECT_EQ(changed, moved);
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(aside))));
        } else {
            EXPECT_EQ(changed, std::vector<std::string>{});
        }
        test::DeleteAllInstances();
    }
}

constexpr const char* kOpenFailed = "0以外を取得しました @ 初期化ファイル.cpp";
constexpr const char* kReadNothing = "0を取得しました @ 初期化ファイル.cpp";
constexpr const char* kShortEntry = "データ件数が不足しています @ 初期化ファイル.cpp";

// One entry damaged in each of several ways, all with the same outcome.
std::vector<SettingsRow> Rows(const char* key, std::initializer_list<Kind> kinds, Outcome outcome,
                              const char* firstReport = nullptr) {
    std::vector<SettingsRow> rows;
    for (Kind kind : kinds) rows.push_back({key, kind, outcome, firstReport});
    return rows;
}

// The damages that spoil a file as a whole (missing, empty, cut in the
// middle of a line, CR-only line ends) all end as `failing` does, the
// cut one with its own first report; a stray extra cell is ignored.
std::vector<SettingsRow> WholeFileRows(const char* key, Outcome failing, const char* cutReport) {
    return {{key, kMissing, failing, kOpenFailed},
            {key, kEmpty, failing, kReadNothing},
            {key, kCutMidLine, failing, cutReport},
            {key, kCrOnly, failing, nullptr},
            {key, kExtraCell, kRuns, nullptr}};
}

TEST_F(DamagedSettings, SoundEffects) {
    const char* key = "キューブを回す音";
    const char* noSound = "NGを取得しました @ 音.cpp";
    CheckStartUp("data/効果音.ini",
                 WholeFileRows(key, kStartEnds, "falseを取得しました @ プレイ.cpp") +
                     Rows(key, {kMissingCell, kLongText, kBadBytes, kHashInValue}, kStartEnds, noSound) +
                     Rows(key, {kNonNumeric, kHugeNumber}, kRuns) + RefusedRows(key, kStartEnds));
}

TEST_F(DamagedSettings, TitleLayout) {
    const char* step = "カーソル移動幅Y";
    const char* font = "フォント名";
    const char* picture = "背景画像ファイル名";
    const char* noFont = "フォントの識別名が存在しません";
    const char* noPicture = "NGを取得しました @ 画像.cpp";
    const char* title = "falseを取得しました @ タイトル画面.cpp";
    CheckStartUp("data/タイトル.ini",
                 WholeFileRows(step, kStartEnds, title) +
                     Rows(step, {kMissingCell, kNonNumeric, kHugeNumber, kLongText, kBadBytes, kHashInValue}, kRuns) +
                     Rows(font, {kLongText, kBadBytes, kHashInValue}, kStartEnds, noFont) +
                     std::vector<SettingsRow>{
                         {"カーソルXY座標", kMissingCell, kStartEnds, kShortEntry},
                         {"カーソルXY座標", kHugeNumber, kRuns, nullptr},
                         {"スタートXY座標", kHugeNumber, kRuns, nullptr},
                         {"カーソルの色", kHugeNumber, kRuns, nullptr},
                         {picture, kLongText, kStartEnds, noPicture},
                         {picture, kBadBytes, kStartEnds, noPicture},
                         {"スタート", kLongText, kRuns, nullptr},
                         {"カーソル", kBadBytes, kRuns, nullptr},
                     } +
                     RefusedRows(step, kStartEnds));
}

TEST_F(DamagedSettings, MenuLook) {
    const char* size = "コマンドの高さと幅";
    const char* font = "フォント名";
    const char* noFont = "フォントの識別名が存在しません";
    CheckStartUp("data/コマンドウィンドウ.ini",
                 WholeFileRows(size, kStartEnds, "falseを取得しました @ プレイ.cpp") +
                     std::vector<SettingsRow>{
                         {size, kMissingCell, kStartEnds, kShortEntry},
                         {"表示座標XY", kHugeNumber, kRuns, nullptr},
                         {"文字列のオフセットXY", kHugeNumber, kRuns, nullptr},
                     } +
                     Rows(size, {kNonNumeric, kHugeNumber, kLongText, kBadBytes, kHashInValue}, kRuns) +
                     Rows(font, {kLongText, kBadBytes, kHashInValue}, kStartEnds, noFont) +
                     RefusedRows(size, kStartEnds));
}

// The entries of one menu: damaged, the first entry of the menu "CMD_001".
std::vector<SettingsRow> MenuRows(Outcome failing) {
    const char* key = "CMD_001";
    return WholeFileRows(key, failing, "検索文字列が見つかりません") + Rows(key, {kMissingCell}, failing, kShortEntry) +
           Rows(key, {kNonNumeric, kHugeNumber, kLongText, kBadBytes, kHashInValue}, kRuns) + RefusedRows(key, failing);
}

TEST_F(DamagedSettings, MacroMenu) {
    CheckStartUp("data/操作マクロコマンド.ini", MenuRows(kStartEnds));
}

TEST_F(DamagedSettings, PlayMenusWhenContinuing) {
    CheckStartUp("data/操作3コマンド.ini", MenuRows(kPlayEnds), true);
}

TEST_F(DamagedSettings, PartnerOffer) {
    const char* charSize = "リンク文字サイズ";
    const char* body = "本文";
    std::vector<SettingsRow> rows = WholeFileRows(charSize, kStartEnds, "0を取得しました @ バンドルソフト.cpp") +
                                    Rows(charSize, {kMissingCell, kNonNumeric, kHugeNumber}, kRuns) +
                                    Rows(body, {kLongText, kBadBytes, kHashInValue}, kRuns) +
                                    std::vector<SettingsRow>{
                                        {"リンク1XY", kHugeNumber, kRuns, nullptr},
                                        {"OKボタンX1Y1", kHugeNumber, kRuns, nullptr},
                                        {"折り返し桁数", kHugeNumber, kRuns, nullptr},
                                        {"折り返し桁数", kNonNumeric, kRuns, nullptr},
                                        {"リンク1", kLongText, kRuns, nullptr},
                                        {"モジュール名", kBadBytes, kRuns, nullptr},
                                        {"対応OS", kLongText, kStartEnds, "サイズ超過 @ バンドルソフト.cpp"},
                                        {"対応OS", kBadBytes, kRuns, nullptr},
                                        {"バンドルソフト確認結果ファイル名", kLongText, kRuns, nullptr, true},
                                    } +
                                    RefusedRows(charSize, kStartEnds);
    // Once answered (the usual start) and with the offer on screen.
    CheckStartUp("バンドルソフト/バンドルソフト.ini", rows);
    CheckStartUp("バンドルソフト/バンドルソフト.ini", rows, false, true);
}

// The player's own settings: whatever the damage, the game starts; what
// cannot be read is reported in one line and keeps its default.
TEST_F(DamagedSettings, PlayersSettings) {
    const char* volume = "効果音の音量";
    const char* none = "NGを取得しました @ メインループ.cpp";  // only the end of the loop
    const char* unreadable = "設定ファイルを読めないため既定の設定を使います @ 設定.cpp";
    const char* damaged = "設定ファイルの読めない項目は既定値にしました：効果音の音量 @ 設定.cpp";
    CheckStartUp(
        "data/設定.ini",
        Rows(volume, {kMissing, kCutMidLine, kCrOnly /* read like CR LF */, kExtraCell}, kRuns, none) +
            Rows(volume, {kEmpty}, kRuns, unreadable) +
            Rows(volume, {kMissingCell, kNonNumeric, kHugeNumber, kLongText, kBadBytes, kHashInValue}, kRuns, damaged) +
            std::vector<SettingsRow>{
                {volume, kTenMegabytes, kRuns, kTooLarge, false, true},
                {volume, kPipe, kRuns, kNotAFile, false, true},
                {volume, kDeviceLink, kRuns, kNotAFile, false, true},
                {volume, kFolder, kRuns, kAFolder, false, true},
                {"キーＡ", kNonNumeric, kRuns, "設定ファイルの読めない項目は既定値にしました：キーＡ @ 設定.cpp"},
                {"配色", kLongText, kRuns, "設定ファイルの読めない項目は既定値にしました：配色 @ 設定.cpp"},
                {"ウインドウの大きさ", kBadBytes, kRuns,
                 "設定ファイルの読めない項目は既定値にしました：ウインドウの大きさ @ 設定.cpp"},
            },
        false, false,
        "# 設定\r\nウインドウの大きさ=2\r\n効果音の音量=3\r\n配色=見分けやすい\r\n記号=あり\r\n"
        "キーＡ=20,Q\r\n背景=夜空\r\n");
}

}  // namespace
