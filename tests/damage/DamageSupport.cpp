/*
 * Builds damaged copies of the game's data files and checks how their owners load them. Damage
 * splits a file into lines that each keep their own ending. It picks one target line, rewrites
 * that line's cells and joins everything back, so the bytes outside the target come back
 * unchanged. DamageFile applies a damage on disk, or puts a pipe, a link or a folder in the file's
 * place. CheckRows runs each case from a clean state: reset, WriteSaveFiles, DamageFile, then a
 * Snapshot, then load(). It then checks the report chain, and uses ChangedSince to check that the
 * load wrote nothing.
 */
#include "damage/DamageSupport.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fake/fake.h"
#include "support/GameTest.h"

namespace fs = std::filesystem;

namespace damage {

namespace {

// One line with its terminator kept apart, so that Join restores the exact bytes of every line
// left alone, even when a file mixes its endings.
struct Line {
    std::string content;
    std::string end;  // "\n", "\r\n", "\r" or "" (the last line)
};

// Splits at each CR, LF or CRLF. For example, "a\r\nb\rc" gives {a,"\r\n"}, {b,"\r"}, {c,""}.
// Empty bytes give no lines, and a file ending in a line feed gives no trailing empty line.
std::vector<Line> SplitLines(const std::string& bytes) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string::npos) {
            lines.push_back({bytes.substr(start), ""});
            break;
        }
        std::size_t next = stop + 1;
        // A CR joins the next byte only when that byte is LF; a CR at the very end of the bytes
        // stays a one-byte ending.
        if (bytes[stop] == '\r' && next < bytes.size() && bytes[next] == '\n') ++next;
        lines.push_back({bytes.substr(start, stop - start), bytes.substr(stop, next - stop)});
        start = next;
    }
    return lines;
}

// Splits on every comma, with no quoting rules, and always returns at least one cell: "" gives
// {""} and "a,,b" gives {"a","","b"}. Keeping the empty cells lets a rejoin with commas restore
// the text.
std::vector<std::string> SplitCells(const std::string& text) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        cells.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return cells;
        start = comma + 1;
    }
}

// Accepts only hex digits and minus signs, in any order: "12", "-3" and "ff" pass, while
// "00:00:40" fails on its colons and so survives kNonNumeric and kHugeNumber untouched.
bool IsNumber(const std::string& cell) {
    if (cell.empty()) return false;
    for (char c : cell)
        if (!std::isxdigit(static_cast<unsigned char>(c)) && c != '-') return false;
    return true;
}

// The line a damage applies to.
std::size_t TargetLine(const std::vector<Line>& lines, Format format, const std::string& key) {
    // Skips empty lines and lines starting with '#'. For INI with a key, it also skips every line
    // that does not begin with key followed by '=' (rfind at 0 is a prefix test). It returns npos
    // for a file of comments only, or for a key with no entry.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i].content;
        if (text.empty() || text[0] == '#') continue;
        if (format == kIni && !key.empty() && text.rfind(key + "=", 0) != 0) continue;
        return i;
    }
    return std::string::npos;
}

// The inverse of SplitLines: joining the split of any bytes gives those bytes back.
std::string Join(const std::vector<Line>& lines) {
    std::string out;
    for (const Line& line : lines) out += line.content + line.end;
    return out;
}

}  // namespace

// Indexes by the enum's value, so this table must stay in Kind's declaration order, one name for
// each of the fifteen kinds.
const char* NameOf(Kind kind) {
    static const char* const kNames[] = {
        "missing",       "empty",       "cut mid-line", "CR-only line ends",   "extra cell",
        "one cell less", "non-numeric", "huge number",  "long text",           "bad Shift-JIS bytes",
        "# in a value",  "10 MB",       "a named pipe", "a link to /dev/zero", "a folder"};
    return kNames[kind];
}

// These kinds replace the file itself, so only DamageFile handles them; Damage leaves their bytes
// as they were.
std::vector<Kind> HostileKinds() {
    return {kPipe, kDeviceLink, kFolder};
}

bool Placeable([[maybe_unused]] Kind kind) {
#ifdef _WIN32
    return kind != kPipe && kind != kDeviceLink;
#else
    return true;
#endif
}

// The twelve content damages in enum order, with the hostile kinds left out.
std::vector<Kind> AllKinds() {
    return {kMissing,    kEmpty,      kCutMidLine, kCrOnly,   kExtraCell,   kMissingCell,
            kNonNumeric, kHugeNumber, kLongText,   kBadBytes, kHashInValue, kTenMegabytes};
}

// kMissing and kEmpty both give empty bytes; for kMissing, DamageFile deletes the file and never
// calls this.
std::string Damage(const std::string& bytes, Kind kind, Format format, const std::string& sjisKey) {
    if (kind == kMissing || kind == kEmpty) return "";
    if (kind == kCrOnly) {
        std::string out;
        // Drops the CR of each CRLF and turns each LF into a CR, so "a\r\nb\n" becomes "a\rb\r".
        // Any lone CR already there stays.
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            out += bytes[i] == '\n' ? '\r' : bytes[i];
        }
        return out;
    }
    std::vector<Line> lines = SplitLines(bytes);
    std::size_t target = TargetLine(lines, format, sjisKey);
    // With no target line, for example in a comment-only file, the bytes come back unchanged.
    if (target == std::string::npos) return bytes;
    Line& line = lines[target];
    // For CSV the cut moves to the next record after the target, which is the file's second
    // record. For INI, or when no later record exists, the cut stays on the target. Everything
    // after the cut line is dropped, and that line keeps half its bytes and loses its ending:
    // "1,2\n3,4\n" becomes "1,2\n3".
    if (kind == kCutMidLine) {
        std::size_t cut = target;
        for (std::size_t i = target + 1; format == kCsv && i < lines.size(); ++i) {
            if (!lines[i].content.empty() && lines[i].content[0] != '#') {
                cut = i;
                break;
            }
        }
        lines.resize(cut + 1);
        lines[cut].content.resize(lines[cut].content.size() / 2);
        lines[cut].end.clear();
        return Join(lines);
    }
    // Repeats the line with its ending until the total reaches 10 MiB. A 16-byte line including
    // "\n" repeats 655,360 times, which is exactly 10,485,760 bytes. The run's last copy keeps the
    // ending, so the following lines stay apart; a last line without an ending repeats as one long
    // line.
    if (kind == kTenMegabytes) {
        std::string repeated;
        std::string one = line.content + line.end;
        while (repeated.size() < 10 * 1024 * 1024) repeated += one;
        line.content = repeated;
        line.end.clear();
        return Join(lines);
    }
    std::string prefix;
    std::string values = line.content;
    // Only the value after the first '=' is edited. With no '=', npos + 1 wraps to 0, which leaves
    // an empty prefix and the whole line as values.
    if (format == kIni) {
        std::size_t equals = values.find('=');
        prefix = values.substr(0, equals + 1);
        values = values.substr(equals + 1);
    }
    std::vector<std::string> cells = SplitCells(values);
    switch (kind) {
        case kExtraCell:
            cells.push_back("1");
            break;
        case kMissingCell:
            // A one-cell line is blanked instead of losing the cell, so the line stays in the
            // file.
            if (cells.size() > 1)
                cells.pop_back();
            else
                cells[0].clear();
            break;
        case kNonNumeric:
        case kHugeNumber:
            // Every number-like cell of the line is replaced. 99999999999999999999 is larger than
            // any 64-bit integer, which tops out near 1.8e19.
            for (std::string& cell : cells)
                if (IsNumber(cell)) cell = kind == kNonNumeric ? "x1" : "99999999999999999999";
            break;
        case kLongText: {
            std::string text;
            // 50,000 two-byte pairs, so each cell grows by 100,000 bytes.
            for (int i = 0; i < 50000; ++i) text += "\x82\xA0";  // あ
            for (std::string& cell : cells) cell += text;
            break;
        }
        case kBadBytes:
            for (std::string& cell : cells) cell += "\x80\xA0\xFF\x82";
            break;
        case kHashInValue:
            // Only the first cell gets "#1", after its existing text.
            cells[0] += "#1";
            break;
        default:
            break;
    }
    // Rebuilds the line from the INI prefix and the comma-joined cells; the line's original ending
    // stays in line.end.
    line.content = prefix;
    for (std::size_t i = 0; i < cells.size(); ++i) line.content += (i ? "," : "") + cells[i];
    return Join(lines);
}

// For kMissing and each hostile kind, whatever is at the path is removed first, so that a pipe,
// link or folder can be created there. The UTF-8 key is turned into Shift-JIS so it matches the
// bytes that Damage searches.
void DamageFile(const std::string& utf8Path, Kind kind, Format format, const std::string& utf8Key) {
    fs::path path = fs::u8path(utf8Path);
    if (kind == kMissing || kind == kPipe || kind == kDeviceLink || kind == kFolder) fs::remove(path);
#ifndef _WIN32
    if (kind == kPipe) {
        // A failed ASSERT here returns only from DamageFile; the calling test goes on.
        ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    if (kind == kDeviceLink) fs::create_symlink("/dev/zero", path);
#endif
    if (kind == kFolder) fs::create_directory(path);
    if (kind == kMissing || kind == kPipe || kind == kDeviceLink || kind == kFolder) return;
    std::string bytes = test::ReadBytes(utf8Path);
    test::WriteBytes(utf8Path, Damage(bytes, kind, format, test::Sjis(utf8Key)));
}

// Reads only regular files. A pipe or a link to /dev/zero is listed but is not a regular file, so
// it is never opened. Paths are relative and UTF-8, as ChangedSince and the tests name them.
std::map<std::string, std::string> Snapshot() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        if (!entry.is_regular_file()) continue;
        std::string path = test::Utf8Of(fs::relative(entry.path(), "."));
        files[path] = test::ReadBytes(path);
    }
    return files;
}

