// Operation macros: making one from the history, the macro file, the list,
// playback, delete and rename, and the rewards' macros.
#include "macro/操作マクロ.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cube/操作履歴.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadRight;
using platform::kPadUp;

// Play fixture for macros; SetUp keeps pointers to the macro, cube and history singletons that the
// helpers and tests use.
class Macros : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
        // Tests that delete all instances fetch a fresh instance instead of using these pointers.
        macros = 操作マクロ::GetInstance();
        cube = 面管理::GetInstance();
        history = 操作履歴::GetInstance();
    }

    // Logs codes as the player's turns would (applied and written to the history).
    void Play(const std::vector<std::string>& codes) {
        for (const std::string& code : codes) {
            // Codes are written as UTF-8 here and converted to Shift-JIS, the form the cube and
            // history take.
            std::string sjis = test::Sjis(code);
            // The history only gets the code after the cube accepted it.
            ASSERT_TRUE(cube->ApplyCode(sjis.c_str()));
            history->Add(sjis.c_str());
        }
    }

    // Menu command 5, then frames until the macro object asks for a name.
    void StartMaking() {
        ChooseCommand(5);
        // Choosing command 5 must leave the controller in its macro-making step.
        ASSERT_EQ(controller->pExec, &操作3::MakeMacro);
    }

    std::string FileText() const { return test::ReadUtf8("data/操作マクロ.csv"); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Names come out in the map's own key order, which the tests compare against sorted lists.
        for (const auto& entry : macros->mapMacros) names.push_back(test::Utf8(entry.first));
        return names;
    }

    // Stores a macro directly, as a loaded file would.
    void AddMacro(const std::string& name, const std::string& codes, int imageId) {
        // Fields not set here keep their defaults, e.g. iImageHandle, which later tests read.
        操作マクロ情報 macro;
        macro.iImageId = imageId;
        std::string sjis = test::Sjis(codes);
        // snprintf cuts the codes to szCodes and always terminates them.
        std::snprintf(macro.szCodes, sizeof macro.szCodes, "%s", sjis.c_str());
        // The key is the Shift-JIS name, so an equal name replaces the stored macro.
        macros->mapMacros[test::Sjis(name)] = macro;
        // iMacroCount is kept equal to the map size, as the class keeps both.
        macros->iMacroCount = static_cast<int>(macros->mapMacros.size());
    }

    操作マクロ* macros = nullptr;
    面管理* cube = nullptr;
    操作履歴* history = nullptr;
};

TEST_F(Macros, TwoEntriesMakeATwoOperationMacroWithItsPicture) {
    Play({"４→", "５↑"});
    // The colours after both entries, to check that making a macro puts the cube back.
    std::vector<int> newest = Colors();
    StartMaking();
    // Highlighted counts entries from the oldest at 0, so -1 is the state before the first entry.
    EXPECT_EQ(history->Highlighted(), -1) << "the start proposed is the state before the first entry";
    Tap(kPadA);  // start
    EXPECT_TRUE(macros->bEndChosen);
    // The answer is scripted before the A press that opens the name prompt.
    fake::ScriptTextInput("クロス");
    Tap(kPadA);  // end: the cube goes to the macro's picture position
    Frame();     // the name is asked for in this frame
    EXPECT_EQ(Names(), std::vector<std::string>{"クロス"});
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), newest) << "the cube is back where it was";
    // The history is left as played: both entries, cursor on the newest, selection colour
    // 0x0000FF.
    EXPECT_EQ(history->iCount, 2);
    EXPECT_EQ(history->iCursor, 0);
    EXPECT_EQ(history->iSelColor, 0x0000FF);

    const 操作マクロ情報& macro = macros->mapMacros.begin()->second;
    EXPECT_EQ(test::Utf8(macro.szCodes), "４→５↑");
    // A file line is name, picture number and the codes joined with no separator.
    EXPECT_EQ(FileText(), "クロス," + std::to_string(macro.iImageId) + ",４→５↑\n");
    std::string picture = "data/マクロ画像/" + std::to_string(macro.iImageId) + ".bmp";
    EXPECT_TRUE(test::Exists(picture));
    bool saved = false;
    // The picture log records a save of the rectangle 510,420 to 940,700 into the macro's picture
    // file.
    for (const std::string& line : fake::PictureLog())
        if (line == "save 510 420 940 700 " + picture) saved = true;
    EXPECT_TRUE(saved);
    ASSERT_EQ(fake::TextInputCalls().size(), 1u);
    // The name prompt allows at most 46 bytes.
    EXPECT_EQ(fake::TextInputCalls()[0].maxBytes, 46);
}

