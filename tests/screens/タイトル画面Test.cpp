// The title screen with the shipped layout: the items it offers, the cursor
// moved by keys and the pointer, the choice, and what it draws.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/フォントリスト.h"
#include "screens/タイトル画面.h"
#include "support/GameTest.h"
#include "ui/キー入力.h"

namespace {

using platform::kPadA;
using platform::kPadDown;
using platform::kPadUp;

const char* const kSaveFile = "data/プレイヤー情報.csv";  // what data/タイトル.ini names
enum Item { kStart, kContinue };

class TitleTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        test::SetUpCube();
        for (const char* file : {"data/フォントリスト.csv", "data/タイトル.ini", "data/image/タイトル背景.png"})
            test::CopyFromRepository(file);
        ASSERT_TRUE(フォントリスト::GetInstance()->Load());
        int handle = -1;
        ASSERT_TRUE(フォントリスト::GetInstance()->GetFont(test::Sjis("タイトル").c_str(), handle));
        font = std::to_string(handle);
    }

    // The title over a save file of these bytes (none: no file).
    void Open(std::optional<std::string> save) {
        タイトル画面::DeleteInstance();
        test::RemoveFile(kSaveFile);
        if (save) test::WriteBytes(kSaveFile, *save);
        fake::ClearReports();
        title = タイトル画面::GetInstance();
        ASSERT_TRUE(title->Init());
    }
    void OpenWithSave() { Open(std::string("1,0,0,1,0,0\n")); }

    // One frame with these keys pressed anew.
    void Frame(int keys = 0) {
        iLastKey = 0;
        iKeyRepeat = 0;
        fake::SetKeys(keys);
        fake::ClearDrawLog();
        ASSERT_TRUE(title->Execute());
        fake::SetKeys(0);
    }
    // The item panel as drawn in the last frame: its texts in the title's font.
    std::vector<std::string> Panel() const {
        const std::vector<std::string>& log = fake::DrawLog();
        std::vector<std::string> panel;
        for (const std::string& line : log)
            if (line.rfind("text ", 0) == 0 && line.find(" font " + font + " ") != std::string::npos)
                panel.push_back(line);
        return panel;
    }
    // Whether the last frame drew a text holding these words (UTF-8).
    bool Drawn(const std::string& words) const {
        for (const std::string& line : fake::DrawLog())
            if (line.rfind("text ", 0) == 0 && line.find(words) != std::string::npos) return true;
        return false;
    }
    // What the panel shows with this item selected.
    std::vector<std::string> Shows(Item selected, bool continueOffered) const {
        auto text = [&](int x, int y, bool lit, const std::string& s) {
            return "text " + std::to_string(x) + " " + std::to_string(y) +
                   (lit ? " #FFE040 edge #402000" : " #FFFFFF edge #000000") + " font " + font + " \"" + s + "\"";
        };
        std::vector<std::string> lines = {text(364, selected == kStart ? 550 : 600, true, "→"),
                                          text(420, 550, selected == kStart, "はじめから")};
        if (continueOffered) lines.push_back(text(420, 600, selected == kContinue, "つづきから"));
        return lines;
    }
    // Puts the cursor on an item by the arrow keys.
    void Select(Item item) {
        Frame();
        if ((title->iCursorY == 550) != (item == kStart)) Frame(kPadDown);
        Frame();
        ASSERT_EQ(Panel(), Shows(item, true));
    }

    タイトル画面* title = nullptr;
    std::string font;
};

TEST_F(TitleTest, WithoutAReadableSaveOnlyStartIsOfferedAndNothingMovesTheCursor) {
    struct Case {
        const char* name;
        std::optional<std::string> save;
    };
    const Case cases[] = {{"no save file", std::nullopt}, {"a save file of zero bytes", std::string()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.save);
        Frame();
        EXPECT_EQ(Panel(), Shows(kStart, false));
        Frame(kPadDown);
        Frame(kPadUp);
        fake::SetPointer(500, 640);  // where the continue item would be pulled down to
        Frame();
        fake::SetPointer(500, 552);
        Frame();
        EXPECT_EQ(Panel(), Shows(kStart, false));
        EXPECT_EQ(title->iResult, 0);
        Frame(kPadA);
        EXPECT_EQ(title->iResult, タイトル画面::kNewGame);

        Open(c.save);
        fake::Release(platform::kMouseLeft, 10, 10);  // a left click anywhere chooses too
        Frame();
        EXPECT_EQ(title->iResult, タイトル画面::kNewGame);
    }
}

TEST_F(TitleTest, AKeyMoveHoldsUntilThePointerMoves) {
    OpenWithSave();
    fake::SetPointer(500, 610);  // on つづきから, where the cursor starts
    Frame();
    Frame(kPadUp);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(Panel(), Shows(kStart, true)) << "the resting pointer leaves the keys in charge";
    fake::SetPointer(501, 610);
    Frame();
    Frame();
    EXPECT_EQ(Panel(), Shows(kContinue, true)) << "once moved, the pointer pulls again";
}

TEST_F(TitleTest, WithASaveTheCursorStartsAtContinueAndAChoosesIt) {
    OpenWithSave();
    Frame();
    EXPECT_EQ(Panel(), Shows(kContinue, true));
    Frame(kPadA);
    EXPECT_EQ(title->iResult, タイトル画面::kContinue);
}

TEST_F(TitleTest, ArrowKeysWrapBothWays) {
    struct Case {
        Item from;
        int key;
        Item to;
    };
    const Case cases[] = {
        {kContinue, kPadDown, kStart},
        {kStart, kPadDown, kContinue},
        {kStart, kPadUp, kContinue},
        {kContinue, kPadUp, kStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << (c.key == kPadDown ? " down" : " up"));
        OpenWithSave();
        Select(c.from);
        Frame(c.key);
        Frame();
        EXPECT_EQ(Panel(), Shows(c.to, true));
        Frame(kPadA);
        if (c.to == kStart) Frame(kPadA);  // over a save, starting over is asked first
        EXPECT_EQ(title->iResult, c.to == kStart ? タイトル画面::kNewGame : タイトル画面::kContinue);
    }
}

// はじめから over a saved game asks first, in the message box naming the
// bound keys: A, Enter or a left click replaces the progress; C, Esc or a
// right click goes back to the choice. Without a save nothing is asked.
TEST_F(TitleTest, StartingOverASavedGameAsksFirst) {
    struct Case {
        const char* what;
        int key, menuKey, button;
        int result;
    };
    const Case cases[] = {
        {"A", kPadA, 0, 0, タイトル画面::kNewGame},
        {"Enter", 0, platform::kMenuEnter, 0, タイトル画面::kNewGame},
        {"a left click", 0, 0, platform::kMouseLeft, タイトル画面::kNewGame},
        {"C", platform::kPadC, 0, 0, 0},
        {"Esc", 0, platform::kMenuEscape, 0, 0},
        {"a right click", 0, 0, platform::kMouseRight, 0},
    };
    const int qForA[platform::kPadBitCount] = {81, 80, 79, 82, 29, 27, 6, 20, 22, 7};
    ASSERT_EQ(platform::SetKeyBindings(qForA, platform::kPadBitCount), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenWithSave();
        Select(kStart);
        Frame(kPadA);
        Frame();
        EXPECT_EQ(title->iResult, 0) << "asked first";
        EXPECT_TRUE(Drawn("はじめからにしますか？"));
        EXPECT_TRUE(Drawn("Ｑ：はじめから")) << "the key bound to A";
        EXPECT_TRUE(Drawn("Ｃ：やめる"));
        if (c.button != 0) fake::Release(c.button, 10, 10);
        fake::SetMenuKeys(c.menuKey);
        Frame(c.key);
        fake::SetMenuKeys(0);
        Frame();
        EXPECT_EQ(title->iResult, c.result);
        EXPECT_FALSE(Drawn("はじめからにしますか？"));
        EXPECT_EQ(Panel(), Shows(kStart, true)) << "the choice as it was";
    }
    Open(std::nullopt);
    Frame(kPadA);
    EXPECT_EQ(title->iResult, タイトル画面::kNewGame) << "nothing saved, nothing asked";
}

// Enter chooses on the title as A does; neither Esc nor Enter is bound
// elsewhere, so they reach no pad bit.
TEST_F(TitleTest, EnterChoosesAsADoes) {
    OpenWithSave();
    Frame();
    fake::SetMenuKeys(platform::kMenuEnter);
    Frame();
    fake::SetMenuKeys(0);
    EXPECT_EQ(title->iResult, タイトル画面::kContinue);
    Open(std::nullopt);
    fake::SetMenuKeys(platform::kMenuEscape);
    Frame();
    fake::SetMenuKeys(0);
    EXPECT_EQ(title->iResult, 0) << "Esc chooses nothing";
}

// Under the items a line names the keys that choose, the keys bound now.
TEST_F(TitleTest, AHintNamesTheKeysThatChoose) {
    struct Case {
        const char* what;
        bool saved;
        int keys[platform::kPadBitCount];
        const char* hint;
    };
    const Case cases[] = {
        {"nothing saved", false, {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, "\"Ａ・Enter：決める\""},
        {"a save", true, {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, "\"Ａ・Enter：決める　↑↓：選ぶ\""},
        {"moved keys", true, {22, 80, 79, 26, 29, 27, 6, 20, 4, 7}, "\"Ｑ・Enter：決める　ＷＳ：選ぶ\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::SetKeyBindings(c.keys, platform::kPadBitCount), 0);
        if (c.saved)
            OpenWithSave();
        else
            Open(std::nullopt);
        Frame();
        EXPECT_TRUE(Drawn(std::string("text 340 660 #FFFFFF edge #000000 font -1 ") + c.hint));
    }
}

// The panel is 401..629 x 551..649; the pointer above the cursor's line pulls
// the cursor up, below the line of the item under it pulls it down.
TEST_F(TitleTest, ThePointerPullsTheCursorOnlyPastTheItemBorders) {
    struct Case {
        Item from;
        int x, y;
        Item to;
    };
    const Case cases[] = {
        {kStart, 500, 551, kStart},       {kStart, 500, 599, kStart},       {kStart, 500, 600, kStart},
        {kStart, 500, 601, kContinue},    {kStart, 500, 649, kContinue},    {kStart, 500, 650, kStart},
        {kContinue, 500, 600, kContinue}, {kContinue, 500, 649, kContinue}, {kContinue, 500, 599, kStart},
        {kContinue, 500, 551, kStart},    {kContinue, 500, 550, kContinue}, {kContinue, 400, 560, kContinue},
        {kContinue, 401, 560, kStart},    {kContinue, 629, 560, kStart},    {kContinue, 630, 560, kContinue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " at " << c.x << "," << c.y);
        OpenWithSave();
        fake::SetPointer(0, 0);
        Select(c.from);
        fake::SetPointer(c.x, c.y);
        Frame();
        fake::SetPointer(0, 0);
        Frame();
        EXPECT_EQ(Panel(), Shows(c.to, true));
    }
}

TEST_F(TitleTest, ARightClickDoesNothing) {
    OpenWithSave();
    fake::SetPointer(0, 0);
    Select(kStart);
    fake::Release(platform::kMouseRight, 100, 100);
    Frame();
    Frame();
    EXPECT_EQ(title->iResult, 0);
    EXPECT_EQ(Panel(), Shows(kStart, true));
}

TEST_F(TitleTest, DrawsTheCubeThenTheBackgroundThenTheTranslucentPanel) {
    OpenWithSave();
    Frame();
    const std::vector<std::string>& log = fake::DrawLog();
    const std::size_t cube = 1 + 54 * 3 + 11;  // relation lines, facelets, shaded outline
    ASSERT_EQ(log.size(), cube + 4 + 5 + 3);
    EXPECT_EQ(log[0], "picture 73 141 data/image/関係線.png transparent");
    std::vector<std::string> after(log.begin() + cube, log.end());
    std::vector<std::string> expected = {
        "picture 0 0 data/image/タイトル背景.png transparent",
        "blend 150",
        "box 330 656 700 680 #000000 fill alpha 150",
        "blend off",
        "text 340 660 #FFFFFF edge #000000 font -1 \"Ａ・Enter：決める　↑↓：選ぶ\"",
        "blend 150",
        "box 400 530 630 650 #000000 fill alpha 150",
        "blend off",
        "box 400 530 630 650 #FFFFFF frame",
    };
    for (const std::string& line : Shows(kContinue, true)) expected.push_back(line);
    EXPECT_EQ(after, expected);
}

}  // namespace
