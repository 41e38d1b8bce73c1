// Command menus: loading the look and the menus, keys, mouse and drawing.
#include <filesystem>

#include "data/フォントリスト.h"
#include "support/GameTest.h"
#include "ui/CommandWindow.h"
#include "ui/キー入力.h"

namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadUp;

// INI entries end with CR LF.
std::string Ini(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::vector<std::string> kSettings = {
    "# メニューの見た目",        "フォント名=メニュー",        "表示座標XY=100,50",
    "コマンドの高さと幅=30,200", "文字列のオフセットXY=8,5",   "選択文字色=0xFFFFFF,000000",
    "選択背景色=0000FF",         "非選択文字色=C0C0C0,101010", "非選択背景色=202020",
};

// Menu A has five lines, spread between the lines of menu B.
const std::vector<std::string> kMenus = {
    "CMD_A=3,三番", "CMD_B=1,いち", "CMD_A=1,一番", "CMD_A=7,七番", "CMD_B=2,に", "CMD_A=2,二番", "CMD_A=5,五番",
};

class CommandWindowTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        iLastKey = 0;
        iKeyRepeat = 0;
        test::WriteSjis("data/フォントリスト.csv",
                        "# 識別名,フォント名,サイズ,太さ,描画タイプ\nメニュー,IPAゴシック,20,4,EDGE\n");
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        ASSERT_TRUE(フォントリスト::GetInstance()->GetFont(test::Sjis("メニュー").c_str(), font));
        test::WriteSjis("data/コマンドウィンドウ.ini", Ini(kSettings));
        test::WriteSjis("data/menu.ini", Ini(kMenus));
    }
    void TearDown() override {
        フォントリスト::DeleteInstance();
        GameTest::TearDown();
    }

    // Loads the settings and the menus and selects menu A.
    void Open() {
        ASSERT_TRUE(window.LoadSettings());
        ASSERT_TRUE(window.Load("data/menu.ini"));
        ASSERT_TRUE(window.SelectList("CMD_A"));
    }

    // One frame of the open menu with these keys held; the result it gives.
    int Frame(int keys = 0) {
        fake::ClearDrawLog();
        fake::SetKeys(keys);
        int result = 0;
        EXPECT_TRUE(window.Run(result));
        return result;
    }

    // Presses and releases a key over two frames.
    int Tap(int key) {
        int result = Frame(key);
        Frame(0);
        return result;
    }

    std::vector<int> Ids(const std::string& key) {
        std::vector<int> ids;
        for (const Command& c : window.mapLists.at(key).aCommands) ids.push_back(c.iId);
        return ids;
    }

    int Selected() const { return window.pCurrent->iSelected; }

    CommandWindow window;
    int font = -1;
};

TEST_F(CommandWindowTest, LoadsOneMenuPerKeyInFileOrderFirstSelected) {
    Open();
    ASSERT_EQ(window.mapLists.size(), 2u);
    EXPECT_EQ(Ids("CMD_A"), (std::vector<int>{3, 1, 7, 2, 5}));
    EXPECT_EQ(Ids("CMD_B"), (std::vector<int>{1, 2}));
    const CommandList& a = window.mapLists.at("CMD_A");
    EXPECT_EQ(test::Utf8(a.aCommands[4].szText), "五番");
    EXPECT_EQ(a.iSelected, 0);
    for (int k = 0; k < 5; ++k) {
        const Command& c = a.aCommands[k];
        EXPECT_EQ(c.iBackColor, k == 0 ? 0x0000FF : 0x202020) << k;
        EXPECT_EQ(c.iTextColor, k == 0 ? 0xFFFFFF : 0xC0C0C0) << k;
        EXPECT_EQ(c.iEdgeColor, k == 0 ? 0x000000 : 0x101010) << k;
    }
}

