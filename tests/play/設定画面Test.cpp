// The settings panel, opened from the free-play menu: its rows driven by
// keys and clicks, the keys rebound by pressing them, and the save as it
// closes.
#include <algorithm>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "cube/面管理.h"
#include "data/効果音.h"
#include "data/設定.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "play/操作説明.h"
#include "screens/設定画面.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kMouseLeft;
using platform::kMouseRight;
using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadLeft;
using platform::kPadRight;
using platform::kPadUp;
using platform::kPadZ;

// Rows of the panel, top to bottom.
enum Row {
    kWindowRow,
    kVolumeRow,
    kPaletteRow,
    kSymbolsRow,
    kKeysHeading,
    kUpRow,
    kZRow = 11,
    kResetRow = 15,
    kLanguageRow = 16,
    kTurnAnimationRow = 17,
    kTurnOnNetRow = 18,
    kNoticesRow = 19,
    kCloseRow = 20,
};

constexpr int kSettingsCommand = 14;
constexpr int kGreen = 0x009B48, kTeal = 0x3D9B82;  // id 1 in the two colour tables
constexpr int kKeyQ = 20, kKeyX = 27, kKeyEnter = 40, kKeyEscape = 41;

class SettingsPanel : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
        ChooseCommand(kSettingsCommand);
        ASSERT_EQ(controller->pExec, &操作3::SettingsPanel);
        panel = 設定画面::GetInstance();
        Frame();
    }

    // A left or right button pressed and released over a point, one log entry a frame.
    void Click(int button, int x, int y) {
        fake::Click(button, x, y);
        Frame();
        Frame();
    }
    void ClickRow(int row) { Click(kMouseLeft, 100, 設定画面::RowY(row) + 6); }

    // In the frame drawn last.
    bool Drawn(const std::string& text) const {
        const auto& log = fake::DrawLog();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    設定画面* panel = nullptr;
};

class PanelCreation : public test::PlayTest {};

// Each step's input, then where the selection is and what the settings are.
TEST_F(SettingsPanel, RowsFollowTheKeysAndTheMouse) {
    enum Input { kKey, kClickRow, kRightClick, kPointAtRow, kClickAt };
    struct Step {
        const char* what;
        Input input;
        int value;  // key bit, row, or x of a click at (x, 600)
        int selected, window, volume, palette;
        bool symbols;
    };
    const Step steps[] = {
        {"→ makes the window larger", kKey, kPadRight, kWindowRow, 1, 10, 0, false},
        {"→ again", kKey, kPadRight, kWindowRow, 2, 10, 0, false},
        {"←", kKey, kPadLeft, kWindowRow, 1, 10, 0, false},
        {"A steps on", kKey, kPadA, kWindowRow, 2, 10, 0, false},
        {"↓ to the volume", kKey, kPadDown, kVolumeRow, 2, 10, 0, false},
        {"← quieter", kKey, kPadLeft, kVolumeRow, 2, 9, 0, false},
        {"A louder", kKey, kPadA, kVolumeRow, 2, 10, 0, false},
        {"A past the loudest: silent", kKey, kPadA, kVolumeRow, 2, 0, 0, false},
        {"↓ to the palette", kKey, kPadDown, kPaletteRow, 2, 0, 0, false},
        {"→ the colour-blind palette", kKey, kPadRight, kPaletteRow, 2, 0, 1, false},
        {"↓ to the symbols", kKey, kPadDown, kSymbolsRow, 2, 0, 1, false},
        {"A symbols on", kKey, kPadA, kSymbolsRow, 2, 0, 1, true},
        {"↓ skips the heading", kKey, kPadDown, kUpRow, 2, 0, 1, true},
        {"↑ skips it too", kKey, kPadUp, kSymbolsRow, 2, 0, 1, true},
        {"a click on the window row steps it", kClickRow, kWindowRow, kWindowRow, 3, 0, 1, true},
        {"↑ from the first row: the last", kKey, kPadUp, kCloseRow, 3, 0, 1, true},
        {"the pointer moving onto a row selects it", kPointAtRow, kPaletteRow, kPaletteRow, 3, 0, 1, true},
        {"a click on the heading does nothing", kClickRow, kKeysHeading, kPaletteRow, 3, 0, 1, true},
        {"a click beside the panel does nothing", kClickAt, 600, kPaletteRow, 3, 0, 1, true},
        {"a click on the palette row switches back", kClickRow, kPaletteRow, kPaletteRow, 3, 0, 0, true},
    };
    設定* settings = 設定::GetInstance();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.input) {
            case kKey:
                Tap(s.value);
                break;
            case kClickRow:
                ClickRow(s.value);
                break;
            case kRightClick:
                Click(kMouseRight, 600, 600);
                break;
            case kPointAtRow:
                fake::SetPointer(300, 設定画面::RowY(s.value) + 2);
                Frame();
                break;
            case kClickAt:
                Click(kMouseLeft, s.value, 600);
                break;
        }
        EXPECT_EQ(panel->iSelected, s.selected);
        EXPECT_EQ(settings->iWindowSize, s.window);
        EXPECT_EQ(platform::GetWindowSize(), s.window);
        EXPECT_EQ(settings->iVolume, s.volume);
        EXPECT_EQ(platform::GetSoundVolume(), s.volume);
        EXPECT_EQ(settings->iPalette, s.palette);
        EXPECT_EQ(面管理::GetInstance()->GetColor(0, 4), s.palette == 0 ? kGreen : kTeal);
        EXPECT_EQ(settings->bSymbols, s.symbols);
        EXPECT_EQ(controller->pExec, &操作3::SettingsPanel);
    }
    EXPECT_FALSE(test::Exists("data/設定.ini")) << "saved only as the panel closes";
}

