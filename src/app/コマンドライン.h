// The command line: --help, --version, the folder to play in, the language,
// and session recording and replay. The options are one table (コマンドライン.cpp), so
// another one is a line there.
#pragma once

#include <string>

struct 起動オプション {
    bool bHelp = false;
    bool bVersion = false;
    bool bHeadless = false;
    std::string dataFolder;  // where data/ and バンドルソフト/ are, as given
    std::string recordFile;
    std::string replayFile;
    std::string language;  // the texts' language over the settings' and the locale's; empty: theirs
    bool bSolve = false;   // --solve or --shortest: print an answer, no window
    bool bShortest = false;
    std::string solveFile;  // the cube to solve; empty: data/キューブの状態.csv
    int iBudget = 0;        // --budget: milliseconds for --shortest's proof; 0: the default
};

// Reads the arguments after the program name. false with the reason in
// error on an unknown option, a missing value or options that do not go
// together.
bool ParseCommandLine(int argc, const char* const* argv, 起動オプション& options, std::string& error);
std::string UsageText();
std::string VersionText();

// The program as started from a shell: the options, then the game. Exit
// status 0 after an orderly end, 2 for a wrong command line or a recording
// that cannot be read, 1 when a recorded session could not be written or a
// replay did not run to the recording's end; without a session, what
// RunProgram returns.
int RunCommandLine(int argc, const char* const* argv);
