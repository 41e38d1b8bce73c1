// Standard notation in the game: a macro made from notation on the clipboard
// or typed in, the history copied as notation (free-play menu), and a macro
// copied as notation (macro menu). Failures are told in the message box and
// change nothing.
#include <string>
#include <vector>

#include "cube/操作履歴.h"
#include "cube/矢印カーソル.h"
#include "cube/面管理.h"
#include "macro/操作マクロ.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kPadA;
using platform::kPadDown;
using platform::kPadRight;

// Command ids as they appear in aCommands[].iId: the first two are looked up in the controller's
// command menu, and kCopyMacro is checked to be the last entry of the macro menu.
constexpr int kMacroFromNotation = 15;
constexpr int kCopyHistory = 16;
constexpr int kCopyMacro = 7;

// Each test starts in free play with the controller running and keeps the three game singletons at
// hand, so it can set up positions directly and check what the commands left behind.
class Notation : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
        macros = 操作マクロ::GetInstance();
        cube = 面管理::GetInstance();
        history = 操作履歴::GetInstance();
    }

    // Each code is applied to the cube and then added to the history, so the two stay in step as
    // if the player had made the move; a code the cube rejects stops the test.
    void Play(const std::vector<std::string>& codes) {
        for (const std::string& code : codes) {
            std::string sjis = test::Sjis(code);
            ASSERT_TRUE(cube->ApplyCode(sjis.c_str()));
            history->Add(sjis.c_str());
        }
    }

    // The message box's lines, UTF-8.
    std::vector<std::string> Box() const {
        const メッセージボックス* box = メッセージボックス::GetInstance();
        std::vector<std::string> lines;
        for (int i = 0; i < box->iLineCount; ++i) lines.push_back(test::Utf8(box->aszLines[i]));
        return lines;
    }

    // Dismisses the message box shown by the controller.
    void CloseBox() {
        // The box must be the controller's current state; after one frame and an A tap, play must
        // be back in free play.
        ASSERT_EQ(controller->pExec, &操作3::AboutBox);
        Frame();
        Tap(kPadA);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    }

    // As ChooseCommand, but only the frame of the choice: the next state has not run yet.
    void ChooseOnly(int id) {
        Tap(platform::kPadC);
        Frame();
        const CommandList* menu = controller->cmdWindow.pCurrent;
        int line = 0;
        while (line < menu->Count() && menu->aCommands[line].iId != id) ++line;
        ASSERT_LT(line, menu->Count());
        // Down taps needed to reach the target, wrapping past the end: with 5 commands, the cursor
        // on 3 and the target on 1, (1 − 3 + 5) % 5 = 2 taps.
        for (int i = (line - menu->iSelected + menu->Count()) % menu->Count(); i > 0; --i) Tap(kPadDown);
        // The choice is confirmed within this frame and no further frame runs, so a test can look
        // at the state the choice selected before that state does anything.
        Frame(kPadA);
    }

    std::string MacroCodes(const std::string& name) const {
        auto it = macros->mapMacros.find(test::Sjis(name));
        return it == macros->mapMacros.end() ? "<none>" : test::Utf8(it->second.szCodes);
    }

    操作マクロ* macros = nullptr;
    面管理* cube = nullptr;
    操作履歴* history = nullptr;
};

TEST_F(Notation, AMacroFromTheClipboardIsNamedAndStoredWithThePositionItSolves) {
    Play({"７→"});
    // An arrow set before the command lets the test check that it comes through unchanged.
    矢印カーソル::GetInstance()->ShowArrow(5);
    controller->SyncArrowState();
    std::vector<int> before = Colors();
    // The text after // is ignored, so only the four moves make up the macro.
    fake::SetClipboard("R U R' U'  // the sexy move");
    fake::ScriptTextInput("sexy");
    ChooseOnly(kMacroFromNotation);
    EXPECT_EQ(controller->pExec, &操作3::NotationMacro);
    Frame();  // the name is asked for in this frame, and the picture taken

    EXPECT_EQ(MacroCodes("sexy"), "２↑４←２↓４→");
    const 操作マクロ情報& macro = macros->mapMacros.begin()->second;
    // One CSV row per macro: name, picture id, codes.
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "sexy," + std::to_string(macro.iImageId) + ",２↑４←２↓４→\n");
    std::string picture = "data/マクロ画像/" + std::to_string(macro.iImageId) + ".bmp";
    EXPECT_TRUE(test::Exists(picture));
    bool saved = false;
    // Searches the picture log for a save of exactly this file with the expected crop rectangle.
    for (const std::string& line : fake::PictureLog()) saved = saved || line == "save 510 420 940 700 " + picture;
    EXPECT_TRUE(saved) << "the picture is cut where the views are drawn";

    // Play goes on with the cube, the history and the arrow as they were.
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), before);
    EXPECT_EQ(HistoryLines().size(), 1u);
    EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, 5);
    EXPECT_EQ(controller->pArrowExec, &操作3::ArrowState05);
    ASSERT_EQ(fake::TextInputCalls().size(), 1u);
    // A single text input means the clipboard was used and no notation was typed.
    EXPECT_EQ(fake::TextInputCalls()[0].maxBytes, 46) << "only the name was asked for";
}

