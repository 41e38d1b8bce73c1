// Operation macros: making one from the history, the macro file, the list,
// playback, delete and rename, the rewards' macros, standard notation, and
// the solver's answer opened as a temporary macro.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "cube/記法.h"
#include "cube/面管理.h"
#include "data/効果音.h"
#include "data/設定.h"
#include "macro/操作マクロ.h"
#include "macro/操作履歴.h"
#include "macro/獲得操作マクロ情報リスト.h"
#include "macro/矢印カーソル.h"
#include "play/PlaySupport.h"
#include "play/操作3.h"
#include "ui/メッセージボックス.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadRight;
using platform::kPadUp;

class Macros : public test::PlayTest {
protected:
    // Every test and helper reaches these three singletons through the cached pointers; the tests
    // that call test::DeleteAllInstances take a fresh 操作マクロ instance of their own (loaded,
    // reloaded) instead of using macros.
    void SetUp() override {
        PlayTest::SetUp();
        StartController(false);
        macros = 操作マクロ::GetInstance();
        cube = 面管理::GetInstance();
        history = 操作履歴::GetInstance();
    }

    // Logs codes as the player's turns would (applied and written to the history).
    void Play(const std::vector<std::string>& codes) {
        // Each code is converted to Shift_JIS once and used for both calls, so the cube and the
        // history stay in step. An ASSERT failure here returns only from this helper, not from the
        // calling test.
        for (const std::string& code : codes) {
            std::string sjis = test::Sjis(code);
            ASSERT_TRUE(cube->ApplyCode(sjis.c_str()));
            history->Add(sjis.c_str());
        }
    }

    // Menu command 5, then frames until the macro object asks for a name.
    void StartMaking() {
        // Command 5 of the free-play menu. The ASSERT checks that the controller has handed the
        // frames over to the macro-making state before a test starts pressing keys.
        ChooseCommand(5);
        ASSERT_EQ(controller->pExec, &操作3::MakeMacro);
    }

    // Read as UTF-8 so that tests can compare it with literal text in the form
    // "name,imageId,codes\n" per macro.
    std::string FileText() const { return test::ReadUtf8("data/操作マクロ.csv"); }

    // The names come back in the map's iteration order, and tests depend on it: "クロス" before
    // "クロス2", and "b" before "z".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : macros->mapMacros) names.push_back(test::Utf8(entry.first));
        return names;
    }

    // Stores a macro directly, as a loaded file would.
    void AddMacro(const std::string& name, const std::string& codes, int imageId) {
        操作マクロ情報 macro;
        macro.iImageId = imageId;
        std::string sjis = test::Sjis(codes);
        std::snprintf(macro.szCodes, sizeof macro.szCodes, "%s", sjis.c_str());
        macros->mapMacros[test::Sjis(name)] = macro;
        macros->iMacroCount = static_cast<int>(macros->mapMacros.size());
    }

    操作マクロ* macros = nullptr;
    面管理* cube = nullptr;
    操作履歴* history = nullptr;
};

// Two entries make a macro of both, since the proposed start (-1) lies before the first entry. A
// picks the start and A again picks the end. The name is read in the next frame, and the cube then
// returns to the newest state.
TEST_F(Macros, TwoEntriesMakeATwoOperationMacroWithItsPicture) {
    Play({"４→", "５↑"});
    std::vector<int> newest = Colors();
    StartMaking();
    EXPECT_EQ(history->Highlighted(), -1) << "the start proposed is the state before the first entry";
    Tap(kPadA);  // start
    EXPECT_TRUE(macros->bEndChosen);
    fake::ScriptTextInput("クロス");
    Tap(kPadA);  // end: the cube goes to the macro's picture position
    Frame();     // the name is asked for in this frame
    EXPECT_EQ(Names(), std::vector<std::string>{"クロス"});
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), newest) << "the cube is back where it was";
    EXPECT_EQ(history->iCount, 2);
    EXPECT_EQ(history->iCursor, 0);
    EXPECT_EQ(history->iSelColor, 0x0000FF);

    const 操作マクロ情報& macro = macros->mapMacros.begin()->second;
    // Each code is two full-width characters, six bytes in UTF-8, and the codes are stored one
    // after another with no separator.
    EXPECT_EQ(test::Utf8(macro.szCodes), "４→５↑");
    // One line per macro: the name, the id that also names the picture file, then the codes.
    EXPECT_EQ(FileText(), "クロス," + std::to_string(macro.iImageId) + ",４→５↑\n");
    std::string picture = "data/マクロ画像/" + std::to_string(macro.iImageId) + ".bmp";
    EXPECT_TRUE(test::Exists(picture));
    bool saved = false;
    for (const std::string& line : fake::PictureLog())
        if (line == "save 510 420 940 700 " + picture) saved = true;
    EXPECT_TRUE(saved);
    ASSERT_EQ(fake::TextInputCalls().size(), 1u);
    // Only one text input takes place (the name), and the test expects its limit to be recorded as
    // 46 bytes.
    EXPECT_EQ(fake::TextInputCalls()[0].maxBytes, 46);
}

// With three entries, the start after ４→ leaves ５↑ and １← in the range. Frame(kPadA) ends the
// range without the release frame, so the cube can be read at the picture position before the name
// is asked for.
TEST_F(Macros, ThePicturePositionIsTheOneTheMacroSolves) {
    Play({"４→", "５↑", "１←"});
    StartMaking();
    Tap(kPadA);    // start after ４→
    Frame(kPadA);  // end on １←: the cube goes to the picture position
    std::vector<int> picture = Colors();
    // Turning back from solved by the inverses of １← and then ５↑ must give the picture; in other
    // words, picture plus ５↑ plus １← is solved.
    cube->ResetSolved();
    cube->ApplyInverseCode(test::Sjis("１←").c_str());
    cube->ApplyInverseCode(test::Sjis("５↑").c_str());
    EXPECT_EQ(picture, Colors()) << "playing ５↑ １← from the picture gives the solved cube";
    // The test changed the cube to check it, so the snapshot is put back before the cancelled name
    // input lets the last frame run.
    cube->RestoreSnapshot();
    fake::ScriptTextInputCancel();
    Frame();
}

TEST_F(Macros, EscapeOrAnEmptyNameReturnsToChoosingTheEndWithTheCubeAsItWas) {
    Play({"４→", "５↑", "１←", "Ａ→"});
    StartMaking();
    Tap(kPadA);
    std::vector<int> atEnd = Colors();
    // Both kinds of refusal are expected to act the same way. The second pass begins with the end
    // still chosen from the first, so the one A press goes straight to the name again.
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

// With five entries, the start is moved one entry and confirmed, and the end is moved too. The
// first C goes back only to choosing the start; the second ends making. The history panel is
// expected back at cursor 0 with top offset 1.
TEST_F(Macros, CancellingRestoresTheCubeExactly) {
    Play({"４→", "５↑", "１←", "Ａ→", "９→"});
    std::vector<int> newest = Colors();
    StartMaking();
    Tap(kPadDown);
    Tap(kPadA);     // start
    Tap(kPadDown);  // move the end
    Tap(kPadC);     // back to choosing the start
    EXPECT_FALSE(macros->bEndChosen);
    Tap(kPadC);  // making ends
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), newest);
    EXPECT_EQ(history->iCursor, 0);
    EXPECT_EQ(history->iTopOffset, 1);
    EXPECT_EQ(history->iCount, 5);
}

// With four entries the proposed start is cursor 2, and Up cannot take it nearer. Once the start
// is confirmed the end sits at cursor 0 (the newest entry), and Down cannot take it back past the
// second operation.
TEST_F(Macros, TheStartKeepsTwoEntriesAboveItAndTheEndTwoOperationsAfterIt) {
    Play({"４→", "５↑", "１←", "Ａ→"});
    StartMaking();
    EXPECT_EQ(history->iCursor, 2);
    Tap(kPadUp);
    EXPECT_EQ(history->iCursor, 2) << "the start cannot come nearer than two operations";
    Tap(kPadA);
    EXPECT_EQ(history->iCursor, 0);
    Tap(kPadDown);
    EXPECT_EQ(history->iCursor, 0) << "the end cannot go back over the second operation";
    Tap(kPadUp);
    EXPECT_EQ(history->iCursor, 0);
}

// The list and range choosing read the pointer into the same requests: one
// left over from the frame that closed either must not move the other.
TEST_F(Macros, APointerRequestLeftOverFromTheListOrTheRangeIsForgotten) {
    // Two macros are used so that a stray pointer request below the highlight would visibly select
    // "b" instead of "a".
    AddMacro("a", "４→４←", 1);
    AddMacro("b", "５↑５↓", 2);
    Play({"４→", "５↑", "１←", "Ａ→"});

    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    // The pointer is placed in the same frame that C closes the list. If the request were kept, it
    // would move the start proposed by the range choosing that follows.
    fake::SetPointer(700, 300);  // inside the list, below its highlight
    Tap(kPadC);                  // back out in the same frame
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    StartMaking();
    Frame();
    // Cursor 2 is the default for four entries (see the test above), so the pointer set over the
    // list had no effect.
    EXPECT_EQ(history->iCursor, 2) << "the start proposed is two operations back";

    // The reverse case: a request left over from the range must not select "b" when the list opens
    // again.
    fake::SetPointer(800, 380);  // inside the history panel, below its highlight
    Tap(kPadC);                  // making ends in the same frame
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);
    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "a");
}

// Opening the list puts the pointer on its highlight; the keys then move
// through it, and the pointer takes over again only once it moves.
TEST_F(Macros, TheListAndTheRangeFollowKeysUntilThePointerMoves) {
    AddMacro("a", "４→４←", 1);
    AddMacro("b", "５↑５↓", 2);
    AddMacro("c", "６↑６↓", 3);
    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    // Two Downs move the highlight from "a" to "c" while the pointer stays where opening the list
    // put it, on the row of "a".
    Tap(kPadDown);
    Tap(kPadDown);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "c") << "the resting pointer leaves the keys in charge";
    int x, y;
    platform::GetPointer(&x, &y);
    // Moving the pointer by a single pixel is enough to count as movement, and it pulls the
    // highlight back to the row under it, "a".
    fake::SetPointer(x + 1, y);
    Frame();
    Frame();
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "a") << "once moved, the pointer pulls again";
    Tap(kPadC);
    ASSERT_EQ(controller->pExec, &操作3::FreePlay);

    Play({"４→", "５↑", "１←", "Ａ→", "４→"});
    StartMaking();
    Frame();
    ASSERT_EQ(history->iCursor, 2);
    // The pointer is placed on the highlight of cursor 2 and left there for a frame, so the Down
    // that follows is a key move, to cursor 3.
    fake::SetPointer(800, history->iSelTop + 2);  // on the range's highlight
    Frame();
    Tap(kPadDown);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(history->iCursor, 3) << "the resting pointer leaves the keys in charge";
    // iSelTop is read after the Down, so the point lies 20 px above the highlight of cursor 3.
    // Once the pointer moves, it pulls the cursor back to 2.
    fake::SetPointer(801, history->iSelTop - 20);
    Frame();
    EXPECT_EQ(history->iCursor, 2) << "once moved, the pointer pulls again";
}

TEST_F(Macros, OverAHundredOperationsIsRefusedWithAMessage) {
    std::vector<std::string> codes;
    // Two different codes alternate, so none of the 101 entries cancels its neighbour.
    for (int i = 0; i < 101; ++i) codes.push_back(i % 2 ? "７→" : "８↑");
    Play(codes);
    controller->iLastMouseX = 0;
    // 101 operations must be refused and 100 accepted, so the limit is checked on both sides.
    for (int range : {101, 100}) {
        SCOPED_TRACE(range);
        // Put the start 101 (or 100) operations back, then confirm with the end on the newest entry.
        StartMaking();
        // From the proposed start (two operations back), range-2 more steps put the start range
        // operations back. The end then takes the same number of steps newer and lands on the
        // newest entry.
        for (int i = 2; i < range; ++i) ASSERT_TRUE(history->SelectOlder());
        Tap(kPadA);
        for (int i = 2; i < range; ++i) ASSERT_TRUE(history->SelectNewerInRange());
        if (range == 100) fake::ScriptTextInput("長い100");
        Tap(kPadA);
        if (range == 101) {
            EXPECT_EQ(macros->pExec, &操作マクロ::WaitMessage);
            Frame();
            bool shown = false;
            for (const std::string& line : fake::DrawLog())
                if (line.find("操作件数が100件を超えてい") != std::string::npos) shown = true;  // wrapped at 26 bytes
            EXPECT_TRUE(shown);
            // After the message, nothing is stored. Two C presses, the first back to the start and
            // the second out of making, clear the way for the 100 case.
            Tap(kPadA);  // dismissed: back to choosing the end, nothing changed
            EXPECT_EQ(macros->pExec, &操作マクロ::ChooseRange);
            EXPECT_TRUE(macros->bEndChosen);
            Tap(kPadC);
            Tap(kPadC);
        } else {
            Frame();
            EXPECT_EQ(Names(), std::vector<std::string>{"長い100"});
            // 100 codes of six UTF-8 bytes each, 600 bytes in all, fit within szCodes.
            EXPECT_EQ(test::Utf8(macros->mapMacros.begin()->second.szCodes).size(), 100u * 6);
        }
    }
}

TEST_F(Macros, ATakenNameIsShownInRedAndAskedAgain) {
    // The name is taken beforehand with other codes, so only the name can cause the refusal.
    AddMacro("クロス", "４→４→", 1);
    Play({"４→", "５↑"});
    StartMaking();
    Tap(kPadA);
    fake::ScriptTextInput("クロス");
    Tap(kPadA);
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::NameTaken);
    Frame();
    bool red = false, message = false;
    for (const std::string& line : fake::DrawLog()) {
        // The taken name is expected to be drawn in red, exactly as this draw-log line records it.
        if (line == "text 25 445 #FF0000 edge #000000 font -1 \"クロス\"") red = true;
        if (line.find("その名前は既に存在します") != std::string::npos) message = true;
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(message);
    // The replacement name is scripted before the A press, because dismissing the message asks for
    // a name again in the following frame.
    fake::ScriptTextInput("クロス2");
    Tap(kPadA);  // dismiss, then the name is asked for again
    Frame();
    EXPECT_EQ(Names(), (std::vector<std::string>{"クロス", "クロス2"}));
}

TEST_F(Macros, CommasAndHashesInNamesAreStoredFullWidth) {
    // Commas separate the cells of the macro file, so a half-width comma in a name would split its
    // line. StorableName turns ',' into '，' and '#' into '＃'.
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
    EXPECT_EQ(reloaded->mapMacros.size(), 1u);
}

// ---- the macro file ----------------------------------------------------------------------

TEST_F(Macros, LoadingKeepsNameOrderAndEveryMacroEvenWithoutItsPicture) {
    // Pictures exist for 5 and 9 but not for 7, the picture of "ａ".
    test::WriteBytes("data/マクロ画像/5.bmp", "BM");
    test::WriteBytes("data/マクロ画像/9.bmp", "BM");
    test::WriteSjis("data/操作マクロ.csv", "ｂ,5,４→５↑\nａ,7,１←１←\nｃ,9,Ａ→Ａ←\n");
    test::DeleteAllInstances();
    fake::ClearReports();
    操作マクロ* loaded = 操作マクロ::GetInstance();
    // Load reports false because of the missing picture, but it keeps reading: all three macros
    // are in, and the one without a picture has handle -1.
    EXPECT_FALSE(loaded->Load()) << "one picture is missing";
    EXPECT_EQ(loaded->mapMacros.size(), 3u) << "the macros after it are kept";
    EXPECT_EQ(loaded->iMacroCount, 3);
    EXPECT_EQ(loaded->mapMacros[test::Sjis("ａ")].iImageHandle, -1);
    // A single failed picture load is expected to leave two reports, one from the wrapper and one
    // from the loader.
    EXPECT_EQ(test::ReportsContaining("NGを取得しました").size(), 2u);  // the wrapper's and the loader's
    ASSERT_TRUE(loaded->Save());
    // The file was written ｂ, ａ, ｃ; Save writes in map order, so ａ comes first.
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "ａ,7,１←１←\nｂ,5,４→５↑\nｃ,9,Ａ→Ａ←\n");
}

TEST_F(Macros, AFileThatCannotBeReadWholeIsKeptAsideBeforeAnySave) {
    // Each text is a file whose records do not all have the three cells of name, picture id and
    // codes.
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
        // Removed first so that every case can expect the moved file under the same "-1" name.
        test::RemoveFile("data/操作マクロ.csv.unreadable-1");
        test::WriteSjis("data/操作マクロ.csv", c.text);
        test::DeleteAllInstances();
        fake::ClearReports();
        操作マクロ* loaded = 操作マクロ::GetInstance();
        EXPECT_FALSE(loaded->Load());
        // Nothing from a file that cannot be read whole is kept, not even the first records that
        // might look well-formed.
        EXPECT_TRUE(loaded->mapMacros.empty()) << "nothing read by a wrong cell index";
        EXPECT_FALSE(test::Exists("data/操作マクロ.csv"));
        EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv.unreadable-1"), c.text);
        EXPECT_EQ(test::ReportsContaining("移して残しました").size(), 1u);
        // The next save starts a new file; the player's old one stays whole.
        bool had = true;
        // AddAcquiredMacro saves, and the save must create a new macro file without touching the
        // file moved aside.
        ASSERT_TRUE(loaded->AddAcquiredMacro("x", 1, test::Sjis("２↑").c_str(), had));
        EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv.unreadable-1"), c.text);
    }
}

TEST_F(Macros, AMissingFileIsNoMacrosAndNothingMoved) {
    test::DeleteAllInstances();
    操作マクロ* loaded = 操作マクロ::GetInstance();
    EXPECT_FALSE(loaded->Load());
    EXPECT_TRUE(loaded->mapMacros.empty());
    EXPECT_FALSE(test::Exists("data/操作マクロ.csv.unreadable-1"));
}

// Picture files are placed under the current millisecond count and the one after it. The new id
// must skip both, and the old contents must stay.
TEST_F(Macros, NewPicturesNeverOverwriteAnExistingFile) {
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
    EXPECT_GT(id, now + 1);
    EXPECT_EQ(test::ReadBytes("data/マクロ画像/" + std::to_string(now) + ".bmp"), "old");
}

// ---- the list and playback -----------------------------------------------------------------

TEST_F(Macros, TheListScrollsWith25Macros) {
    // The 25 names m00 to m24 sort in the order they are made, with picture ids 100 to 124.
    for (int i = 0; i < 25; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "m%02d", i);
        AddMacro(name, "４→", i + 100);
    }
    // The list is opened directly, with the controller states that the X key would set, so no
    // pointer placement from opening takes part.
    macros->OpenList();
    controller->SetExec(&操作3::MacroList);
    controller->pReturnExec = &操作3::FreePlay;
    fake::SetPointer(100, 600);                  // away from the list, so that it pulls nothing
    std::vector<std::pair<int, int>> positions;  // (cursor, top) after each step
    // Down is held from this frame on; over the 60 frames that follow, the list is expected to
    // reach its end.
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
    // Down is let go so that the Taps below are separate presses.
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
    // iResult 1 plays with the macro, 3 backs out to free play, and 0 stays in the list with the
    // macro menu open.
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
        // The pointer is read in one frame, and the release at the same point is reported in the
        // next frame, together with any key.
        if (c.button != 0) {
            fake::SetPointer(c.x, c.y);
            Frame();
            fake::Release(c.button, c.x, c.y);
        }
        Frame(c.key);
        EXPECT_EQ(macros->iResult, c.result);
        EXPECT_EQ(controller->pExec, c.result == 1   ? &操作3::PlayWithMacro
                                     : c.result == 3 ? &操作3::FreePlay
                                                     : &操作3::MacroList);
        if (c.result == 0) {
            EXPECT_EQ(macros->pExec, &操作マクロ::MacroMenu);
        }
        // A frame with no keys lets everything go before the next case opens the list again.
        Frame(0);
    }
}

