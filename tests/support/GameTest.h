// The fixture of every unit test: a fresh temporary directory as the working
// directory (holding only the data files the case writes), and a fresh fake
// platform. Test sources are compiled with UTF-8 literals (unlike the game,
// whose literals are Shift-JIS): texts are converted at the edges with Sjis
// and Utf8, and the fake platform logs in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fake/fake.h"
#include "platform/platform.h"

namespace test {

// UTF-8 -> Shift-JIS, as the game holds its texts.
std::string Sjis(const std::string& utf8);
// Shift-JIS -> UTF-8, for readable assertions.
std::string Utf8(const std::string& sjis);

// A path from UTF-8 and back, on any system: std::filesystem reads a narrow
// string in the ANSI code page on Windows, not as UTF-8.
std::filesystem::path PathOf(const std::string& utf8);
std::string Utf8Of(const std::filesystem::path& path);
// Deletes a file if it is there (the path in UTF-8).
void RemoveFile(const std::string& utf8Path);

// Writes bytes to a file under the working directory (the path in UTF-8;
// folders are created). WriteSjis converts the contents from UTF-8 first.
void WriteBytes(const std::string& utf8Path, const std::string& bytes);
void WriteSjis(const std::string& utf8Path, const std::string& utf8Text);
// Reads a file whole; "<missing>" when it does not exist.
std::string ReadBytes(const std::string& utf8Path);
std::string ReadUtf8(const std::string& utf8Path);  // contents converted from Shift-JIS
bool Exists(const std::string& utf8Path);
// Copies a shipped file (path relative to the repository) into the working directory.
void CopyFromRepository(const std::string& utf8Path);
std::string RepositoryPath(const std::string& utf8Path);

// The report lines whose message part contains text (UTF-8).
std::vector<std::string> ReportsContaining(const std::string& text);
// Report lines as "message @ file" pairs, source path reduced to its file name.
std::vector<std::string> ReportChain();

// Deletes every single instance, as at the start of the program, and puts
// back what the rooms' test support asked for (the key words, from ui up).
void DeleteAllInstances();
// Adds a reset to every DeleteAllInstances; true, for a static initialiser.
bool AtEveryReset(void (*reset)());

// A solved cube with the usual colours (writes data/色情報.csv and a stand-in
// relation-lines picture, then initialises the cube model).
void SetUpCube();

// Copies the repository's whole data/ folder into the working directory,
// with the partner offer already answered (see CopyOfferFolder).
void CopyDataFolder();
// Copies the shipped バンドルソフト/ folder, without a result file.
void CopyOfferFolder();

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string directory;

private:
    std::string previous;
};

}  // namespace test
