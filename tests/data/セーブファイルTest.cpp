// The game's saves: a whole file through a temporary, the cube and its history
// as one save that a stop at any moment leaves all old or all new, failed
// saves kept for another try and told to the player, and the clean-up at the
// next start.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/セーブファイル.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

using SaveFile = test::GameTest;

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::u8path(folder)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// ---- one file ----------------------------------------------------------------------

TEST_F(SaveFile, WriteReplacesTheFileWithExactlyTheTextAndLeavesNoTemporary) {
    test::WriteBytes("data/s.csv", "old contents that are longer\n");
    ASSERT_TRUE(セーブファイル::Write("data/s.csv", "# h\n1,2\n"));
    EXPECT_EQ(test::ReadBytes("data/s.csv"), "# h\n1,2\n");
    ASSERT_TRUE(セーブファイル::Write("data/e.csv", ""));
    EXPECT_EQ(test::ReadBytes("data/e.csv"), "");
    std::string path = test::Sjis("data/プレイヤー情報.csv");
    ASSERT_TRUE(セーブファイル::Write(path.c_str(), "1\n"));
    EXPECT_EQ(test::ReadBytes("data/プレイヤー情報.csv"), "1\n");
    EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"e.csv", "s.csv", "プレイヤー情報.csv"}));
    EXPECT_FALSE(セーブファイル::HasUnsaved());
}

// Every step that can fail leaves the old file whole and no temporary, keeps
// the text for the next try and tells the player why, in one box.
TEST_F(SaveFile, AFailedWriteKeepsTheOldFileAndTellsWhy) {
    struct {
        const char* failing;
        int error;
        const char* report;
        const char* reason;
    } const cases[] = {
        {"OpenFile", EACCES, "0以外を取得しました", "書き込みが許されていません"},
        {"WriteBlock", ENOSPC, "ファイル書き込み失敗　書き込み要素数=0", "ディスクの空きが足りません"},
        {"SyncFile", EDQUOT, "ファイル書き込み失敗　書き込み要素数=0", "ディスクの空きが足りません"},
        {"CloseFile", EIO, "0以外を取得しました", "ファイルを書けませんでした"},
        {"RenameFile", EISDIR, "0以外を取得しました", "ファイルの名前のフォルダがあります"},
        {"RenameFile", EROFS, "0以外を取得しました", "書き込みが許されていません"},
        {"SyncFolder", EIO, "0以外を取得しました", "ファイルを書けませんでした"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        test::WriteBytes("data/keep.csv", "1,2\n3,4\n");
        fake::ClearReports();
        fake::FailCall(c.failing, 1, c.error);
        EXPECT_FALSE(セーブファイル::Write("data/keep.csv", "9,9\n"));
        if (std::string(c.failing) != "SyncFolder") {
            EXPECT_EQ(test::ReadBytes("data/keep.csv"), "1,2\n3,4\n");
        }
        EXPECT_EQ(FilesIn("data"), std::vector<std::string>{"keep.csv"});
        EXPECT_EQ(test::ReportChain(), std::vector<std::string>{std::string(c.report) + " @ セーブファイル.cpp"});
        std::string notice;
        ASSERT_TRUE(セーブファイル::TakeFailureNotice(notice));
        EXPECT_EQ(test::Utf8(notice),
                  std::string("《保存できませんでした》\n") + c.reason +
                      "\ndata/keep.csv\n原因を取り除いてからメニューの「セーブする」を選ぶと、もう一度保存します");
        EXPECT_FALSE(セーブファイル::TakeFailureNotice(notice)) << "told once";
        EXPECT_TRUE(セーブファイル::HasUnsaved());
        ASSERT_TRUE(セーブファイル::RetryUnsaved());
        EXPECT_EQ(test::ReadBytes("data/keep.csv"), "9,9\n");
    }
}

// The game never writes a file it would refuse to read back.
TEST_F(SaveFile, ATextOverTheCapOfItsKindIsNotSaved) {
    test::WriteBytes("data/keep.csv", "1\n");
    EXPECT_FALSE(セーブファイル::Write("data/keep.csv", std::string((1 << 20) + 1, '1')));
    EXPECT_EQ(test::ReadBytes("data/keep.csv"), "1\n");
    EXPECT_EQ(FilesIn("data"), std::vector<std::string>{"keep.csv"});
    std::string notice;
    ASSERT_TRUE(セーブファイル::TakeFailureNotice(notice));
    EXPECT_NE(test::Utf8(notice).find("ゲームが読める大きさを超えます\ndata/keep.csv"), std::string::npos);
    ASSERT_TRUE(セーブファイル::Write("data/keep.csv", std::string(1 << 20, '1')));
}

// The newest text waits for the next try; a save that works meanwhile takes
// its place, and a retry that fails again is told again.
TEST_F(SaveFile, RetryWritesTheNewestTextOfEachFile) {
    fake::FailCall("RenameFile", 1, ENOSPC);
    EXPECT_FALSE(セーブファイル::Write("a.csv", "first\n"));
    fake::FailCall("RenameFile", 1, ENOSPC);
    EXPECT_FALSE(セーブファイル::Write("a.csv", "second\n"));
    fake::FailCall("RenameFile", 1, ENOSPC);
    EXPECT_FALSE(セーブファイル::Write("b.csv", "b\n"));
    ASSERT_TRUE(セーブファイル::Write("b.csv", "b saved\n"));
    std::string notice;
    ASSERT_TRUE(セーブファイル::TakeFailureNotice(notice));
    EXPECT_NE(test::Utf8(notice).find("a.csv\nb.csv\n"), std::string::npos) << test::Utf8(notice);
    fake::FailCall("OpenFile", 1, EACCES);
    EXPECT_FALSE(セーブファイル::RetryUnsaved());
    ASSERT_TRUE(セーブファイル::TakeFailureNotice(notice));
    EXPECT_NE(test::Utf8(notice).find("書き込みが許されていません\na.csv\n"), std::string::npos);
    ASSERT_TRUE(セーブファイル::RetryUnsaved());
    EXPECT_EQ(test::ReadBytes("a.csv"), "second\n");
    EXPECT_EQ(test::ReadBytes("b.csv"), "b saved\n");
    EXPECT_FALSE(セーブファイル::HasUnsaved());
}

#ifndef _WIN32  // a link needs a privilege on Windows that a player's game never has
// Whatever stands where the temporary goes is removed, never written through:
// a link left there by someone else must not carry the save elsewhere.
TEST_F(SaveFile, ALinkInThePlaceOfTheTemporaryIsNotFollowed) {
    test::WriteBytes("elsewhere.txt", "not the game's\n");
    fs::create_directory("data");
    fs::create_symlink(fs::absolute("elsewhere.txt"), fs::u8path("data/s.csv.tmp"));
    ASSERT_TRUE(セーブファイル::Write("data/s.csv", "1\n"));
    EXPECT_EQ(test::ReadBytes("elsewhere.txt"), "not the game's\n");
    EXPECT_EQ(test::ReadBytes("data/s.csv"), "1\n");
    EXPECT_FALSE(fs::is_symlink(fs::u8path("data/s.csv")));
}
#endif

// ---- the cube and its history ---------------------------------------------------------

const std::vector<セーブファイル::Contents> kNewPair = {{"data/cube.csv", "new cube\n"},
                                                        {"data/history.csv", "new history\n"}};

void WriteOldPair() {
    test::WriteBytes("data/cube.csv", "old cube\n");
    test::WriteBytes("data/history.csv", "old history\n");
}

std::string Pair() {
    return test::ReadBytes("data/cube.csv") + test::ReadBytes("data/history.csv");
}

TEST_F(SaveFile, ThePairIsWrittenWhole) {
    WriteOldPair();
    ASSERT_TRUE(セーブファイル::WriteTogether(kNewPair));
    EXPECT_EQ(Pair(), "new cube\nnew history\n");
    EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"cube.csv", "history.csv"}));
}

