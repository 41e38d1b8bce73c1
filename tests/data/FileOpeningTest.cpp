// The CSV and INI readers open a file the same way and each tells a file it
// cannot read in its own reports, with the rule's reason and the file's name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/CSVファイル.h"
#include "data/初期化ファイル.h"
#include "support/GameTest.h"

namespace {

namespace fs = std::filesystem;

using FileOpening = test::GameTest;

TEST_F(FileOpening, EachReaderTellsAnUnreadableFileAsItsOwn) {
    struct {
        const char* what;
        std::function<void(const std::string&)> place;  // nothing placed: a missing file
        const char* refusal;                            // the rule's reason, or null
        bool empty;                                     // a file without a byte
    } const cases[] = {
        {"a missing file", nullptr, nullptr, false},
        {"a folder", [](const std::string& p) { fs::create_directory(fs::u8path(p)); },
         "ファイルの代わりにフォルダがあります", false},
        {"a file over its cap",
         [](const std::string& p) {
             test::WriteBytes(p, "");
             fs::resize_file(fs::u8path(p), std::uintmax_t{2} << 20);
         },
         "大きすぎるため読みません", false},
        {"an empty file", [](const std::string& p) { test::WriteBytes(p, ""); }, nullptr, true},
    };
    struct Reader {
        const char* path;
        const char* source;
        std::function<bool(const std::string&)> open;
        std::vector<std::string> emptyChain;  // an empty CSV file is a table without records
    } const readers[] = {
        {"data/表.csv", "CSVファイル.cpp", [](const std::string& p) { return CSVファイル().Open(p.c_str()); }, {}},
        {"data/画面.ini",
         "初期化ファイル.cpp",
         [](const std::string& p) { return 初期化ファイル().Open(p.c_str()); },
         {"0を取得しました @ 初期化ファイル.cpp", "falseを取得しました @ 初期化ファイル.cpp"}},
    };
    fs::create_directory("data");
    for (const Reader& reader : readers) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reader.source) + ": " + c.what);
            fs::remove_all(fs::u8path(reader.path));
            fake::ClearReports();
            if (c.place) c.place(reader.path);
            std::vector<std::string> expected;
            if (c.empty) {
                expected = reader.emptyChain;
            } else {
                if (c.refusal != nullptr)
                    expected.push_back(std::string(c.refusal) + "：" + reader.path + " @ " + reader.source);
                expected.push_back(std::string("0以外を取得しました @ ") + reader.source);
            }
            EXPECT_EQ(reader.open(test::Sjis(reader.path)), expected.empty());
            EXPECT_EQ(test::ReportChain(), expected);
        }
    }
}

}  // namespace
