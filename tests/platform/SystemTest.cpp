// The report channel, files, and the Windows facilities of the partner offer
// as they stand on Linux.
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

// The UTF-8 bytes of a u8 literal, as a std::string; narrow literals here are Shift-JIS, so
// expected UTF-8 text must be written this way.
std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

class SystemTest : public SdlTest {};

// Report lines go to the system's log in UTF-8, one line each, and reach a
// terminal only with verbose reports; why a start failed always reaches it,
// and ranks above the reports in the log.
TEST_F(SystemTest, ReportsGoToTheSystemLogAndToStandardErrorOnlyWhenVerbose) {
    // In the log, the Shift-JIS report appears in UTF-8 with its trailing line feed gone, the
    // unterminated report is kept whole, and the failure comes at notice rather than debug level.
    const std::vector<std::string> log = {U8(u8"debug: [ERR] 上限超過 : src/cube/面.cpp (12)"), "debug: no line feed",
                                          "notice: solarit: cannot start: no window."};
    // The system log must read the same in both modes; only standard error differs.
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        platform::sdl::CaptureSystemLog(true);
        platform::SetVerboseReports(verbose);
        testing::internal::CaptureStderr();
        platform::Report("[ERR] 上限超過 : src/cube/面.cpp (12)\n");
        platform::Report("no line feed");
        platform::ExplainFailure("solarit: cannot start: no window.");
        std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(platform::sdl::CapturedSystemLog(), log);
        // Quietly, only the failure reaches standard error; verbosely, every report does, each
        // ending in a line feed.
        EXPECT_EQ(shown, verbose ? U8(u8"[ERR] 上限超過 : src/cube/面.cpp (12)\nno line feed\n"
                                      "solarit: cannot start: no window.\n")
                                 : "solarit: cannot start: no window.\n");
    }
    // Both settings outlive a test, so they are put back for the cases that follow.
    platform::SetVerboseReports(false);
    platform::sdl::CaptureSystemLog(false);
}