TEST_F(Macros, ThePicturePositionIsTheOneTheMacroSolves) {
    Play({"４→", "５↑", "１←"});
    StartMaking();
    // The start after ４→ makes the range ５↑ １←.
    Tap(kPadA);     // start after ４→
    Frame(kPadA);   // end on １←: the cube goes to the picture position
    std::vector<int> picture = Colors();
    // Undoing the range's codes in reverse order from a solved cube gives the position from which
    // the macro solves it.
    cube->ResetSolved();
    cube->ApplyInverseCode(test::Sjis("１←").c_str());
    cube->ApplyInverseCode(test::Sjis("５↑").c_str());
    EXPECT_EQ(picture, Colors()) << "playing ５↑ １← from the picture gives the solved cube";
    cube->RestoreSnapshot();
    // Cancelling the pending name prompt lets the test end inside making.
    fake::ScriptTextInputCancel();
    Frame();
}

TEST_F(Macros, EscapeOrAnEmptyNameReturnsToChoosingTheEndWithTheCubeAsItWas) {
    Play({"４→", "５↑", "１←", "Ａ→"});
    StartMaking();
    // One A chooses the proposed start, so the cube now stands at the proposed end.
    Tap(kPadA);
    std::vector<int> atEnd = Colors();
    // The second pass starts from the first pass's result, so A asks for a name again from
    // ChooseRange.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "escape" : "empty name");
        if (cancel)
            fake::ScriptTextInputCancel();
        else
            fake::ScriptTextInput("");
        Tap(kPadA);
        Frame();
        EXPECT_EQ(macros->pExec, &操作マクロ::ChooseRange);
        EXPECT_TRUE(macros->bEndChosen);
        EXPECT_EQ(Colors(), atEnd);
        EXPECT_TRUE(macros->mapMacros.empty());
    }
}

TEST_F(Macros, CancellingRestoresTheCubeExactly) {
    Play({"４→", "５↑", "１←", "Ａ→", "９→"});
    std::vector<int> newest = Colors();
    StartMaking();
    // Down moves the proposed start one entry older before it is chosen.
    Tap(kPadDown);
    Tap(kPadA);     // start
    Tap(kPadDown);  // move the end
    // The first C only takes back the start; the second leaves making.
    Tap(kPadC);     // back to choosing the start
    EXPECT_FALSE(macros->bEndChosen);
    Tap(kPadC);     // making ends
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    // After all the moves the cube, cursor, top offset and entry count are as they were before
    // making.
    EXPECT_EQ(Colors(), newest);
    EXPECT_EQ(history->iCursor, 0);
    EXPECT_EQ(history->iTopOffset, 1);
    EXPECT_EQ(history->iCount, 5);
}

TEST_F(Macros, TheStartKeepsTwoEntriesAboveItAndTheEndTwoOperationsAfterIt) {
    Play({"４→", "５↑", "１←", "Ａ→"});
    StartMaking();
    // iCursor counts back from the newest entry, so a start two operations back is 2.
    EXPECT_EQ(history->iCursor, 2);
    Tap(kPadUp);
    EXPECT_EQ(history->iCursor, 2) << "the start cannot come nearer than two operations";
    Tap(kPadA);
    // The end is proposed on the newest entry, two operations after the start.
    EXPECT_EQ(history->iCursor, 0);
    Tap(kPadDown);
    EXPECT_EQ(history->iCursor, 0) << "the end cannot go back over the second operation";
    Tap(kPadUp);
    EXPECT_EQ(history->iCursor, 0);
}

