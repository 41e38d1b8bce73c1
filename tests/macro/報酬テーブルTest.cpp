// The three read-only tables of what the player can win: titles, award
// macros and the reward lines that tie levels to macros.
#include <cstdio>
#include <string>
#include <vector>

#include "macro/報酬情報リスト.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "progress/称号リスト.h"
#include "support/GameTest.h"

namespace {

// The fixture adds nothing to test::GameTest; each test loads the table it checks through that
// table's singleton.
class RewardTables : public test::GameTest {};

TEST_F(RewardTables, TitlesAreLookedUpByNumberAndTheLaterLineWins) {
    // The table has a '#' header line and CRLF line ends, and number 1 appears twice, so the later
    // "初段" must replace the earlier "見習い".
    test::WriteSjis("data/称号リスト.csv", "# 称号ID,称号名\r\n1,見習い\r\n11,早業師\r\n1,初段\r\n");
    称号リスト* titles = 称号リスト::GetInstance();
    ASSERT_TRUE(titles->Load());
    const char* name = nullptr;
    ASSERT_TRUE(titles->GetName(1, name));
    EXPECT_EQ(test::Utf8(name), "初段");
    ASSERT_TRUE(titles->GetName(11, name));
    EXPECT_EQ(test::Utf8(name), "早業師");
    // Successful lookups leave no report behind.
    EXPECT_TRUE(fake::Reports().empty());

    // A number with no line fails and leaves exactly one key-not-found report from the title
    // table.
    EXPECT_FALSE(titles->GetName(2, name));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"キーが見つからない @ 称号リスト.cpp"}));
}

TEST_F(RewardTables, AwardMacrosAreCopiedOutCutToTheirFields) {
    // 70 single-byte characters, so the name must be cut to fit.
    std::string longName(70, 'n');
    std::string manyCodes;
    // Each "４→" is two double-byte Shift-JIS characters, 4 bytes, so 130 of them make 520 bytes.
    for (int i = 0; i < 130; ++i) manyCodes += "４→";
    // Columns: number, two spare cells, name, picture number, operation codes.
    std::string table = "# 番号,予備,予備,名前,画像,操作\n";
    // This first line for number 2 carries spare values 7 and 8; the later line for 2 replaces it.
    table += "2,7,8,古い名前,2,４→\n";
    table += "5,0,0,LBL07 上段の面を揃える,17,２↑４←２↓\n";
    table += "2,0,0," + longName + ",3," + manyCodes + "\n";
    test::WriteSjis("data/獲得操作マクロ.csv", table);
    獲得操作マクロ情報リスト* macros = 獲得操作マクロ情報リスト::GetInstance();
    ASSERT_TRUE(macros->Load());

    // The buffers are 64 and 512 bytes, one byte more than the cut lengths for the terminator.
    char name[64] = {};
    char codes[512] = {};
    int imageNo = 0;
    ASSERT_TRUE(macros->GetMacroInfo(5, name, imageNo, codes));
    EXPECT_EQ(test::Utf8(name), "LBL07 上段の面を揃える");
    EXPECT_EQ(imageNo, 17);
    EXPECT_EQ(test::Utf8(codes), "２↑４←２↓");

    // The later line with the same number replaced the first; texts are cut
    // to 63 and 511 bytes, never inside a character.
    ASSERT_TRUE(macros->GetMacroInfo(2, name, imageNo, codes));
    EXPECT_EQ(std::string(name), std::string(63, 'n'));
    EXPECT_EQ(imageNo, 3);
    // 520 bytes cut at 511 would split a double-byte character, so the longest whole-character cut
    // is 510.
    EXPECT_EQ(std::string(codes).size(), 510u);
    // The replacing line's spare cell is 0, so nothing from the replaced line survives.
    EXPECT_EQ(macros->mapMacros.at(2)->iUnused2, 0);

    const char* view = nullptr;
    ASSERT_TRUE(macros->GetMacroName(5, view));
    EXPECT_EQ(test::Utf8(view), "LBL07 上段の面を揃える");
    EXPECT_TRUE(fake::Reports().empty());

    // Each failed lookup, whether for the full info or only the name, adds its own report, giving
    // the two entries below.
    EXPECT_FALSE(macros->GetMacroInfo(4, name, imageNo, codes));
    EXPECT_FALSE(macros->GetMacroName(4, view));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"キーが見つからない @ 獲得操作マクロ情報リスト.cpp",
                                                             "キーが見つからない @ 獲得操作マクロ情報リスト.cpp"}));
}