TEST_F(CommandWindowTest, DrawsEveryLineBoxThenText) {
    Open();
    EXPECT_EQ(Frame(), 0);
    std::string f = " font " + std::to_string(font) + " ";
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 100 50 300 80 #0000FF fill",
                                   "text 108 55 #FFFFFF edge #000000" + f + "\"三番\"",
                                   "box 100 80 300 110 #202020 fill",
                                   "text 108 85 #C0C0C0 edge #101010" + f + "\"一番\"",
                                   "box 100 110 300 140 #202020 fill",
                                   "text 108 115 #C0C0C0 edge #101010" + f + "\"七番\"",
                                   "box 100 140 300 170 #202020 fill",
                                   "text 108 145 #C0C0C0 edge #101010" + f + "\"二番\"",
                                   "box 100 170 300 200 #202020 fill",
                                   "text 108 175 #C0C0C0 edge #101010" + f + "\"五番\"",
                               }));
}

// With 半角文字の幅 a menu whose widest text needs more than the configured
// width grows to the right; the others, and every menu of a settings file
// without the key, keep the configured width.
TEST_F(CommandWindowTest, AMenuGrowsToItsWidestTextWhenTheCharacterWidthIsGiven) {
    test::WriteSjis("data/menu.ini", Ini({"CMD_A=1,あいうえおかきくけこさしすせそたちつてとなにぬねの", "CMD_A=2,短い",
                                          "CMD_B=1,ちょうど九文字の行", "CMD_C=1,x"}));
    struct Case {
        const char* charWidth;  // the key's entry, or null without it
        int widthA, widthB, widthC;
    };
    const Case cases[] = {
        {nullptr, 200, 200, 200},
        {"半角文字の幅=10", 8 + 500 + 8, 200, 200},  // B needs 8 + 180 + 8
        {"半角文字の幅=12", 8 + 600 + 8, 8 + 216 + 8, 200},
        {"半角文字の幅=x", 200, 200, 200},
        {"半角文字の幅=99999999999", 8 + 5000 + 8, 8 + 1800 + 8, 200},  // held to 100 px a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charWidth ? c.charWidth : "no key");
        std::vector<std::string> settings = kSettings;
        if (c.charWidth) settings.push_back(c.charWidth);
        test::WriteSjis("data/コマンドウィンドウ.ini", Ini(settings));
        CommandWindow menus;
        ASSERT_TRUE(menus.LoadSettings());
        ASSERT_TRUE(menus.Load("data/menu.ini"));
        int widths[3] = {c.widthA, c.widthB, c.widthC};
        const char* keys[3] = {"CMD_A", "CMD_B", "CMD_C"};
        for (int k = 0; k < 3; ++k) {
            const CommandList& list = menus.mapLists.at(keys[k]);
            EXPECT_EQ(list.look.iWidth, widths[k]) << keys[k];
            for (const Command& command : list.aCommands) {
                EXPECT_EQ(command.iLeft, 100);
                EXPECT_EQ(command.iRight, 100 + widths[k]) << keys[k];
            }
        }
    }
    // The pointer finds the lines over the whole grown width.
    test::WriteSjis("data/コマンドウィンドウ.ini", Ini(kSettings) + "半角文字の幅=10\r\n");
    Open();
    fake::SetPointer(100 + 500, 50 + 30 + 15);  // over the second line, past the configured 200 px
    Frame();
    EXPECT_EQ(Selected(), 1);
}

