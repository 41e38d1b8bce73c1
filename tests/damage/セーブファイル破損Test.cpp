// Damaged save files as the game loads them: the cube state, the operation
// history, the macro file, the level lists and the player info. A load never
// rewrites a save; a failed load keeps what the game held before.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "app/メイン.h"
#include "cube/面管理.h"
#include "damage/DamageSupport.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "progress/ステージ情報リスト.h"
#include "progress/スピードステージ情報リスト.h"
#include "progress/プレイヤー情報.h"
#include "support/GameTest.h"

namespace {

using namespace damage;

using DamagedSave = test::GameTest;

// Report prefixes the rows expect from the CSV reader. kCountFailed has no " @ file" part, so it
// matches whatever the reader appends to it.
constexpr const char* kOpenFailed = "0以外を取得しました @ CSVファイル.cpp";
constexpr const char* kCountFailed = "データ件数検出失敗";
constexpr const char* kFormatFailed = "データフォーマット異常 @ CSVファイル.cpp";
constexpr const char* kStoreFailed = "データ保持失敗 @ CSVファイル.cpp";
// Files the game's file rule refuses before reading a byte.
constexpr const char* kTooLarge = "大きすぎるため読みません";
constexpr const char* kNotAFile = "通常のファイルではないため読みません";
constexpr const char* kAFolder = "ファイルの代わりにフォルダがあります";

// The 54 colour ids, face by face, gathered in one vector so that whole cube states compare with
// ==.
std::vector<int> Colors() {
    std::vector<int> colors;
    面管理* cube = 面管理::GetInstance();
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 9; ++i) colors.push_back(cube->GetColor(s, i));
    return colors;
}

// The cube state file has no header: a file without line feeds is one
// unfinished line of values.
TEST_F(DamagedSave, CubeStateLeavesTheCubeAsItWasWhenUnreadable) {
    // The last report when 面管理 gives up; the reader's own report comes before it in the chain.
    const char* owner = "falseを取得しました @ 面管理.cpp";
    std::vector<int> solved;
    CheckRows(
        "data/キューブの状態.csv", kCsv, "",
        {
            {kMissing, false, kOpenFailed, owner},
            {kEmpty, true, "", ""},
            {kCutMidLine, false, kCountFailed, owner},
            {kCrOnly, false, kCountFailed, owner},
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
        },
        [&] {
            // Init runs first, so solved holds the cube as it was before the load; a failed Init
            // counts as a failed load.
            if (!面管理::GetInstance()->Init()) return false;
            solved = Colors();
            return 面管理::GetInstance()->LoadState();
        },
        [&](const Row& row) {
            std::vector<int> now = Colors();
            // A failed load and an empty file must both leave the cube as Init made it.
            if (!row.loads || row.kind == kEmpty) {
                EXPECT_EQ(now, solved);
            }
            // Ids that are no colour's id load as black, never as another id's colour.
            if (row.kind == kNonNumeric || row.kind == kHugeNumber) {
                // Only face 0 is checked: the target is the first line, and every one of its nine
                // values was replaced.
                EXPECT_EQ(std::count(now.begin(), now.begin() + 9, 0), 9);
            }
            if (row.kind == kLongText || row.kind == kBadBytes) {
                EXPECT_NE(now, solved);  // the numbers at the front of each value still count
            }
        });
}

