// The command line: --help, --version, the folder to play in, the language,
// and session recording and replay. The options are one table (コマンドライン.cpp), so
// another one is a line there.
#pragma once

#include <string>

#include "app/メイン.h"

struct 起動オプション {
    bool bHelp = false;
    bool bVersion = false;
    bool bHeadless = false;
    std::string dataFolder;  // where data/ and バンドルソフト/ are, as given
    std::string recordFile;
    std::string replayFile;
    std::string language;   // the texts' language over the settings' and the locale's; empty: theirs
    bool bVerbose = false;  // the reports on standard error too
    bool bSolve = false;    // --solve or --shortest: print an answer, no window
    bool bShortest = false;
    std::string solveFile;  // the cube to solve; empty: data/キューブの状態.csv
    int iBudget = 0;        // --budget: milliseconds for --shortest's proof; 0: the default
};

// Reads the arguments after the program name, as GNU programs do: "--" ends
// the options. false with the reason in error on an unknown option, a
// missing value, an argument that is no option or options that do not go
// together.
bool ParseCommandLine(int argc, const char* const* argv, 起動オプション& options, std::string& error);
// --help: lines within 80 columns, the exit statuses, where to report bugs.
std::string UsageText();
// --version: the version, the copyright and the licence.
std::string VersionText();
// The sentence on standard error when the game could not start, naming the
// folder it was to play in.
std::string StartFailureText(StartFailure failure, bool hasDataFolder, const std::string& folder);

// The program as started from a shell: the options, then the game. The
// exit statuses are the table in UsageText; without a session, what
// RunProgram returns (-1 is 255 to the shell).
int RunCommandLine(int argc, const char* const* argv);