// With a lowest y, a menu too long to end above it gets lower lines (the
// height that fits, rounded down); one that fits, or a look without the
// entry, keeps the look's height. The pointer follows the lower lines.
TEST_F(CommandWindowTest, ALongMenuGetsLowerLinesToEndAboveTheLowestY) {
    struct Case {
        const char* bottom;  // the entry, or null for none
        int height;          // of menu A (5 lines from y 50); menu B's 2 lines always fit
    };
    const Case cases[] = {
        {nullptr, 30},         {"表示下端Y=200", 30},                        // 50 + 5 × 30 = 200 fits exactly
        {"表示下端Y=199", 29}, {"表示下端Y=120", 14}, {"表示下端Y=40", 30},  // above the menu: no room to share out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bottom ? c.bottom : "none");
        std::vector<std::string> settings = kSettings;
        if (c.bottom != nullptr) settings.push_back(c.bottom);
        test::WriteSjis("data/コマンドウィンドウ.ini", Ini(settings));
        CommandWindow menus;
        ASSERT_TRUE(menus.LoadSettings());
        ASSERT_TRUE(menus.Load("data/menu.ini"));
        ASSERT_TRUE(menus.SelectList("CMD_A"));
        const CommandList& a = menus.mapLists.at("CMD_A");
        EXPECT_EQ(a.look.iHeight, c.height);
        EXPECT_EQ(a.aCommands[4].iBottom, 50 + 5 * c.height);
        EXPECT_EQ(a.aCommands[4].iTextY, 50 + 4 * c.height + 5);
        EXPECT_EQ(menus.mapLists.at("CMD_B").look.iHeight, 30);
        // The pointer in the middle of the fourth line moves the selection one line down.
        fake::SetPointer(150, 50 + 3 * c.height + c.height / 2);
        int result = 0;
        ASSERT_TRUE(menus.Run(result));
        EXPECT_EQ(menus.pCurrent->iSelected, 1);
    }
}

// With 表示行数 a longer menu shows that many lines, as high as those of a
// menu of that many, and scrolls one line at a time to keep the selection
// in view; small triangles in the right margin mark the hidden lines.
class ScrollingMenuTest : public CommandWindowTest {
protected:
    void SetUp() override {
        CommandWindowTest::SetUp();
        std::vector<std::string> settings = kSettings;
        settings.push_back("表示下端Y=130");  // 5 lines from y 50 would get 16 px; 3 get 26
        settings.push_back("表示行数=3");
        test::WriteSjis("data/コマンドウィンドウ.ini", Ini(settings));
        Open();
    }
    int First() const { return window.pCurrent->iFirstShown; }
    // The texts drawn this frame, top to bottom, and the markers.
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const std::string& line : fake::DrawLog()) {
            if (line.rfind("text ", 0) == 0) shown.push_back(line.substr(line.rfind(' ') + 1));
            if (line.rfind("triangle ", 0) == 0) shown.push_back(line);
        }
        return shown;
    }
};

TEST_F(ScrollingMenuTest, KeysScrollTheHiddenLinesIntoViewAndMarkThem) {
    // The look's y is 50: rows at 50, 76, 102, ending at 128.
    const CommandList& a = *window.pCurrent;
    EXPECT_EQ(a.look.iHeight, 26);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"\"三番\"", "\"一番\"", "\"七番\"",
                                                 "triangle 290 121 298 121 294 125 #C0C0C0 fill"}));
    EXPECT_EQ(fake::DrawLog()[0], "box 100 50 300 76 #0000FF fill");

    struct Step {
        int key, selected, first;
    };
    const Step steps[] = {
        {kPadDown, 1, 0},
        {kPadDown, 2, 0},
        {kPadDown, 3, 1},
        {kPadDown, 4, 2},
        {kPadUp, 3, 2},
        {kPadUp, 2, 2},
        {kPadUp, 1, 1},
        {kPadDown, 2, 1},
        {kPadUp, 1, 1},
        {kPadUp, 0, 0},
        {kPadUp, 4, 2},  // wrapped to the last
                         // line, shown at the
                         // bottom
        {kPadDown, 0, 0},
    };
    for (const Step& s : steps) {
        Tap(s.key);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(First(), s.first) << "selected " << s.selected;
    }
    Tap(kPadDown);
    Tap(kPadDown);
    Tap(kPadDown);
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"\"一番\"", "\"七番\"", "\"二番\"",
                                                 "triangle 290 56 298 56 294 52 #C0C0C0 fill",
                                                 "triangle 290 121 298 121 294 125 #FFFFFF fill"}))
        << "the lines, then both markers, the lower one in the selected line's colour";
    EXPECT_EQ(fake::DrawLog()[4], "box 100 102 300 128 #0000FF fill") << "the selected fourth line in the bottom row";
    EXPECT_EQ(Tap(kPadA), 2) << "a scrolled-in line is chosen by its own identifier";

    ASSERT_TRUE(window.SelectList("CMD_A"));
    EXPECT_EQ(First(), 0) << "a menu opened again starts at its top";
    ASSERT_TRUE(window.SelectList("CMD_B"));
    Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"\"いち\"", "\"に\""})) << "a short menu has no markers";
}

