// Reading INI entries: values, pairs, repeated keys, comments and the key cursor.
#include <functional>
#include <string>
#include <vector>

#include "data/初期化ファイル.h"
#include "support/GameTest.h"

namespace {

using IniFile = test::GameTest;

// Turns a Shift-JIS value back into UTF-8 for comparison. A null pointer shows as "<null>", so a
// missing value compares as text instead of being dereferenced.
std::string Value(const char* sjis) {
    return sjis ? test::Utf8(sjis) : "<null>";
}

TEST_F(IniFile, ValuesAndPairs) {
    test::WriteSjis("t.ini", "A=1\r\nB=2,3\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    const char *v, *w;
    ASSERT_TRUE(ini.GetValue("A", v));
    EXPECT_EQ(Value(v), "1");
    // The second read of A still returns true but gives null. Each key keeps a cursor that has
    // moved past its only entry.
    ASSERT_TRUE(ini.GetValue("A", v));
    EXPECT_EQ(Value(v), "<null>");
    // GetPair splits the value at the comma, so "2,3" gives "2" and "3".
    ASSERT_TRUE(ini.GetPair("B", v, w));
    EXPECT_EQ(Value(v), "2");
    EXPECT_EQ(Value(w), "3");
}

TEST_F(IniFile, RepeatedKeyWalksItsEntriesAndStartsOver) {
    test::WriteSjis("t.ini", "K=x\r\n# a comment, with = signs\nK=y\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    std::vector<std::string> seen;
    // K is read four times: x and y in file order, then null past the last entry, then x again as
    // the cursor starts over. The comment line between them is not counted as an entry.
    for (int i = 0; i < 4; ++i) {
        const char* v;
        ini.GetValue("K", v);
        seen.push_back(Value(v));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "<null>", "x"}));
}

TEST_F(IniFile, AskingAnotherKeyRestartsTheFirst) {
    test::WriteSjis("t.ini", "K=x\r\nK=y\r\nL=z\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    const char* v;
    ini.GetValue("K", v);
    ini.GetValue("L", v);
    // Reading L in between resets K's cursor, so this read gives x again rather than y.
    ini.GetValue("K", v);
    EXPECT_EQ(Value(v), "x");
}

TEST_F(IniFile, LinesThatAreNotEntriesSpoilTheNextKey) {
    struct {
        const char* name;
        const char* text;
        const char* key;
        const char* expected;
    } cases[] = {
        {"last entry without CR is not stored", "A=1\r\nB=2", "B", "<null>"},
        {"empty line becomes part of the next key", "A=1\r\n\r\nB=2\r\n", "B", "<null>"},
        {"blanks and tabs before a key are skipped", "  \tB=2\r\n", "B", "2"},
        {"a value runs to the carriage return", "B=a b\nc\r\n", "B", "a b\nc"},
        {"Japanese keys and values", "表示座標XY=10,20\r\n", "表示座標XY", "10"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteSjis("t.ini", c.text);
        初期化ファイル ini;
        ASSERT_TRUE(ini.Open("t.ini"));
        const char* v;
        // The key is converted with test::Sjis so its bytes match the Shift-JIS file.
        ini.GetValue(test::Sjis(c.key), v);
        EXPECT_EQ(Value(v), c.expected);
    }
}

TEST_F(IniFile, ShortPairFailsAndKeepsTheCursor) {
    test::WriteSjis("t.ini", "表示座標XY=10\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    const char *a, *b;
    // "10" has no comma, so GetPair fails with a single report from the reader.
    EXPECT_FALSE(ini.GetPair(test::Sjis("表示座標XY"), a, b));
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"データ件数が不足しています @ 初期化ファイル.cpp"});
    const char* v;
    ini.GetValue(test::Sjis("表示座標XY"), v);
    // The failed GetPair did not move the cursor, so this read still finds "10".
    EXPECT_EQ(Value(v), "10");
}

TEST_F(IniFile, NextKeyGivesDistinctKeysInOrderThenEmpty) {
    test::WriteSjis("t.ini", "b=1\r\na=2\r\nb=3\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    std::vector<std::string> keys;
    for (int i = 0; i < 4; ++i) {
        std::string key;
        // NextKey gives each distinct key once, here a before b even though b comes first in the
        // file. An empty string marks the end, and the next call starts over at a.
        ini.NextKey(key);
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "", "a"}));
    std::string rest;
    do ini.NextKey(rest);
    while (!rest.empty());  // leave the shared cursor at its start
}

TEST_F(IniFile, MissingAndEmptyFilesFail) {
    初期化ファイル missing;
    EXPECT_FALSE(missing.Open("none.ini"));
    // A missing file fails to open with one report.
    EXPECT_EQ(test::ReportChain(), std::vector<std::string>{"0以外を取得しました @ 初期化ファイル.cpp"});
    fake::ClearReports();
    test::WriteBytes("empty.ini", "");
    初期化ファイル empty;
    EXPECT_FALSE(empty.Open("empty.ini"));
    // An empty file is rejected with two reports: the lower-level one first, then the reader's own
    // false.
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0を取得しました @ 初期化ファイル.cpp",
                                                             "falseを取得しました @ 初期化ファイル.cpp"}));
}

