// The player info: its file with the variable list of titles, the titles,
// the panel text of the free-play menu and the divisors of the experience
// formula. (The panel on the screen: tests/play/PlayerPanelTest.cpp.)
#include <cstdio>
#include <string>
#include <vector>

#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "support/GameTest.h"
#include "ui/メッセージウインドウ.h"

namespace {

const std::string kHeader =
    "# 選択可能トライアルレベル,トライアル経験値,トライアルクリア回数,選択可能スピードレベル,スピード経験値,"
    "スピードクリア回数,称号ID（可変数）\n";

class Player : public test::GameTest {
protected:
    // Writes the text to the initial-data file or the regular file, as chosen by initial. It sets
    // bLoadInitial to match before calling Load, so Load reads the file that was just written.
    // EXPECT_TRUE is used instead of ASSERT_TRUE because gtest's ASSERT macros only compile in
    // functions that return void.
    プレイヤー情報* Loaded(const std::string& utf8Text, bool initial = false) {
        test::WriteSjis(initial ? "data/プレイヤー情報_初期.csv" : "data/プレイヤー情報.csv", utf8Text);
        プレイヤー情報* player = プレイヤー情報::GetInstance();
        player->bLoadInitial = initial;
        EXPECT_TRUE(player->Load());
        return player;
    }

    // Copies aTitles into a vector in its stored order, so EXPECT_EQ can compare it with a literal
    // list.
    static std::vector<int> Titles(const プレイヤー情報& player) {
        return {player.aTitles.begin(), player.aTitles.end()};
    }

    // The title table, and trial and speed lists of the given sizes.
    static void SetUpPanel(int trialLevels, int speedLevels) {
        test::WriteSjis("data/称号リスト.csv",
                        "# 称号ID,称号名\n1,見習い\n3,七手の魔術師\n4,初段\n"
                        "8,とても長い称号の名前がここで切れてしまう\n");
        ASSERT_TRUE(称号リスト::GetInstance()->Load());
        // Only the counts are set, without loading the lists. The panel compares the selectable
        // level with these counts.
        ステージ情報リスト::GetInstance()->iStageCount = trialLevels;
        スピードステージ情報リスト::GetInstance()->iStageCount = speedLevels;
    }