TEST_F(SettingsPanel, AVolumeChangePlaysTheTurnSoundAtTheNewVolume) {
    Tap(kPadDown);
    fake::ClearSoundLog();
    Tap(kPadLeft);
    EXPECT_EQ(fake::SoundLog(), std::vector<std::string>{"play " + std::to_string(効果音::GetInstance()->hTurn)});
}

// C, a right click and the last row close the panel alike: the settings are
// saved and free play goes on.
TEST_F(SettingsPanel, ClosingSavesTheSettings) {
    enum Close { kCKey, kRightButton, kCloseRowChosen };
    for (Close close : {kCKey, kRightButton, kCloseRowChosen}) {
        SCOPED_TRACE(close);
        if (close != kCKey) {
            ChooseCommand(kSettingsCommand);
            Frame();
        }
        Tap(kPadRight);  // one size larger each time
        if (close == kCKey) Tap(kPadC);
        if (close == kRightButton) Click(kMouseRight, 700, 600);
        if (close == kCloseRowChosen) ClickRow(kCloseRow);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
        std::string file = test::ReadUtf8("data/設定.ini");
        const char* sizes[] = {"ウインドウの大きさ=1.5", "ウインドウの大きさ=2", "ウインドウの大きさ=全画面"};
        EXPECT_NE(file.find(sizes[close]), std::string::npos) << file;
    }
}

TEST_F(SettingsPanel, APaletteWithoutItsTableStaysAsItWas) {
    ASSERT_TRUE(std::filesystem::remove(std::filesystem::u8path("data/色情報_見分けやすい.csv")));
    Tap(kPadDown);
    Tap(kPadDown);
    Tap(kPadRight);
    EXPECT_EQ(設定::GetInstance()->iPalette, 設定::kStandardPalette);
    EXPECT_EQ(面管理::GetInstance()->GetColor(0, 4), kGreen);
    EXPECT_TRUE(Drawn("その配色の色情報がありません"));
}

// A key row waits for a key: a free key is taken, a key of another action or
// one kept for full screen and the text input is refused, and Esc, a right
// click or the pad's C leave the key as it was.
TEST_F(SettingsPanel, AKeyRowTakesTheNextKeyPressed) {
    struct Case {
        const char* what;
        int key;            // pressed on the keyboard; 0: none
        bool rightClick;    // instead of a key
        int padC;           // the pad's C instead
        int boundToZ;       // afterwards
        const char* shown;  // the message
    };
    const Case cases[] = {
        {"X's key", kKeyX, false, 0, 29, "Ｘキーは「操作マクロ一覧」に使われています"},
        {"Enter", kKeyEnter, false, 0, 29, "Returnキーは割り当てられません"},
        {"Esc", kKeyEscape, false, 0, 29, "取りやめました"},
        {"a right click", 0, true, 0, 29, "取りやめました"},
        {"the pad's C", 0, false, kPadC, 29, "取りやめました"},
        {"Q", kKeyQ, false, 0, kKeyQ, "「直近の操作を戻す」をＱキーにしました"},
        {"Z's own key back", 29, false, 0, 29, "「直近の操作を戻す」をＺキーにしました"},
    };
    for (int i = 0; i < kZRow - 1; ++i) Tap(kPadDown);  // the heading is passed over
    ASSERT_EQ(panel->iSelected, kZRow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tap(kPadA);
        ASSERT_TRUE(fake::IsCapturingKeys());
        EXPECT_TRUE(Drawn("キーを押してください"));
        if (c.key != 0) fake::PressKeyboardKey(c.key);
        if (c.rightClick) fake::Release(kMouseRight, 600, 600);
        if (c.padC != 0) Tap(c.padC);
        Frame();
        EXPECT_FALSE(fake::IsCapturingKeys());
        EXPECT_EQ(platform::GetKeyBinding(kPadZ), c.boundToZ);
        EXPECT_EQ(設定::GetInstance()->aKeys[4], c.boundToZ);
        EXPECT_TRUE(Drawn(c.shown));
        EXPECT_EQ(controller->pExec, &操作3::SettingsPanel);
        Frame();  // a frame with A seen up, as between a player's presses
    }
}

// On a desktop too small for some sizes, stepping passes them over and the
// message line names them; the normal size stays as the smallest.
TEST_F(SettingsPanel, SizesTooLargeForTheDesktopArePassedOver) {
    struct Step {
        const char* what;
        int usableW, usableH, key, size;
        const char* shown;  // the message, or none
    };
    const Step steps[] = {
        {"→ to ×1.5", 1920, 1200, kPadRight, 1, nullptr},
        {"→ passes ×2", 1920, 1200, kPadRight, 3, "×2は画面に入りません"},
        {"← passes it too", 1920, 1200, kPadLeft, 1, "×2は画面に入りません"},
        {"← to ×1", 1920, 1200, kPadLeft, 0, nullptr},
        {"a smaller desktop: → passes both", 1000, 800, kPadRight, 3, "×1.5　×2は画面に入りません"},
        {"→ to ×1 even where it does not fit", 900, 700, kPadRight, 0, nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        fake::SetUsableDesktop(s.usableW, s.usableH, 10, 40);
        panel->szMessage.clear();
        Tap(s.key);
        EXPECT_EQ(設定::GetInstance()->iWindowSize, s.size);
        EXPECT_EQ(platform::GetWindowSize(), s.size);
        EXPECT_EQ(Drawn("は画面に入りません"), s.shown != nullptr);
        if (s.shown != nullptr) {
            EXPECT_TRUE(Drawn(s.shown));
        }
    }
}

// A key row leads with the key bound to it, as its value names it.
TEST_F(SettingsPanel, AKeyRowLeadsWithItsBoundKey) {
    for (int i = 0; i < kZRow - 1; ++i) Tap(kPadDown);  // the heading is passed over
    Tap(kPadA);
    fake::PressKeyboardKey(kKeyQ);
    Frame();
    Frame();
    EXPECT_TRUE(Drawn("\"Ｑ　直近の操作を戻す\""));
    EXPECT_FALSE(Drawn("\"Ｚ　直近の操作を戻す\""));
    EXPECT_TRUE(Drawn("\"Ａ　全体を回す・決める\"")) << "the others as they were";
}

// The help names the keys bound when the panel closes; the reset row brings
// the usual keys and texts back.
TEST_F(SettingsPanel, TheHelpFollowsTheKeysAndTheResetRowUndoesThem) {
    for (int i = 0; i < kZRow - 1; ++i) Tap(kPadDown);  // the heading is passed over
    Tap(kPadA);
    fake::PressKeyboardKey(kKeyQ);
    Frame();
    Tap(kPadC);
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_NE(test::Utf8(操作説明::GetInstance()->szPlayHelp).find("Ｑキー　：直近の操作を戻す"), std::string::npos);
    EXPECT_NE(test::ReadUtf8("data/設定.ini").find("キーＺ=20,Q"), std::string::npos);

    ChooseCommand(kSettingsCommand);
    Frame();
    ClickRow(kResetRow);
    EXPECT_TRUE(Drawn("キーの割り当てを既定に戻しました"));
    EXPECT_EQ(platform::GetKeyBinding(kPadZ), 29);
    Tap(kPadC);
    EXPECT_NE(test::Utf8(操作説明::GetInstance()->szPlayHelp).find("Ｚキー　：直近の操作を戻す"), std::string::npos);
}

// The panel sits over the scene in the game's own look: a blue box with a
// white frame, white text 24 px apart, the selected row on a red bar.
// The language row names the choice in the game's own words; the texts on
// screen keep their language until the next start, and the choice is saved.
TEST_F(SettingsPanel, TheLanguageRowStepsThroughTheChoicesAndIsSaved) {
    struct Step {
        int key;
        const char* shown;
        const char* saved;  // the file's entry, or none
    } steps[] = {
        {kPadRight, "English", "言語=en"},
        {kPadRight, "日本語", "言語=ja"},
        {kPadRight, "環境に従う", nullptr},
        {kPadLeft, "日本語", "言語=ja"},
    };
    ClickRow(kLanguageRow);  // a click steps it too: English
    Tap(kPadLeft);           // and back
    EXPECT_TRUE(Drawn("text 250 " + std::to_string(設定画面::RowY(kLanguageRow)) +
                      " #FFFFFF edge #000000 font -1 \"環境に従う\""));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        Tap(step.key);
        EXPECT_TRUE(Drawn("text 250 " + std::to_string(設定画面::RowY(kLanguageRow)) +
                          " #FFFFFF edge #000000 font -1 \"" + step.shown + "\""));
        EXPECT_TRUE(Drawn("\"次に起動したときから変わります\""));
        EXPECT_TRUE(Drawn("\"《設定》\"")) << "the panel stays in its language";
        Tap(kPadC);
        std::string file = test::ReadUtf8("data/設定.ini");
        EXPECT_EQ(file.find("言語") != std::string::npos, step.saved != nullptr) << file;
        if (step.saved != nullptr) {
            EXPECT_NE(file.find(step.saved), std::string::npos) << file;
        }
        ChooseCommand(kSettingsCommand);
        Frame();
        ClickRow(kLanguageRow);  // select it (and step it once more ...)
        Tap(kPadLeft);           // ... back)
    }
}

