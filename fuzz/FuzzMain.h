// What every fuzz target shares. A target defines FuzzSetUp and FuzzOne;
// FuzzMain.cpp gives the entry point. Given files or folders of files on the
// command line, it replays them (corpora and crash files run in any build,
// the sanitizer build included); in the fuzzing build (SOLARIT_AFL) and with
// no arguments, it runs AFL's persistent loop on inputs in shared memory.
// Files live in memory (fake::UseMemoryFiles): no input touches the disk.
#pragma once

#include <cstddef>
#include <cstdint>

// Once per process, before the first input.
void FuzzSetUp();
// One input. Must leave no state behind that changes the next input's run.
void FuzzOne(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Writes bytes as the whole file at a Shift-JIS path; aborts when it cannot,
// since every later result would be void.
void WriteInput(const char* path, const std::uint8_t* data, std::size_t size);
void WriteText(const char* path, const char* text);  // a fixed file a target needs
// Drops every file and recreates data/, so files the game wrote or moved
// aside for one input never reach the next.
void ClearFiles();
// A fresh fake platform with draw logging off (the logs only cost time here).
void ResetPlatform();
// The shipped font list's identifiers, loaded: the menus, the title and the
// offer name their fonts by them. Aborts when they do not load.
void LoadFonts();
// The invariant a target checks failed: a crash AFL keeps.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzz
