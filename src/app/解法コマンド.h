// solarit --solve and --shortest: the answer for a saved cube, printed, with
// no window.
#pragma once

#include <string>

// file: the cube state file as the command line names it (the file
// system's own bytes), or empty for data/キューブの状態.csv. budget: the
// milliseconds --shortest may look for a proof. Prints the answer in
// notation and in the game's codes (and, for the shortest, whether it is
// proven) and returns 0; a cube that cannot be read or solved gets one line
// on standard error and 1.
int RunSolveCommand(const std::string& file, bool shortest, int budgetMilliseconds);
