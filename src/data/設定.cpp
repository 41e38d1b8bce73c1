#include "data/設定.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ReportError.h"
#include "base/Translation.h"
#include "data/CSVファイル.h"
#include "data/セーブファイル.h"
#include "data/初期化ファイル.h"

namespace {

const char* const kPath = "data/設定.ini";
const char* const kColorTable = "data/色情報.csv";
const char* const kColorBlindTable = "data/色情報_見分けやすい.csv";
// What the names of the shipped pictures of each look add to the standard ones.
const char* const kColorBlindPictures = "_見分けやすい";
const char* const kSymbolPictures = "_記号";

const char* const kWindowKey = "ウインドウの大きさ";
const char* const kVolumeKey = "効果音の音量";
const char* const kPaletteKey = "配色";
const char* const kSymbolsKey = "記号";
const char* const kLanguageKey = "言語";
const char* const kTurnAnimationKey = "回転アニメーション";
const char* const kTurnOnNetKey = "ネットで回す";
const char* const kNoticesKey = "通知";
// In pad-bit order, like the platform's keys.
const char* const kKeyKeys[platform::kPadBitCount] = {"キー↓",  "キー←",  "キー→",  "キー↑",  "キーＺ",
                                                      "キーＸ", "キーＣ", "キーＡ", "キーＳ", "キーＤ"};

// The written values of each choice, by the number the game keeps.
const std::vector<const char*> kWindowValues = {"1", "1.5", "2", "全画面"};
const std::vector<const char*> kPaletteValues = {"標準", "見分けやすい"};
const std::vector<const char*> kSymbolValues = {"なし", "あり"};
const std::vector<const char*> kLanguageValues = {"環境", "en", "ja"};
const std::vector<const char*> kTurnAnimationValues = {"なし", "速い", "普通"};

// The written value of choice i; the first one for a number out of range.
const char* Named(const std::vector<const char*>& values, int i) {
    return i >= 0 && i < static_cast<int>(values.size()) ? values[i] : values[0];
}

// A number of one to four digits and nothing else; -1 otherwise.
int SmallNumber(const char* text) {
    std::size_t length = std::strlen(text);
    if (length == 0 || length > 4) return -1;
    int n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// Reads the entries one by one: a key that is missing keeps its value
// quietly (an older file), one that cannot be read joins the damaged list.
class Reader {
public:
    explicit Reader(初期化ファイル& file) : ini(file) {}

    // The first value of key, or null when the key is missing.
    const char* Value(const char* key) {
        const char* value = nullptr;
        ini.GetValue(key, value);
        return value;
    }

    void Choice(const char* key, const std::vector<const char*>& values, int& field) {
        const char* value = Value(key);
        if (value == nullptr) return;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (std::strcmp(value, values[i]) == 0) {
                field = static_cast<int>(i);
                return;
            }
        }
        Damaged(key);
    }

    void Number(const char* key, int low, int high, int& field) {
        const char* value = Value(key);
        if (value == nullptr) return;
        int n = SmallNumber(value);
        if (n < low || n > high) return Damaged(key);
        field = n;
    }

    void Damaged(const char* key) {
        if (!damaged.empty()) damaged += "、";
        damaged += key;
    }

    std::string damaged;

private:
    初期化ファイル& ini;
};

bool IsKnownKey(const std::string& key) {
    for (const char* known : {kWindowKey, kVolumeKey, kPaletteKey, kSymbolsKey, kLanguageKey, kTurnAnimationKey,
                              kTurnOnNetKey, kNoticesKey})
        if (key == known) return true;
    for (const char* known : kKeyKeys)
        if (key == known) return true;
    return false;
}

// A readable line per entry: the number, then the key's name.
std::string KeyEntry(int i, int key) {
    char name[32];
    std::string text = std::string(kKeyKeys[i]) + "=" + std::to_string(key);
    if (platform::GetKeyName(key, name, sizeof name) == 0) text += std::string(",") + name;
    return text;
}

enum class FileState { kMissing, kUnreadable, kRead };

// The file's whole text. A file there that cannot be read (a folder, a pipe,
// one over its size) is unreadable, not missing.
FileState ReadText(std::string& text) {
    text.clear();
    std::FILE* file = platform::OpenFile(kPath, "rb");
    if (file == nullptr) {
        if (errno == ENOENT) return FileState::kMissing;
        REPORT_REFUSED_FILE(kPath);
        return FileState::kUnreadable;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    platform::CloseFile(file);
    return failed ? FileState::kUnreadable : FileState::kRead;
}

// The game writes CR LF; a text editor may have left LF or CR alone.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An unreadable file is kept for the player before any save could replace it.
void KeepUnreadableFile() {
    std::string aside;
    if (セーブファイル::KeepAside(kPath, aside)) {
        REPORT_ERROR("設定ファイルを %s に移して残しました", aside.c_str());
    } else {
        REPORT_ERROR("設定ファイルを移せませんでした");
    }
}

// Keys held by two actions: the first keeps its key; each later one takes
// its own default key, or when another action holds that, the first default
// key no action holds. The names of the keys changed, for the report.
std::string SeparateKeys(int (&keys)[platform::kPadBitCount]) {
    auto held = [&keys](int key, int except) {
        for (int j = 0; j < platform::kPadBitCount; ++j)
            if (j != except && keys[j] == key) return true;
        return false;
    };
    std::string moved;
    for (int i = 0; i < platform::kPadBitCount; ++i) {
        bool taken = false;
        for (int j = 0; j < i; ++j) taken = taken || keys[j] == keys[i];
        if (!taken) continue;
        int key = platform::DefaultKeyBinding(1 << i);
        for (int d = 0; held(key, i) && d < platform::kPadBitCount; ++d) key = platform::DefaultKeyBinding(1 << d);
        keys[i] = key;
        moved += (moved.empty() ? "" : " ") + std::string(kKeyKeys[i]);
    }
    return moved;
}

}  // namespace

設定::設定() {
    ResetKeys();
}

void 設定::ResetKeys() {
    for (int i = 0; i < platform::kPadBitCount; ++i) aKeys[i] = platform::DefaultKeyBinding(1 << i);
}

const char* 設定::LanguageName() const {
    return iLanguage == kEnglish ? "en" : iLanguage == kJapanese ? "ja" : "";
}

int 設定::TurnFrames() const {
    return iTurnAnimation == kFastAnimation ? 6 : iTurnAnimation == kNormalAnimation ? 12 : 0;
}

const char* 設定::ColorTablePath() const {
    return iPalette == kColorBlindPalette ? kColorBlindTable : kColorTable;
}

std::string 設定::PictureSetPath(const char* standardPath) const {
    std::string path = standardPath;
    std::string suffix =
        std::string(iPalette == kColorBlindPalette ? kColorBlindPictures : "") + (bSymbols ? kSymbolPictures : "");
    // '/' and '.' are never the second byte of a Shift-JIS character.
    std::size_t slash = path.rfind('/');
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    return path.insert(dot, suffix);
}

std::string 設定::KeyLabel(int key) {
    char name[32];
    if (platform::GetKeyName(key, name, sizeof name) != 0) return "#" + std::to_string(key);
    std::string text = name;
    if (text == "Up") return "↑";
    if (text == "Down") return "↓";
    if (text == "Left") return "←";
    if (text == "Right") return "→";
    if (translation::Active()) return text;  // a translation names letters and digits in ASCII
    // Full-width forms: Ａ is 82 60 and ０ is 82 4F in Shift-JIS.
    if (text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z') return {'\x82', static_cast<char>(0x60 + text[0] - 'A')};
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return {'\x82', static_cast<char>(0x4F + text[0] - '0')};
    return text;
}

std::string 設定::BoundKeyLabel(int padBit) {
    return KeyLabel(platform::GetKeyBinding(padBit));
}

std::string 設定::DefaultKeyLabel(int padBit) {
    return KeyLabel(platform::DefaultKeyBinding(padBit));
}

void 設定::Load() {
    aOtherEntries.clear();
    std::string text;
    FileState state = ReadText(text);
    if (state == FileState::kMissing) return;  // none yet: the defaults
    初期化ファイル ini;
    // The key cursor is shared by every file: it runs to its end first.
    std::vector<std::string> keys;
    std::string key;
    if (ini.Read(WithCrLf(text)))
        for (ini.NextKey(key); !key.empty(); ini.NextKey(key)) keys.push_back(key);
    if (keys.empty()) {
        REPORT_ERROR("設定ファイルを読めないため既定の設定を使います");
        if (state == FileState::kUnreadable || !text.empty()) KeepUnreadableFile();
        return;
    }
    Reader read(ini);
    read.Choice(kWindowKey, kWindowValues, iWindowSize);
    read.Number(kVolumeKey, 0, 10, iVolume);
    read.Choice(kPaletteKey, kPaletteValues, iPalette);
    int symbols = bSymbols ? 1 : 0;
    read.Choice(kSymbolsKey, kSymbolValues, symbols);
    bSymbols = symbols == 1;
    read.Choice(kLanguageKey, kLanguageValues, iLanguage);
    read.Choice(kTurnAnimationKey, kTurnAnimationValues, iTurnAnimation);
    int onNet = bTurnOnNet ? 1 : 0;
    read.Choice(kTurnOnNetKey, kSymbolValues, onNet);
    bTurnOnNet = onNet == 1;
    int notices = bNotices ? 1 : 0;
    read.Choice(kNoticesKey, kSymbolValues, notices);
    bNotices = notices == 1;
    for (int i = 0; i < platform::kPadBitCount; ++i) {
        read.Number(kKeyKeys[i], 0, 9999, aKeys[i]);
        if (!platform::IsBindableKey(aKeys[i])) {
            read.Damaged(kKeyKeys[i]);
            aKeys[i] = platform::DefaultKeyBinding(1 << i);
        }
    }
    std::string moved = SeparateKeys(aKeys);
    if (!moved.empty()) REPORT_ERROR("設定ファイルで他の操作と同じキーの操作は既定のキーにしました：%s", moved.c_str());
    std::vector<std::string> values;
    for (const std::string& other : keys) {
        if (IsKnownKey(other)) continue;
        while (ini.GetValues(other, values)) {
            std::string joined;
            for (std::size_t v = 0; v < values.size(); ++v) joined += (v == 0 ? "" : ",") + values[v];
            aOtherEntries.emplace_back(other, joined);
        }
    }
    if (!read.damaged.empty()) REPORT_ERROR("設定ファイルの読めない項目は既定値にしました：%s", read.damaged.c_str());
}

bool 設定::Save() const {
    std::string text =
        "# ソラリットの設定（ゲームが書き直します）\r\n"
        "# ウインドウの大きさ：1、1.5、2、全画面　効果音の音量：0～10（0は消音）\r\n"
        "# 配色：標準、見分けやすい　記号：なし、あり　キー：キーの番号（USB HID）と名前\r\n";
    auto line = [&text](const std::string& entry) { text += entry + "\r\n"; };
    line(std::string(kWindowKey) + "=" + Named(kWindowValues, iWindowSize));
    line(std::string(kVolumeKey) + "=" + std::to_string(iVolume));
    line(std::string(kPaletteKey) + "=" + Named(kPaletteValues, iPalette));
    line(std::string(kSymbolsKey) + "=" + Named(kSymbolValues, bSymbols ? 1 : 0));
    for (int i = 0; i < platform::kPadBitCount; ++i) line(KeyEntry(i, aKeys[i]));
    if (iLanguage != kEnvironmentLanguage) line(std::string(kLanguageKey) + "=" + Named(kLanguageValues, iLanguage));
    if (iTurnAnimation != kNoAnimation)
        line(std::string(kTurnAnimationKey) + "=" + Named(kTurnAnimationValues, iTurnAnimation));
    if (bTurnOnNet) line(std::string(kTurnOnNetKey) + "=" + Named(kSymbolValues, 1));
    if (!bNotices) line(std::string(kNoticesKey) + "=" + Named(kSymbolValues, 0));
    for (const auto& [key, values] : aOtherEntries) line(key + "=" + values);
    if (!セーブファイル::Write(kPath, text)) {
        REPORT_ERROR(kGotFalse);
        return false;
    }
    return true;
}

void 設定::Apply() const {
    platform::SetWindowSize(iWindowSize);
    platform::SetSoundVolume(iVolume);
    platform::SetKeyBindings(aKeys, platform::kPadBitCount);
}
