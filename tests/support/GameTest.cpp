#include "support/GameTest.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace test {

std::string Sjis(const std::string& utf8) {
    return platform::ToSjis(utf8);
}
std::string Utf8(const std::string& sjis) {
    return platform::ToUtf8(sjis);
}

void WriteBytes(const std::string& utf8Path, const std::string& bytes) {
    fs::path p(utf8Path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WriteSjis(const std::string& utf8Path, const std::string& utf8Text) {
    WriteBytes(utf8Path, Sjis(utf8Text));
}

std::string ReadBytes(const std::string& utf8Path) {
    std::ifstream in(utf8Path, std::ios::binary);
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
    return fs::exists(utf8Path);
}

std::string RepositoryPath(const std::string& utf8Path) {
    return std::string(SOLARIT_SOURCE_DIR) + "/" + utf8Path;
}

void CopyFromRepository(const std::string& utf8Path) {
    fs::path p(utf8Path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    fs::copy_file(RepositoryPath(utf8Path), p, fs::copy_options::overwrite_existing);
}

void CopyDataFolder() {
    // Only what the game ships: files a played game wrote are left behind.
    const std::vector<std::string> written = {
        "キューブの状態.csv",           "操作履歴.csv",       "操作マクロ.csv", "トライアルモード情報リスト.csv",
        "スピードモード情報リスト.csv", "プレイヤー情報.csv", "設定.ini"};
    fs::path source = RepositoryPath("data");
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        fs::path relative = fs::relative(entry.path(), source);
        fs::path target = fs::path("data") / relative;
        if (entry.is_directory()) {
            fs::create_directories(target);
            continue;
        }
        std::string name = relative.filename().string();
        bool playerFile = std::find(written.begin(), written.end(), name) != written.end() ||
                          relative.parent_path() == "マクロ画像" || name.find(".tmp") != std::string::npos;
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
    fs::path source = RepositoryPath("バンドルソフト");
    fs::create_directories("バンドルソフト");
    for (const auto& entry : fs::directory_iterator(source)) {
        std::string name = entry.path().filename().string();
        if (name.find("確認結果") != std::string::npos || name.find(".tmp") != std::string::npos) continue;
        fs::copy_file(entry.path(), fs::path("バンドルソフト") / name, fs::copy_options::overwrite_existing);
    }
}

std::vector<std::string> ReportsContaining(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : fake::Reports()) {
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
        std::string message = line.substr(6, colon - 6);
        std::string source = line.substr(colon + 3);
        source = source.substr(0, source.rfind(" ("));
        source = fs::path(source).filename().string();
        chain.push_back(message + " @ " + source);
    }
    return chain;
}

void GameTest::SetUp() {
    DeleteAllInstances();
    fake::Reset();
    previous = fs::current_path().string();
    std::string pattern = (fs::temp_directory_path() / "solarit-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    directory = mkdtemp(buffer.data());
    fs::current_path(directory);
}

void GameTest::TearDown() {
    DeleteAllInstances();
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(directory, ignored);
}

}  // namespace test