// The history is read whole before anything changes.
TEST_F(DamagedSave, HistoryStaysAsItWasWhenUnreadable) {
    const char* owner = "falseを取得しました @ 操作履歴.cpp";
    CheckRows(
        "data/操作履歴.csv", kCsv, "",
        {
            {kMissing, false, kOpenFailed, owner},
            {kEmpty, true, "", ""},
            {kCutMidLine, true, "", ""},  // the unfinished last line is dropped
            {kCrOnly, true, "", ""},      // one unfinished line: nothing
            {kExtraCell, false, kFormatFailed, owner},
            {kMissingCell, false, kStoreFailed, owner},
            {kNonNumeric, true, "", ""},
            {kHugeNumber, true, "", ""},
            {kLongText, true, "", ""},
            {kBadBytes, true, "", ""},
            {kHashInValue, true, "", ""},
            {kTenMegabytes, false, kTooLarge, owner},
            {kPipe, false, kNotAFile, owner},
            {kDeviceLink, false, kNotAFile, owner},
            {kFolder, false, kAFolder, owner},
        },
        [] {
            // One entry is added before Load, so the after-check can tell whether a failed load
            // kept the history as it was.
            操作履歴* history = 操作履歴::GetInstance();
            history->Add(test::Sjis("１←").c_str());
            return history->Load();
        },
        [](const Row& row) {
            操作履歴* history = 操作履歴::GetInstance();
            // Expected entry counts after each load, out of the file's three entries. In
            // kCutMidLine, two lines remain, the second unfinished and dropped, which leaves 1.
            // Each failed load keeps the one entry added above.
            struct {
                Kind kind;
                int count;
            } const counts[] = {{kMissing, 1},   {kEmpty, 0},       {kCutMidLine, 1},  {kCrOnly, 0},
                                {kExtraCell, 1}, {kMissingCell, 1}, {kNonNumeric, 3},  {kHugeNumber, 3},
                                {kLongText, 3},  {kBadBytes, 3},    {kHashInValue, 2}, {kTenMegabytes, 1},
                                {kPipe, 1},      {kDeviceLink, 1},  {kFolder, 1}};
            for (const auto& c : counts)
                if (c.kind == row.kind) {
                    EXPECT_EQ(history->iCount, c.count);
                }
            if (!row.loads) {
                // The kept entry is the one Add made: number 1, right-aligned in four columns,
                // then its move.
                EXPECT_EQ(test::Utf8(history->aEntries[0]).rfind("   1 １← ", 0), 0u);
            }
            // However long the damaged line was, every entry must end inside its fixed kEntrySize
            // buffer.
            for (int i = 0; i < history->iCount; ++i) {
                std::size_t length = strnlen(history->aEntries[i], 操作履歴::kEntrySize);
                ASSERT_LT(length, static_cast<std::size_t>(操作履歴::kEntrySize));
            }
        });
}

// Entries that carry no operation (damaged, or cut short) are stepped over:
// the cube stays as it is, even where an older, longer entry held a code.
TEST_F(DamagedSave, HistoryEntriesWithoutAnOperationAreSteppedOver) {
    damage::WriteSaveFiles();
    ASSERT_TRUE(面管理::GetInstance()->Init());
    操作履歴* history = 操作履歴::GetInstance();
    // Four entries that hold a move are added first, so that the stepped-over entries loaded next
    // replace older entries which held a code.
    for (int i = 0; i < 4; ++i) history->Add(test::Sjis("７→").c_str());
    test::WriteBytes("data/操作履歴.csv",
                     std::string("   1 \x82\n   2 \x80\xA0\xFF\n   3\n") + test::Sjis("   4 ７→ 00:00:09\n"));
    std::vector<int> solved = Colors();
    ASSERT_TRUE(history->Load());
    ASSERT_EQ(history->iCount, 4);
    // Applying any of the first three must leave the cube untouched.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(history->ApplyAt(i));
        EXPECT_EQ(Colors(), solved) << "entry " << i;
    }
    ASSERT_TRUE(history->ApplyAt(3));
    EXPECT_NE(Colors(), solved);
    // Undoing all four in reverse order, the empty ones included, must bring the cube back.
    for (int i = 3; i >= 0; --i) ASSERT_TRUE(history->ApplyInverseAt(i));
    EXPECT_EQ(Colors(), solved);
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{});
}