// The list and range choosing read the pointer into the same requests: one
// left over from the frame that closed either must not move the other.
TEST_F(Macros, APointerRequestLeftOverFromTheListOrTheRangeIsForgotten) {
    // Two macros so that a wrongly read pointer could move the list highlight from "a" to "b".
    AddMacro("a", "４→４←", 1);
    AddMacro("b", "５↑５↓", 2);
    Play({"４→", "５↑", "１←", "Ａ→"});

    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    fake::SetPointer(700, 300);  // inside the list, below its highlight
    Tap(kPadC);                  // back out in the same frame
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    StartMaking();
    // One more frame, in which a stale pointer request would act.
    Frame();
    EXPECT_EQ(history->iCursor, 2) << "the start proposed is two operations back";

    fake::SetPointer(800, 380);  // inside the history panel, below its highlight
    Tap(kPadC);                  // making ends in the same frame
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    // The list still highlights the first macro, so the pointer read while leaving range choosing
    // moved nothing.
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "a");
}

TEST_F(Macros, OverAHundredOperationsIsRefusedWithAMessage) {
    std::vector<std::string> codes;
    // 101 codes alternating between two operations.
    for (int i = 0; i < 101; ++i) codes.push_back(i % 2 ? "７→" : "８↑");
    Play(codes);
    controller->iLastMouseX = 0;
    for (int range : {101, 100}) {
        SCOPED_TRACE(range);
        // Put the start 101 (or 100) operations back, then confirm with the end on the newest entry.
        StartMaking();
        // The start is proposed two back, so range-2 steps older put it range operations back.
        for (int i = 2; i < range; ++i) ASSERT_TRUE(history->SelectOlder());
        Tap(kPadA);
        // The end is proposed two after the start, so as many steps newer bring it to the newest
        // entry.
        for (int i = 2; i < range; ++i) ASSERT_TRUE(history->SelectNewerInRange());
        if (range == 100) fake::ScriptTextInput("長い100");
        Tap(kPadA);
        // 101 operations goes to the message wait instead of the name prompt.
        if (range == 101) {
            EXPECT_EQ(macros->pExec, &操作マクロ::WaitMessage);
            Frame();
            bool shown = false;
            for (const std::string& line : fake::DrawLog())
                if (line.find("操作件数が100件を超えてい") != std::string::npos) shown = true;  // wrapped at 26 bytes
            EXPECT_TRUE(shown);
            Tap(kPadA);  // dismissed: back to choosing the end, nothing changed
            EXPECT_EQ(macros->pExec, &操作マクロ::ChooseRange);
            EXPECT_TRUE(macros->bEndChosen);
            // Two C presses, one to take back the start and one to leave making, so the next pass
            // starts clean.
            Tap(kPadC);
            Tap(kPadC);
        } else {
            Frame();
            EXPECT_EQ(Names(), std::vector<std::string>{"長い100"});
            // Each code is two full-width characters of 3 UTF-8 bytes, so 100 codes make 600
            // bytes.
            EXPECT_EQ(test::Utf8(macros->mapMacros.begin()->second.szCodes).size(), 100u * 6);
        }
    }
}

TEST_F(Macros, ATakenNameIsShownInRedAndAskedAgain) {
    AddMacro("クロス", "４→４→", 1);
    Play({"４→", "５↑"});
    StartMaking();
    Tap(kPadA);
    fake::ScriptTextInput("クロス");
    Tap(kPadA);
    Frame();
    // An existing name leads to NameTaken instead of storing.
    EXPECT_EQ(macros->pExec, &操作マクロ::NameTaken);
    Frame();
    bool red = false, message = false;
    for (const std::string& line : fake::DrawLog()) {
        // The taken name is drawn in red with a black edge at 25,445.
        if (line == "text 25 445 #FF0000 edge #000000 font -1 \"クロス\"") red = true;
        if (line.find("その名前は既に存在します") != std::string::npos) message = true;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(message);
    // The next answer is scripted before the A that dismisses the message and asks again.
    fake::ScriptTextInput("クロス2");
    Tap(kPadA);  // dismiss, then the name is asked for again
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"クロス", "クロス2"}));
}