// Choosing a range over a history longer than the panel: the panel scrolls
// and the cube stands at the highlighted entry at every step.
TEST_F(Macros, ARangeThatScrollsThePanelKeepsTheCubeOnTheHighlight) {
    // Seven different codes repeat so that neighbouring states are distinct; states[k] holds the
    // colours after k entries.
    const char* const cycle[] = {"４→", "５↑", "１←", "８↓", "３←", "２↑", "９→"};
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
        // Highlighted() is -1 before the first entry, so Highlighted()+1 indexes states directly;
        // for example, entry 29 highlighted gives states[30], the newest cube.
        ASSERT_EQ(Colors(), states[history->Highlighted() + 1]) << "start, frame " << frame;
    }
    // 40 Downs go farther than the panel holds, so its top offset has to grow.
    EXPECT_GT(history->iTopOffset, top) << "the panel scrolled towards the oldest entries";
    Frame();
    Tap(kPadA);  // the start
    ASSERT_TRUE(macros->bEndChosen);
    top = history->iTopOffset;
    for (int frame = 0; frame < 40; ++frame) {
        // The end moves back towards the newest entry and stops at entry 29; the panel scrolls
        // back with it.
        Frame(kPadUp);
        ASSERT_EQ(Colors(), states[history->Highlighted() + 1]) << "end, frame " << frame;
    }
    EXPECT_LT(history->iTopOffset, top) << "and back towards the newest";
    EXPECT_EQ(history->Highlighted(), 29);
}

class Playback : public Macros {
protected:
    // Free play is set first, so the helper can open the list again after a playback has returned
    // to play.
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
    // The codes are applied and then undone in reverse order, so the expected colours are captured
    // while the cube is left as it was for the playback.
    for (const std::string& code : codes) ASSERT_TRUE(cube->ApplyCode(test::Sjis(code).c_str()));
    std::vector<int> expected = Colors();
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        ASSERT_TRUE(cube->ApplyInverseCode(test::Sjis(*code).c_str()));
    fake::ClearSoundLog();
    Choose(1);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), expected);
    std::vector<std::string> logged;
    // In each history line the code takes six bytes from byte 5 on.
    for (const std::string& line : HistoryLines()) logged.push_back(line.substr(5, 6));
    EXPECT_EQ(logged, codes);
    EXPECT_EQ(fake::SoundLog(), std::vector<std::string>{"play " + std::to_string(効果音::GetInstance()->hTurn)});
}

TEST_F(Playback, SlowPlaybackAppliesOneCodeEvery61Frames) {
    AddMacro("m", "４→４←４→４←４→４←４→４←４→５↑", 1);
    OpenMenuOnFirstMacro();
    // Without the release frame, frame 1 below is the first frame of slow playback.
    Choose(3, false);  // the frame of the choice; slow playback starts with the next
    ASSERT_EQ(macros->pExec, &操作マクロ::PlaySlow);
    int lastCodeFrame = 0, doneFrame = 0;
    for (int frame = 1; frame <= 700 && doneFrame == 0; ++frame) {
        int before = history->iCount;
        Frame();
        if (history->iCount != before) lastCodeFrame = frame;
        if (controller->pExec != &操作3::MacroList) doneFrame = frame;
    }
    // Ten codes at one every 61 frames: the last one is applied at frame 10 × 61 = 610, and after
    // 61 more frames (frame 671) playback leaves the list.
    EXPECT_EQ(lastCodeFrame, 610);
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
    // C is held for 15 frames with no release.
    for (int frame = 0; frame < 15; ++frame) {
        Frame(kPadC);
        counts.push_back(history->iCount);
    }
    // The first frame steps once. Frames 1 to 10 add nothing, and from frame 11 each frame adds
    // one code, so the count reaches 5 after frame 14.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 4, 5}));
}

TEST_F(Playback, PerFrameAndStepwisePlayback) {
    AddMacro("m", "４→５↑１←", 1);
    OpenMenuOnFirstMacro();
    // One code per frame: the first code comes in the frame after the choice, the third two frames
    // later, and the frame after that ends playback.
    Choose(2, false);
    Frame();
    EXPECT_EQ(history->iCount, 1);
    Frame();
    Frame();
    EXPECT_EQ(history->iCount, 3);
    Frame();  // the end
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);

    OpenMenuOnFirstMacro();
    Choose(5, false);
    Frame();
    // The count carries on from the 3 entries left by the playback above.
    EXPECT_EQ(history->iCount, 3) << "no step without a request";
    Tap(kPadC);
    EXPECT_EQ(history->iCount, 4);
    // A left release counts as a step request, just as C does, and the test places it at a point
    // outside the list.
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
    // Command 4 deletes the selected macro, the first one, "a": picture 1 goes, and the file is
    // saved with only "b".
    Choose(4);
    EXPECT_FALSE(test::Exists("data/マクロ画像/1.bmp"));
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "b,2,５↑５↑\n");
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    Tap(kPadA);
    Frame();
    // Deleting the only macro left empties the list, so control goes back to play and the file is
    // saved empty.
    Choose(4);  // the last one: the list ends
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv"), "");
    EXPECT_FALSE(test::Exists("data/マクロ画像/2.bmp"));
}

TEST_F(Playback, APictureThatCannotBeReleasedKeepsTheMacroAndItsFile) {
    test::WriteBytes("data/マクロ画像/1.bmp", "BM");
    AddMacro("a", "４→４→", 1);
    // A reference into the map, so the loaded handle becomes the macro's own.
    int& handle = macros->mapMacros.begin()->second.iImageHandle;
    handle = platform::LoadPicture(test::Sjis("data/マクロ画像/1.bmp").c_str());
    ASSERT_NE(handle, -1);
    fake::ClearReports();
    fake::FailCall("FreePicture");
    // While the picture cannot be let go, the macro, its file and its picture stay. Each of the
    // two layers adds a report.
    EXPECT_FALSE(macros->DeleteSelected());
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_TRUE(test::Exists("data/マクロ画像/1.bmp")) << "the macro still shows it";
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"NGを取得しました @ 画像.cpp", "NGを取得しました @ 操作マクロ.cpp"}));

    // The test expects the second call to succeed, so the scripted failure covers only the first
    // FreePicture.
    EXPECT_TRUE(macros->DeleteSelected());
    EXPECT_TRUE(Names().empty());
    EXPECT_FALSE(test::Exists("data/マクロ画像/1.bmp"));
}