// A macro file that cannot be read is moved aside, so that the next save
// cannot write over the player's macros; a readable one is never touched.
TEST_F(DamagedSave, MacroFileIsSetAsideWhenUnreadable) {
    const char* kMacroPath = "data/操作マクロ.csv";
    // The first numbered name, used when no earlier copy exists.
    const char* aside = "data/操作マクロ.csv.unreadable-1";
    const char* owner = "falseを取得しました @ 操作マクロ.cpp";
    const char* setAside = "操作マクロのファイルが読めないため、data/操作マクロ.csv.unreadable-1 に移して残しました";
    const char* noPicture = "NGを取得しました @ 画像.cpp";
    // The macros field is the number of entries kept in mapMacros; movedAside says whether the
    // file is expected to be renamed.
    struct {
        Kind kind;
        bool loads;
        bool movedAside;
        const char* firstReport;
        const char* lastReport;
        int macros;
    } const rows[] = {
        {kMissing, false, false, kOpenFailed, owner, 0},
        {kEmpty, true, false, "", "", 0},
        {kCutMidLine, true, false, "", "", 1},
        {kCrOnly, false, true, kCountFailed, setAside, 0},
        {kExtraCell, false, true, kFormatFailed, setAside, 0},
        {kMissingCell, false, true, kFormatFailed, setAside, 0},
        // The picture number is gone: the macro stays, without its picture.
        {kNonNumeric, false, false, noPicture, "NGを取得しました @ 操作マクロ.cpp", 2},
        {kHugeNumber, false, false, noPicture, "NGを取得しました @ 操作マクロ.cpp", 2},
        {kLongText, true, false, "", "", 2},
        {kBadBytes, true, false, "", "", 2},
        {kHashInValue, true, false, "", "", 1},
        {kTenMegabytes, false, true, kTooLarge, setAside, 0},
        {kPipe, false, true, kNotAFile, setAside, 0},
        {kDeviceLink, false, true, kNotAFile, setAside, 0},
        {kFolder, false, true, kAFolder, setAside, 0},
    };
    // Mirrors CheckRows, with added checks that the file was moved aside and of the macro count.
    for (const auto& row : rows) {
        if (!Placeable(row.kind)) continue;
        SCOPED_TRACE(NameOf(row.kind));
        test::DeleteAllInstances();  // before the reset: they free what the platform gave them
        fake::Reset();
        std::filesystem::remove_all("data");
        WriteSaveFiles();
        DamageFile("data/操作マクロ.csv", row.kind, kCsv);
        std::map<std::string, std::string> before = Snapshot();
        操作マクロ* macros = 操作マクロ::GetInstance();
        EXPECT_EQ(macros->Load(), row.loads);
        std::vector<std::string> chain = test::ReportChain();
        if (*row.firstReport == '\0') {
            EXPECT_EQ(chain, std::vector<std::string>{});
        } else if (chain.empty()) {
            ADD_FAILURE() << "no report";
        } else {
            EXPECT_EQ(chain.front().rfind(row.firstReport, 0), 0u) << chain.front();
            EXPECT_EQ(chain.back().rfind(row.lastReport, 0), 0u) << chain.back();
        }
        EXPECT_EQ(static_cast<int>(macros->mapMacros.size()), row.macros);
        std::vector<std::string> changed = ChangedSince(before);
        bool hostile = row.kind == kPipe || row.kind == kDeviceLink || row.kind == kFolder;
        if (row.movedAside && hostile) {  // moved as it is, never read
            EXPECT_EQ(changed, std::vector<std::string>{});
            // symlink_status checks the entry itself without following it, so a link to /dev/zero
            // and a pipe are tested as they are and never opened.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(aside))));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::u8path(kMacroPath))));
        } else if (row.movedAside) {
            // A moved regular file shows as its old path gone and the new path added, in
            // ChangedSince's order, and its bytes must be unchanged.
            EXPECT_EQ(changed, (std::vector<std::string>{"data/操作マクロ.csv", aside}));
            EXPECT_EQ(test::ReadBytes(aside), before["data/操作マクロ.csv"]);
        } else {
            EXPECT_EQ(changed, std::vector<std::string>{});
        }
        for (const auto& [name, macro] : macros->mapMacros) {
            // Every kept macro's code string must end inside its buffer, even after kLongText.
            EXPECT_LT(strnlen(macro.szCodes, sizeof macro.szCodes), sizeof macro.szCodes);
        }
    }
}