TEST_F(Macros, CommasAndHashesInNamesAreStoredFullWidth) {
    // The comma separates cells in the macro file and the '#' is what the other tables' header
    // lines begin with, so both become full-width.
    EXPECT_EQ(test::Utf8(操作マクロ::StorableName(test::Sjis("a,b#c").c_str())), "a，b＃c");
    Play({"４→", "５↑"});
    StartMaking();
    Tap(kPadA);
    fake::ScriptTextInput("右,左#1");
    Tap(kPadA);
    Frame();
    ASSERT_EQ(Names(), std::vector<std::string>{"右，左＃1"});
    // The file reads back as the same one macro.
    test::DeleteAllInstances();
    操作マクロ* reloaded = 操作マクロ::GetInstance();
    EXPECT_TRUE(reloaded->Load());
    // Reading back exactly one macro shows the name did not split into extra cells.
    EXPECT_EQ(reloaded->mapMacros.size(), 1u);
}

// ---- the macro file ----------------------------------------------------------------------

TEST_F(Macros, LoadingKeepsNameOrderAndEveryMacroEvenWithoutItsPicture) {
    // Pictures 5 and 9 exist; the one for number 7 does not.
    test::WriteBytes("data/マクロ画像/5.bmp", "BM");
    test::WriteBytes("data/マクロ画像/9.bmp", "BM");
    test::WriteSjis("data/操作マクロ.csv", "ｂ,5,４→５↑\nａ,7,１←１←\nｃ,9,Ａ→Ａ←\n");
    test::DeleteAllInstances();
    fake::ClearReports();
    操作マクロ* loaded = 操作マクロ::GetInstance();
    // A missing picture makes Load fail without stopping it at that line.
    EXPECT_FALSE(loaded->Load()) << "one picture is missing";
    EXPECT_EQ(loaded->mapMacros.size(), 3u) << "the macros after it are kept";
    EXPECT_EQ(loaded->iMacroCount, 3);
    // The macro without its picture is kept with handle -1.
    EXPECT_EQ(loaded->mapMacros[test::Sjis("ａ")].iImageHandle, -1);
    EXPECT_EQ(test::ReportsContaining("NGを取得しました").size(), 2u);  // the wrapper's and the loader's
    ASSERT_TRUE(loaded->Save());
    // Saving writes the lines in name order, not in the order they were read.
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "ａ,7,１←１←\nｂ,5,４→５↑\nｃ,9,Ａ→Ａ←\n");
}

TEST_F(Macros, AFileThatCannotBeReadWholeIsKeptAsideBeforeAnySave) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"unequal records", "a,1\nb,2,３→\n"},
        {"records of two cells", "a,1\nb,2\nc,3\n"},
        {"records of one cell", "a\nb\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover from the previous case is removed so each case expects the same kept-aside
        // name.
        std::remove("data/操作マクロ.csv.unreadable-1");
        test::WriteSjis("data/操作マクロ.csv", c.text);
        test::DeleteAllInstances();
        fake::ClearReports();
        操作マクロ* loaded = 操作マクロ::GetInstance();
        EXPECT_FALSE(loaded->Load());
        // A file with a wrong cell count loads no macro at all.
        EXPECT_TRUE(loaded->mapMacros.empty()) << "nothing read by a wrong cell index";
        // The unreadable file is moved aside whole, with one report saying so.
        EXPECT_FALSE(test::Exists("data/操作マクロ.csv"));
        EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv.unreadable-1"), c.text);
        EXPECT_EQ(test::ReportsContaining("移して残しました").size(), 1u);
        // The next save starts a new file; the player's old one stays whole.
        bool had = true;
        // This add saves a new file, which must not touch the kept-aside one.
        ASSERT_TRUE(loaded->AddAcquiredMacro("x", 1, test::Sjis("２↑").c_str(), had));
        EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv.unreadable-1"), c.text);
    }
}

TEST_F(Macros, AMissingFileIsNoMacrosAndNothingMoved) {
    test::DeleteAllInstances();
    操作マクロ* loaded = 操作マクロ::GetInstance();
    // A missing file fails the load but is no reason to move anything aside.
    EXPECT_FALSE(loaded->Load());
    EXPECT_TRUE(loaded->mapMacros.empty());
    EXPECT_FALSE(test::Exists("data/操作マクロ.csv.unreadable-1"));
}