TEST_F(Playback, RenameMovesTheMacroAndRefusesATakenName) {
    AddMacro("a", "４→４→", 7);
    AddMacro("b", "５↑５↑", 8);
    OpenMenuOnFirstMacro();
    // Renaming "a" to "a" is refused too: every name in the map counts, the macro's own included.
    fake::ScriptTextInput("a");  // its own name is taken too
    Choose(6);
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::RenameTaken);
    fake::ScriptTextInput("z");
    Tap(kPadA);
    Frame();
    // The macro moves to its new key with its codes and picture id 7, and the file is saved in
    // name order.
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "z"}));
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "b,8,５↑５↑\nz,7,４→４→\n");
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
}

// ---- rewards ---------------------------------------------------------------------------------------

TEST_F(Macros, AcquiredMacrosCopyTheirPictureOnce) {
    fake::ClearReports();
    test::WriteBytes("data/獲得マクロ画像/3.bmp", "BMaward");
    bool had = true;
    // had starts true so the test can show that the call sets it to false for a new name.
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL01").c_str(), 3, test::Sjis("２↑３←").c_str(), had));
    EXPECT_FALSE(had);
    int id = macros->mapMacros.begin()->second.iImageId;
    // The award picture 3 is copied byte for byte under the macro's own new picture id.
    EXPECT_EQ(test::ReadBytes("data/マクロ画像/" + std::to_string(id) + ".bmp"), "BMaward");
    EXPECT_EQ(FileText(), "LBL01," + std::to_string(id) + ",２↑３←\n");
    // A second award under the same name sets had and adds no entry.
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL01").c_str(), 3, test::Sjis("２↑").c_str(), had));
    EXPECT_TRUE(had);
    EXPECT_EQ(macros->mapMacros.size(), 1u);
    int handle = -5;
    EXPECT_TRUE(macros->GetMacroImage(test::Sjis("LBL01").c_str(), handle));
    EXPECT_NE(handle, -1);
    // A missing name and an empty name both return false; the chain expects the two reports below.
    EXPECT_FALSE(macros->GetMacroImage(test::Sjis("ない").c_str(), handle));
    EXPECT_FALSE(macros->GetMacroImage("", handle));
    EXPECT_EQ(test::ReportChain(),
              (std::vector<std::string>{"キーが見つからない @ 操作マクロ.cpp", "0を取得しました @ 操作マクロ.cpp"}));
}

// An award macro's picture is the one drawn in the colours and symbols the
// player chose; a macro the player makes keeps its screenshot.
TEST_F(Macros, AnAcquiredMacroTakesThePictureOfTheLookChosen) {
    // Each combination of palette and symbols draws from its own folder. Each picture holds its
    // folder's name, so the copy shows which folder it came from.
    struct Look {
        int palette;
        bool symbols;
        const char* folder;
    } looks[] = {
        {設定::kStandardPalette, false, "data/獲得マクロ画像"},
        {設定::kColorBlindPalette, false, "data/獲得マクロ画像_見分けやすい"},
        {設定::kStandardPalette, true, "data/獲得マクロ画像_記号"},
        {設定::kColorBlindPalette, true, "data/獲得マクロ画像_見分けやすい_記号"},
    };
    for (const Look& look : looks)
        test::WriteBytes(std::string(look.folder) + "/3.bmp", std::string("BM") + look.folder);
    int n = 0;
    for (const Look& look : looks) {
        SCOPED_TRACE(look.folder);
        設定* settings = 設定::GetInstance();
        settings->iPalette = look.palette;
        settings->bSymbols = look.symbols;
        // Each look gets a new name, LBL01 to LBL04, so every call adds a macro instead of finding
        // one already held.
        std::string name = "LBL0" + std::to_string(++n);
        bool had = true;
        ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis(name).c_str(), 3, test::Sjis("２↑").c_str(), had));
        int id = macros->mapMacros.at(test::Sjis(name)).iImageId;
        EXPECT_EQ(test::ReadBytes("data/マクロ画像/" + std::to_string(id) + ".bmp"), std::string("BM") + look.folder);
    }
}

// After the look changes, the award macros held show the new look; a macro
// of the player's keeps its picture, even one named like an award but with
// other codes.
TEST_F(Macros, HeldAwardMacrosTakeTheNewLookAndThePlayersKeepTheirs) {
    // A line starting with '#' is a header. The award macros are LBL01 with picture 3 and LBL02
    // with picture 4.
    test::WriteSjis("data/獲得操作マクロ.csv",
                    "# 番号,-,-,名前,画像,コード\n1,0,0,LBL01,3,２↑３←\n2,0,0,LBL02,4,５↑\n");
    ASSERT_TRUE(獲得操作マクロ情報リスト::GetInstance()->Load());
    test::WriteBytes("data/獲得マクロ画像/3.bmp", "BMstandard");
    test::WriteBytes("data/獲得マクロ画像_見分けやすい_記号/3.bmp", "BMaided");
    test::WriteBytes("data/獲得マクロ画像_見分けやすい_記号/4.bmp", "BMaided4");
    bool had = true;
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL01").c_str(), 3, test::Sjis("２↑３←").c_str(), had));
    // Picture 4 of the standard look is written only now; the look still in force makes this the
    // one LBL02 copies.
    test::WriteBytes("data/獲得マクロ画像/4.bmp", "BMstandard4");
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL02").c_str(), 4, test::Sjis("５↑").c_str(), had));
    // Emptying the codes makes LBL02 differ from its award's codes, so it no longer counts as an
    // award macro.
    macros->mapMacros.at(test::Sjis("LBL02")).szCodes[0] = '\0';  // now the player's own codes
    auto picture = [this](const char* name) {
        return test::ReadBytes("data/マクロ画像/" + std::to_string(macros->mapMacros.at(test::Sjis(name)).iImageId) +
                               ".bmp");
    };
    設定* settings = 設定::GetInstance();
    settings->iPalette = 設定::kColorBlindPalette;
    settings->bSymbols = true;
    int before = macros->mapMacros.at(test::Sjis("LBL01")).iImageHandle;
    // With the aided look and symbols now set, LBL01 takes the aided picture. LBL02 keeps its
    // standard one even though an aided picture 4 exists.
    macros->RedrawAwardPictures();
    EXPECT_EQ(picture("LBL01"), "BMaided");
    EXPECT_NE(macros->mapMacros.at(test::Sjis("LBL01")).iImageHandle, -1);
    const std::vector<std::string>& pictures = fake::PictureLog();
    // The handle read before the redraw must appear as freed in the picture log.
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), "free " + std::to_string(before)), pictures.end())
        << "the old picture is let go";
    EXPECT_EQ(picture("LBL02"), "BMstandard4");
}