// A failure at any step before the renames leaves both old files, no
// temporary and no marker.
TEST_F(SaveFile, APairThatFailsBeforeItsRenamesStaysOld) {
    struct {
        const char* failing;
        int nth;
    } const cases[] = {
        {"OpenFile", 1}, {"OpenFile", 2}, {"OpenFile", 5},   {"WriteBlock", 2},
        {"SyncFile", 1}, {"SyncFile", 3}, {"RenameFile", 1}, {"SyncFolder", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.failing) + " " + std::to_string(c.nth));
        WriteOldPair();
        fake::FailCall(c.failing, c.nth, ENOSPC);
        EXPECT_FALSE(セーブファイル::WriteTogether(kNewPair));
        EXPECT_EQ(Pair(), "old cube\nold history\n");
        EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"cube.csv", "history.csv"}));
        ASSERT_TRUE(セーブファイル::RetryUnsaved());
        EXPECT_EQ(Pair(), "new cube\nnew history\n");
    }
}

// A folder where the history goes fails the save before the cube is replaced.
TEST_F(SaveFile, AFolderInThePlaceOfTheSecondFileFailsThePairBeforeAnyRename) {
    test::WriteBytes("data/cube.csv", "old cube\n");
    fs::create_directory(fs::u8path("data/history.csv"));
    EXPECT_FALSE(セーブファイル::WriteTogether(kNewPair));
    EXPECT_EQ(test::ReadBytes("data/cube.csv"), "old cube\n");
    EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"cube.csv", "history.csv"}));
    std::string notice;
    ASSERT_TRUE(セーブファイル::TakeFailureNotice(notice));
    EXPECT_NE(test::Utf8(notice).find("ファイルの名前のフォルダがあります\ndata/cube.csv\ndata/history.csv\n"),
              std::string::npos);
    fs::remove(fs::u8path("data/history.csv"));
    ASSERT_TRUE(セーブファイル::RetryUnsaved());
    EXPECT_EQ(Pair(), "new cube\nnew history\n");
}