TEST_F(Macros, NewPicturesNeverOverwriteAnExistingFile) {
    // Picture numbers are taken from the millisecond clock; files for now and now+1 are made to
    // exist already.
    int now = platform::GetMilliseconds();
    test::WriteBytes("data/マクロ画像/" + std::to_string(now) + ".bmp", "old");
    test::WriteBytes("data/マクロ画像/" + std::to_string(now + 1) + ".bmp", "old");
    Play({"４→", "５↑"});
    StartMaking();
    Tap(kPadA);
    fake::ScriptTextInput("新しい");
    Tap(kPadA);
    Frame();
    ASSERT_EQ(macros->mapMacros.size(), 1u);
    int id = macros->mapMacros.begin()->second.iImageId;
    // The new number lies past both taken numbers, and the old file keeps its bytes.
    EXPECT_GT(id, now + 1);
    EXPECT_EQ(test::ReadBytes("data/マクロ画像/" + std::to_string(now) + ".bmp"), "old");
}

// ---- the list and playback -----------------------------------------------------------------

TEST_F(Macros, TheListScrollsWith25Macros) {
    for (int i = 0; i < 25; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "m%02d", i);
        // Names m00 to m24, so name order equals insertion order.
        AddMacro(name, "４→", i + 100);
    }
    // The list state is entered directly, with FreePlay as where the controller returns.
    macros->OpenList();
    controller->SetExec(&操作3::MacroList);
    controller->pReturnExec = &操作3::FreePlay;
    fake::SetPointer(100, 600);  // away from the list, so that it pulls nothing
    std::vector<std::pair<int, int>> positions;  // (cursor, top) after each step
    // The first frame with Down held is left out of the record.
    Frame(kPadDown);
    for (int frame = 0; frame < 60; ++frame) {
        Frame(kPadDown);
        positions.push_back({macros->iListCursor, macros->iListTop});
    }
    EXPECT_EQ(macros->iListCursor, 19);
    EXPECT_EQ(macros->iListTop, 5);
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "m24");
    // The cursor stopped at line 14 while the list scrolled.
    bool sawScrollAt14 = false;
    for (auto [cursor, top] : positions)
        if (cursor == 14 && top > 0) sawScrollAt14 = true;
    EXPECT_TRUE(sawScrollAt14);
    // Down is let go so the taps below are fresh presses.
    Frame(0);
    // Going up: from line 6 the highlight moves; from line 5 the list scrolls first.
    while (macros->iListCursor > 6) Tap(kPadUp);
    Tap(kPadUp);
    EXPECT_EQ(macros->iListCursor, 5);
    EXPECT_EQ(macros->iListTop, 5);
    Tap(kPadUp);
    EXPECT_EQ(macros->iListCursor, 5);
    EXPECT_EQ(macros->iListTop, 4);
}

