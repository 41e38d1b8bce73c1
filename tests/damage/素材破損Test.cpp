// Pictures and sounds that cannot be loaded (a damaged or missing file makes
// the platform's load fail): every picture and sound the start-up loads,
// failed one at a time.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/メイン.h"
#include "damage/DamageSupport.h"
#include "macro/操作マクロ.h"
#include "support/GameTest.h"

namespace {

using namespace damage;

using DamagedAsset = test::GameTest;

constexpr int kFrames = 5;

// The paths the platform was asked to load, in order, from a log such as
// "load 5 data/a.png" or "load 3 data/x.wav".
std::vector<std::string> LoadedPaths(const std::vector<std::string>& log) {
    std::vector<std::string> paths;
    for (const std::string& line : log) {
        if (line.rfind("load ", 0) != 0) continue;
        std::size_t space = line.find(' ', 5);
        paths.push_back(line.substr(space + 1));
    }
    return paths;
}

void FreshGame() {
    test::DeleteAllInstances();  // before the reset: they free what the platform gave them
    fake::Reset();
    std::filesystem::remove_all("data");
    WriteSaveFiles();
}

// The pictures (or sounds) a fresh game loads on its way to the title, in order.
std::vector<std::string> LoadedAtStart(bool pictures) {
    FreshGame();
    fake::CloseWindowAfterFrames(kFrames);
    EXPECT_EQ(RunProgram(), 0);
    std::vector<std::string> paths = LoadedPaths(pictures ? fake::PictureLog() : fake::SoundLog());
    test::DeleteAllInstances();
    return paths;
}

// Runs the program to the title with the n-th load of an operation failing.
// A macro's picture is the only one the game can do without: the macro stays.
void CheckEachLoadFailing(const char* operation, bool pictures) {
    std::vector<std::string> paths = LoadedAtStart(pictures);
    ASSERT_FALSE(paths.empty());

    for (std::size_t n = 1; n <= paths.size(); ++n) {
        const std::string& path = paths[n - 1];
        SCOPED_TRACE(path);
        FreshGame();
        std::map<std::string, std::string> before = Snapshot();
        fake::CloseWindowAfterFrames(kFrames);
        fake::FailCall(operation, static_cast<int>(n));
        int exitCode = RunProgram();
        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.front(), pictures ? "NGを取得しました @ 画像.cpp" : "NGを取得しました @ 音.cpp");
        if (path.rfind("data/マクロ画像/", 0) == 0) {
            EXPECT_EQ(exitCode, 0);
            EXPECT_EQ(fake::FrameCount(), kFrames);
        } else {
            EXPECT_EQ(exitCode, -1);
            EXPECT_EQ(fake::FrameCount(), 0);
            EXPECT_EQ(chain.back(), "0を取得しました @ メインループ.cpp");
        }
        EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
        test::DeleteAllInstances();
    }
}

TEST_F(DamagedAsset, EachPictureOfTheStartFailingInTurn) {
    CheckEachLoadFailing("LoadPicture", true);
}

TEST_F(DamagedAsset, EachSoundOfTheStartFailingInTurn) {
    CheckEachLoadFailing("LoadSound", false);
}

// Hostile files in the place of each picture and sound of the start (or a
// header declaring what would flood memory once decoded): the game neither
// hangs, nor floods its memory, nor hands them to a decoder. Each
// is refused with its reason, and the game goes on as without the file.
void PlacePictureDeclaring(const std::string& path, int width, int height) {
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (int side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((side >> shift) & 0xFF);
    png += std::string("\x08\x06\0\0\0", 5) + std::string(40, '\0');  // 69 bytes: no picture behind it
    std::filesystem::remove(std::filesystem::u8path(path));
    test::WriteBytes(path, png);
}

// A WAV of 1 KB at 1 Hz: the mixer would widen it to 176 MB.
void PlaceSoundDeclaringOneHertz(const std::string& path) {
    std::string wav("RIFF\x0C\x04\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x01\0\0\0\x01\0\0\0\x01\0\x08\0data\xE8\x03\0\0",
                    44);
    std::filesystem::remove(std::filesystem::u8path(path));
    test::WriteBytes(path, wav + std::string(1000, '\x80'));
}

void CheckEachLoadRefused(bool pictures) {
    std::vector<std::string> paths = LoadedAtStart(pictures);
    ASSERT_FALSE(paths.empty());

    enum Form { kHostile, kTooLarge, kHugeHeader };
    struct {
        Form form;
        Kind kind;
        const char* report;
    } const forms[] = {
        {kHostile, kPipe, "通常のファイルではないため読みません"},
        {kHostile, kDeviceLink, "通常のファイルではないため読みません"},
        {kHostile, kFolder, "ファイルの代わりにフォルダがあります"},
        {kTooLarge, kMissing, "大きすぎるため読みません"},
        {kHugeHeader, kMissing, "大きすぎるため読みません"},
    };
    for (const std::string& path : paths) {
        for (const auto& f : forms) {
            if (f.form == kHostile && !Placeable(f.kind)) continue;
            SCOPED_TRACE(path + ": " +
                         (f.form == kHostile    ? NameOf(f.kind)
                          : f.form == kTooLarge ? "over its cap"
                          : pictures            ? "30000 x 30000"
                                                : "1 Hz"));
            FreshGame();
            if (f.form == kHostile) DamageFile(path, f.kind, kCsv);
            if (f.form == kTooLarge)
                std::filesystem::resize_file(std::filesystem::u8path(path), pictures ? 17 << 20 : 5 << 20);
            if (f.form == kHugeHeader && pictures) PlacePictureDeclaring(path, 30000, 30000);
            if (f.form == kHugeHeader && !pictures) PlaceSoundDeclaringOneHertz(path);
            fake::CloseWindowAfterFrames(kFrames);
            int exitCode = RunProgram();
            std::vector<std::string> chain = test::ReportChain();
            ASSERT_FALSE(chain.empty());
            EXPECT_EQ(chain.front(), std::string(f.report) + "：" + path + (pictures ? " @ 画像.cpp" : " @ 音.cpp"));
            bool optional = path.rfind("data/マクロ画像/", 0) == 0;
            EXPECT_EQ(exitCode, optional ? 0 : -1);
            EXPECT_EQ(fake::FrameCount(), optional ? kFrames : 0);
            test::DeleteAllInstances();
        }
    }
}

TEST_F(DamagedAsset, EachPictureOfTheStartRefusedWhenHostile) {
    CheckEachLoadRefused(true);
}

TEST_F(DamagedAsset, EachSoundOfTheStartRefusedWhenHostile) {
    CheckEachLoadRefused(false);
}

// A macro whose picture cannot be loaded is still listed, and saving the
// list again keeps it, so the player's macro is not lost with its picture.
TEST_F(DamagedAsset, MacroWithoutItsPictureSurvivesTheNextSave) {
    WriteSaveFiles();
    std::string file = test::ReadBytes("data/操作マクロ.csv");
    fake::FailCall("LoadPicture", 2);
    操作マクロ* macros = 操作マクロ::GetInstance();
    EXPECT_FALSE(macros->Load());
    ASSERT_EQ(macros->mapMacros.size(), 2u);
    ASSERT_TRUE(macros->Save());
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv"), file);
}

}  // namespace