TEST_F(SettingsPanel, DrawsOverTheSceneInTheGamesLook) {
    Frame();
    const auto& log = fake::DrawLog();
    auto at = [&](const std::string& line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    long box = at("box 10 5 485 " + std::to_string(設定画面::Bottom()) + " #0000FF fill");
    ASSERT_LT(box, static_cast<long>(log.size()));
    EXPECT_LT(at("box 170 270 200 300 #009B48 fill"), box) << "the net first";
    for (const std::string& line : {
             "box 10 5 485 " + std::to_string(設定画面::Bottom()) + " #FFFFFF frame",
             std::string("text 20 15 #FFFFFF edge #000000 font -1 \"《設定》\""),
             std::string("box 15 35 480 59 #DC0000 fill"),
             std::string("text 20 39 #FFFFFF edge #000000 font -1 \"ウインドウの大きさ\""),
             std::string("text 250 39 #FFFFFF edge #000000 font -1 \"×1\""),
             std::string("text 20 159 #FFFFFF edge #000000 font -1 \"↑　上へ\""),
             std::string("text 250 159 #FFFFFF edge #000000 font -1 \"↑\""),
         }) {
        EXPECT_LT(at(line), static_cast<long>(log.size())) << line;
        EXPECT_GT(at(line), box) << line;
    }
}

// The two play options: 回転アニメーション steps through なし, 速い and 普通
// (round and round, either way), ネットで回す turns on and off; each shows at
// once and is saved when the panel closes, written only once chosen.
TEST_F(SettingsPanel, TheTurnOptionsStepAndAreSaved) {
    struct Step {
        int row, key;
        const char* shown;
        int animation;
        bool onNet;
        std::vector<std::string> saved;  // the entries written
    } steps[] = {
        {kTurnAnimationRow, kPadRight, "速い", 設定::kFastAnimation, false, {"回転アニメーション=速い"}},
        {kTurnAnimationRow, kPadRight, "普通", 設定::kNormalAnimation, false, {"回転アニメーション=普通"}},
        {kTurnAnimationRow, kPadRight, "なし", 設定::kNoAnimation, false, {}},
        {kTurnAnimationRow, kPadLeft, "普通", 設定::kNormalAnimation, false, {"回転アニメーション=普通"}},
        {kTurnOnNetRow, kPadA, "あり", 設定::kNormalAnimation, true, {"回転アニメーション=普通", "ネットで回す=あり"}},
        {kTurnOnNetRow, kPadRight, "なし", 設定::kNormalAnimation, false, {"回転アニメーション=普通"}},
    };
    設定* settings = 設定::GetInstance();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shown);
        panel->iSelected = step.row;
        Tap(step.key);
        EXPECT_TRUE(Drawn("text 250 " + std::to_string(設定画面::RowY(step.row)) + " #FFFFFF edge #000000 font -1 \"" +
                          step.shown + "\""));
        EXPECT_EQ(settings->iTurnAnimation, step.animation);
        EXPECT_EQ(settings->bTurnOnNet, step.onNet);
        Tap(kPadC);
        std::string file = test::ReadUtf8("data/設定.ini");
        for (const std::string& entry : step.saved) EXPECT_NE(file.find(entry + "\r\n"), std::string::npos) << file;
        EXPECT_EQ(file.find("回転アニメーション") != std::string::npos, step.animation != 設定::kNoAnimation) << file;
        EXPECT_EQ(file.find("ネットで回す") != std::string::npos, step.onNet) << file;
        ChooseCommand(kSettingsCommand);
        Frame();
    }
}