TEST_F(Macros, TheListClosesOrBacksOutByKeysAndReleases) {
    AddMacro("a", "４→４←", 1);
    struct Case {
        const char* name;
        int key;
        int button, x, y;  // a release after the pointer was read there
        int result;
    };
    // Result 1 keeps the macro on screen for playing, 3 backs out, and 0 opens the macro's menu.
    const Case cases[] = {
        {"X keeps the macro on screen", platform::kPadX, 0, 0, 0, 1},
        {"a left release outside the list too", 0, platform::kMouseLeft, 100, 600, 1},
        {"C backs out", kPadC, 0, 0, 0, 3},
        {"a right release too, even inside the list", 0, platform::kMouseRight, 700, 100, 3},
        {"a left release inside the list chooses", 0, platform::kMouseLeft, 700, 36, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        macros->OpenList();
        controller->SetExec(&操作3::MacroList);
        controller->pReturnExec = &操作3::FreePlay;
        if (c.button != 0) {
            fake::SetPointer(c.x, c.y);
            // One frame reads the pointer there, then the release happens at the same spot.
            Frame();
            fake::Release(c.button, c.x, c.y);
        }
        Frame(c.key);
        EXPECT_EQ(macros->iResult, c.result);
        // Result 1 goes to PlayWithMacro, 3 to FreePlay, and 0 stays in the list with the macro
        // menu open.
        EXPECT_EQ(controller->pExec, c.result == 1   ? &操作3::PlayWithMacro
                                     : c.result == 3 ? &操作3::FreePlay
                                                     : &操作3::MacroList);
        if (c.result == 0) {
            EXPECT_EQ(macros->pExec, &操作マクロ::MacroMenu);
        }
        // Keys are let go before the next case opens the list again.
        Frame(0);
    }
}

// Choosing a range over a history longer than the panel: the panel scrolls
// and the cube stands at the highlighted entry at every step.
TEST_F(Macros, ARangeThatScrollsThePanelKeepsTheCubeOnTheHighlight) {
    const char* const cycle[] = {"４→", "５↑", "１←", "８↓", "３←", "２↑", "９→"};
    // states[k] is the cube after k entries, so the highlight h matches states[h + 1], with h = -1
    // the start.
    std::vector<std::vector<int>> states = {Colors()};  // after 0, 1, 2, ... entries
    for (int i = 0; i < 30; ++i) {
        Play({cycle[i % 7]});
        states.push_back(Colors());
    }
    StartMaking();
    Frame();
    int top = history->iTopOffset;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(kPadDown);
        // At every frame of moving the start, the cube must match the highlighted entry.
        ASSERT_EQ(Colors(), states[history->Highlighted() + 1]) << "start, frame " << frame;
    }
    EXPECT_GT(history->iTopOffset, top) << "the panel scrolled towards the oldest entries";
    Frame();
    Tap(kPadA);  // the start
    ASSERT_TRUE(macros->bEndChosen);
    top = history->iTopOffset;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(kPadUp);
        ASSERT_EQ(Colors(), states[history->Highlighted() + 1]) << "end, frame " << frame;
    }
    EXPECT_LT(history->iTopOffset, top) << "and back towards the newest";
    // The end returns to entry 29, the newest of 30.
    EXPECT_EQ(history->Highlighted(), 29);
}

class Playback : public Macros {
protected:
    // From free play, X opens the list and A opens the first macro's menu; one more frame settles
    // it.
    void OpenMenuOnFirstMacro() {
        controller->SetExec(&操作3::FreePlay);
        Tap(platform::kPadX);
        ASSERT_EQ(controller->pExec, &操作3::MacroList);
        Tap(kPadA);
        ASSERT_EQ(macros->pExec, &操作マクロ::MacroMenu);
        Frame();
    }
    // Chooses a command of the macro menu. The choice acts in the frame of
    // the A press; with release the A key is let go in one more frame.
    void Choose(int id, bool release = true) {
        // The command's line is found in the current menu, and the Down presses count wraps
        // through the menu's length.
        const CommandList* menu = macros->cmdWindow.pCurrent;
        int line = 0;
        while (menu->aCommands[line].iId != id) ++line;
        int downs = (line - menu->iSelected + menu->Count()) % menu->Count();
        for (int i = 0; i < downs; ++i) Tap(kPadDown);
        if (release)
            Tap(kPadA);
        else
            Frame(kPadA);
    }
};

TEST_F(Playback, RunAtOnceAppliesAndLogsEveryCodeWithOneSound) {
    const std::vector<std::string> codes = {"４→", "５↑", "１←"};
    AddMacro("m", "４→５↑１←", 1);
    OpenMenuOnFirstMacro();
    // The codes are applied and then undone in reverse, leaving the cube unchanged but recording
    // the expected result.
    for (const std::string& code : codes) ASSERT_TRUE(cube->ApplyCode(test::Sjis(code).c_str()));
    std::vector<int> expected = Colors();
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        ASSERT_TRUE(cube->ApplyInverseCode(test::Sjis(*code).c_str()));
    fake::ClearSoundLog();
    Choose(1);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), expected);
    std::vector<std::string> logged;
    // Six bytes from offset 5 of each history line are the code, two 3-byte UTF-8 characters.
    for (const std::string& line : HistoryLines()) logged.push_back(line.substr(5, 6));
    EXPECT_EQ(logged, codes);
    // Playing all codes at once gives one turn sound, not one per code.
    EXPECT_EQ(fake::SoundLog(), std::vector<std::string>{"play " + std::to_string(効果音::GetInstance()->hTurn)});
}

