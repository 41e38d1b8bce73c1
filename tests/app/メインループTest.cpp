// The program from start-up to shutdown on the test backend.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/メイン.h"
#include "support/GameTest.h"

namespace {

using Program = test::GameTest;

TEST_F(Program, RunsFramesUntilTheWindowIsClosedThenEndsWithZero) {
    test::CopyDataFolder();
    // The window closes after 5 frames, and exactly 5 frames run before `RunProgram` returns 0.
    fake::CloseWindowAfterFrames(5);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(fake::FrameCount(), 5);
    // Whichever step ended the loop leaves one line, the last.
    std::vector<std::string> chain = test::ReportChain();
    ASSERT_FALSE(chain.empty());
    // A closed window still leaves a single "NG" line from `メインループ.cpp`, and nothing follows it.
    EXPECT_EQ(chain.back(), "NGを取得しました @ メインループ.cpp");
    EXPECT_EQ(std::count(chain.begin(), chain.end(), chain.back()), 1);
}

TEST_F(Program, MissingFontListEndsBeforeTheFirstFrame) {
    // No data folder is copied, so the font list's CSV is missing. The chain climbs from
    // `CSVファイル.cpp` through `フォントリスト.cpp` and `ゲームルート.cpp` to `メインループ.cpp`, and the program ends
    // with -1 before any frame.
    EXPECT_EQ(RunProgram(), -1);
    EXPECT_EQ(fake::FrameCount(), 0);
    EXPECT_EQ(
        test::ReportChain(),
        (std::vector<std::string>{"0以外を取得しました @ CSVファイル.cpp", "falseを取得しました @ フォントリスト.cpp",
                                  "falseを取得しました @ ゲームルート.cpp", "0を取得しました @ メインループ.cpp"}));
}

TEST_F(Program, PlatformFailuresEndTheProgram) {
    struct {
        const char* failing;
        int exitCode;
    } cases[] = {{"Init", -1},        {"SelectBackBuffer", -1}, {"Flip", -1},  // a failure that ends the game says so
                 {"ClearScreen", -1}, {"ProcessMessages", 0},   {"Shutdown", -1}};  // as the window closed
    for (auto& c : cases) {
        SCOPED_TRACE(c.failing);
        fake::Reset();
        test::CopyDataFolder();
        fake::CloseWindowAfterFrames(3);
        // Each case fails one named platform call, and every failure leaves at least one report.
        fake::FailCall(c.failing);
        EXPECT_EQ(RunProgram(), c.exitCode);
        EXPECT_FALSE(fake::Reports().empty());
    }
}

TEST_F(Program, AMissingSoundOrArrowPictureEndsTheStartWithMinusOne) {
    // Each file is removed alone from a fresh copy, and start-up stops with -1 before the first
    // frame. Instances are deleted at the end of each pass so the next run does not reuse them.
    for (const char* missing : {"data/sound/clear.wav", "data/image/X軸上2D.png", "data/タイトル.ini"}) {
        SCOPED_TRACE(missing);
        fake::Reset();
        test::CopyDataFolder();
        test::RemoveFile(missing);
        fake::CloseWindowAfterFrames(3);
        EXPECT_EQ(RunProgram(), -1);
        EXPECT_EQ(fake::FrameCount(), 0);
        EXPECT_EQ(test::ReportChain().back(), "0を取得しました @ メインループ.cpp");
        test::DeleteAllInstances();
    }
}

TEST_F(Program, ClosingTheWindowOnTheTitleSavesNothing) {
    test::CopyDataFolder();
    // Ten frames are spent on the title and then the window closes, yet neither the player save
    // nor the cube state file exists afterwards.
    fake::CloseWindowAfterFrames(10);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(test::Exists("data/プレイヤー情報.csv"));
    EXPECT_FALSE(test::Exists("data/キューブの状態.csv"));
}

}  // namespace