// A second unreadable file goes beside the first instead of replacing it.
TEST_F(DamagedSave, EachUnreadableMacroFileKeepsItsOwnCopy) {
    // An older aside copy exists before the load, so the move has to take the next number, -2, and
    // leave -1 alone.
    WriteSaveFiles();
    test::WriteBytes("data/操作マクロ.csv.unreadable-1", "older");
    DamageFile("data/操作マクロ.csv", kExtraCell, kCsv);
    std::string damaged = test::ReadBytes("data/操作マクロ.csv");
    EXPECT_FALSE(操作マクロ::GetInstance()->Load());
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv.unreadable-1"), "older");
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv.unreadable-2"), damaged);
    EXPECT_FALSE(test::Exists("data/操作マクロ.csv"));
}

// Shared by both level lists, whose records are ステージ情報 and whose fields are read directly.
template <class List>
void CheckSavedLevels(const char* path, const char* owner) {
    CheckRows(
        path, kCsv, "",
        {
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
        },
        [] {
            // A single marker record with level 77 is put in place, so the after-check can tell
            // whether a failed load kept the list.
            List* list = List::GetInstance();
            list->bLoadInitial = false;
            list->aRecords.clear();
            list->aRecords.push_back(std::make_unique<ステージ情報>());
            list->aRecords[0]->iLevel = 77;
            list->iStageCount = 1;
            return list->Load();
        },
        [](const Row& row) {
            List* list = List::GetInstance();
            // After every load the record vector and the stored count must agree.
            ASSERT_EQ(static_cast<int>(list->aRecords.size()), list->iStageCount);
            if (!row.loads) {
                ASSERT_EQ(list->iStageCount, 1);
                EXPECT_EQ(list->aRecords[0]->iLevel, 77);
            }
            for (const auto& record : list->aRecords) {
                EXPECT_LT(strnlen(record->szTime, sizeof record->szTime), sizeof record->szTime);
            }
            // The oversized number in the first record must read as 2147483647, the largest int.
            if (row.kind == kHugeNumber) {
                EXPECT_EQ(list->aRecords[0]->iExp, 2147483647);
            }
        });
}

TEST_F(DamagedSave, TrialLevelsKeepTheirRecordsWhenUnreadable) {
    CheckSavedLevels<ステージ情報リスト>("data/トライアルモード情報リスト.csv",
                                         "falseを取得しました @ ステージ情報リスト.cpp");
}

TEST_F(DamagedSave, SpeedLevelsKeepTheirRecordsWhenUnreadable) {
    CheckSavedLevels<スピードステージ情報リスト>("data/スピードモード情報リスト.csv",
                                                 "falseを取得しました @ スピードステージ情報リスト.cpp");
}

TEST_F(DamagedSave, PlayerInfo) {
    const char* owner = "falseを取得しました @ プレイヤー情報.cpp";
    CheckRows(
        "data/プレイヤー情報.csv", kCsv, "",
        {
            {kMissing, false, kOpenFailed, owner},
            {kEmpty, true, "", ""},
            {kCutMidLine, false, kCountFailed, owner},
            {kCrOnly, true, "", ""},
            {kExtraCell, true, "", ""},    // one title more
            {kMissingCell, true, "", ""},  // one title less
            {kNonNumeric, true, "", ""},
            {kHugeNumber, true, "", ""},
            {kLongText, true, "", ""},
            {kBadBytes, true, "", ""},
            {kHashInValue, true, "", ""},
            {kTenMegabytes, false, kTooLarge, owner},
            {kPipe, false, kNotAFile, owner},
            {kDeviceLink, false, kNotAFile, owner},
            {kFolder, false, kAFolder, owner},
        },
        [] {
            プレイヤー情報* player = プレイヤー情報::GetInstance();
            // The marker value 77 shows whether a failed load left the player info untouched.
            player->bLoadInitial = false;
            player->iTrialExp = 77;
            return player->Load();
        },
        [](const Row& row) {
            プレイヤー情報* player = プレイヤー情報::GetInstance();
            if (!row.loads) {
                EXPECT_EQ(player->iTrialExp, 77);
            }
            // The appended cell "1" adds one title beside the record's own, which gives {1, 1}.
            if (row.kind == kExtraCell) {
                EXPECT_EQ(player->aTitles, (std::list<int>{1, 1}));
            }
            if (row.kind == kMissingCell) {
                // The record's last cell is gone, and with it the only title.
                EXPECT_EQ(player->aTitles, std::list<int>{});
            }
            if (row.kind == kLongText) {
                // The value 1500 still reads from the leading digits of the grown second cell.
                EXPECT_EQ(player->iTrialExp, 1500);
            }
        });
}