TEST_F(Playback, SlowPlaybackAppliesOneCodeEvery61Frames) {
    AddMacro("m", "４→４←４→４←４→４←４→４←４→５↑", 1);
    OpenMenuOnFirstMacro();
    Choose(3, false);  // the frame of the choice; slow playback starts with the next
    ASSERT_EQ(macros->pExec, &操作マクロ::PlaySlow);
    int lastCodeFrame = 0, doneFrame = 0;
    // The loop stops on the first frame the controller leaves the list state.
    for (int frame = 1; frame <= 700 && doneFrame == 0; ++frame) {
        int before = history->iCount;
        Frame();
        if (history->iCount != before) lastCodeFrame = frame;
        if (controller->pExec != &操作3::MacroList) doneFrame = frame;
    }
    // Ten codes, one every 61 frames: the tenth lands on frame 610.
    EXPECT_EQ(lastCodeFrame, 610);
    // The playback ends 61 frames after the last code.
    EXPECT_EQ(doneFrame, 671);
    EXPECT_EQ(history->iCount, 10);
}

TEST_F(Playback, EachWayOfPlayingSoundsItsOwnWay) {
    AddMacro("m", "４→５↑１←", 1);
    struct Case {
        const char* name;
        int command;
        int sounds;
    };
    const Case cases[] = {
        {"at once: one sound", 1, 1},
        {"a code a frame: one sound at the end", 2, 1},
        {"slowly: a sound with every code", 3, 3},
        {"step by step: a sound with every step", 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenuOnFirstMacro();
        fake::ClearSoundLog();
        Choose(c.command, false);
        for (int frame = 0; frame < 400 && controller->pExec == &操作3::MacroList; ++frame)
            Frame(c.command == 5 && frame % 2 == 1 ? kPadC : 0);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
        std::vector<std::string> expected(c.sounds, "play " + std::to_string(効果音::GetInstance()->hTurn));
        EXPECT_EQ(fake::SoundLog(), expected);
    }
}

TEST_F(Playback, HoldingCStepsOnceThenFromTheEleventhFrameAfterOnEveryFrame) {
    std::string codes;
    for (int i = 0; i < 20; ++i) codes += "４→";
    AddMacro("m", codes, 1);
    OpenMenuOnFirstMacro();
    Choose(5, false);
    std::vector<int> counts;
    for (int frame = 0; frame < 15; ++frame) {
        Frame(kPadC);
        counts.push_back(history->iCount);
    }
    // The press steps at once; the next ten frames add nothing, and from the twelfth frame on each
    // held frame steps again.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5}));
}

TEST_F(Playback, PerFrameAndStepwisePlayback) {
    AddMacro("m", "４→５↑１←", 1);
    OpenMenuOnFirstMacro();
    Choose(2, false);
    // A code a frame: one code per frame, and the frame after the last ends the playback.
    Frame();
    EXPECT_EQ(history->iCount, 1);
    Frame();
    Frame();
    EXPECT_EQ(history->iCount, 3);
    Frame();  // the end
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);

    OpenMenuOnFirstMacro();
    Choose(5, false);
    // The three codes from the first playback are still in the history.
    Frame();
    EXPECT_EQ(history->iCount, 3) << "no step without a request";
    Tap(kPadC);
    EXPECT_EQ(history->iCount, 4);
    // A left release anywhere also asks for a step.
    fake::Release(platform::kMouseLeft, 10, 10);
    Frame();
    EXPECT_EQ(history->iCount, 5);
}

TEST_F(Playback, DeleteRemovesTheMacroItsPictureAndItsLine) {
    test::WriteBytes("data/マクロ画像/1.bmp", "BM");
    test::WriteBytes("data/マクロ画像/2.bmp", "BM");
    AddMacro("a", "４→４→", 1);
    AddMacro("b", "５↑５↑", 2);
    OpenMenuOnFirstMacro();
    // Command 4 deletes the selected macro, its picture and its file line, then returns to
    // browsing.
    Choose(4);
    EXPECT_FALSE(test::Exists("data/マクロ画像/1.bmp"));
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "b,2,５↑５↑\n");
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    // A and one frame open the menu on the remaining macro.
    Tap(kPadA);
    Frame();
    // Deleting the last macro closes the list and leaves an empty file.
    Choose(4);  // the last one: the list ends
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv"), "");
    EXPECT_FALSE(test::Exists("data/マクロ画像/2.bmp"));
}