// Where a stop (a kill, a crash, a power cut) can leave the folder, and what
// the next start makes of it: a pair with its marker is finished, one
// without is undone, and no temporary stays.
TEST_F(SaveFile, TheNextStartFinishesAMarkedPairAndUndoesAnUnmarkedOne) {
    struct {
        const char* stoppedAt;
        std::vector<std::pair<const char*, const char*>> files;  // name in data/, contents
        const char* pair;
    } const cases[] = {
        {"writing the temporaries",
         {{"cube.csv", "old cube\n"},
          {"history.csv", "old history\n"},
          {"cube.csv.tmp", "new cube\n"},
          {"history.csv.tmp", "new hi"}},
         "old cube\nold history\n"},
        {"writing the marker",
         {{"cube.csv", "old cube\n"},
          {"history.csv", "old history\n"},
          {"cube.csv.tmp", "new cube\n"},
          {"history.csv.tmp", "new history\n"},
          {"cube.csv.commit.tmp", "cube.csv\nhis"}},
         "old cube\nold history\n"},
        {"the marker in place",
         {{"cube.csv", "old cube\n"},
          {"history.csv", "old history\n"},
          {"cube.csv.tmp", "new cube\n"},
          {"history.csv.tmp", "new history\n"},
          {"cube.csv.commit", "cube.csv\nhistory.csv\n"}},
         "new cube\nnew history\n"},
        {"between the renames",
         {{"cube.csv", "new cube\n"},
          {"history.csv", "old history\n"},
          {"history.csv.tmp", "new history\n"},
          {"cube.csv.commit", "cube.csv\nhistory.csv\n"}},
         "new cube\nnew history\n"},
        {"before the marker went",
         {{"cube.csv", "new cube\n"}, {"history.csv", "new history\n"}, {"cube.csv.commit", "cube.csv\nhistory.csv\n"}},
         "new cube\nnew history\n"},
        {"the first save of all",
         {{"cube.csv.tmp", "new cube\n"},
          {"history.csv.tmp", "new history\n"},
          {"cube.csv.commit", "cube.csv\nhistory.csv\n"}},
         "new cube\nnew history\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stoppedAt);
        fs::remove_all("data");
        for (const auto& [name, contents] : c.files) test::WriteBytes(std::string("data/") + name, contents);
        fake::ClearReports();
        セーブファイル::Recover("data");
        EXPECT_EQ(Pair(), c.pair);
        EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"cube.csv", "history.csv"}));
        EXPECT_FALSE(test::ReportChain().empty()) << "the journal says what was done";
    }
}

// A marker names files beside it and nothing else: a name that climbs out of
// the folder is not renamed, and its temporary is not taken for the game's.
TEST_F(SaveFile, AMarkerNamingAFileOutsideItsFolderIsNotFollowed) {
    test::WriteBytes("outside.csv", "kept\n");
    test::WriteBytes("data/../outside.csv.tmp", "planted\n");
    test::WriteBytes("data/cube.csv.commit", "../outside.csv\n/etc/passwd\n");
    セーブファイル::Recover("data");
    EXPECT_EQ(test::ReadBytes("outside.csv"), "kept\n");
    EXPECT_EQ(FilesIn("data"), std::vector<std::string>{});
    EXPECT_FALSE(test::ReportsContaining("セーブの印に読めない名前があります").empty());
}

// Nothing of a folder without temporaries or markers changes.
TEST_F(SaveFile, RecoverLeavesAFolderOfFinishedSavesAlone) {
    WriteOldPair();
    test::WriteBytes("data/notes.txt", "a.tmp is a name inside a file\n");
    セーブファイル::Recover("data");
    セーブファイル::Recover("missing folder");
    EXPECT_EQ(Pair(), "old cube\nold history\n");
    EXPECT_EQ(FilesIn("data"), (std::vector<std::string>{"cube.csv", "history.csv", "notes.txt"}));
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{});
}

// ---- an unreadable file kept aside ------------------------------------------------------

TEST_F(SaveFile, KeepAsideTakesTheFirstFreeNumber) {
    test::WriteBytes("data/x.ini", "damaged");
    test::WriteBytes("data/x.ini.unreadable-1", "older");
    std::string aside;
    ASSERT_TRUE(セーブファイル::KeepAside("data/x.ini", aside));
    EXPECT_EQ(aside, "data/x.ini.unreadable-2");
    EXPECT_EQ(test::ReadBytes("data/x.ini.unreadable-1"), "older");
    EXPECT_EQ(test::ReadBytes("data/x.ini.unreadable-2"), "damaged");
    EXPECT_FALSE(test::Exists("data/x.ini"));
}

}  // namespace
