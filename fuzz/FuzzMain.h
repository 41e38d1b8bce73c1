// What every fuzz target shares. A target defines FuzzSetUp and FuzzOne;
// FuzzMain.cpp gives the entry point: AFL's persistent loop when built by
// afl-g++-fast, otherwise a replay of the files (or folders of files) named
// on the command line, so corpora and crash files run in any build,
// the sanitizer build included.
#pragma once

#include <cstddef>
#include <cstdint>

// Once, in the private working folder, before the first input.
void FuzzSetUp();
// One input. Must leave no state behind that changes the next input's run.
void FuzzOne(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Writes bytes as the whole file at a Shift-JIS path under the working
// folder; aborts when it cannot, since every later result would be void.
void WriteInput(const char* path, const std::uint8_t* data, std::size_t size);
// Removes everything under the working folder and recreates data/, so files
// the game wrote or moved aside for one input never reach the next.
void ClearFolder();
// A fresh fake platform with draw logging off (the logs only cost time here).
void ResetPlatform();
// The invariant a target checks failed: a crash AFL keeps.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