TEST_F(Macros, AnAcquiredMacroWhosePictureCannotBeCopiedIsStillAdded) {
    bool had = true;
    // No award picture 42 is written, so the copy fails; the macro is added all the same, with
    // handle -1 and one report.
    ASSERT_TRUE(macros->AddAcquiredMacro(test::Sjis("LBL02").c_str(), 42, test::Sjis("２↑").c_str(), had));
    EXPECT_FALSE(had);
    ASSERT_EQ(macros->mapMacros.size(), 1u);
    EXPECT_EQ(macros->mapMacros.begin()->second.iImageHandle, -1);
    EXPECT_EQ(test::ReportsContaining("獲得マクロ画像をコピーできませんでした").size(), 1u);
}

// ---- standard notation ---------------------------------------------------------------------------------
// A macro made from notation on the clipboard or typed in, the history copied
// as notation (free-play menu), a macro copied as notation (macro menu).
// Failures are told in the message box and change nothing.

constexpr int kMacroFromNotation = 15;
constexpr int kCopyHistory = 16;
constexpr int kCopyMacro = 7;

class Notation : public Macros {
protected:
    // The message box's lines, UTF-8.
    std::vector<std::string> Box() const {
        // iLineCount bounds the lines read from the box's fixed array.
        const メッセージボックス* box = メッセージボックス::GetInstance();
        std::vector<std::string> lines;
        for (int i = 0; i < box->iLineCount; ++i) lines.push_back(test::Utf8(box->aszLines[i]));
        return lines;
    }

    // Dismisses the message box shown by the controller.
    void CloseBox() {
        // One frame shows the box; the A press then closes it and returns to free play.
        ASSERT_EQ(controller->pExec, &操作3::AboutBox);
        Frame();
        Tap(kPadA);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    }

    // As ChooseCommand, but only the frame of the choice: the next state has not run yet.
    void ChooseOnly(int id) {
        // C opens the free-play menu and a frame draws it. The search is bounded by Count(), so an
        // id missing from the menu fails the ASSERT instead of running past the end.
        Tap(platform::kPadC);
        Frame();
        const CommandList* menu = controller->cmdWindow.pCurrent;
        int line = 0;
        while (line < menu->Count() && menu->aCommands[line].iId != id) ++line;
        ASSERT_LT(line, menu->Count());
        // The same modulo wrap as in Playback::Choose. Frame(kPadA) without a release leaves the
        // next state not yet run.
        for (int i = (line - menu->iSelected + menu->Count()) % menu->Count(); i > 0; --i) Tap(kPadDown);
        Frame(kPadA);
    }

    std::string MacroCodes(const std::string& name) const {
        auto it = macros->mapMacros.find(test::Sjis(name));
        return it == macros->mapMacros.end() ? "<none>" : test::Utf8(it->second.szCodes);
    }
};

TEST_F(Notation, AMacroFromTheClipboardIsNamedAndStoredWithThePositionItSolves) {
    Play({"７→"});
    // The arrow is shown and synced, so the test can check that making a macro from notation keeps
    // it.
    矢印カーソル::GetInstance()->ShowArrow(5);
    controller->SyncArrowState();
    std::vector<int> before = Colors();
    // Text after "//" is not read as moves; R U R' U' gives four codes.
    fake::SetClipboard("R U R' U'  // the sexy move");
    fake::ScriptTextInput("sexy");
    ChooseOnly(kMacroFromNotation);
    EXPECT_EQ(controller->pExec, &操作3::NotationMacro);
    Frame();  // the name is asked for in this frame, and the picture taken

    // R U R' U' is expected as the codes ２↑４←２↓４→.
    EXPECT_EQ(MacroCodes("sexy"), "２↑４←２↓４→");
    const 操作マクロ情報& macro = macros->mapMacros.begin()->second;
    EXPECT_EQ(test::ReadUtf8("data/操作マクロ.csv"), "sexy," + std::to_string(macro.iImageId) + ",２↑４←２↓４→\n");
    std::string picture = "data/マクロ画像/" + std::to_string(macro.iImageId) + ".bmp";
    EXPECT_TRUE(test::Exists(picture));
    bool saved = false;
    for (const std::string& line : fake::PictureLog()) saved = saved || line == "save 510 420 940 700 " + picture;
    EXPECT_TRUE(saved) << "the picture is cut where the views are drawn";

    // Play goes on with the cube, the history and the arrow as they were.
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(Colors(), before);
    EXPECT_EQ(HistoryLines().size(), 1u);
    EXPECT_EQ(矢印カーソル::GetInstance()->iArrow, 5);
    EXPECT_EQ(controller->pArrowExec, &操作3::ArrowState05);
    ASSERT_EQ(fake::TextInputCalls().size(), 1u);
    // The clipboard supplied the notation, so the only text input was the name, with the same
    // 46-byte limit as when making from the history.
    EXPECT_EQ(fake::TextInputCalls()[0].maxBytes, 46) << "only the name was asked for";
}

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
    // The test undoes its own two turns so that the following frame draws the position left by the
    // command.
    cube->ApplyInverseCode(test::Sjis("２↑").c_str());
    cube->ApplyInverseCode(test::Sjis("１←").c_str());
    EXPECT_NE(Colors(), solved);
    Frame();
    EXPECT_EQ(MacroCodes("fr"), "１←２↑");
}

TEST_F(Notation, WithAnEmptyClipboardTheNotationIsTyped) {
    fake::EmptyClipboard();
    // Scripted inputs are used in order: first the notation, then the name.
    fake::ScriptTextInput("(R U)3");
    fake::ScriptTextInput("typed");
    ChooseOnly(kMacroFromNotation);
    ASSERT_EQ(controller->pExec, &操作3::NotationInput);
    Frame();  // the notation input
    ASSERT_EQ(controller->pExec, &操作3::NotationMacro);
    Frame();  // the name input
    // (R U)3 repeats R U three times, giving six codes.
    EXPECT_EQ(MacroCodes("typed"), "２↑４←２↑４←２↑４←");
    ASSERT_EQ(fake::TextInputCalls().size(), 2u);
    // The notation input is expected at y 445, and escape is allowed there.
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
    EXPECT_EQ(test::ReadBytes("data/操作マクロ.csv"), macroFile);
    EXPECT_EQ(Colors(), before);
    // Unreadable notation is caught before any name is asked for.
    EXPECT_TRUE(fake::TextInputCalls().empty());
}