// Once the command is chosen, the cube is placed where the macro would solve it, so the saved
// picture shows the start of the macro rather than the current play position.
TEST_F(Notation, ThePictureShowsTheSolvedCubeWithTheInverseApplied) {
    std::vector<int> solved = Colors();
    Play({"７→", "５↑"});
    fake::SetClipboard("F R");
    fake::ScriptTextInput("fr");
    ChooseOnly(kMacroFromNotation);
    // Until the name is given (in the next frame, which draws the cube and
    // cuts the picture) the cube stands where F R solves it.
    cube->ApplyCode(test::Sjis("１←").c_str());
    cube->ApplyCode(test::Sjis("２↑").c_str());
    EXPECT_EQ(Colors(), solved);
    cube->ApplyInverseCode(test::Sjis("２↑").c_str());
    cube->ApplyInverseCode(test::Sjis("１←").c_str());
    EXPECT_NE(Colors(), solved);
    Frame();
    EXPECT_EQ(MacroCodes("fr"), "１←２↑");
}

// With nothing on the clipboard, the notation is asked for first and the name second, each in its
// own frame.
TEST_F(Notation, WithAnEmptyClipboardTheNotationIsTyped) {
    fake::EmptyClipboard();
    fake::ScriptTextInput("(R U)3");
    fake::ScriptTextInput("typed");
    ChooseOnly(kMacroFromNotation);
    ASSERT_EQ(controller->pExec, &操作3::NotationInput);
    Frame();  // the notation input
    ASSERT_EQ(controller->pExec, &操作3::NotationMacro);
    Frame();  // the name input
    // (R U)3 repeats the group three times, giving six moves.
    EXPECT_EQ(MacroCodes("typed"), "２↑４←２↑４←２↑４←");
    ASSERT_EQ(fake::TextInputCalls().size(), 2u);
    EXPECT_EQ(fake::TextInputCalls()[0].y, 445);
    EXPECT_TRUE(fake::TextInputCalls()[0].cancelAllowed);

    // Escape at the notation input goes back to play.
    fake::SetClipboard(" \n ");  // blank counts as none
    fake::ScriptTextInputCancel();
    ChooseCommand(kMacroFromNotation);
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(macros->mapMacros.size(), 1u);
}

