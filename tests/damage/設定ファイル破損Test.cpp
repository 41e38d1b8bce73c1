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
    kPlayEnds,   // choosing "continue" fails: the frame loop ends, exit status 0
};

struct SettingsRow {
    const char* key;  // the entry damaged
    Kind kind;
    Outcome outcome;
    const char* firstReport;         // prefix of the first report line; null: any
    bool writesOfferResult = false;  // the offer records its answer in a file named by the damaged entry
};

constexpr int kFrames = 8;

// contents: written to path before it is damaged, for a file the game does not ship (UTF-8).
void CheckStartUp(const char* path, const std::vector<SettingsRow>& rows, bool continuePlay = false,
                  bool showOffer = false, const char* contents = nullptr) {
    for (const SettingsRow& row : rows) {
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
                EXPECT_EQ(exitCode, 0);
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
        } else {
            EXPECT_EQ(changed, std::vector<std::string>{});
        }
        test::DeleteAllInstances();
    }
}

constexpr const char* kOpenFailed = "0以外を取得しました @ 初期化ファイル.cpp";
constexpr const char* kReadNothing = "0を取得しました @ 初期化ファイル.cpp";
constexpr const char* kShortEntry = "データ件数が不足しています @ 初期化ファイル.cpp";

TEST_F(DamagedSettings, SoundEffects) {
    const char* key = "キューブを回す音";
    const char* noSound = "NGを取得しました @ 音.cpp";
    CheckStartUp("data/効果音.ini", {
                                        {key, kMissing, kStartEnds, kOpenFailed},
                                        {key, kEmpty, kStartEnds, kReadNothing},
                                        {key, kCutMidLine, kStartEnds, "falseを取得しました @ プレイ.cpp"},
                                        {key, kCrOnly, kStartEnds, nullptr},
                                        {key, kExtraCell, kRuns, nullptr},
                                        {key, kMissingCell, kStartEnds, noSound},
                                        {key, kNonNumeric, kRuns, nullptr},
                                        {key, kHugeNumber, kRuns, nullptr},
                                        {key, kLongText, kStartEnds, noSound},
                                        {key, kBadBytes, kStartEnds, noSound},
                                        {key, kHashInValue, kStartEnds, noSound},
                                        {key, kTenMegabytes, kRuns, nullptr},
                                    });
}

TEST_F(DamagedSettings, TitleLayout) {
    const char* step = "カーソル移動幅Y";
    const char* font = "フォント名";
    const char* picture = "背景画像ファイル名";
    const char* noFont = "フォントの識別名が存在しません";
    const char* noPicture = "NGを取得しました @ 画像.cpp";
    const char* title = "falseを取得しました @ タイトル画面.cpp";
    CheckStartUp("data/タイトル.ini", {
                                          {step, kMissing, kStartEnds, kOpenFailed},
                                          {step, kEmpty, kStartEnds, kReadNothing},
                                          {step, kCutMidLine, kStartEnds, title},
                                          {step, kCrOnly, kStartEnds, nullptr},
                                          {step, kExtraCell, kRuns, nullptr},
                                          {step, kMissingCell, kRuns, nullptr},
                                          {step, kNonNumeric, kRuns, nullptr},
                                          {step, kHugeNumber, kRuns, nullptr},
                                          {step, kLongText, kRuns, nullptr},
                                          {step, kBadBytes, kRuns, nullptr},
                                          {step, kHashInValue, kRuns, nullptr},
                                          {step, kTenMegabytes, kRuns, nullptr},
                                          {"カーソルXY座標", kMissingCell, kStartEnds, kShortEntry},
                                          {"カーソルXY座標", kHugeNumber, kRuns, nullptr},
                                          {"スタートXY座標", kHugeNumber, kRuns, nullptr},
                                          {"カーソルの色", kHugeNumber, kRuns, nullptr},
                                          {font, kLongText, kStartEnds, noFont},
                                          {font, kBadBytes, kStartEnds, noFont},
                                          {font, kHashInValue, kStartEnds, noFont},
                                          {picture, kLongText, kStartEnds, noPicture},
                                          {picture, kBadBytes, kStartEnds, noPicture},
                                          {"スタート", kLongText, kRuns, nullptr},
                                          {"カーソル", kBadBytes, kRuns, nullptr},
                                      });
}