TEST_F(Notation, CancellingTheNameOrATakenNameKeepsEverything) {
    Play({"７→"});
    std::vector<int> before = Colors();
    // R2 D gives three codes, because a half turn counts as two.
    fake::SetClipboard("R2 D");
    fake::ScriptTextInputCancel();
    ChooseCommand(kMacroFromNotation);
    // One frame reads the notation, the cancelled name follows, and a further frame returns to
    // play with nothing changed.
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
    // Typed full-width, this name equals the one just stored, so it is refused.
    fake::ScriptTextInput("a，b");
    ChooseCommand(kMacroFromNotation);
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::NameTaken);
    Tap(kPadA);  // the message
    // After the message the name is asked again. Cancelling it ends the command, leaving one macro
    // and the cube unchanged.
    fake::ScriptTextInputCancel();
    Frame();
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_EQ(macros->mapMacros.size(), 1u);
    EXPECT_EQ(Colors(), before);
}

TEST_F(Notation, TheHistoryIsCopiedAsNotation) {
    ChooseCommand(kCopyHistory);
    // An empty history puts a message in the box and leaves the clipboard without text.
    EXPECT_EQ(Box(), std::vector<std::string>{"《操作履歴がありません》"});
    EXPECT_FALSE(fake::ClipboardHasText());
    CloseBox();

    // The two ２↑ entries become a single R2, so six entries give five moves; the count in the
    // message is still the six operations.
    Play({"２↑", "２↑", "４←", "Ａ→", "８↓", "２↓"});
    ChooseCommand(kCopyHistory);
    EXPECT_EQ(fake::Clipboard(), "R2 U y' M R'");
    EXPECT_EQ(Box(), (std::vector<std::string>{"《操作履歴を記法でコピーしました》（操作6件）", "R2 U y' M R'"}));
    CloseBox();
    EXPECT_EQ(HistoryLines().size(), 6u);

    // A failed clipboard write is also told in the box, with the same count.
    fake::FailClipboardWrites(true);
    ChooseCommand(kCopyHistory);
    EXPECT_EQ(Box()[0], "《クリップボードに書けませんでした》（操作6件）");
    CloseBox();
}

TEST_F(Notation, ALongHistoryIsWrappedBetweenMoves) {
    // 80 entries alternate ２↓ and ４→, which become R' and U'.
    for (int i = 0; i < 40; ++i) Play({"２↓", "４→"});
    ChooseCommand(kCopyHistory);
    std::vector<std::string> lines = Box();
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Box lines after the heading are at most 50 bytes and break only between moves. Each move
        // plus its space is 3 bytes, so every third byte starts a move.
        EXPECT_LE(lines[i].size(), 50u) << lines[i];
        for (std::size_t at = 0; at < lines[i].size(); at += 3)
            EXPECT_TRUE(lines[i].compare(at, 2, "R'") == 0 || lines[i].compare(at, 2, "U'") == 0)
                << "moves stay whole: " << lines[i];
    }
    std::string copied = fake::Clipboard();
    // 80 moves of 3 bytes, less the last space, is 239 bytes: 40 × 6 − 1.
    EXPECT_EQ(copied.size(), 40 * 6 - 1) << "the clipboard gets it all, on one line";
}

TEST_F(Notation, TheMacroMenuCopiesTheChosenMacroAsNotation) {
    AddMacro("m", "５↓５↓８↑１←", 1);
    Tap(platform::kPadX);
    ASSERT_EQ(controller->pExec, &操作3::MacroList);
    Tap(kPadA);
    ASSERT_EQ(macros->pExec, &操作マクロ::MacroMenu);
    Frame();
    // The copy command is the menu's last line, and the selection starts at the top, so Count()-1
    // Downs reach it.
    const CommandList* menu = macros->cmdWindow.pCurrent;
    ASSERT_EQ(menu->aCommands.back().iId, kCopyMacro);
    for (int i = 0; i < menu->Count() - 1; ++i) Tap(kPadDown);
    Tap(kPadA);
    EXPECT_EQ(macros->pExec, &操作マクロ::NotationShown);
    // ５↓５↓ merge into L2, and ８↑ and １← give M' and F.
    EXPECT_EQ(fake::Clipboard(), "L2 M' F");
    EXPECT_EQ(Box(), (std::vector<std::string>{"《記法でコピーしました》", "L2 M' F"}));
    // One frame shows the box, and A returns to browsing the list.
    Frame();
    Tap(kPadA);
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    EXPECT_EQ(controller->pExec, &操作3::MacroList);
}

// ---- the solution as a temporary macro ---------------------------------------------------------------
// The free-play menu's last command solves the cube beside the frames and
// opens the answer in the macro list, alone, with its menu: played back as
// any macro, kept under a new name, or forgotten.

constexpr int kShuffle = 8;
constexpr int kShowSolution = 17;

class Solution : public Playback {
protected:
    // A player's macro "a" with picture id 7 is present in every case, so the tests can show that
    // the temporary macro is kept apart from it.
    void SetUp() override {
        Playback::SetUp();
        AddMacro("a", "４→４→", 7);
    }
    // The shuffle, then the command, then frames until the solver answers.
    void OpenSolution() {
        ChooseCommand(kShuffle);
        ASSERT_FALSE(Solved());
        // The history count after the shuffle is the base that the playback adds to.
        shuffled = history->iCount;
        ChooseCommand(kShowSolution);
        ASSERT_EQ(controller->pExec, &操作3::SolutionSearch);
        for (int i = 0; i < 6000 && controller->pExec == &操作3::SolutionSearch; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Frame();
        }
        ASSERT_EQ(controller->pExec, &操作3::MacroList);
        ASSERT_TRUE(macros->bTemporary);
        ASSERT_EQ(macros->pExec, &操作マクロ::MacroMenu);
        // One frame shows the menu before the test chooses from it.
        Frame();
    }
    // The colours are read as 6 faces of 9 in a row, and each face must be all the colour of its
    // first facelet.
    bool Solved() const {
        std::vector<int> colors = Colors();
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 9; ++i)
                if (colors[s * 9 + i] != colors[s * 9]) return false;
        return true;
    }
    // The temporary macro is read from its own field; it is not in mapMacros.
    std::string Codes() const { return test::Utf8(macros->temporary.szCodes); }
    int shuffled = 0;  // the history's entries after the shuffle
};

