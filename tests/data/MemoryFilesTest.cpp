// Files held in memory by the test backend (the fuzz targets' files): every
// file operation the game uses answers as it does on the disk, and the disk
// is left alone.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/初期化ファイル.h"
#include "support/GameTest.h"

namespace {

// Switches memory files off before the base teardown, so a test stopped by a failed assertion does
// not leave the next test in memory mode.
class MemoryFiles : public test::GameTest {
protected:
    void TearDown() override {
        fake::UseMemoryFiles(false);
        test::GameTest::TearDown();
    }
};

// Paths and texts are written in UTF-8 here and handed to the game as Shift-JIS.
std::string S(const char* utf8) {
    return test::Sjis(utf8);
}

// Reads the whole file in 64-byte chunks. A file that cannot be opened yields "<missing>", so its
// absence shows up in the compared notes.
std::string Contents(const std::string& sjisPath) {
    std::FILE* file = platform::OpenFile(sjisPath.c_str(), "rb");
    if (file == nullptr) return "<missing>";
    std::string text;
    char buffer[64];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    platform::CloseFile(file);
    return text;
}

// True only when the single block is written and the close succeeds; the close happens even after
// a failed write.
bool Put(const std::string& sjisPath, const char* mode, const std::string& bytes) {
    std::FILE* file = platform::OpenFile(sjisPath.c_str(), mode);
    if (file == nullptr) return false;
    bool ok = platform::WriteBlock(file, bytes.data(), bytes.size()) == 1;
    return platform::CloseFile(file) == 0 && ok;
}

// One line per step: what the game would see, in the order it did it.
std::vector<std::string> RunScript() {
    // Each step adds one "step: result" note. Both runs of this script must give the same list, so
    // the order of the steps is part of what is compared.
    std::vector<std::string> seen;
    auto note = [&](const char* step, const std::string& result) { seen.push_back(std::string(step) + ": " + result); };
    const std::string table = S("data/表.csv");
    const std::string folder = S("data/マクロ画像");
    // Runs before data exists, so the write is expected to fail in both backends.
    note("write into a missing folder", Put(table, "wb", "x") ? "ok" : "failed");
    note("make data", std::to_string(platform::MakeDirectory("data")));
    // Whatever a second MakeDirectory on an existing folder returns is noted, and both backends
    // must agree on it.
    note("make data again", std::to_string(platform::MakeDirectory("data")));
    note("make a folder in a missing one", std::to_string(platform::MakeDirectory(S("a/b").c_str())));
    note("crash-safe save", セーブファイル::Write(table.c_str(), S("# 色\n1,赤\n")) ? "ok" : "failed");
    // The save must not leave its ".tmp" file behind.
    note("no temporary file left", platform::FileExists((table + ".tmp").c_str()) ? "left" : "none");
    CSVファイル csv;
    // The seventh note, checked by its text in the test below.
    note("table read back", csv.Open(table.c_str()) ? test::Utf8(csv.Cell(0, 1)) : "failed");
    note("append", Put(table, "ab", S("2,青\n")) ? test::Utf8(Contents(table)) : "failed");
    note("replace by save", セーブファイル::Write(table.c_str(), "3,4\n") ? Contents(table) : "failed");
    note("read a missing file", Contents(S("data/無い.csv")));
    // Three results run together as digits: a file, a folder and a missing path.
    note("exists: file, folder, missing", std::to_string(platform::FileExists(table.c_str())) +
                                              std::to_string(platform::FileExists("data")) +
                                              std::to_string(platform::FileExists("data/none")));
    int copied = platform::CopyFile(table.c_str(), "data/copy.csv");
    note("copy", std::to_string(copied) + " " + Contents("data/copy.csv"));
    note("copy onto an existing file", std::to_string(platform::CopyFile(table.c_str(), "data/copy.csv")));
    note("copy a missing file", std::to_string(platform::CopyFile("data/none", "data/none2")));
    // Refills copy.csv so that the rename shows "5,6\n" moving onto the table, after which
    // copy.csv reads "<missing>".
    Put("data/copy.csv", "wb", "5,6\n");
    int renamed = platform::RenameFile("data/copy.csv", table.c_str());
    note("rename over a file", std::to_string(renamed) + " " + Contents(table) + " " + Contents("data/copy.csv"));
    note("rename a missing file", std::to_string(platform::RenameFile("data/none", "data/x")));
    note("rename into a missing folder", std::to_string(platform::RenameFile(table.c_str(), "none/x.csv")));
    note("make a folder", std::to_string(platform::MakeDirectory(folder.c_str())));
    note("save into it", Put(folder + "/1.bmp", "wb", "BM") ? "ok" : "failed");
    // The folder is removed while it still holds a file, then the file, then the emptied folder,
    // so both backends must answer the full and the empty case alike.
    note("remove a full folder", std::to_string(platform::RemoveFile(folder.c_str())));
    note("remove its file", std::to_string(platform::RemoveFile((folder + "/1.bmp").c_str())));
    note("remove the empty folder", std::to_string(platform::RemoveFile(folder.c_str())));
    note("remove a missing file", std::to_string(platform::RemoveFile("data/none")));
    // Seeking past the end and writing leaves zero bytes in between.
    std::FILE* file = platform::OpenFile("data/gap", "wb");
    std::fseek(file, 3, SEEK_SET);
    std::fwrite("z", 1, 1, file);
    note("sync", std::to_string(platform::SyncFile(file)));
    platform::CloseFile(file);
    std::string gap = Contents("data/gap");
    // Four bytes are expected: three zeros from the gap, then the z.
    note("write after a gap", std::to_string(gap.size()) + " " + std::to_string(gap == std::string("\0\0\0z", 4)));
    // The INI reader seeks to the end for the size, then reads.
    Put(S("data/設定.ini"), "wb", S("キー=値\r\n"));
    初期化ファイル ini;
    const char* value = nullptr;
    // value stays null when Open fails or GetValue leaves it unset, which gives "none".
    if (ini.Open(S("data/設定.ini").c_str())) ini.GetValue(S("キー"), value);
    note("ini value", value != nullptr ? test::Utf8(value) : "none");
    return seen;
}

// True only when the working directory has no entries at all, so any file the memory run wrote to
// the disk would show.
bool DiskIsEmpty() {
    return std::filesystem::is_empty(std::filesystem::current_path());
}

TEST_F(MemoryFiles, AnswerAsTheDiskDoesAndLeaveItAlone) {
    std::vector<std::string> onDisk = RunScript();
    ASSERT_FALSE(DiskIsEmpty());
    // Removes what the disk run wrote, so the memory run starts from an empty directory and must
    // end at one.
    std::filesystem::remove_all("data");
    ASSERT_TRUE(DiskIsEmpty());

    fake::UseMemoryFiles(true);
    std::vector<std::string> inMemory = RunScript();

    EXPECT_EQ(inMemory, onDisk);
    EXPECT_TRUE(DiskIsEmpty());
    EXPECT_EQ(onDisk[6], "table read back: 赤");
    EXPECT_EQ(onDisk.back(), "ini value: 値");
}

// Each injected failure, at any step of the save, must leave the earlier save's content in place
// and no temporary file.
TEST_F(MemoryFiles, FailuresInjectedAsOnTheDisk) {
    fake::UseMemoryFiles(true);
    ASSERT_EQ(platform::MakeDirectory("data"), 0);
    ASSERT_TRUE(セーブファイル::Write("data/t.csv", "1,2\n"));
    for (const char* operation : {"OpenFile", "WriteBlock", "SyncFile", "CloseFile", "RenameFile"}) {
        SCOPED_TRACE(operation);
        fake::FailCall(operation);
        EXPECT_FALSE(セーブファイル::Write("data/t.csv", "3,4\n"));
        EXPECT_EQ(Contents("data/t.csv"), "1,2\n");  // the saved file is as it was
        EXPECT_FALSE(platform::FileExists("data/t.csv.tmp"));
    }
}

TEST_F(MemoryFiles, PicturesAndSoundsAreFoundInMemory) {
    fake::UseMemoryFiles(true);
    ASSERT_EQ(platform::MakeDirectory("data"), 0);
    EXPECT_EQ(platform::LoadPicture("data/a.bmp"), -1);
    // Saves the rectangle from (10, 20) to (40, 60), which reads back 40 - 10 = 30 wide and 60 -
    // 20 = 40 high.
    ASSERT_EQ(platform::SaveScreenBmp(10, 20, 40, 60, "data/a.bmp"), 0);
    int picture = platform::LoadPicture("data/a.bmp");
    ASSERT_NE(picture, -1);
    int width = 0, height = 0;
    ASSERT_EQ(platform::GetPictureSize(picture, &width, &height), 0);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(height, 40);
    // A missing sound fails to load, while the four bytes "RIFF" written below do load.
    EXPECT_EQ(platform::LoadSound("data/s.wav", 1), -1);
    ASSERT_TRUE(Put("data/s.wav", "wb", "RIFF"));
    EXPECT_NE(platform::LoadSound("data/s.wav", 1), -1);
    EXPECT_TRUE(DiskIsEmpty());
}

// Reset keeps the memory files. ClearMemoryFiles, or switching memory mode off and on, drops them,
// and none of them reaches the disk.
TEST_F(MemoryFiles, KeptByResetDroppedWhenSwitched) {
    fake::UseMemoryFiles(true);
    ASSERT_TRUE(Put("kept", "wb", "1"));
    fake::Reset();
    EXPECT_EQ(Contents("kept"), "1");
    fake::ClearMemoryFiles();
    EXPECT_FALSE(platform::FileExists("kept"));
    ASSERT_TRUE(Put("dropped", "wb", "1"));
    fake::UseMemoryFiles(false);
    fake::UseMemoryFiles(true);
    EXPECT_FALSE(platform::FileExists("dropped"));
    fake::UseMemoryFiles(false);
    EXPECT_FALSE(platform::FileExists("dropped"));  // nor on the disk
    EXPECT_TRUE(DiskIsEmpty());
}

}  // namespace
