// The English texts fit where the game draws them. Every text of the
// catalogue's template belongs to one or more panels of the table below; its
// English, as the game gets it (the built catalogue, converted to the game's
// code page), is measured with the test backend's text widths and line
// breaking. Where the Japanese is broken into lines by the panel, the English
// must break only at its own line feeds (no word is cut) and take no more
// lines than the Japanese did, so a screen composed of several texts still
// fits as the Japanese one does.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/Translation.h"
#include "support/GameTest.h"
#include "ui/メッセージウインドウ.h"

namespace {

using test::Sjis;
using test::Utf8;

struct Entry {
    std::string context;  // empty: none
    std::string msgid;    // UTF-8, as the template holds it
    std::vector<std::string> files;
    bool format = false;
    bool plural = false;  // a count's text, in as many forms as the language has
};

std::string Unquote(const std::string& line) {
    std::size_t first = line.find('"'), last = line.rfind('"');
    std::string out;
    for (std::size_t i = first + 1; i < last; ++i) {
        if (line[i] == '\\' && i + 1 < last) {
            char c = line[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The entries of the template (the header left out).
std::vector<Entry> ReadTemplate(const std::string& path) {
    std::ifstream in(path);
    std::vector<Entry> entries;
    Entry entry;
    std::string* field = nullptr;
    auto finish = [&]() {
        if (!entry.msgid.empty()) entries.push_back(entry);
        entry = Entry();
        field = nullptr;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            finish();
        } else if (line.rfind("#:", 0) == 0) {
            std::istringstream words(line.substr(2));
            std::string file;
            while (words >> file) entry.files.push_back(file);
        } else if (line.rfind("#,", 0) == 0) {
            entry.format = entry.format || line.find("c-format") != std::string::npos;
        } else if (line.rfind("msgctxt ", 0) == 0) {
            field = &entry.context;
            *field = Unquote(line);
        } else if (line.rfind("msgid ", 0) == 0) {
            field = &entry.msgid;
            *field = Unquote(line);
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            entry.plural = true;
            field = nullptr;
        } else if (line.rfind("msgstr", 0) == 0) {
            field = nullptr;
        } else if (line[0] == '"' && field != nullptr) {
            *field += Unquote(line);
        }
    }
    finish();
    return entries;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string rest = text;
    if (!rest.empty() && rest.back() == '\n') rest.pop_back();
    std::size_t start = 0;
    while (true) {
        std::size_t end = rest.find('\n', start);
        lines.push_back(rest.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// How the panel lays its text out.
enum Layout {
    kPixels,   // drawn as it is from x: every line must end by the right edge
    kBroken,   // broken by the message window's rule at wrapBytes
    kAtSigns,  // the partner offer's body: "@" ends a line, lines wrap at wrapBytes
};

struct Panel {
    const char* name;
    std::vector<std::string> files;  // texts from these files ...
    std::vector<std::string> only;   // ... these of them (UTF-8), or all
    Layout layout;
    int x = 0, right = 0;  // kPixels: where lines start, the edge they must end by
    int fontSize = 16;     // kPixels: the font's size in pixels
    int wrapBytes = 0;     // kBroken, kAtSigns
    // Bytes a value adds after a label (a text ending in "："), as the
    // widest value the game writes there.
    int valueBytes = 0;
    int prefixBytes = 0;  // bytes the game writes before the text on its line
    // A format's arguments (the widest the game passes); none: numbers as
    // 9999 and texts as the widest title.
    std::vector<std::string> arguments = {};
    // kPixels: at most this many bytes a line, where a longer one would make
    // the panel grow (0: no such limit).
    int maxBytes = 0;
};

const std::vector<std::string> kAll;
const std::vector<std::string> kClearFiles = {"src/screens/クリア画面.cpp", "src/screens/クリア画面の部品.cpp",
                                              "src/screens/スピードモードクリア画面.cpp",
                                              "src/screens/レベルアップ画面.cpp"};
const std::vector<std::string> kModePanelTexts = {"《トライアルモード》", "《スピードモード》",
                                                  "レベル　　　　　　：", "スクランブルの手数：",
                                                  "操作回数　　　　　：", "クリア条件　　　　：6面完成"};
const std::vector<std::string> kStartFiles = {"src/screens/トライアルモード開始画面.cpp",
                                              "src/screens/スピードモード開始画面.cpp",
                                              "src/screens/開始画面の部品.cpp", "src/screens/開始画面共通.cpp"};

const std::vector<std::string> kKeyLineTexts = {
    "矢印の方向に全体を回す",   "操作マクロ一覧を表示する", "直近の操作を戻す",           "矢印を時計回りに動かす",
    "矢印を反時計回りに動かす", "コマンド一覧を表示する",   "カーソルより上の履歴を消す", "取りやめる",
    "マクロの範囲を選択する"};
const std::vector<std::string> kSettingsLabels = {"ウインドウの大きさ",
                                                  "効果音の音量",
                                                  "配色",
                                                  "記号",
                                                  "《キーの割り当て》",
                                                  "上へ",
                                                  "下へ",
                                                  "左へ",
                                                  "右へ",
                                                  "全体を回す・決める",
                                                  "操作マクロ一覧",
                                                  "直近の操作を戻す",
                                                  "矢印を時計回り",
                                                  "矢印を反時計回り",
                                                  "コマンド一覧・戻る",
                                                  "既定のキーに戻す",
                                                  "言語",
                                                  "回転アニメーション",
                                                  "ネットで回す",
                                                  "保存などの通知",
                                                  "閉じる"};
const std::vector<std::string> kSettingsValues = {"全画面", "（消音）",   "見分けやすい",         "標準", "あり",
                                                  "なし",   "環境に従う", "キーを押してください", "速い", "普通"};

// Every panel an English text is drawn in, with its place from the code and data.
std::vector<Panel> Panels() {
    const int window = メッセージウインドウ::kWrapBytes;
    return {
        // The title screen: the menu box (400-630) in the title font, the name and the line under the logo.
        {"title menu", {"data/タイトル.ini"}, kAll, kPixels, 420, 630, 32},
        {"title gloss: name", {"src/screens/タイトル画面.cpp"}, {"ソラリット"}, kPixels, 670, 960, 32},
        {"title gloss: subtitle", {"src/screens/タイトル画面.cpp"}, {"3×3×3 カラーキューブパズル"}, kPixels, 630, 960},
        // The line under the items, on its strip from 330 to 700: the two parts one after the other.
        {"title hint",
         {"src/screens/タイトル画面.cpp"},
         {"%s・Enter：決める", "　%s%s：選ぶ"},
         kPixels,
         340,
         520,
         16,
         0,
         0,
         0,
         {"Space", "Space", "Space"}},
        // Starting over a saved game: the small message box.
        {"title: starting over",
         {"src/screens/タイトル画面.cpp"},
         {"セーブデータを消して\nはじめからにしますか？\n（レベル、経験値、記録、\n称号が消えます）\n\n",
          "%s：はじめから\n%s：やめる"},
         kBroken,
         0,
         0,
         16,
         26,
         0,
         0,
         {"Space", "Space"}},
        // The command menus: 200 wide from x 484, text 10 in, in the 20-pixel menu font. A line of
        // more than 18 bytes widens the menu (10 pixels a byte, CommandList::FitWidth) over the cube
        // beside it: the catalogue's header promises translators that room.
        {"command menus",
         {"data/操作3コマンド.ini", "data/操作マクロコマンド.ini"},
         kAll,
         kPixels,
         494,
         684,
         20,
         0,
         0,
         0,
         {},
         18},
        // The play screen's panels.
        {"history heading", {"src/macro/操作履歴.cpp"}, {"《操作履歴》"}, kPixels, 700, 832},
        {"history count", {"src/macro/操作履歴.cpp"}, {"件数："}, kPixels, 840, 945, 16, 0, 4},
        {"controls", {"src/play/操作説明.cpp"}, kAll, kPixels, 360, 690},
        // A key's line: its name padded to 8 bytes, the colon, what it does.
        {"controls: key lines", {"src/play/操作説明.cpp"}, kKeyLineTexts, kPixels, 360, 690, 16, 0, 0, 10},
        {"controls: key line formats",
         {"src/play/操作説明.cpp"},
         {"%sキー", "%s：%s"},
         kPixels,
         360,
         690,
         16,
         0,
         0,
         0,
         {"A       ", "swing the arrow anticlockwise"}},
        // The settings panel: labels from 20 (a key's name before a key row's), values from 250, and
        // the message and key lines under the rows.
        {"settings labels", {"src/screens/設定画面.cpp"}, kSettingsLabels, kPixels, 20, 242, 16, 0, 0, 3},
        {"settings values", {"src/screens/設定画面.cpp"}, kSettingsValues, kPixels, 250, 480, 16, 0, 0, 2},
        {"settings lines",
         {"src/screens/設定画面.cpp"},
         kAll,
         kPixels,
         20,
         480,
         16,
         0,
         0,
         0,
         {"Keypad Enter", "Whole cube / choose"}},
        {"settings lines: a row named",
         {"src/screens/設定画面.cpp"},
         {"「%s」を%sキーにしました"},
         kPixels,
         20,
         480,
         16,
         0,
         0,
         0,
         {"Whole cube / choose", "Keypad Enter"}},
        {"settings key line",
         {"src/screens/設定画面.cpp"},
         {"%s：選ぶ　%s：変える　%s：決める　%s：閉じる"},
         kPixels,
         20,
         480,
         16,
         0,
         0,
         0,
         {"↑↓", "←→", "A", "C"}},
        {"mode panel", {"src/play/操作3.cpp"}, kAll, kPixels, 25, 430},
        {"mode panel", kStartFiles, kModePanelTexts, kPixels, 25, 430, 16, 0, 3},
        {"mode panel timer", {"src/macro/計測時間.cpp"}, kAll, kPixels, 25, 195},
        // The notice after save, load and shuffle: right of the mode's name.
        {"mode panel notice",
         {"src/play/操作3_フリーモード.cpp", "src/play/操作3_トライアルとスピード.cpp"},
         {"保存しました", "読み込みました", "シャッフルしました"},
         kPixels,
         250,
         430},
        // How to go on, on a strip under the message window.
        {"message window hints",
         {"src/ui/メッセージウインドウ.cpp"},
         kAll,
         kPixels,
         20,
         485,
         16,
         0,
         0,
         0,
         {"Keypad Enter", "Keypad Enter"}},
        {"how to play and about", {"src/play/操作3_情報ボックス.cpp"}, kAll, kBroken, 0, 0, 16, window},
        // The message window's texts: player info, mode start screens, clear and level-up screens.
        {"player info",
         {"src/progress/プレイヤー情報.cpp"},
         {"《プレイヤー情報》", "《トライアルモード》", "《スピードモード》", "レベル　　　　：全制覇",
          "レベル　　　　：", "合計経験値　　：", "合計クリア回数："},
         kPixels,
         20,
         262,
         16,
         0,
         7},
        {"player titles", {"src/progress/プレイヤー情報.cpp"}, {"《称号》", "なし"}, kPixels, 270, 485},
        {"player titles", {"data/称号リスト.csv"}, kAll, kPixels, 270, 485},
        {"mode start screens", kStartFiles, kAll, kBroken, 0, 0, 16, window, 13},
        // The lines naming keys, with long names of keys bound there.
        {"mode start screens: keys",
         kStartFiles,
         {"レベルを変えたい場合は%s%sキーを押してください", "%sキーを押すとヒントを表示します",
          "%sキーを押すとスピードモードを開始します", "%sキーを押すとトライアルを開始します",
          "%sキーを押すとフリーモードに戻ります"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         0,
         {"Keypad 8", "Keypad 2"}},
        {"clear screens", kClearFiles, kAll, kBroken, 0, 0, 16, window, 13},
        {"clear screens: titles", {"data/称号リスト.csv"}, kAll, kBroken, 0, 0, 16, window},
        {"clear screens: award macros", {"data/獲得操作マクロ.csv"}, kAll, kBroken, 0, 0, 16, window},
        {"goal and macro pictures",
         {"src/screens/スピードモード開始画面.cpp", "src/macro/操作マクロ.cpp"},
         {"《クリアイメージ》", "《マクロイメージ》"},
         kPixels,
         185,
         480},
        // The macro screens: the list (a number before each name), the contents, the name box, messages.
        {"macro list",
         {"src/macro/操作マクロ.cpp"},
         {"《操作マクロの一覧》　　件数：", "《解き方》", "名前を変更すると操作マクロとして残ります"},
         kPixels,
         500,
         950,
         16,
         0,
         3},
        {"macro list: the solution's name", {"src/play/操作3_解法.cpp"}, {"解き方"}, kPixels, 500, 950, 16, 0, 0, 4},
        {"macro list", {"data/獲得操作マクロ.csv"}, kAll, kPixels, 500, 950, 16, 0, 0, 4},
        {"macro contents", {"src/macro/操作マクロ.cpp"}, {"《操作マクロの内容》", "《操作マクロ》"}, kPixels, 20, 480},
        {"macro name box",
         {"src/macro/操作マクロ.cpp"},
         {"操作マクロの名前を入力してEnterキーを押して下さい", "キャンセルする場合はESCキーを押して下さい"},
         kPixels,
         25,
         480},
        {"small message box",
         {"src/macro/操作マクロ.cpp"},
         {"操作件数が100件を超えています", "その名前は既に存在します"},
         kBroken,
         0,
         0,
         16,
         26},
        {"answer panel", {"src/screens/トライアルの回答画面.cpp"}, kAll, kPixels, 505, 680},
        // Notation: its input box, and the message box with a heading, the reason ("Character 12: ..."),
        // the notation.
        {"notation input box",
         {"src/play/操作3_記法.cpp"},
         {"記法（例：R U R' U'）を入力してEnterキーを押して下さい", "キャンセルする場合はESCキーを押して下さい"},
         kPixels,
         25,
         480},
        {"notation messages", {"src/play/操作3_記法.cpp", "src/macro/操作マクロ.cpp"}, kAll, kBroken, 0, 0, 16, window},
        // (after the widest heading it follows)
        {"notation messages: the history's count",
         {"src/play/操作3_記法.cpp"},
         {"（操作%d件）"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         37,
         {"100"}},
        {"notation reasons", {"src/cube/記法.cpp"}, kAll, kBroken, 0, 0, 16, window, 0, 14},
        // The solver in play: the line under the cube while it looks, its messages, and the lines
        // it adds to the clear summaries and to the answer panel (a par or a cross is under 100).
        {"solver at work",
         {"src/play/操作3_解法.cpp"},
         {"解き方を探しています…", "ヒントを探しています…"},
         kPixels,
         25,
         480},
        {"solver messages",
         {"src/play/操作3_解法.cpp"},
         {"《キューブはそろっています》", "《このキューブは解けません》"},
         kBroken,
         0,
         0,
         16,
         window},
        {"clear screens: the solver's lines",
         {"src/play/操作3_解法.cpp"},
         {"最短手数　　：%d", "最短手数　　：%d 以下", "最短クロス　：%d"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         0,
         {"99"}},
        {"answer panel: the par",
         {"src/play/操作3_解法.cpp"},
         {"最短手数　　：%d", "最短手数　　：%d 以下"},
         kPixels,
         505,
         680,
         16,
         0,
         0,
         0,
         {"99"}},
        // A save that failed: the message box over play, in the large layout.
        {"save failure box", {"src/data/セーブファイル.cpp"}, kAll, kBroken, 0, 0, 16, window},
        {"notation reasons: where",
         {"src/cube/記法.cpp"},
         {"%d文字目: %s"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         0,
         {"99", "'w' goes only after U D L R F B"}},
        {"notation reasons: a symbol",
         {"src/cube/記法.cpp"},
         {"記号 '%s' は使えません"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         14,
         {"0x1F"}},
        {"notation reasons: a code",
         {"src/cube/記法.cpp"},
         {"%d番目の操作コード '%s' は記法にできません"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         0,
         {"100", "XXXX"}},
        // The solver's reasons, shown in the message window, and the command
        // line's answers, held to the window's lines too.
        {"solver reasons", {"src/solver/解法.cpp"}, kAll, kBroken, 0, 0, 16, window},
        {"command line: a cube it cannot solve",
         {"src/app/解法コマンド.cpp"},
         {"このキューブは解けません：%s"},
         kBroken,
         0,
         0,
         16,
         window,
         0,
         0,
         {"A piece has impossible colours"}},
        {"command line answers", {"src/app/解法コマンド.cpp"}, kAll, kBroken, 0, 0, 16, window},
        // The partner offer, placed by its own file and font list.
        {"offer label", {"バンドルソフト/バンドルソフト.ini"}, {"パートナーソフトのご案内"}, kPixels, 100, 860, 24},
        {"offer body", {"バンドルソフト/バンドルソフト.ini"}, {}, kAtSigns, 0, 0, 16, 80},
        {"offer install button", {"バンドルソフト/バンドルソフト.ini"}, {"インストール"}, kPixels, 306, 450, 18},
        {"offer cancel button", {"バンドルソフト/バンドルソフト.ini"}, {"やめておく"}, kPixels, 555, 690, 18},
    };
}

// Texts a panel names one by one, by the file they come from.
using Named = std::map<std::string, std::set<std::string>>;

bool Belongs(const Entry& entry, const Panel& panel, const Named& named) {
    bool fromFile = false, claimed = false;
    for (const std::string& file : entry.files) {
        if (std::find(panel.files.begin(), panel.files.end(), file) == panel.files.end()) continue;
        fromFile = true;
        auto of = named.find(file);
        claimed = claimed || (of != named.end() && of->second.count(entry.msgid) > 0);
    }
    if (!fromFile) return false;
    if (panel.layout == kAtSigns) return entry.msgid.find('@') != std::string::npos;
    if (!panel.only.empty()) return std::find(panel.only.begin(), panel.only.end(), entry.msgid) != panel.only.end();
    // "All" of a file that also fills other panels leaves their texts to them.
    return !claimed;
}

class EnglishFit : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        translation::ForceLanguage("en");
        ASSERT_TRUE(translation::Start({SOLARIT_LOCALE_DIR})) << "no English catalogue in " << SOLARIT_LOCALE_DIR;
        entries = ReadTemplate(test::RepositoryPath("po/solarit.pot"));
        ASSERT_FALSE(entries.empty());
    }
    void TearDown() override {
        translation::Stop();
        translation::ForceLanguage("");
        GameTest::TearDown();
    }

    // A text as the game shows it (Shift-JIS): the translation, a format filled
    // with wide arguments.
    std::string Shown(const Entry& entry, const std::vector<std::string>& arguments) const {
        std::string sjis = Sjis(entry.msgid);
        if (!entry.context.empty()) return TrContext(entry.context.c_str(), sjis.c_str());
        if (entry.plural) return TrCount(sjis.c_str(), arguments.empty() ? 9999 : std::stoi(arguments[0]));
        if (!entry.format) return Tr(sjis.c_str());
        std::string widestTitle;  // the widest title a format may name
        for (const Entry& e : entries)
            if (std::find(e.files.begin(), e.files.end(), "data/称号リスト.csv") != e.files.end())
                widestTitle = std::max(widestTitle, std::string(Tr(Sjis(e.msgid).c_str())),
                                       [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
        std::string text = Tr(sjis.c_str());
        std::string filled;
        std::size_t next = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                filled += text[i];
                continue;
            }
            std::size_t end = text.find_first_of("ds%", i + 1);
            char kind = text[end];
            // "%2$s": the second argument.
            std::size_t dollar = text.find('$', i + 1);
            std::size_t index = dollar < end ? std::stoul(text.substr(i + 1, dollar - i - 1)) - 1 : next++;
            if (kind == '%')
                filled += "%";
            else if (index < arguments.size())
                filled += arguments[index];
            else
                filled += kind == 'd' ? "9999" : widestTitle;
            i = end;
        }
        return filled;
    }

    static int Width(const std::string& sjis, int fontSize) {
        int font = fontSize == 16 ? -1 : platform::CreateFont("IPAGothic", fontSize, 3, platform::kFontNormal);
        return fake::TextWidth(sjis, font);
    }

    static int BrokenLines(const std::string& sjis, int wrapBytes) {
        char lines[メッセージウインドウ::kMaxLines * 4][メッセージウインドウ::kLineSize];
        int count = 0;
        EXPECT_TRUE(メッセージウインドウ::BreakLines(sjis.c_str(), static_cast<int>(sjis.size()),
                                                     メッセージウインドウ::kMaxLines * 4, wrapBytes, lines, count));
        return count;
    }

    static int AtSignLines(const std::string& sjis, int wrapBytes, bool& wraps) {
        int count = 0;
        std::size_t start = 0;
        wraps = false;
        while (start <= sjis.size()) {
            std::size_t end = sjis.find('@', start);
            std::size_t length = (end == std::string::npos ? sjis.size() : end) - start;
            wraps = wraps || static_cast<int>(length) > wrapBytes;
            count += std::max<int>(1, static_cast<int>((length + wrapBytes - 1) / wrapBytes));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return count;
    }

    // Every form a count's text takes (one and many) must fit.
    std::string Misfit(const Entry& entry, const Panel& panel) const {
        std::string problem = Misfit(entry.msgid, Shown(entry, panel.arguments), panel);
        if (entry.plural) problem += Misfit(entry.msgid, Shown(entry, {"1"}), panel);
        return problem;
    }

    // What is wrong with an English text (Shift-JIS) in the panel, beside the
    // Japanese (UTF-8) it translates; empty when it fits.
    static std::string Misfit(const std::string& japaneseUtf8, const std::string& english, const Panel& panel) {
        std::string japanese = Sjis(japaneseUtf8);
        bool label = japaneseUtf8.size() >= 3 && japaneseUtf8.compare(japaneseUtf8.size() - 3, 3, "：") == 0;
        std::string value(label ? panel.valueBytes : 0, '0');
        std::string prefix(panel.prefixBytes, ' ');
        std::ostringstream problem;
        switch (panel.layout) {
            case kPixels:
                for (const std::string& line : Lines(english)) {
                    int end = panel.x + Width(prefix + line + value, panel.fontSize);
                    if (end > panel.right)
                        problem << "\"" << Utf8(line) << "\" ends at " << end << ", past " << panel.right << "; ";
                    if (panel.maxBytes > 0 && static_cast<int>(line.size()) > panel.maxBytes)
                        problem << "\"" << Utf8(line) << "\" is longer than " << panel.maxBytes << " bytes; ";
                }
                if (Lines(english).size() > Lines(japanese).size())
                    problem << Lines(english).size() << " lines where the Japanese has " << Lines(japanese).size();
                break;
            case kBroken: {
                std::string shown;
                for (const std::string& line : Lines(english)) shown += prefix + line + value + "\n";
                int own = static_cast<int>(Lines(english).size());
                int broken = BrokenLines(shown, panel.wrapBytes);
                // A text ending in a line feed breaks into one more (empty) line.
                if (broken > own + 1) problem << "a line is cut at " << panel.wrapBytes << " bytes; ";
                int japaneseLines = BrokenLines(japanese + "\n", panel.wrapBytes);
                if (own > japaneseLines - 1) problem << own << " lines where the Japanese takes " << japaneseLines - 1;
                break;
            }
            case kAtSigns: {
                bool wraps = false, japaneseWraps = false;
                int lines = AtSignLines(english, panel.wrapBytes, wraps);
                int japaneseLines = AtSignLines(japanese, panel.wrapBytes, japaneseWraps);
                if (wraps) problem << "a line is longer than " << panel.wrapBytes << " bytes; ";
                if (lines > japaneseLines) problem << lines << " lines where the Japanese takes " << japaneseLines;
                break;
            }
        }
        return problem.str();
    }

    std::vector<Entry> entries;
};

TEST_F(EnglishFit, EveryTextFitsEachPanelItIsDrawnIn) {
    std::vector<Panel> panels = Panels();
    Named named;
    for (const Panel& panel : panels)
        for (const std::string& file : panel.files) named[file].insert(panel.only.begin(), panel.only.end());
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.msgid + " (" + entry.files.front() + ")");
        int panelsOfText = 0;
        for (const Panel& panel : panels) {
            if (!Belongs(entry, panel, named)) continue;
            ++panelsOfText;
            std::string problem = Misfit(entry, panel);
            EXPECT_EQ(problem, "") << "in the " << panel.name;
        }
        EXPECT_GT(panelsOfText, 0) << "no panel of the table shows this text: add it where the game draws it";
    }
}

// The table's rules catch what they are for: texts that would not fit.
TEST_F(EnglishFit, TheRulesRejectTextsThatDoNotFit) {
    struct Case {
        const char* what;
        Panel panel;
        std::string japanese, english;
        bool fits;
    } cases[] = {
        {"a menu item past the menu's edge",
         {"menu", {}, {}, kPixels, 494, 684, 20},
         "遊び方",
         "A much too long menu item",
         false},
        {"a menu item within it", {"menu", {}, {}, kPixels, 494, 684, 20}, "遊び方", "How to play", true},
        {"a narrow menu item with more bytes than the menu holds",
         {"menu", {}, {}, kPixels, 494, 684, 20, 0, 0, 0, {}, 18},
         "遊び方",
         "Macro from notation",
         false},
        {"a label whose value runs past the edge",
         {"panel", {}, {}, kPixels, 20, 262, 16, 0, 7},
         "合計経験値　　：",
         "Total experience gained: ",
         false},
        {"more lines than the Japanese", {"panel", {}, {}, kPixels, 20, 480}, "一行", "one\ntwo", false},
        {"a window line cut mid-word",
         {"window", {}, {}, kBroken, 0, 0, 16, 52},
         "長い文",
         "This line is a good deal longer than fifty-two bytes of text",
         false},
        {"lines broken by hand instead",
         {"window", {}, {}, kBroken, 0, 0, 16, 52},
         "キューブをランダムに回した状態から、6面を完成させるとクリアです。何色でも構いません",
         "This line is a good deal longer than\nfifty-two bytes of text",
         true},
        {"more window lines than the Japanese took",
         {"window", {}, {}, kBroken, 0, 0, 16, 52},
         "短い文",
         "a\nb",
         false},
        {"an offer line over its wrap", {"body", {}, {}, kAtSigns, 0, 0, 16, 10}, "あ@い", "0123456789A@b", false},
        {"offer lines within it", {"body", {}, {}, kAtSigns, 0, 0, 16, 10}, "あ@い", "01234@b", true},
    };
    for (const Case& c : cases) {
        std::string misfit = Misfit(c.japanese, c.english, c.panel);
        EXPECT_EQ(misfit.empty(), c.fits) << c.what << ": " << misfit;
    }
}

}  // namespace