// Lists the removed or changed paths first, then the added ones, each in sorted order. Moving
// a.csv to a.csv.unreadable-1 gives {"a.csv", "a.csv.unreadable-1"}.
std::vector<std::string> ChangedSince(const std::map<std::string, std::string>& before) {
    std::map<std::string, std::string> now = Snapshot();
    std::vector<std::string> changed;
    for (const auto& [path, bytes] : before) {
        auto found = now.find(path);
        if (found == now.end() || found->second != bytes) changed.push_back(path);
    }
    for (const auto& [path, bytes] : now)
        if (before.find(path) == before.end()) changed.push_back(path);
    return changed;
}

const std::vector<std::string> kSaveFiles = {
    "data/キューブの状態.csv",
    "data/操作履歴.csv",
    "data/操作マクロ.csv",
    "data/トライアルモード情報リスト.csv",
    "data/スピードモード情報リスト.csv",
    "data/プレイヤー情報.csv",
};

// Copies the shipped data first, then writes over it. The cube state is written as raw bytes; the
// other files are written through WriteSjis.
void WriteSaveFiles() {
    test::CopyDataFolder();
    std::string state;
    for (int face = 1; face <= 6; ++face) {
        // Six lines of nine ids, one line per face. The centre (index 4) holds the face number and
        // the other eight hold face % 6 + 1, so face 1 is 2,2,2,2,1,2,2,2,2 and face 6 is
        // 1,1,1,1,6,1,1,1,1.
        for (int i = 0; i < 9; ++i) state += std::to_string(i == 4 ? face : face % 6 + 1) + (i < 8 ? "," : "\n");
    }
    test::WriteBytes("data/キューブの状態.csv", state);
    test::WriteSjis("data/操作履歴.csv", "   1 ７→ 00:00:01\n   2 ８← 00:00:03\n   3 Ａ↑ 00:01:07\n");
    test::WriteSjis("data/操作マクロ.csv", "角を回す,123,７→８←\n辺を回す,124,Ａ↑\n");
    // Named after the picture numbers 123 and 124 in the macro file's second column.
    test::WriteBytes("data/マクロ画像/123.bmp", "BM stand-in");
    test::WriteBytes("data/マクロ画像/124.bmp", "BM stand-in");
    // A '#' header line comes first, so the damage lands on the level-1 record and kCutMidLine
    // cuts into the level-2 record.
    test::WriteSjis("data/トライアルモード情報リスト.csv",
                    "# 見出し\n1,1500,10000,2,12,40,00:00:40,1\n2,0,14000,0,0,0,--:--:--,2\n");
    test::WriteSjis("data/スピードモード情報リスト.csv",
                    "# 見出し\n1,900,10000,1,30,95,00:01:35,1\n2,0,15000,0,0,0,--:--:--,2\n");
    test::WriteSjis("data/プレイヤー情報.csv", "# 見出し\n2,1500,2,2,900,1,1\n");
}

// Instances are deleted before fake::Reset, and the folders are removed before the saves are
// rewritten. The snapshot is taken after the damage, so only what load() itself does to the disk
// is checked.
void CheckRows(const std::string& utf8Path, Format format, const std::string& utf8Key, const std::vector<Row>& rows,
               const std::function<bool()>& load, const std::function<void(const Row&)>& after) {
    for (const Row& row : rows) {
        if (!Placeable(row.kind)) continue;
        SCOPED_TRACE(std::string(utf8Path) + ": " + NameOf(row.kind));
        test::DeleteAllInstances();  // before the reset: they free what the platform gave them
        fake::Reset();
        fs::remove_all("data");
        fs::remove_all(fs::u8path("バンドルソフト"));
        WriteSaveFiles();
        DamageFile(utf8Path, row.kind, format, utf8Key);
        std::map<std::string, std::string> before = Snapshot();
        EXPECT_EQ(load(), row.loads);
        std::vector<std::string> chain = test::ReportChain();
        // An empty firstReport means the chain must be empty. Otherwise, the first and last
        // reports are each matched as a prefix.
        if (*row.firstReport == '\0') {
            EXPECT_EQ(chain, std::vector<std::string>{});
        } else if (chain.empty()) {
            ADD_FAILURE() << "no report; expected " << row.firstReport;
        } else {
            EXPECT_EQ(chain.front().rfind(row.firstReport, 0), 0u) << chain.front();
            EXPECT_EQ(chain.back().rfind(row.lastReport, 0), 0u) << chain.back();
        }
        EXPECT_EQ(ChangedSince(before), std::vector<std::string>{});
        if (after) after(row);
    }
    // Leaves no instance behind for the next test.
    test::DeleteAllInstances();
}

}  // namespace damage
