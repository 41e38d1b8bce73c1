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

// Runs the program to the title with the n-th load of an operation failing.
// A macro's picture is the only one the game can do without: the macro stays.
void CheckEachLoadFailing(const char* operation, bool pictures) {
    FreshGame();
    fake::CloseWindowAfterFrames(kFrames);
    ASSERT_EQ(RunProgram(), 0);
    std::vector<std::string> paths = LoadedPaths(pictures ? fake::PictureLog() : fake::SoundLog());
    ASSERT_FALSE(paths.empty());
    test::DeleteAllInstances();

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