TEST_F(Notation, UnreadableNotationIsShownWithItsReasonAndAddsNothing) {
    Play({"７→", "３→"});
    std::vector<int> before = Colors();
    std::string macroFile = test::ReadBytes("data/操作マクロ.csv");
    struct Case {
        const char* clipboard;
        std::vector<std::string> box;
    };
    // 26 repeats of four quarter turns make 104 moves, over the limit of 100.
    const Case cases[] = {
        {"R U Q", {"《クリップボードの記法を読めません》", "5文字目: 記号 'Q' は使えません", "", "R U Q"}},
        {"(R U R' U')26",
         {"《クリップボードの記法を読めません》", "1文字目: 操作が100を超えます（半回転は2つと数えます）", "",
          "(R U R' U')26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard);
        fake::SetClipboard(c.clipboard);
        ChooseCommand(kMacroFromNotation);
        EXPECT_EQ(Box(), c.box);
        CloseBox();
    }
    EXPECT_TRUE(macros->mapMacros.empty());
    // The macro file is compared byte for byte, so a failed command must not rewrite it.
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv"), macroFile);
    EXPECT_EQ(Colors(), before);
    EXPECT_TRUE(fake::TextInputCalls().empty());
}

TEST_F(Notation, CancellingTheNameOrATakenNameKeepsEverything) {
    Play({"７→"});
    std::vector<int> before = Colors();
    fake::SetClipboard("R2 D");
    fake::ScriptTextInputCancel();
    ChooseCommand(kMacroFromNotation);
    Frame();
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_TRUE(macros->mapMacros.empty());
    EXPECT_EQ(Colors(), before);
    EXPECT_EQ(HistoryLines().size(), 1u);

    // A name in use is refused as when making a macro from the history.
    fake::ScriptTextInput("a,b");
    ChooseCommand(kMacroFromNotation);
    Frame();
    EXPECT_EQ(MacroCodes("a，b"), "２↑２↑３→");
    fake::ScriptTextInput("a，b");
    ChooseCommand(kMacroFromNotation);
    Frame();
    // The same name, now full-width, is taken, so the macro state shows the refusal.
    EXPECT_EQ(macros->pExec, &操作マクロ::NameTaken);
    Tap(kPadA);  // the message
    fake::ScriptTextInputCancel();
    Frame();
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(macros->mapMacros.size(), 1u);
    EXPECT_EQ(Colors(), before);
}

TEST_F(Notation, TheHistoryIsCopiedAsNotation) {
    ChooseCommand(kCopyHistory);
    EXPECT_EQ(Box(), std::vector<std::string>{"《操作履歴がありません》"});
    EXPECT_FALSE(fake::ClipboardHasText());
    CloseBox();

    // The two ２↑ merge into R2, so six history entries become five tokens, while the message still
    // counts 6.
    Play({"２↑", "２↑", "４←", "Ａ→", "８↓", "２↓"});
    ChooseCommand(kCopyHistory);
    EXPECT_EQ(fake::Clipboard(), "R2 U y' M R'");
    EXPECT_EQ(Box(), (std::vector<std::string>{"《操作履歴を記法でコピーしました》（操作6件）", "R2 U y' M R'"}));
    CloseBox();
    EXPECT_EQ(HistoryLines().size(), 6u);

    // Even when the clipboard write fails, the message still gives the count.
    fake::FailClipboardWrites(true);
    ChooseCommand(kCopyHistory);
    EXPECT_EQ(Box()[0], "《クリップボードに書けませんでした》（操作6件）");
    CloseBox();
}

TEST_F(Notation, ALongHistoryIsWrappedBetweenMoves) {
    for (int i = 0; i < 40; ++i) Play({"２↓", "４→"});
    ChooseCommand(kCopyHistory);
    std::vector<std::string> lines = Box();
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 50u) << lines[i];
        // Moves are two bytes each, separated by single spaces, so every third byte has to begin
        // R' or U'; a line break inside a move would fail this.
        for (std::size_t at = 0; at < lines[i].size(); at += 3)
            EXPECT_TRUE(lines[i].compare(at, 2, "R'") == 0 || lines[i].compare(at, 2, "U'") == 0)
                << "moves stay whole: " << lines[i];
    }
    std::string copied = fake::Clipboard();
    // 80 moves at 3 bytes each, minus the final space: 239 bytes.
    EXPECT_EQ(copied.size(), 40 * 6 - 1) << "the clipboard gets it all, on one line";
}

TEST_F(Notation, TheMacroMenuCopiesTheChosenMacroAsNotation) {
    // The macro is placed in the map directly along with its count, so the macro menu has
    // something to list without being made through play.
    操作マクロ情報 macro;
    macro.iImageId = 1;
    std::snprintf(macro.szCodes, sizeof macro.szCodes, "%s", test::Sjis("５↓５↓８↑１←").c_str());
    macros->mapMacros[test::Sjis("m")] = macro;
    macros->iMacroCount = 1;

    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    Tap(kPadA);
    ASSERT_EQ(macros->pExec, &操作マクロ::MacroMenu);
    Frame();
    const CommandList* menu = macros->cmdWindow.pCurrent;
    ASSERT_EQ(menu->aCommands.back().iId, kCopyMacro);
    // Starting from the top, Count − 1 downs land on the last entry, the copy command.
    for (int i = 0; i < menu->Count() - 1; ++i) Tap(kPadDown);
    Tap(kPadA);
    EXPECT_EQ(macros->pExec, &操作マクロ::NotationShown);
    EXPECT_EQ(fake::Clipboard(), "L2 M' F");
    EXPECT_EQ(Box(), (std::vector<std::string>{"《記法でコピーしました》", "L2 M' F"}));
    // One frame and an A tap close the message and return to browsing the macros, while the
    // controller stays in the macro list.
    Frame();
    Tap(kPadA);
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    EXPECT_EQ(controller->pExec, &操作3::MacroList);
}

}  // namespace