TEST_F(SystemTest, FilesTakeShiftJisPathsAndKeepUtf8Names) {
    // The Shift-JIS name is handed over as it is; the file on disk carries the UTF-8 name read
    // back below.
    std::FILE* file = platform::OpenFile("操作履歴.csv", "wb");
    ASSERT_NE(file, nullptr);
    // WriteBlock counts whole blocks written: one block of 4 bytes gives 1.
    EXPECT_EQ(platform::WriteBlock(file, "abc\n", 4), 1u);
    EXPECT_EQ(platform::SyncFile(file), 0);
    EXPECT_EQ(platform::CloseFile(file), 0);
    EXPECT_EQ(ReadFile(U8(u8"操作履歴.csv")), "abc\n");
    EXPECT_TRUE(platform::FileExists("操作履歴.csv"));
    EXPECT_EQ(platform::CopyFile("操作履歴.csv", "写し.csv"), 0);
    EXPECT_EQ(platform::CopyFile("操作履歴.csv", "写し.csv"), -1);  // never over an existing file
    EXPECT_EQ(platform::RenameFile("写し.csv", "改名.csv"), 0);
    EXPECT_EQ(ReadFile(U8(u8"改名.csv")), "abc\n");
    EXPECT_EQ(platform::RemoveFile("改名.csv"), 0);
    EXPECT_FALSE(platform::FileExists("改名.csv"));
    EXPECT_EQ(platform::MakeDirectory("マクロ画像"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(U8(u8"マクロ画像")));
}

TEST_F(SystemTest, NoWindowsHere) {
    // On Linux, every version check is false and every registry key is unreadable.
    EXPECT_FALSE(platform::IsWindowsVersion(10, 0));
    EXPECT_FALSE(platform::IsWindowsVersion(6, 1));
    EXPECT_FALSE(platform::CanReadClassesRootKey("CLSID\\{00000000-0000-0000-0000-000000000000}"));
    EXPECT_FALSE(platform::CanOpenCurrentUserKey("Software\\Partner"));
}

// ---- the shell start ----------------------------------------------------------------------

class ShellTest : public SdlTest {
protected:
    void SetUp() override {
        SdlTest::SetUp();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        std::filesystem::create_directory("bin");
        // PATH now holds only the empty bin folder, so a program such as xdg-open is found only
        // when a case places it there.
        setenv("PATH", (directory / "bin").string().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        SdlTest::TearDown();
    }
    // A program that writes its arguments, one a line, to the given file.
    void Script(const std::string& path, const std::string& record) {
        // Arguments are written to a temporary file and then moved into place, so WaitFor sees the
        // record file only once it is complete.
        WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + record + ".tmp\n/bin/mv " +
                            record + ".tmp " + record + "\n");
        chmod(path.c_str(), 0755);
    }
    std::string WaitFor(const std::string& path) {
        // Polls for up to 250 x 20 ms, five seconds, since the started program runs beside the
        // test.
        for (int i = 0; i < 250 && !std::filesystem::exists(path); ++i) SDL_Delay(20);
        return ReadFile(path);
    }
    std::string savedPath;
};

TEST_F(ShellTest, ExecutableFileRunsWithItsParametersAsArguments) {
    Script("setup.sh", "installer-args.txt");
    // The parameters are split on whitespace, two spaces counting as one, and backslashes are
    // kept: two arguments arrive.
    int result = platform::ShellOpen("open", "setup.sh", "/S  /D=c:\\x", 0);  // not looked up on the PATH
    EXPECT_EQ(result, 42);
    EXPECT_EQ(WaitFor("installer-args.txt"), "/S\n/D=c:\\x\n");
}

TEST_F(ShellTest, AddressesAndOtherFilesGoToTheDesktopOpenerAsOneArgument) {
    Script("bin/xdg-open", "opened.txt");
    // The address reaches the opener as one argument, spaces and semicolon included, and no shell
    // interprets it, so pwned is never created.
    EXPECT_EQ(platform::ShellOpen("open", "https://example.com/a b;touch pwned", "", 1), 42);
    EXPECT_EQ(WaitFor("opened.txt"), "https://example.com/a b;touch pwned\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    std::filesystem::remove("opened.txt");
    WriteFile(U8(u8"説明.txt"), "readme");
    EXPECT_EQ(platform::ShellOpen("open", "説明.txt", "", 1), 42);
    EXPECT_EQ(WaitFor("opened.txt"), U8(u8"説明.txt\n"));
}

TEST_F(ShellTest, MissingFileOrOpenerGiveTheShellsNumbers) {
    // A missing or empty file gives 2, and a missing opener gives 31; the plain file in the last
    // call also goes to the absent opener.
    EXPECT_EQ(platform::ShellOpen("open", "no-such-installer.exe", "/S", 0), 2);
    EXPECT_EQ(platform::ShellOpen("open", "", "", 0), 2);
    EXPECT_EQ(platform::ShellOpen("open", "https://example.com/", "", 1), 31);  // no xdg-open on the PATH
    WriteFile("notes.txt", "x");
    EXPECT_EQ(platform::ShellOpen("open", "notes.txt", "", 1), 31);
}

TEST_F(ShellTest, FinishedChildrenAreReaped) {
    Script("setup.sh", "done.txt");
    ASSERT_EQ(platform::ShellOpen("open", "setup.sh", "", 0), 42);
    WaitFor("done.txt");
    // Peek (without reaping) until no child is left, not even a zombie.
    bool noChildren = false;
    // ProcessMessages gives the backend its chance to reap; waitid with WNOWAIT only peeks, and
    // ECHILD means no child is left, not even a zombie.
    for (int i = 0; i < 250 && !noChildren; ++i) {
        platform::ProcessMessages();
        siginfo_t info{};
        errno = 0;
        noChildren = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
        if (!noChildren) SDL_Delay(20);
    }
    EXPECT_TRUE(noChildren);
}

}  // namespace
}  // namespace sdltest