// The pointer rests on a line (x 150) or on the marker end of it (x 290).
TEST_F(ScrollingMenuTest, ThePointerOnAMarkerScrollsOneLinePerFrame) {
    struct Case {
        const char* name;
        int x, y;
        std::vector<int> selected;  // frame by frame
        int first;                  // at the end
    };
    const Case cases[] = {
        {"the bottom row stops at the bottom row", 150, 115, {1, 2, 2, 2}, 0},
        {"its marker goes on to the last line", 290, 115, {1, 2, 3, 4, 4}, 2},
        {"the marker's zone starts 20 px in", 278, 115, {1, 2, 2}, 0},
        {"under the menu nothing moves", 290, 129, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window.SelectList("CMD_A"));
        fake::SetPointer(c.x, c.y);
        std::vector<int> seen;
        for (size_t frame = 0; frame < c.selected.size(); ++frame) {
            Frame();
            seen.push_back(Selected());
        }
        EXPECT_EQ(seen, c.selected);
        EXPECT_EQ(First(), c.first);
    }
    // Back up from the last line: the top row's marker goes on to the first line.
    ASSERT_TRUE(window.SelectList("CMD_A"));
    fake::SetPointer(290, 115);
    for (int frame = 0; frame < 5; ++frame) Frame();
    ASSERT_EQ(Selected(), 4);
    fake::SetPointer(150, 51);
    std::vector<int> seen;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 2}));
    fake::SetPointer(290, 51);
    seen.clear();
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(First(), 0);
    fake::Release(kMouseLeft, 290, 51);
    EXPECT_EQ(Frame(), 3);
}

TEST_F(CommandWindowTest, ArrowKeysMoveTheSelectionAndWrap) {
    Open();
    struct Step {
        int key, selected;
    };
    const Step steps[] = {
        {kPadUp, 4},   {kPadDown, 0}, {kPadDown, 1}, {kPadDown, 2}, {kPadDown, 3},
        {kPadDown, 4}, {kPadDown, 0}, {kPadUp, 4},   {kPadUp, 3},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Tap(s.key), 0);
        EXPECT_EQ(Selected(), s.selected);
    }
    Frame(kPadUp);
    Frame(kPadUp);
    EXPECT_EQ(Selected(), 2) << "no key repeat in menus";

    const CommandList& a = *window.pCurrent;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(a.aCommands[k].iBackColor, k == 2 ? 0x0000FF : 0x202020) << k;
    EXPECT_EQ(Tap(kPadA), 7);
}

TEST_F(CommandWindowTest, ChooseAndBackOut) {
    Open();
    struct Case {
        const char* name;
        int keys;
        std::vector<int> releases;  // buttons released this frame
        int result;
    };
    const Case cases[] = {
        {"A chooses the selected line", kPadA, {}, 3},
        {"C backs out", kPadC, {}, -1},
        {"A and C together back out", kPadA | kPadC, {}, -1},
        {"left release chooses", 0, {kMouseLeft}, 3},
        {"right release backs out", 0, {kMouseRight}, -1},
        {"A with a right release backs out", kPadA, {kMouseRight}, -1},
        {"other keys do nothing", platform::kPadZ | platform::kPadX, {}, 0},
    };
    for (const Case& c : cases) {
        // Released far outside the menu: a release acts wherever it is.
        for (int button : c.releases) fake::Release(button, 900, 700);
        EXPECT_EQ(Tap(c.keys), c.result) << c.name;
        EXPECT_EQ(Selected(), 0) << c.name;
    }
    fake::Press(kMouseLeft, 150, 60);
    EXPECT_EQ(Frame(), 0) << "a press alone does nothing";
    fake::Release(kMouseLeft, 150, 60);
    EXPECT_EQ(Frame(), 3);
}

