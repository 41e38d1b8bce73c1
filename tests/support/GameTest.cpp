/*
 * Runs each test in a fresh temporary working directory and gives it file and report helpers.
 * Paths and texts stay UTF-8 on the test side, turned into filesystem paths or Shift-JIS at the
 * edges. Shipped data is copied from the repository, minus files a played game writes.
 * GameTest::SetUp clears instances and the fake, saves the old directory and enters a new folder;
 * TearDown clears instances, returns there and deletes the folder.
 */
#include "support/GameTest.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

std::string Sjis(const std::string& utf8) {
    return platform::ToSjis(utf8);
}
std::string Utf8(const std::string& sjis) {
    return platform::ToUtf8(sjis);
}

fs::path PathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const fs::path& path) {
    std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

void RemoveFile(const std::string& utf8Path) {
    std::error_code ignored;
    // The error code keeps a missing file or a failed delete from throwing.
    fs::remove(PathOf(utf8Path), ignored);
}

void WriteBytes(const std::string& utf8Path, const std::string& bytes) {
    fs::path p = PathOf(utf8Path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // Binary mode writes the bytes unchanged, with no newline translation on Windows; trunc drops
    // earlier contents.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WriteSjis(const std::string& utf8Path, const std::string& utf8Text) {
    WriteBytes(utf8Path, Sjis(utf8Text));
}

std::string ReadBytes(const std::string& utf8Path) {
    std::ifstream in(PathOf(utf8Path), std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string ReadUtf8(const std::string& utf8Path) {
    std::string bytes = ReadBytes(utf8Path);
    return bytes == "<missing>" ? bytes : Utf8(bytes);
}

bool Exists(const std::string& utf8Path) {
    return fs::exists(PathOf(utf8Path));
}

std::string RepositoryPath(const std::string& utf8Path) {
    return std::string(SOLARIT_SOURCE_DIR) + "/" + utf8Path;
}

void CopyFromRepository(const std::string& utf8Path) {
    fs::path p = PathOf(utf8Path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    fs::copy_file(PathOf(RepositoryPath(utf8Path)), p, fs::copy_options::overwrite_existing);
}

void CopyDataFolder() {
    // Only what the game ships: files a played game wrote are left behind.
    const std::vector<std::string> written = {
        "キューブの状態.csv",           "操作履歴.csv",       "操作マクロ.csv", "トライアルモード情報リスト.csv",
        "スピードモード情報リスト.csv", "プレイヤー情報.csv", "設定.ini"};
    fs::path source = PathOf(RepositoryPath("data"));
    // Every folder is created, even when each of its files is skipped.
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        fs::path relative = fs::relative(entry.path(), source);
        fs::path target = fs::path("data") / relative;
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::string name = Utf8Of(relative.filename());
        // Skipped: the listed save files, files directly in マクロ画像, and any name containing .tmp.
        bool playerFile = std::find(written.begin(), written.end(), name) != written.end() ||
                          Utf8Of(relative.parent_path()) == "マクロ画像" || name.find(".tmp") != std::string::npos;
        if (playerFile) continue;
        fs::create_directories(target.parent_path());
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
    }
    // The partner offer as after a first start on this system, so the
    // program goes straight to the title; its own tests start without it.
    CopyOfferFolder();
    WriteSjis("バンドルソフト/バンドルソフト確認結果.txt",
              "OSが対応しいていないため、バンドルソフトのインストールは行いませんでした\n");
}

void CopyOfferFolder() {
    fs::path source = PathOf(RepositoryPath("バンドルソフト"));
    fs::path target = PathOf("バンドルソフト");
    fs::create_directories(target);
    for (const auto& entry : fs::directory_iterator(source)) {
        std::string name = Utf8Of(entry.path().filename());
        // Without the result file the offer folder is as before a first start; CopyDataFolder
        // writes one itself.
        if (name.find("確認結果") != std::string::npos || name.find(".tmp") != std::string::npos) continue;
        fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

std::vector<std::string> ReportsContaining(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : fake::Reports()) {
        // The last " : " splits message from source, so a message holding " : " stays whole.
        std::size_t colon = line.rfind(" : ");
        std::string message = line.substr(0, colon);
        if (message.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::vector<std::string> ReportChain() {
    std::vector<std::string> chain;
    for (const std::string& line : fake::Reports()) {
        // "[ERR] message : path/file.cpp (12)"
        std::size_t colon = line.rfind(" : ");
        // Drops the six-character "[ERR] " tag: "[ERR] bad : src/a/b.cpp (12)" becomes "bad @
        // b.cpp".
        std::string message = line.substr(6, colon - 6);
        std::string source = line.substr(colon + 3);
        source = source.substr(0, source.rfind(" ("));
        source = Utf8Of(PathOf(source).filename());
        chain.push_back(message + " @ " + source);
    }
    return chain;
}

void GameTest::SetUp() {
    DeleteAllInstances();
    fake::Reset();
    previous = Utf8Of(fs::current_path());
    // A folder of the test's own, named at random: a name already there is skipped.
    static std::mt19937_64 names{std::random_device{}()};
    fs::path folder;
    do {
        folder = fs::temp_directory_path() / ("solarit-test-" + std::to_string(names()));
    } while (!fs::create_directory(folder));
    directory = Utf8Of(folder);
    fs::current_path(folder);
}

void GameTest::TearDown() {
    // Instances are deleted while the test folder is still current.
    DeleteAllInstances();
    fs::current_path(PathOf(previous));
    std::error_code ignored;
    // Removal errors are ignored rather than thrown, so a leftover file cannot fail the test.
    fs::remove_all(PathOf(directory), ignored);
}

}  // namespace test