TEST_F(RewardTables, TheFirstRewardLineOfALevelCounts) {
    // Six cells per line. From the cases below, cell 1 is the trial level, cell 3 the speed level
    // and cell 5 the macro number; levels may repeat.
    test::WriteSjis("data/報酬情報リスト.csv",
                    "# 報酬\n"
                    "1,0,0,0,0,0\n"
                    "2,9,1,9,4,9\n"
                    "2,0,3,0,6,0\n"
                    "0,0,3,0,7,0\n");
    報酬情報リスト* rewards = 報酬情報リスト::GetInstance();
    ASSERT_TRUE(rewards->Load());
    // Lines with repeated levels are all kept; the lookup, not the load, picks among them.
    ASSERT_EQ(rewards->aRecords.size(), 4u);
    struct Case {
        bool trial;
        int level;
        // -1 stands for a null result from the find call.
        int macro;  // -1: no line
    };
    // Trace: trial 2 matches the second and third lines and the first gives macro 4; speed 3
    // matches the third and fourth and gives 6; trial 3 and speed 2 match nothing; trial 0 matches
    // only the fourth line, giving 7.
    const Case cases[] = {{true, 1, 0},  {true, 2, 4},   {true, 3, -1}, {false, 1, 4},
                          {false, 3, 6}, {false, 2, -1}, {true, 0, 7}};
    for (const Case& c : cases) {
        const 報酬情報* reward = c.trial ? rewards->FindTrialReward(c.level) : rewards->FindSpeedReward(c.level);
        EXPECT_EQ(reward == nullptr ? -1 : reward->iMacroNo, c.macro) << (c.trial ? "trial " : "speed ") << c.level;
    }
    // The sixth cell of the second line (9) lands in iUnused6.
    EXPECT_EQ(rewards->aRecords[1].iUnused6, 9);
}

TEST_F(RewardTables, ATableThatCannotBeReadFailsItsLoad) {
    struct Case {
        const char* name;
        const char* path;
        // Null means the file is removed and not written again.
        const char* text;  // null: no file
        bool (*load)();
        std::vector<std::string> chain;
    };
    // The chains pair the CSV reader's report with the loader's: a missing file gives a nonzero
    // result, too few cells an index-over-maximum error, and lines of unequal length a format
    // error.
    const Case cases[] = {
        {"no title file",
         "data/称号リスト.csv",
         nullptr,
         [] { return 称号リスト::GetInstance()->Load(); },
         {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ 称号リスト.cpp"}},
        {"a title line of one cell",
         "data/称号リスト.csv",
         "7\n",
         [] { return 称号リスト::GetInstance()->Load(); },
         {"インデックス最大値超過 @ CSVファイル.cpp", "0を取得しました @ 称号リスト.cpp"}},
        {"no macro file",
         "data/獲得操作マクロ.csv",
         nullptr,
         [] { return 獲得操作マクロ情報リスト::GetInstance()->Load(); },
         {"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ 獲得操作マクロ情報リスト.cpp"}},
        {"a macro line of five cells",
         "data/獲得操作マクロ.csv",
         "1,0,0,名前,1\n",
         [] { return 獲得操作マクロ情報リスト::GetInstance()->Load(); },
         {"インデックス最大値超過 @ CSVファイル.cpp", "0を取得しました @ 獲得操作マクロ情報リスト.cpp"}},
        {"unequal reward lines",
         "data/報酬情報リスト.csv",
         "1,0,0,0,1,0\n2,0,0,0,2\n",
         [] { return 報酬情報リスト::GetInstance()->Load(); },
         {"データフォーマット異常 @ CSVファイル.cpp", "falseを取得しました @ 報酬情報リスト.cpp"}},
        {"a reward line of five cells",
         "data/報酬情報リスト.csv",
         "1,0,0,0,1\n",
         [] { return 報酬情報リスト::GetInstance()->Load(); },
         {"インデックス最大値超過 @ CSVファイル.cpp", "0を取得しました @ 報酬情報リスト.cpp"}},
    };
    for (const Case& c : cases) {
        // Singletons are deleted and reports cleared so each case loads from nothing and checks
        // only its own chain.
        test::DeleteAllInstances();
        fake::ClearReports();
        test::RemoveFile(c.path);
        if (c.text != nullptr) test::WriteSjis(c.path, c.text);
        EXPECT_FALSE(c.load()) << c.name;
        EXPECT_EQ(test::ReportChain(), c.chain) << c.name;
    }
}

}  // namespace