TEST_F(CommandWindowTest, PointerAboveOrBelowMovesOneLinePerFrame) {
    Open();
    fake::SetPointer(150, 170 + 15);  // over the last line
    std::vector<int> seen;
    for (int frame = 0; frame < 6; ++frame) {
        Frame();
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 4, 4}));

    fake::SetPointer(299, 51);  // over the first line
    seen.clear();
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        seen.push_back(Selected());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, 0}));
}

// Opening a menu may leave the pointer on its highlight: a key moves the
// highlight away, and the pointer resting where it was must not pull it back
// until it moves.
TEST_F(CommandWindowTest, AKeyMoveHoldsUntilThePointerMoves) {
    Open();
    fake::SetPointer(150, 65);  // over the first line
    Frame();
    Tap(kPadDown);
    Tap(kPadDown);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(Selected(), 2) << "the resting pointer leaves the keys in charge";
    fake::SetPointer(151, 65);
    Frame();
    EXPECT_EQ(Selected(), 1) << "once moved, the pointer pulls again";
    Frame();
    EXPECT_EQ(Selected(), 0);
    Tap(kPadUp);
    EXPECT_EQ(Selected(), 4) << "wrapped to the last line";
    Frame();
    EXPECT_EQ(Selected(), 4);
}

TEST_F(CommandWindowTest, PointerOutsideOrOnABorderMovesNothing) {
    Open();
    struct Case {
        const char* name;
        int x, y;
    };
    const Case cases[] = {
        {"left edge", 100, 150},
        {"right edge", 300, 150},
        {"bottom edge", 150, 200},
        {"below the menu", 150, 260},
        {"beside the menu", 400, 150},
        {"on the selected line", 150, 65},
        {"on the selection's lower border", 150, 80},
    };
    for (const Case& c : cases) {
        fake::SetPointer(c.x, c.y);
        Frame();
        EXPECT_EQ(Selected(), 0) << c.name;
    }
    // A release takes the frame: the pointer is not looked at.
    fake::Release(kMouseRight, 150, 185);
    EXPECT_EQ(Frame(), -1);
    EXPECT_EQ(Selected(), 0);
}

TEST_F(CommandWindowTest, SelectListSwitchesMenusAndStartsAtTheFirstLine) {
    Open();
    Tap(kPadDown);
    Tap(kPadDown);
    ASSERT_EQ(Selected(), 2);

    ASSERT_TRUE(window.SelectList("CMD_B"));
    Frame();
    EXPECT_EQ(fake::DrawLog().size(), 4u) << "only the current menu is drawn";
    EXPECT_EQ(Tap(kPadA), 1);

    ASSERT_TRUE(window.SelectList("CMD_A"));
    EXPECT_EQ(Selected(), 0);
    const CommandList& a = *window.pCurrent;
    for (int k = 0; k < 5; ++k) EXPECT_EQ(a.aCommands[k].iBackColor, k == 0 ? 0x0000FF : 0x202020) << k;
}

TEST_F(CommandWindowTest, SelectListOfAnUnknownKeyReportsTheKeyAndItsBytes) {
    Open();
    EXPECT_FALSE(window.SelectList("CMD_X"));
    EXPECT_FALSE(window.SelectList(test::Sjis("メニュー").c_str()));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{
                                       "検索文字列が見つかりません：CMD_X 文字サイズ=5 @ CommandWindow.cpp",
                                       "検索文字列が見つかりません：メニュー 文字サイズ=8 @ CommandWindow.cpp",
                                   }));
    EXPECT_EQ(window.pCurrent, &window.mapLists.at("CMD_A")) << "the current menu stays";
}