// With ネットで回す the how-to-play text says how the net turns, under the
// controls' line; the moved keys then keep one line, so the whole text fits.
TEST_F(SettingsPanel, HowToPlaySaysHowTheNetTurnsWhenItDoes) {
    struct Case {
        const char* what;
        bool onNet;
        std::vector<int> keys;  // in pad-bit order ↓ ← → ↑ Z X C A S D
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"off", false, {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, {""}},
        {"on", true, {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, {"ネットは行や列をなぞると回り、クリックで矢印が移る", ""}},
        {"on, every key on another letter",
         true,
         {8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {"ネットは行や列をなぞると回り、クリックで矢印が移る", "キーの割り当て：↓＝Ｅ　←＝Ｆ　→＝Ｇ　↑＝Ｈ…"}},
    };
    メッセージボックス* box = メッセージボックス::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        設定::GetInstance()->bTurnOnNet = c.onNet;
        ASSERT_EQ(platform::SetKeyBindings(c.keys.data(), platform::kPadBitCount), 0);
        ASSERT_TRUE(controller->PrepareHowToPlay());
        std::vector<std::string> lines;
        for (int i = 0; i < box->iLineCount; ++i) lines.push_back(test::Utf8(box->aszLines[i]));
        ASSERT_GE(lines.size(), 3 + c.lines.size());
        EXPECT_EQ(lines[2], "操作はキーボードかマウスで行えます");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + c.lines.size()), c.lines);
        EXPECT_EQ(lines[3 + c.lines.size()], "②操作に慣れたら、トライアルモードか、スピードモード");
        ASSERT_GT(lines.size(), 12 + c.lines.size());
        EXPECT_EQ(lines[12 + c.lines.size()], "しょう") << "the whole text still fits";
    }
}

// The how-to-play text names the keys the player moved where its empty line
// was, in at most two lines, so the rest of the text still fits the box.
TEST_F(SettingsPanel, HowToPlayNamesTheMovedKeys) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // in pad-bit order ↓ ← → ↑ Z X C A S D
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the usual keys", {81, 80, 79, 82, 29, 27, 6, 4, 22, 7}, {""}},
        {"A on Q", {81, 80, 79, 82, 29, 27, 6, 20, 22, 7}, {"キーの割り当て：Ａ＝Ｑ"}},
        {"every key on another letter",
         {8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
         {"キーの割り当て：↓＝Ｅ　←＝Ｆ　→＝Ｇ　↑＝Ｈ", "Ｚ＝Ｉ　Ｘ＝Ｊ　Ｃ＝Ｋ　Ａ＝Ｌ　Ｓ＝Ｍ　Ｄ＝Ｎ"}},
        {"long names are cut",
         {96, 44, 30, 31, 32, 33, 34, 35, 36, 37},
         {"キーの割り当て：↓＝Keypad 8　←＝Space　→＝１", "↑＝２　Ｚ＝３　Ｘ＝４　Ｃ＝５　Ａ＝６　Ｓ＝７…"}},
    };
    メッセージボックス* box = メッセージボックス::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(platform::SetKeyBindings(c.keys.data(), platform::kPadBitCount), 0);
        ASSERT_TRUE(controller->PrepareHowToPlay());
        std::vector<std::string> lines;
        for (int i = 0; i < box->iLineCount; ++i) lines.push_back(test::Utf8(box->aszLines[i]));
        ASSERT_GE(lines.size(), 3 + c.lines.size());
        EXPECT_EQ(lines[2], "操作はキーボードかマウスで行えます");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 3 + c.lines.size()), c.lines);
        EXPECT_EQ(lines[3 + c.lines.size()], "②操作に慣れたら、トライアルモードか、スピードモード");
        EXPECT_EQ(lines[13 + c.lines.size() - 1], "しょう") << "the whole text still fits";
    }
}

// Without memory for the panel, the command fails with one report instead
// of opening a panel that is not there.
TEST_F(PanelCreation, FailsWhenThePanelCannotBeCreated) {
    StartController(false);
    PointCommand(kSettingsCommand);
    fake::FailInstance(typeid(設定画面));
    fake::SetKeys(kPadA);
    platform::Flip();
    EXPECT_FALSE(controller->Execute());
    std::vector<std::string> chain = test::ReportChain();
    EXPECT_EQ(std::count(chain.begin(), chain.end(), "0を取得しました @ 操作3_フリーモード.cpp"), 1);
    EXPECT_NE(controller->pExec, &操作3::SettingsPanel);
}

}  // namespace