    static std::vector<std::string> WindowLines() {
        メッセージウインドウ* window = メッセージウインドウ::GetInstance();
        std::vector<std::string> lines;
        for (int i = 0; i < window->iLineCount; ++i) lines.push_back(test::Utf8(window->aszLines[i]));
        return lines;
    }
};

// Titles keep file order (4, 1, 3, not sorted), and AddTitle appends 11 after them. The input ends
// in CRLF, but the saved file ends each line with a plain LF.
TEST_F(Player, LoadsAndSavesTheTitlesAfterTheSixNumbers) {
    プレイヤー情報* player = Loaded(kHeader + "3,120000,25,2,30000,7,4,1,3\r\n");
    EXPECT_EQ(player->iSelectableTrialLevel, 3);
    EXPECT_EQ(player->iTrialExp, 120000);
    EXPECT_EQ(player->iTrialClears, 25);
    EXPECT_EQ(player->iSelectableSpeedLevel, 2);
    EXPECT_EQ(player->iSpeedExp, 30000);
    EXPECT_EQ(player->iSpeedClears, 7);
    EXPECT_EQ(Titles(*player), (std::vector<int>{4, 1, 3}));

    player->AddTitle(11);
    ASSERT_TRUE(player->Save());
    EXPECT_EQ(test::ReadUtf8("data/プレイヤー情報.csv"), kHeader + "3,120000,25,2,30000,7,4,1,3,11\n");
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(Player, SixNumbersMeanNoTitles) {
    // Loads the initial file. Save then writes the regular file and leaves the initial file byte
    // for byte as it was, with no .tmp file left beside it.
    プレイヤー情報* player = Loaded("1,0,0,1,0,0\n", true);
    EXPECT_TRUE(player->aTitles.empty());
    EXPECT_EQ(player->iSelectableSpeedLevel, 1);
    ASSERT_TRUE(player->Save());
    EXPECT_EQ(test::ReadUtf8("data/プレイヤー情報.csv"), kHeader + "1,0,0,1,0,0\n");
    EXPECT_FALSE(test::Exists("data/プレイヤー情報_初期.csv.tmp"));
    EXPECT_EQ(test::ReadUtf8("data/プレイヤー情報_初期.csv"), "1,0,0,1,0,0\n");
}

TEST_F(Player, LaterLinesOverwriteTheNumbersAndAddTheirTitles) {
    // Each line sets all six numbers again, so the last line wins (5 and 2). Titles from every
    // line are kept, in line order: 1, then 4.
    プレイヤー情報* player = Loaded("2,10,1,1,0,0,1\n5,900,9,3,70,2,4\n");
    EXPECT_EQ(player->iSelectableTrialLevel, 5);
    EXPECT_EQ(player->iSpeedClears, 2);
    EXPECT_EQ(Titles(*player), (std::vector<int>{1, 4}));
}

TEST_F(Player, AFailedLoadReportsAndKeepsTheValues) {
    プレイヤー情報* player = Loaded("2,10,1,1,0,0,1\n");
    struct Case {
        const char* name;
        const char* file;  // null: no file
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"missing file",
         nullptr,
         {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ プレイヤー情報.cpp"}},
        {"unequal lines",
         "5,900,9,3,70,2\n1,2,3\n",
         {"データフォーマット異常 @ CSVファイル.cpp", "falseを取得しました @ プレイヤー情報.cpp"}},
    };
    for (const Case& c : cases) {
        // The file is removed before each case, so the missing-file case really finds no file.
        test::RemoveFile("data/プレイヤー情報.csv");
        if (c.file != nullptr) test::WriteSjis("data/プレイヤー情報.csv", c.file);
        fake::ClearReports();
        EXPECT_FALSE(player->Load()) << c.name;
        EXPECT_EQ(test::ReportChain(), c.chain) << c.name;
        EXPECT_EQ(player->iSelectableTrialLevel, 2) << c.name;
        EXPECT_EQ(Titles(*player), (std::vector<int>{1})) << c.name;
    }
}

TEST_F(Player, ASaveThatCannotWriteFails) {
    struct Case {
        const char* operation;
        const char* first;
    };
    // FailCall makes the named platform call fail. Each case expects its first report from
    // セーブファイル.cpp, followed by one report from プレイヤー情報.cpp.
    const Case cases[] = {{"OpenFile", "0以外を取得しました @ セーブファイル.cpp"},
                          {"WriteBlock", "ファイル書き込み失敗　書き込み要素数=0 @ セーブファイル.cpp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The file is reloaded in each case, so the failure injected in the previous case does not
        // carry over.
        プレイヤー情報* player = Loaded("1,0,0,1,0,0\n");
        fake::ClearReports();
        fake::FailCall(c.operation);
        EXPECT_FALSE(player->Save());
        EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{c.first, "falseを取得しました @ プレイヤー情報.cpp"}));
    }
}

// With no file loaded, the instance starts with no titles. AddTitle keeps insertion order (12
// before 1), and HasTitle finds any entry in it.
TEST_F(Player, HasTitleSeesEveryTitleAddedInOrder) {
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    EXPECT_FALSE(player->HasTitle(1));
    player->AddTitle(12);
    player->AddTitle(1);
    EXPECT_TRUE(player->HasTitle(1));
    EXPECT_TRUE(player->HasTitle(12));
    EXPECT_FALSE(player->HasTitle(2));
    EXPECT_EQ(Titles(*player), (std::vector<int>{12, 1}));
}

TEST_F(Player, ThePanelShowsLevelsTotalsAndTitles) {
    SetUpPanel(7, 10);
    // Trial level 8 with 7 levels shows the all-cleared text. Speed level 3 of 10 shows the
    // number. Titles 3, 1 and 8 go into szTitlesText, not the window, in that stored order.
    プレイヤー情報* player = Loaded("8,530000,61,3,42000,12,3,1,8\n");
    ASSERT_TRUE(player->ComposePanel());
    EXPECT_EQ(WindowLines(),
              (std::vector<std::string>{"《プレイヤー情報》", "", "《トライアルモード》", "レベル　　　　：全制覇",
                                        "合計経験値　　：530000", "合計クリア回数：61", "", "《スピードモード》",
                                        "レベル　　　　：3", "合計経験値　　：42000", "合計クリア回数：12", ""}));
    // Names are cut to 31 bytes: the 20-character name keeps 15 characters.
    EXPECT_EQ(test::Utf8(player->szTitlesText), "《称号》\n\n七手の魔術師\n見習い\nとても長い称号の名前がここで切\n");
    EXPECT_TRUE(fake::Reports().empty());
}

TEST_F(Player, ALevelIsShownAsANumberUntilItPassesTheLastLevel) {
    struct Case {
        int selectable, levels;
        const char* line;
    };
    // 7 of 7 still shows 7. Only a selectable level above the count, such as 8 of 7, or 1 of 0,
    // shows the all-cleared text.
    const Case cases[] = {
        {7, 7, "レベル　　　　：7"}, {8, 7, "レベル　　　　：全制覇"}, {1, 0, "レベル　　　　：全制覇"}};
    for (const Case& c : cases) {
        SetUpPanel(c.levels, c.levels);
        プレイヤー情報* player = プレイヤー情報::GetInstance();
        player->iSelectableTrialLevel = c.selectable;
        player->iSelectableSpeedLevel = c.selectable;
        ASSERT_TRUE(player->ComposePanel());
        EXPECT_EQ(WindowLines()[3], c.line) << c.selectable << " of " << c.levels;
        EXPECT_EQ(WindowLines()[8], c.line) << c.selectable << " of " << c.levels;
        EXPECT_EQ(test::Utf8(player->szTitlesText), "《称号》\n\nなし\n");
        // Removes every singleton, so the next case starts again with no titles and the
        // empty-title text.
        test::DeleteAllInstances();
    }
}

TEST_F(Player, ATitleMissingFromTheTableFailsThePanel) {
    SetUpPanel(7, 10);
    プレイヤー情報* player = Loaded("2,0,0,1,0,0,1,5\n");
    EXPECT_FALSE(player->ComposePanel());
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"キーが見つからない @ 称号リスト.cpp",
                                                             "falseを取得しました @ プレイヤー情報.cpp",
                                                             "falseを取得しました @ プレイヤー情報.cpp"}));
}

TEST_F(Player, TheDivisorsReadADamagedLevelAsOne) {
    struct Case {
        int selectable, divisor;
        bool reported;
    };
    // Levels of 1 and above are used as they are. 0 and -3 both become a divisor of 1, with one
    // 下限超過 report per divisor call, which makes two reports in all.
    const Case cases[] = {{1, 1, false}, {5, 5, false}, {0, 1, true}, {-3, 1, true}};
    for (const Case& c : cases) {
        プレイヤー情報* player = プレイヤー情報::GetInstance();
        player->iSelectableTrialLevel = c.selectable;
        player->iSelectableSpeedLevel = c.selectable;
        fake::ClearReports();
        EXPECT_EQ(player->TrialDivisor(), c.divisor) << c.selectable;
        EXPECT_EQ(player->SpeedDivisor(), c.divisor) << c.selectable;
        std::vector<std::string> expected;
        if (c.reported) expected.assign(2, "下限超過 @ プレイヤー情報.cpp");
        EXPECT_EQ(test::ReportChain(), expected) << c.selectable;
    }
}

}  // namespace