TEST_F(CommandWindowTest, RunWithoutACurrentMenuFails) {
    int result = 0;
    EXPECT_FALSE(window.Run(result));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0を取得しました @ CommandWindow.cpp"}));
}

TEST_F(CommandWindowTest, RunFailsWhenThePlatformFails) {
    Open();
    struct Case {
        const char* operation;
        std::string first;
    };
    const Case cases[] = {
        {"GetPointer", "NGを取得しました @ マウス.cpp"},
        {"DrawBox", "NGを取得しました @ 図形.cpp"},
        {"DrawTextWithFont", "NGを取得しました @ 文字.cpp"},
    };
    for (const Case& c : cases) {
        fake::ClearReports();
        fake::FailCall(c.operation);
        int result = 0;
        EXPECT_FALSE(window.Run(result)) << c.operation;
        std::vector<std::string> chain = test::ReportChain();
        ASSERT_FALSE(chain.empty()) << c.operation;
        EXPECT_EQ(chain.front(), c.first);
        EXPECT_EQ(chain.back(), "falseを取得しました @ CommandWindow.cpp");
    }
}

TEST_F(CommandWindowTest, LoadSettingsFailures) {
    struct Case {
        const char* name;
        std::string replace;  // the settings line replaced ("" drops it)
        std::string by;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {"missing key", "選択背景色=0000FF", "", {}},
        {"missing font key", "フォント名=メニュー", "", {}},
        {"short pair",
         "表示座標XY=100,50",
         "表示座標XY=100",
         {"データ件数が不足しています @ 初期化ファイル.cpp", "falseを取得しました @ CommandWindow.cpp"}},
        {"unknown font",
         "フォント名=メニュー",
         "フォント名=見出し",
         {"フォントの識別名が存在しません(見出し) @ フォントリスト.cpp", "falseを取得しました @ CommandWindow.cpp"}},
    };
    for (const Case& c : cases) {
        fake::ClearReports();
        std::vector<std::string> lines;
        for (const std::string& line : kSettings) {
            if (line != c.replace) {
                lines.push_back(line);
            } else if (!c.by.empty()) {
                lines.push_back(c.by);
            }
        }
        test::WriteSjis("data/コマンドウィンドウ.ini", Ini(lines));
        CommandWindow w;
        EXPECT_FALSE(w.LoadSettings()) << c.name;
        EXPECT_EQ(test::ReportChain(), c.chain) << c.name;
    }

    fake::ClearReports();
    test::RemoveFile("data/コマンドウィンドウ.ini");
    CommandWindow w;
    EXPECT_FALSE(w.LoadSettings());
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ CommandWindow.cpp");
}

TEST_F(CommandWindowTest, LoadFailures) {
    ASSERT_TRUE(window.LoadSettings());
    EXPECT_FALSE(window.Load("data/none.ini"));
    EXPECT_EQ(test::ReportChain().back(), "falseを取得しました @ CommandWindow.cpp");

    fake::ClearReports();
    test::WriteSjis("data/menu.ini", Ini({"CMD_A=1,一番", "CMD_A=2"}));
    EXPECT_FALSE(window.Load("data/menu.ini")) << "a line without its text";
    ASSERT_FALSE(test::ReportChain().empty());
    EXPECT_EQ(test::ReportChain().front(), "データ件数が不足しています @ 初期化ファイル.cpp");
}

TEST_F(CommandWindowTest, CommandTextIsCutWithoutSplittingACharacter) {
    std::string longText;
    for (int i = 0; i < 40; ++i) longText += "長";
    test::WriteSjis("data/menu.ini", Ini({"CMD_A=1,a" + longText + ",ignored"}));
    Open();
    std::string text = window.pCurrent->aCommands[0].szText;
    EXPECT_EQ(text.size(), 63u);
    EXPECT_EQ(test::Utf8(text), "a" + longText.substr(0, 31 * 3));
}

}  // namespace
