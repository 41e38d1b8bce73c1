// Damaged tables under data/ as their owners load them: the colour table, the
// font list, the reward, award-macro and title tables, and the initial level
// lists and player info a new game starts from.
#include <cstring>
#include <string>
#include <vector>

#include "cube/色情報.h"
#include "damage/DamageSupport.h"
#include "data/フォントリスト.h"
#include "macro/報酬情報リスト.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "progress/称号リスト.h"
#include "support/GameTest.h"

namespace {

using namespace damage;

using DamagedTable = test::GameTest;

constexpr const char* kOpenFailed = "0以外を取得しました @ CSVファイル.cpp";
constexpr const char* kCountFailed = "データ件数検出失敗";
constexpr const char* kFormatFailed = "データフォーマット異常 @ CSVファイル.cpp";
// Files the game's file rule refuses before reading a byte.
constexpr const char* kTooLarge = "大きすぎるため読みません";
constexpr const char* kNotAFile = "通常のファイルではないため読みません";
constexpr const char* kAFolder = "ファイルの代わりにフォルダがあります";

// Rows shared by every table: how the reader itself takes each damage. A
// file without line feeds is all header comment, so it reads as no records.
std::vector<Row> ReaderRows(const char* owner) {
    return {
        {kMissing, false, kOpenFailed, owner},
        {kEmpty, true, "", ""},
        {kCutMidLine, false, kCountFailed, owner},
        {kCrOnly, true, "", ""},
        {kExtraCell, false, kFormatFailed, owner},
        {kMissingCell, false, kFormatFailed, owner},
        {kNonNumeric, true, "", ""},
        {kHugeNumber, true, "", ""},
        {kLongText, true, "", ""},
        {kBadBytes, true, "", ""},
        {kHashInValue, true, "", ""},
        {kTenMegabytes, false, kTooLarge, owner},
        {kPipe, false, kNotAFile, owner},
        {kDeviceLink, false, kNotAFile, owner},
        {kFolder, false, kAFolder, owner},
    };
}

// A text field filled from a damaged cell ends inside the field, and a cut
// made to fit it never leaves half a character (a lone lead byte the file
// itself holds is kept as it is).
void ExpectFits(const char* field, std::size_t size, Kind kind) {
    std::size_t length = strnlen(field, size);
    ASSERT_LT(length, size);
    if (kind != kLongText) return;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(field[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            EXPECT_NE(field[i + 1], '\0') << "a character cut in half";
            ++i;
        }
    }
}

TEST_F(DamagedTable, ColourTable) {
    CheckRows(
        "data/色情報.csv", kCsv, "", ReaderRows("falseを取得しました @ 色情報.cpp"),
        [] { return 色情報::GetInstance()->Load(); },
        [](const Row& row) {
            色情報* colors = 色情報::GetInstance();
            if (row.kind == kLongText || row.kind == kBadBytes) {
                EXPECT_EQ(colors->ColorOf(2), 0xB71234);
            }
        });
}

TEST_F(DamagedTable, FontList) {
    CheckRows(
        "data/フォントリスト.csv", kCsv, "", ReaderRows("falseを取得しました @ フォントリスト.cpp"),
        [] { return フォントリスト::GetInstance()->Load(); },
        [](const Row& row) {
            int handle = -1;
            // Every later line still makes its font, whatever happened to the first.
            if (row.loads && row.kind != kEmpty && row.kind != kCrOnly) {
                EXPECT_TRUE(フォントリスト::GetInstance()->GetFont(test::Sjis("タイトル").c_str(), handle));
            }
            fake::ClearReports();
        });
}

TEST_F(DamagedTable, RewardTableKeepsItsRecordsWhenTheFileFails) {
    CheckRows(
        "data/報酬情報リスト.csv", kCsv, "", ReaderRows("falseを取得しました @ 報酬情報リスト.cpp"),
        [] {
            報酬情報リスト* rewards = 報酬情報リスト::GetInstance();
            rewards->aRecords.assign(1, 報酬情報{});
            rewards->aRecords[0].iTrialLevel = 77;
            return rewards->Load();
        },
        [](const Row& row) {
            報酬情報リスト* rewards = 報酬情報リスト::GetInstance();
            if (!row.loads) {
                ASSERT_EQ(rewards->aRecords.size(), 1u);
                EXPECT_EQ(rewards->aRecords[0].iTrialLevel, 77);
            }
        });
}

TEST_F(DamagedTable, AwardMacroTableCutsNamesAndCodesToTheirFields) {
    CheckRows(
        "data/獲得操作マクロ.csv", kCsv, "", ReaderRows("falseを取得しました @ 獲得操作マクロ情報リスト.cpp"),
        [] { return 獲得操作マクロ情報リスト::GetInstance()->Load(); },
        [](const Row& row) {
            if (!row.loads) return;
            for (const auto& [number, macro] : 獲得操作マクロ情報リスト::GetInstance()->mapMacros) {
                ExpectFits(macro->szName, sizeof macro->szName, row.kind);
                ExpectFits(macro->szCodes, sizeof macro->szCodes, row.kind);
            }
        });
}

TEST_F(DamagedTable, TitleTable) {
    CheckRows(
        "data/称号リスト.csv", kCsv, "", ReaderRows("falseを取得しました @ 称号リスト.cpp"),
        [] { return 称号リスト::GetInstance()->Load(); },
        [](const Row& row) {
            const char* name = nullptr;
            if (row.loads && row.kind != kEmpty && row.kind != kCrOnly) {
                EXPECT_TRUE(称号リスト::GetInstance()->GetName(2, name));
            }
        });
}

// The player's panel shows at most a title name's worth of a damaged name.
TEST_F(DamagedTable, OverLongTitleNameIsCutOnThePlayerPanel) {
    damage::WriteSaveFiles();
    DamageFile("data/称号リスト.csv", kLongText, kCsv);
    ASSERT_TRUE(称号リスト::GetInstance()->Load());
    プレイヤー情報* player = プレイヤー情報::GetInstance();
    player->AddTitle(1);
    ASSERT_TRUE(player->ComposePanel());
    std::string text = player->szTitlesText;
    EXPECT_LT(text.size(), sizeof player->szTitlesText);
    EXPECT_EQ(test::Utf8(text), "《称号》\n\nキューブ見習いああああああああ\n");
}

template <class List>
void CheckInitialLevels(const char* path, const char* owner) {
    std::vector<Row> rows = ReaderRows(owner);
    CheckRows(
        path, kCsv, "", rows,
        [] {
            List* list = List::GetInstance();
            list->bLoadInitial = true;
            list->aRecords.clear();
            list->aRecords.push_back(std::make_unique<ステージ情報>());
            list->aRecords[0]->iLevel = 77;
            list->iStageCount = 1;
            return list->Load();
        },
        [](const Row& row) {
            List* list = List::GetInstance();
            ASSERT_EQ(static_cast<int>(list->aRecords.size()), list->iStageCount);
            if (!row.loads) {
                ASSERT_EQ(list->iStageCount, 1);  // a failed load keeps the records it had
                EXPECT_EQ(list->aRecords[0]->iLevel, 77);
                return;
            }
            for (const auto& record : list->aRecords) ExpectFits(record->szTime, sizeof record->szTime, row.kind);
        });
}

TEST_F(DamagedTable, InitialTrialLevels) {
    CheckInitialLevels<ステージ情報リスト>("data/トライアルモード情報リスト_初期.csv",
                                           "falseを取得しました @ ステージ情報リスト.cpp");
}

TEST_F(DamagedTable, InitialSpeedLevels) {
    CheckInitialLevels<スピードステージ情報リスト>("data/スピードモード情報リスト_初期.csv",
                                                   "falseを取得しました @ スピードステージ情報リスト.cpp");
}

// One record only: cutting it leaves a line without its line feed.
TEST_F(DamagedTable, InitialPlayerInfo) {
    const char* owner = "falseを取得しました @ プレイヤー情報.cpp";
    std::vector<Row> rows = ReaderRows(owner);
    for (Row& row : rows) {
        if (row.kind == kExtraCell || row.kind == kMissingCell) row = {row.kind, true, "", ""};
    }
    CheckRows(
        "data/プレイヤー情報_初期.csv", kCsv, "", rows,
        [] {
            プレイヤー情報* player = プレイヤー情報::GetInstance();
            player->bLoadInitial = true;
            player->iTrialExp = 77;
            return player->Load();
        },
        [](const Row& row) {
            プレイヤー情報* player = プレイヤー情報::GetInstance();
            if (!row.loads) {
                EXPECT_EQ(player->iTrialExp, 77);
            }
            if (row.kind == kExtraCell) {
                EXPECT_EQ(player->aTitles, (std::list<int>{1}));
            }
            if (row.kind == kHugeNumber) {
                EXPECT_EQ(player->iSelectableTrialLevel, 2147483647);
            }
        });
}

}  // namespace