// A reader kept for a second file (or a text) holds only the second one's
// entries; the first buffer is freed, as the leak-checked build sees.
TEST_F(IniFile, ASecondReadingReplacesTheFirst) {
    test::WriteSjis("first.ini", "K=x\r\nL=1\r\n");
    test::WriteSjis("second.ini", "K=y\r\n");
    // These build callables, so each case can choose whether Open or Read fills the reader first
    // and which fills it second.
    const auto open = [](const char* path) { return [path](初期化ファイル& ini) { return ini.Open(path); }; };
    const auto read = [](const char* text) { return [text](初期化ファイル& ini) { return ini.Read(text); }; };
    struct {
        const char* name;
        std::function<bool(初期化ファイル&)> first, second;
    } const cases[] = {
        {"a file, then another", open("first.ini"), open("second.ini")},
        {"a text, then a file", read("K=x\r\nL=1\r\n"), open("second.ini")},
        {"a file, then a text", open("first.ini"), read("K=y\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        初期化ファイル ini;
        ASSERT_TRUE(c.first(ini));
        const char* v;
        ini.GetValue("K", v);  // a cursor left inside the first entries
        ASSERT_TRUE(c.second(ini));
        std::vector<std::string> seen;
        for (const char* key : {"K", "K", "L"}) {
            ini.GetValue(key, v);
            seen.push_back(Value(v));
        }
        // After the second reading, K gives y once, then null. L, which was only in the first
        // text, is gone.
        EXPECT_EQ(seen, (std::vector<std::string>{"y", "<null>", "<null>"}));
        std::vector<std::string> keys;
        // The key starts as "-" so the loop runs at least once. It stops on the empty key that
        // ends the list, here after K alone.
        for (std::string key = "-"; !key.empty();) {
            ini.NextKey(key);
            keys.push_back(key);
        }
        EXPECT_EQ(keys, (std::vector<std::string>{"K", ""}));
    }
}

TEST_F(IniFile, TypedHelpersConvertNumbersColoursAndTexts) {
    test::WriteSjis("t.ini", "N=42\r\nC=FF8000\r\nP=3,4\r\nH=0x10,20\r\nT=とても長い文字列\r\n");
    初期化ファイル ini;
    ASSERT_TRUE(ini.Open("t.ini"));
    int n = 0, c = 0, p1 = 0, p2 = 0, h1 = 0, h2 = 0;
    // Seven bytes leave room for six bytes of text plus the terminator. Each of these Japanese
    // characters is two bytes in Shift-JIS, so three fit.
    char text[7];
    EXPECT_TRUE(ini.GetInt("N", n));
    EXPECT_TRUE(ini.GetHex("C", c));
    EXPECT_TRUE(ini.GetIntPair("P", p1, p2));
    // Both halves are read as hex, with or without a 0x prefix, so "0x10" and "20" give 16 and 32.
    EXPECT_TRUE(ini.GetHexPair("H", h1, h2));
    EXPECT_TRUE(ini.GetText("T", text, sizeof text));
    // The failed read of a missing key leaves n at the 42 read earlier.
    EXPECT_FALSE(ini.GetInt("missing", n));
    EXPECT_EQ(n, 42);
    EXPECT_EQ(c, 0xFF8000);
    EXPECT_EQ(p1, 3);
    EXPECT_EQ(p2, 4);
    EXPECT_EQ(h1, 0x10);
    EXPECT_EQ(h2, 0x20);
    EXPECT_EQ(test::Utf8(text), "とても");  // cut to 6 bytes, whole characters only
}

}  // namespace