// Continuing a game from damaged saves: the game either plays on or ends
// with its report lines; in both cases every file on disk stays as it was.
TEST_F(DamagedSave, ContinuingFromADamagedSaveChangesNoFile) {
    struct {
        const char* path;
        Kind kind;
        // Rows that play on must reach the frame limit; the others must end with a start-of-play
        // failure.
        bool playsOn;  // else the start of play fails and the program ends
    } const rows[] = {
        {"data/プレイヤー情報.csv", kExtraCell, true},
        {"data/プレイヤー情報.csv", kCutMidLine, false},
        {"data/プレイヤー情報.csv", kHugeNumber, true},
        {"data/トライアルモード情報リスト.csv", kTenMegabytes, false},
        {"data/トライアルモード情報リスト.csv", kPipe, false},
        {"data/操作マクロ.csv", kDeviceLink, true},  // moved aside: play goes on without macros
        {"data/トライアルモード情報リスト.csv", kExtraCell, false},
        {"data/トライアルモード情報リスト.csv", kCrOnly, true},
        {"data/トライアルモード情報リスト.csv", kHugeNumber, true},
        {"data/スピードモード情報リスト.csv", kMissingCell, false},
        {"data/スピードモード情報リスト.csv", kHugeNumber, true},
        {"data/操作マクロ.csv", kLongText, true},
        {"data/操作マクロ.csv", kBadBytes, true},
    };
    constexpr int kFrames = 12;
    for (const auto& row : rows) {
        if (!Placeable(row.kind)) continue;
        SCOPED_TRACE(std::string(row.path) + ": " + NameOf(row.kind));
        test::DeleteAllInstances();  // before the reset: they free what the platform gave them
        fake::Reset();
        std::filesystem::remove_all("data");
        WriteSaveFiles();
        DamageFile(row.path, row.kind, kCsv);
        std::map<std::string, std::string> before = Snapshot();
        // The title offers "continue" first: choose it, then a few frames of play.
        fake::ScriptKeysPerFrame({0, 0, platform::kPadA, 0, 0, 0});
        fake::CloseWindowAfterFrames(kFrames);
        // RunProgram returns 0 when play goes on until the window closes, and -1 when the start
        // fails.
        EXPECT_EQ(RunProgram(), row.playsOn ? 0 : -1);  // a failure that ends the game says so
        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty());
        // The main loop's report ends the chain in both outcomes.
        EXPECT_EQ(chain.back(), "NGを取得しました @ メインループ.cpp");
        // A start failure is detected by its report in the chain, and it must occur exactly when
        // the row does not play on.
        bool startFailed = std::find(chain.begin(), chain.end(), "falseを取得しました @ プレイ.cpp") != chain.end();
        EXPECT_EQ(startFailed, !row.playsOn);
        if (row.playsOn) {
            // Only a game that plays on runs the full count of frames before
            // CloseWindowAfterFrames closes it.
            EXPECT_EQ(fake::FrameCount(), kFrames);
        }
        // A whole run, from the title through play to exit, must leave every file on disk
        // unchanged.
        EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
        // Clears the instances so the next row, or the next test, starts fresh.
        test::DeleteAllInstances();
    }
}

}  // namespace
