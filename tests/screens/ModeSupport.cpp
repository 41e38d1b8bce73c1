/*
 * Turns plain level and player structs into the exact CSV text of the trial list, speed list and
 * player save files, writes that text, and loads it into the singletons, asserting each load. The
 * fixture sets up a solved cube, and Restart resets instances and fakes between the cases of a
 * table without touching the files. WindowLines reads the message window back as UTF-8. Wrapped
 * runs the window's own line breaker, so expected text wraps exactly as the screen would wrap it.
 */
#include "screens/ModeSupport.h"

#include <algorithm>

#include "macro/報酬情報リスト.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "ui/キー入力.h"
#include "ui/メッセージウインドウ.h"

namespace modetest {

namespace {
// The two headers differ only in the name of the last column.
const char* const kTrialHeader =
    "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
    "スクランブルの手数\n";
const char* const kSpeedHeader =
    "# レベル,このレベルで獲得した経験値、レベルアップに必要な経験値,クリア回数,最少操作回数,経過秒,計測時間,"
    "クリア条件\n";

// Each level becomes eight fields: six numbers, the time text, then iEighth. For example, a
// default Level gives "1,0,10000,0,0,0,--:--:--,1".
std::string ListText(const char* header, const std::vector<Level>& levels) {
    std::string text = header;
    for (const Level& l : levels) {
        for (int value : {l.iLevel, l.iExp, l.iNextExp, l.iClearCount, l.iMinOps, l.iSeconds})
            text += std::to_string(value) + ",";
        text += l.time + "," + std::to_string(l.iEighth) + "\n";
    }
    return text;
}
}  // namespace

std::vector<Level> Levels(int count, bool speed) {
    std::vector<Level> levels;
    for (int i = 1; i <= count; ++i) {
        Level level;
        level.iLevel = i;
        // For speed, levels above 7 keep 7: level 9 gives 7. Trial uses the level number itself.
        level.iEighth = speed ? std::min(i, 7) : i;
        levels.push_back(level);
    }
    return levels;
}

std::string TrialListText(const std::vector<Level>& levels) {
    return ListText(kTrialHeader, levels);
}
std::string SpeedListText(const std::vector<Level>& levels) {
    return ListText(kSpeedHeader, levels);
}

// Uses the same header as the player test's kHeader. With no titles the line has exactly six
// numbers, so a default Player gives "1,0,0,1,0,0".
std::string PlayerText(const Player& p) {
    std::string text =
        "# 選択可能トライアルレベル,トライアル経験値,トライアルクリア回数,選択可能スピードレベル,スピード経験値,"
        "スピードクリア回数,称号ID（可変数）\n";
    text += std::to_string(p.iTrialLevel) + "," + std::to_string(p.iTrialExp) + "," + std::to_string(p.iTrialClears) +
            "," + std::to_string(p.iSpeedLevel) + "," + std::to_string(p.iSpeedExp) + "," +
            std::to_string(p.iSpeedClears);
    for (int title : p.titles) text += "," + std::to_string(title);
    return text + "\n";
}

void ModeTest::SetUp() {
    GameTest::SetUp();
    test::SetUpCube();
}

// Drops every singleton and the fake state, then restores the solved cube. Files written earlier
// stay, so a case must rewrite any file it depends on.
void ModeTest::Restart() {
    test::DeleteAllInstances();
    fake::Reset();
    test::SetUpCube();
}

void ModeTest::LoadTrialList(const std::vector<Level>& levels) {
    test::WriteSjis("data/トライアルモード情報リスト.csv", TrialListText(levels));
    ASSERT_TRUE(ステージ情報リスト::GetInstance()->Load());
}

void ModeTest::LoadSpeedList(const std::vector<Level>& levels) {
    test::WriteSjis("data/スピードモード情報リスト.csv", SpeedListText(levels));
    ASSERT_TRUE(スピードステージ情報リスト::GetInstance()->Load());
}

void ModeTest::LoadPlayer(const Player& player) {
    test::WriteSjis("data/プレイヤー情報.csv", PlayerText(player));
    ASSERT_TRUE(プレイヤー情報::GetInstance()->Load());
}

void ModeTest::LoadRewardTables() {
    test::CopyFromRepository("data/称号リスト.csv");
    test::CopyFromRepository("data/報酬情報リスト.csv");
    test::CopyFromRepository("data/獲得操作マクロ.csv");
    // Nine files, 1.bmp to 9.bmp, are written before the three tables are loaded.
    for (int n = 1; n <= 9; ++n) test::WriteBytes("data/獲得マクロ画像/" + std::to_string(n) + ".bmp", "BM stand-in");
    ASSERT_TRUE(称号リスト::GetInstance()->Load());
    ASSERT_TRUE(獲得操作マクロ情報リスト::GetInstance()->Load());
    ASSERT_TRUE(報酬情報リスト::GetInstance()->Load());
}

std::vector<std::string> ModeTest::WindowLines() {
    メッセージウインドウ* window = メッセージウインドウ::GetInstance();
    std::vector<std::string> lines;
    for (int i = 0; i < window->iLineCount; ++i) lines.push_back(test::Utf8(window->aszLines[i]));
    return lines;
}

// Joins the lines, each ending in LF, and converts them. BreakLines then fills a zeroed buffer
// using the window's own line limit and wrap width, and the filled lines are converted back to
// UTF-8.
std::vector<std::string> ModeTest::Wrapped(const std::vector<std::string>& utf8Lines) {
    std::string text;
    for (const std::string& line : utf8Lines) text += test::Sjis(line) + "\n";
    char lines[メッセージウインドウ::kMaxLines][メッセージウインドウ::kLineSize] = {};
    int count = 0;
    EXPECT_TRUE(メッセージウインドウ::BreakLines(text.c_str(), static_cast<int>(text.size()),
                                                 メッセージウインドウ::kMaxLines, メッセージウインドウ::kWrapBytes,
                                                 lines, count));
    std::vector<std::string> wrapped;
    for (int i = 0; i < count; ++i) wrapped.push_back(test::Utf8(lines[i]));
    return wrapped;
}

// Clears the remembered key and the repeat count, so the keys set for the next frame count as a
// new press. Frame calls this first.
void ModeTest::ReleaseKeys() {
    iLastKey = 0;
    iKeyRepeat = 0;
}

}  // namespace modetest