TEST_F(DamagedSettings, MenuLook) {
    const char* size = "コマンドの高さと幅";
    const char* font = "フォント名";
    const char* noFont = "フォントの識別名が存在しません";
    CheckStartUp("data/コマンドウィンドウ.ini", {
                                                    {size, kMissing, kStartEnds, kOpenFailed},
                                                    {size, kEmpty, kStartEnds, kReadNothing},
                                                    {size, kCutMidLine, kStartEnds, "falseを取得しました @ プレイ.cpp"},
                                                    {size, kCrOnly, kStartEnds, nullptr},
                                                    {size, kExtraCell, kRuns, nullptr},
                                                    {size, kMissingCell, kStartEnds, kShortEntry},
                                                    {size, kNonNumeric, kRuns, nullptr},
                                                    {size, kHugeNumber, kRuns, nullptr},
                                                    {size, kLongText, kRuns, nullptr},
                                                    {size, kBadBytes, kRuns, nullptr},
                                                    {size, kHashInValue, kRuns, nullptr},
                                                    {size, kTenMegabytes, kRuns, nullptr},
                                                    {"表示座標XY", kHugeNumber, kRuns, nullptr},
                                                    {"文字列のオフセットXY", kHugeNumber, kRuns, nullptr},
                                                    {font, kLongText, kStartEnds, noFont},
                                                    {font, kBadBytes, kStartEnds, noFont},
                                                    {font, kHashInValue, kStartEnds, noFont},
                                                });
}

// The entries of one menu: damaged, the first entry of the menu "CMD_001".
std::vector<SettingsRow> MenuRows(Outcome failing) {
    const char* key = "CMD_001";
    return {
        {key, kMissing, failing, kOpenFailed},
        {key, kEmpty, failing, kReadNothing},
        {key, kCutMidLine, failing, "検索文字列が見つかりません"},
        {key, kCrOnly, failing, nullptr},
        {key, kExtraCell, kRuns, nullptr},
        {key, kMissingCell, failing, kShortEntry},
        {key, kNonNumeric, kRuns, nullptr},
        {key, kHugeNumber, kRuns, nullptr},
        {key, kLongText, kRuns, nullptr},
        {key, kBadBytes, kRuns, nullptr},
        {key, kHashInValue, kRuns, nullptr},
        {key, kTenMegabytes, kRuns, nullptr},
    };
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
    std::vector<SettingsRow> rows = {
        {charSize, kMissing, kStartEnds, kOpenFailed},
        {charSize, kEmpty, kStartEnds, kReadNothing},
        {charSize, kCutMidLine, kStartEnds, "0を取得しました @ バンドルソフト.cpp"},
        {charSize, kCrOnly, kStartEnds, nullptr},
        {charSize, kExtraCell, kRuns, nullptr},
        {charSize, kMissingCell, kRuns, nullptr},
        {charSize, kNonNumeric, kRuns, nullptr},
        {charSize, kHugeNumber, kRuns, nullptr},
        {charSize, kTenMegabytes, kRuns, nullptr},
        {"リンク1XY", kHugeNumber, kRuns, nullptr},
        {"OKボタンX1Y1", kHugeNumber, kRuns, nullptr},
        {"折り返し桁数", kHugeNumber, kRuns, nullptr},
        {"折り返し桁数", kNonNumeric, kRuns, nullptr},
        {body, kLongText, kRuns, nullptr},
        {body, kBadBytes, kRuns, nullptr},
        {body, kHashInValue, kRuns, nullptr},
        {"リンク1", kLongText, kRuns, nullptr},
        {"モジュール名", kBadBytes, kRuns, nullptr},
        {"対応OS", kLongText, kStartEnds, "サイズ超過 @ バンドルソフト.cpp"},
        {"対応OS", kBadBytes, kRuns, nullptr},
        {"バンドルソフト確認結果ファイル名", kLongText, kRuns, nullptr, true},
    };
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
    CheckStartUp("data/設定.ini",
                 {
                     {volume, kMissing, kRuns, none},
                     {volume, kEmpty, kRuns, unreadable},
                     {volume, kCutMidLine, kRuns, none},
                     {volume, kCrOnly, kRuns, unreadable},  // the opening comment runs to the end
                     {volume, kExtraCell, kRuns, none},
                     {volume, kMissingCell, kRuns, damaged},
                     {volume, kNonNumeric, kRuns, damaged},
                     {volume, kHugeNumber, kRuns, damaged},
                     {volume, kLongText, kRuns, damaged},
                     {volume, kBadBytes, kRuns, damaged},
                     {volume, kHashInValue, kRuns, damaged},
                     {volume, kTenMegabytes, kRuns, none},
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