TEST_F(Playback, APictureThatCannotBeReleasedKeepsTheMacroAndItsFile) {
    test::WriteBytes("data/マクロ画像/1.bmp", "BM");
    AddMacro("a", "４→４→", 1);
    int& handle = macros->mapMacros.begin()->second.iImageHandle;
    // A real handle so deleting has a picture to release.
    handle = platform::LoadPicture(test::Sjis("data/マクロ画像/1.bmp").c_str());
    ASSERT_NE(handle, -1);
    fake::ClearReports();
    // Only this one FreePicture call fails; the next delete succeeds.
    fake::FailCall("FreePicture");
    EXPECT_FALSE(macros->DeleteSelected());
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_TRUE(test::Exists("data/マクロ画像/1.bmp")) << "the macro still shows it";
    // The failure is reported by the picture wrapper and again by the macro class.
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 画像.cpp", "NGを取得しました @ 操作マクロ.cpp"}));

    EXPECT_TRUE(macros->DeleteSelected());
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(test::Exists("data/マクロ画像/1.bmp"));
}

TEST_F(Playback, RenameMovesTheMacroAndRefusesATakenName) {
    AddMacro("a", "４→４→", 7);
    AddMacro("b", "５↑５↑", 8);
    OpenMenuOnFirstMacro();
    // A macro's own name counts as taken when renaming it.
    fake::ScriptTextInput("a");  // its own name is taken too
    Choose(6);
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::RenameTaken);
    fake::ScriptTextInput("z");
    Tap(kPadA);
    Frame();
    // The renamed macro moves to its new place in name order and keeps its codes and picture
    // number 7.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "z"}));
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "b,8,５↑５↑\nz,7,４→４→\n");
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
}

// ---- rewards ---------------------------------------------------------------------------------------

TEST_F(Macros, AcquiredMacrosCopyTheirPictureOnce) {
    fake::ClearReports();
    // The award picture sits under a number of its own; the macro gets a new picture number.
    test::WriteBytes("data/獲得マクロ画像/3.bmp", "BMaward");
    bool had = true;
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL01").c_str(), 3, test::Sjis("２↑３←").c_str(), had));
    // had reports whether a macro of that name already existed.
    EXPECT_FALSE(had);
    int id = macros->mapMacros.begin()->second.iImageId;
    EXPECT_EQ(test::ReadBytes("data/マクロ画像/" + std::to_string(id) + ".bmp"), "BMaward");
    EXPECT_EQ(FileText(), "LBL01," + std::to_string(id) + ",２↑３←\n");
    // A second add of the same name adds nothing and sets had.
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL01").c_str(), 3, test::Sjis("２↑").c_str(), had));
    EXPECT_TRUE(had);
    EXPECT_EQ(macros->mapMacros.size(), 1u);
    int handle = -5;
    // A known name gives a loaded picture handle.
    EXPECT_TRUE(macros->GetMacroImage(test::Sjis("LBL01").c_str(), handle));
    EXPECT_NE(handle, -1);
    EXPECT_FALSE(macros->GetMacroImage(test::Sjis("ない").c_str(), handle));
    EXPECT_FALSE(macros->GetMacroImage("", handle));
    // An unknown name reports a missing key, an empty name a zero result; the adds made no report.
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"キーが見つからない @ 操作マクロ.cpp",
                                                             "0を取得しました @ 操作マクロ.cpp"}));
}

TEST_F(Macros, AnAcquiredMacroWhosePictureCannotBeCopiedIsStillAdded) {
    bool had = true;
    // No award picture 42 exists, yet the add succeeds.
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL02").c_str(), 42, test::Sjis("２↑").c_str(), had));
    EXPECT_FALSE(had);
    ASSERT_EQ(macros->mapMacros.size(), 1u);
    // The added macro has no picture, only handle -1 and one report.
    EXPECT_EQ(macros->mapMacros.begin()->second.iImageHandle, -1);
    EXPECT_EQ(test::ReportsContaining("獲得マクロ画像をコピーできませんでした").size(), 1u);
}

}  // namespace