TEST_F(Solution, PlayedAtOnceItLeavesTheShuffledCubeSolvedAndKeepsNothing) {
    std::string file = FileText();
    OpenSolution();
    std::string codes = Codes();
    ASSERT_FALSE(codes.empty());
    // The list shows the solution's notation, which reads back as its codes.
    std::string list = test::Utf8(macros->szListText);
    // The notation stands between the first blank line and the next one, wrapped over lines; the
    // newlines are turned back into spaces before it is read.
    std::size_t start = list.find("\n\n") + 2, end = list.find("\n\n", start);
    std::string notation = list.substr(start, end - start), back, error;
    for (char& c : notation)
        if (c == '\n') c = ' ';
    ASSERT_TRUE(記法::ToCodes(test::Sjis(notation).c_str(), back, error)) << notation << ": " << error;
    EXPECT_EQ(test::Utf8(back), codes);
    Choose(1);  // at once
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_TRUE(Solved());
    // Each code is six UTF-8 bytes, so the history grows by codes.size()/6.
    EXPECT_EQ(history->iCount, shuffled + static_cast<int>(codes.size() / 6)) << "every code went into the history";
    EXPECT_EQ(FileText(), file);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    // Opening the list again drops the temporary macro, and the player's "a" is selected.
    Tap(platform::kPadX);  // the list again: the player's macros only
    EXPECT_FALSE(macros->bTemporary);
    EXPECT_EQ(test::Utf8(*macros->SelectedName()), "a");
}

TEST_F(Solution, PlayedOneCodeAFrameItEndsSolved) {
    OpenSolution();
    int codes = static_cast<int>(Codes().size() / 6);
    Choose(2);
    // One frame per code, plus spare frames for the end of playback.
    for (int i = 0; i <= codes + 1; ++i) Frame();
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_TRUE(Solved());
}

TEST_F(Solution, ANewNameKeepsItUnderTheRulesOfAnyMacro) {
    OpenSolution();
    std::string codes = Codes();
    // "a" belongs to the player's macro, so the rename is refused as for any macro.
    fake::ScriptTextInput("a");  // taken
    Choose(6);
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::RenameTaken);
    fake::ScriptTextInput("x,y");
    Tap(kPadA);
    // The solution is kept under "x，y" with a new picture id, and the file holds both macros in
    // name order.
    Frame();
    EXPECT_EQ(macros->pExec, &操作マクロ::BrowseList);
    EXPECT_FALSE(macros->bTemporary);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "x，y"}));
    int id = macros->mapMacros[test::Sjis("x，y")].iImageId;
    EXPECT_EQ(FileText(), "a,7,４→４→\nx，y," + std::to_string(id) + "," + codes + "\n");
    EXPECT_TRUE(platform::FileExists(test::Sjis("data/マクロ画像/" + std::to_string(id) + ".bmp").c_str()));
}

TEST_F(Solution, DeletingItForgetsItAndReturnsToPlay) {
    OpenSolution();
    std::string file = FileText();
    std::vector<int> before = Colors();
    // Deleting the temporary macro leaves the cube, the file and the player's macros as they were.
    Choose(4);
    EXPECT_EQ(controller->pExec, &操作3::FreePlay);
    EXPECT_FALSE(macros->bTemporary);
    EXPECT_EQ(Colors(), before);
    EXPECT_EQ(FileText(), file);
}

// The command is the menu's 17th line, below the 16 it shows: the pointer on
// the marker at the right end of the bottom row scrolls it into view, and a
// click takes it.
TEST_F(Solution, ThePointerScrollsTheMenuToItAndAClickTakesIt) {
    ChooseCommand(kShuffle);
    Tap(platform::kPadC);
    ASSERT_EQ(controller->pExec, &操作3::FreeMenu);
    const CommandList& menu = *controller->cmdWindow.pCurrent;
    ASSERT_EQ(menu.aCommands.back().iId, kShowSolution);
    const Command& bottom = menu.aCommands[15];
    // The 16 rows of 26 px start at y 10, so the bottom row ends at 426.
    ASSERT_EQ(bottom.iBottom, 10 + 16 * 26) << "16 lines of 26 px";
    // A point 5 px inside the right end of the bottom row, halfway down its height.
    fake::SetPointer(bottom.iRight - 5, bottom.iTop + 13);
    for (int i = 0; i < 40 && menu.iSelected != 16; ++i) Frame();
    EXPECT_EQ(menu.iSelected, 16);
    EXPECT_EQ(menu.iFirstShown, 1);
    EXPECT_EQ(menu.aCommands[16].iBottom, 10 + 16 * 26) << "in the bottom row";
    // A left release on the same point takes the highlighted command.
    fake::Release(platform::kMouseLeft, bottom.iRight - 5, bottom.iTop + 13);
    Frame();
    EXPECT_EQ(controller->pExec, &操作3::SolutionSearch);
    for (int i = 0; i < 6000 && controller->pExec == &操作3::SolutionSearch; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(controller->pExec, &操作3::MacroList);
}

TEST_F(Solution, ASolvedCubeIsToldSoAndNothingElseHappens) {
    struct Case {
        const char* name;
        const char* turn;  // from the solved cube
    };
    // Solved, solved but turned as a whole by Ａ→, and solved but rolled by Ｃ←: each is told as
    // solved.
    const Case cases[] = {{"solved", nullptr}, {"solved and held another way", "Ａ→"}, {"rolled over", "Ｃ←"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cube->ResetSolved());
        if (c.turn != nullptr) Play({c.turn});
        std::vector<int> before = Colors();
        int count = history->iCount;
        ChooseCommand(kShowSolution);
        EXPECT_EQ(controller->pExec, &操作3::AboutBox);
        // No search is requested, so the message comes at once and the history and the cube stay
        // unchanged.
        EXPECT_FALSE(controller->pAskedSearch);
        Frame();
        EXPECT_EQ(test::Utf8(メッセージボックス::GetInstance()->aszLines[0]), "《キューブはそろっています》");
        Tap(kPadA);
        EXPECT_EQ(controller->pExec, &操作3::FreePlay);
        EXPECT_EQ(Colors(), before);
        EXPECT_EQ(history->iCount, count);
        EXPECT_FALSE(macros->bTemporary);
    }
}

TEST_F(Solution, ACubeThatCannotBeSolvedIsToldWhy) {
    ASSERT_TRUE(cube->ResetSolved());
    // Facelet 0 of side 0 takes the colour of the centre of side 1, making a cube that no turns
    // can solve.
    ASSERT_TRUE(cube->SetColor(0, 0, cube->GetColor(1, 4)));  // a front corner facelet in the top's colour
    ChooseCommand(kShowSolution);
    // A search is still started here, so the test waits as it does for a solution.
    for (int i = 0; i < 6000 && controller->pExec == &操作3::SolutionSearch; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_EQ(controller->pExec, &操作3::AboutBox);
    EXPECT_EQ(test::Utf8(メッセージボックス::GetInstance()->aszLines[0]), "《このキューブは解けません》");
    EXPECT_FALSE(macros->bTemporary);
}

}  // namespace
