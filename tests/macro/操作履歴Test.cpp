// The operation history: entries, walking back and forth with the cube
// following, cutting, and the history file.
#include <string>
#include <vector>

#include "cube/面管理.h"
#include "macro/操作履歴.h"
#include "macro/計測時間.h"
#include "support/GameTest.h"

namespace {

// Tests the operation history against a real cube and play timer. Each test starts from a set-up
// cube and a formatted timer. Play turns the cube and logs each code, so the history and the cube
// stay in step as they do in play. BrowseFrame runs one frame of Browse with given keys held and
// returns whether browsing ended, and Tap is a press frame followed by a release frame. Entries
// and the count text are held in Shift-JIS and are converted to UTF-8 before they are compared.
class History : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        test::SetUpCube();
        // Rebuilds the timer text from its current elapsed value, so entries added before any Draw
        // carry 00:00:00, as in the panel test.
        計測時間::GetInstance()->Format();
        history = 操作履歴::GetInstance();
        cube = 面管理::GetInstance();
    }

    // Applies the codes to the cube and logs them, as the player's turns do.
    void Play(const std::vector<std::string>& codes) {
        for (const std::string& code : codes) {
            // The codes are written here in UTF-8, but the cube and the history take Shift-JIS, so
            // each code is converted once and the same bytes go to both.
            std::string sjis = test::Sjis(code);
            // An ASSERT in a void helper returns only from Play. A code the cube rejects is
            // therefore never logged, and the codes after it are not played.
            ASSERT_TRUE(cube->ApplyCode(sjis.c_str()));
            history->Add(sjis.c_str());
        }
    }

    // Flattens 6 sides of 9 cells into 54 values in side order, so two cube states compare with
    // one EXPECT_EQ.
    std::vector<int> Colors() const {
        std::vector<int> colors;
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 9; ++i) colors.push_back(cube->GetColor(s, i));
        return colors;
    }

    // One frame of browsing with these keys held.
    bool BrowseFrame(int keys) {
        fake::SetKeys(keys);
        bool ended = false;
        // Browse returns false only on failure. Whether browsing ended, by a return to the newest
        // entry or by a cut, comes back through the flag.
        EXPECT_TRUE(history->Browse(ended));
        return ended;
    }

    // A key tapped: down for one frame, up for the next.
    bool Tap(int key) { return BrowseFrame(key) | BrowseFrame(0); }

    std::string Entry(int i) const { return test::Utf8(history->aEntries[i]); }

    操作履歴* history = nullptr;
    面管理* cube = nullptr;
};

TEST_F(History, EntriesCarryNumberCodeAndTime) {
    // Advancing 5 s before Restart keeps the start second nonzero. Draw 62 s later sets the
    // elapsed time to 62, which is 00:01:02. Both entries carry that time, because Draw ran before
    // they were added.
    fake::AdvanceClock(5000);
    計測時間::GetInstance()->Restart();
    fake::AdvanceClock(62000);
    計測時間::GetInstance()->Draw();
    Play({"７→", "Ａ←"});
    // Each entry is the number right-aligned in four columns, a space, the code, a space, and the
    // elapsed time as hh:mm:ss.
    EXPECT_EQ(Entry(0), "   1 ７→ 00:01:02");
    EXPECT_EQ(Entry(1), "   2 Ａ← 00:01:02");
    EXPECT_EQ(test::Utf8(history->szCountText), "件数：2\n");
    // Below the 15-line panel height, the visible line count equals the entry count.
    EXPECT_EQ(history->iVisibleLines, 2);
}

TEST_F(History, The1001stOperationDropsTheOldest) {
    // Even i logs ５↑ and odd i logs ４→, so entry 0 is ５↑.
    for (int i = 0; i < 1000; ++i) history->Add(test::Sjis(i % 2 ? "４→" : "５↑").c_str());
    // The prefix is 11 bytes: the 5 ASCII bytes of the number field plus two 3-byte UTF-8
    // characters. This leaves out the time.
    EXPECT_EQ(Entry(0).substr(0, 11), "   1 ５↑");
    history->Add(test::Sjis("９←").c_str());
    // The count stays at 1000. The first entry now reads number 2 and the new last one reads 1000.
    EXPECT_EQ(history->iCount, 1000);
    EXPECT_EQ(Entry(0).substr(0, 11), "   2 ４→");
    EXPECT_EQ(Entry(999).substr(0, 11), "1000 ９←");
    EXPECT_EQ(test::Utf8(history->szCountText), "件数：1000\n");
    EXPECT_EQ(history->iVisibleLines, 15);
}

TEST_F(History, UndoLastTakesTheNewestBackAndAnEmptyHistoryIsLeftAlone) {
    std::vector<int> solved = Colors();
    // Undoing an empty history succeeds and leaves the solved cube untouched.
    EXPECT_TRUE(history->UndoLast());
    EXPECT_EQ(Colors(), solved);
    Play({"４→", "２↓"});
    EXPECT_TRUE(history->UndoLast());
    EXPECT_TRUE(history->UndoLast());
    EXPECT_EQ(history->iCount, 0);
    EXPECT_EQ(Colors(), solved);
    // Undo also takes the cube's turn counter back, here from 2 to 0.
    EXPECT_EQ(cube->iTurnCount, 0);
}

TEST_F(History, WalkingBackStepsTheCubeAndReturningRestoresIt) {
    std::vector<int> solved = Colors();
    Play({"４→", "５↑", "１←"});
    std::vector<int> newest = Colors();
    // Each step down takes back one more entry, newest first. Three steps from cursor 0 pass all
    // three entries and leave the cube solved. Moving never ends browsing.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tap(platform::kPadDown));
    EXPECT_EQ(history->iCursor, 3) << "on the empty line under the oldest entry";
    EXPECT_EQ(Colors(), solved);
    // The cursor is clamped at the entry count, 3, which is the empty line.
    Tap(platform::kPadDown);
    EXPECT_EQ(history->iCursor, 3);
    // C ends browsing and replays the walked-back entries. The cube is back at its newest state
    // and no entry is removed.
    EXPECT_TRUE(Tap(platform::kPadC));
    EXPECT_EQ(Colors(), newest);
    EXPECT_EQ(history->iCursor, 0);
    EXPECT_EQ(history->iCount, 3);
}

TEST_F(History, ScrollsBelowLine9AndAboveLine5) {
    for (int i = 0; i < 40; ++i) Play({i % 2 ? "３←" : "８↓"});
    // Held down: moves at once, then from the 11th frame on every frame.
    for (int frame = 0; frame < 11 + 12; ++frame) BrowseFrame(platform::kPadDown);
    EXPECT_EQ(history->iCursor, 9);
    EXPECT_EQ(history->iTopOffset, 1 + 4);
    // The release frame restarts the repeat delay before the key is held up.
    BrowseFrame(0);
    for (int frame = 0; frame < 11 + 7; ++frame) BrowseFrame(platform::kPadUp);
    EXPECT_EQ(history->iCursor, 5);
    EXPECT_EQ(history->iTopOffset, 1 + 4 - 4);
    // The cursor counts lines back from the newest entry, index 39. With no scroll, five lines
    // back is index 34.
    EXPECT_EQ(history->Highlighted(), 40 - 1 - 5);
}

TEST_F(History, CutsAtTheHighlight) {
    struct {
        const char* name;
        int stepsBack;
        int remaining;
    } cases[] = {{"on the newest line nothing goes", 0, 3},
                 {"one back drops the newest", 1, 2},
                 {"the empty line empties the history", 3, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case deletes every instance and sets up again, so the history starts empty and the
        // cube starts solved. The fixture's pointers are fetched again because the old instances
        // are gone.
        test::DeleteAllInstances();
        test::SetUpCube();
        history = 操作履歴::GetInstance();
        cube = 面管理::GetInstance();
        Play({"４→", "５↑", "１←"});
        for (int i = 0; i < c.stepsBack; ++i) Tap(platform::kPadDown);
        // A cuts at the highlight: every entry newer than the highlighted line is removed. One
        // step back leaves 2 entries, and the empty line leaves 0. Browsing then ends with the
        // cursor and the scroll reset.
        EXPECT_TRUE(Tap(platform::kPadA));
        EXPECT_EQ(history->iCount, c.remaining);
        EXPECT_EQ(history->iCursor, 0);
        EXPECT_EQ(history->iTopOffset, 1);
        EXPECT_EQ(test::Utf8(history->szCountText), "件数：" + std::to_string(c.remaining) + "\n");
    }
}

TEST_F(History, MouseReleasesCutOrReturnAndHoverPulls) {
    Play({"４→", "５↑", "１←"});
    fake::SetPointer(800, 200);  // below the highlight, inside the panel
    BrowseFrame(0);
    // A resting pointer inside the panel pulls the cursor one line per frame toward itself, here
    // from 0 to 1.
    EXPECT_EQ(history->iCursor, 1);
    fake::SetPointer(100, 100);  // outside the panel: no pull
    BrowseFrame(0);
    EXPECT_EQ(history->iCursor, 1);
    // A left release anywhere ends browsing and cuts at the highlight. From cursor 1, two of the
    // three entries remain.
    fake::Release(platform::kMouseLeft, 10, 700);  // anywhere on the screen
    EXPECT_TRUE(BrowseFrame(0));
    EXPECT_EQ(history->iCount, 2);
}

TEST_F(History, AKeyMoveHoldsUntilThePointerMoves) {
    Play({"４→", "５↑", "１←", "Ａ→"});
    // Two pixels below the top of the highlight bar is on the highlighted line, so the pointer
    // pulls nothing while the cursor is at 0.
    int y = history->iSelTop + 2;  // on the highlight
    fake::SetPointer(800, y);
    BrowseFrame(0);
    ASSERT_EQ(history->iCursor, 0);
    Tap(platform::kPadDown);
    Tap(platform::kPadDown);
    // The pointer has not moved since the key moves, so it does not pull the cursor back.
    for (int frame = 0; frame < 3; ++frame) BrowseFrame(0);
    EXPECT_EQ(history->iCursor, 2) << "the resting pointer leaves the keys in charge";
    // A one-pixel move hands control back to the pointer. The cursor then steps one line per frame
    // toward it: 2, then 1, then 0.
    fake::SetPointer(800, y + 1);
    BrowseFrame(0);
    EXPECT_EQ(history->iCursor, 1) << "once moved, the pointer pulls again";
    BrowseFrame(0);
    EXPECT_EQ(history->iCursor, 0);
}

TEST_F(History, PanelDrawsFrameHighlightTitleCountAndLines) {
    Play({"４→", "５↑"});
    history->iSelColor = 操作履歴::kBrowseColor;
    ASSERT_TRUE(history->Draw());
    // Lines are drawn newest first, 24 px apart: entry 2 at y 30 and entry 1 at y 54. The
    // highlight box is filled with the browse colour set above.
    EXPECT_EQ(fake::DrawLog(), (std::vector<std::string>{
                                   "box 690 5 950 390 #FFFFFF frame",
                                   "box 695 27 945 50 #DC0000 fill",
                                   "text 700 10 #FFFFFF edge #000000 font -1 \"《操作履歴》\"",
                                   "text 840 10 #FFFFFF edge #000000 font -1 \"件数：2\n\"",
                                   "text 700 30 #FFFFFF edge #000000 font -1 \"   2 ５↑ 00:00:00\"",
                                   "text 700 54 #FFFFFF edge #000000 font -1 \"   1 ４→ 00:00:00\"",
                               }));
}

// ---- the history file ---------------------------------------------------------

TEST_F(History, SaveAndLoadRoundTripAndResumeTheTimer) {
    // Starting at 100 s and drawing 3725 s later gives 01:02:05, which both entries carry.
    fake::SetClock(100000);
    計測時間::GetInstance()->Restart();
    fake::AdvanceClock(3725000);
    計測時間::GetInstance()->Draw();
    Play({"４→", "Ｂ↓"});
    ASSERT_TRUE(history->Save());
    // The file holds the entry texts as they are, one per line, each ending in LF.
    EXPECT_EQ(test::ReadUtf8("data/操作履歴.csv"), "   1 ４→ 01:02:05\n   2 Ｂ↓ 01:02:05\n");

    test::DeleteAllInstances();
    test::SetUpCube();
    // Reloading at 500 s puts the start second 3725 s back, at -3225, so the timer continues from
    // the last entry's time.
    fake::SetClock(500000);
    history = 操作履歴::GetInstance();
    ASSERT_TRUE(history->Load());
    EXPECT_EQ(history->iCount, 2);
    EXPECT_EQ(Entry(1), "   2 Ｂ↓ 01:02:05");
    計測時間* timer = 計測時間::GetInstance();
    EXPECT_EQ(timer->iStartSecond, 500 - 3725);
    timer->Draw();
    EXPECT_EQ(std::string(timer->szElapsedText), "01:02:05");
}

TEST_F(History, AnEmptyHistorySavesAnEmptyFileAndResumesFromZero) {
    ASSERT_TRUE(history->Save());
    // An empty history writes a file of zero bytes.
    EXPECT_EQ(test::ReadBytes("data/操作履歴.csv"), "");
    fake::SetClock(42000);
    ASSERT_TRUE(history->Load());
    EXPECT_EQ(history->iCount, 0);
    // With no entry time to resume from, the start second is the clock's current second, 42.
    EXPECT_EQ(計測時間::GetInstance()->iStartSecond, 42);
}

TEST_F(History, ALongFileKeepsItsNewest1000Lines) {
    std::string text;
    for (int i = 1; i <= 1200; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%4d ４→ 00:00:%02d\n", i > 9999 ? 9999 : i, i % 60);
        text += line;
    }
    test::WriteSjis("data/操作履歴.csv", text);
    ASSERT_TRUE(history->Load());
    EXPECT_EQ(history->iCount, 1000);
    EXPECT_EQ(Entry(0).substr(0, 4), " 201");
    EXPECT_EQ(Entry(999).substr(0, 4), "1200");
    EXPECT_EQ(history->iVisibleLines, 15);
}

TEST_F(History, AMalformedTimeResumesFromZero) {
    // The cases are a time with letters, a line with no time, a time with two fields, and a line
    // with no code. Each still loads as one entry, and the timer starts from the clock, here
    // second 7.
    const char* lines[] = {"   1 ４→ xx:yy:zz\n", "   1 ４→\n", "   1 ４→ 1:2\n", "x\n"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        test::WriteSjis("data/操作履歴.csv", line);
        fake::SetClock(7000);
        ASSERT_TRUE(history->Load());
        EXPECT_EQ(history->iCount, 1);
        EXPECT_EQ(計測時間::GetInstance()->iStartSecond, 7);
    }
}

TEST_F(History, ADamagedFileLeavesTheHistoryAsItWas) {
    Play({"４→"});
    // The CSV reader rejects this text. Load returns false, the history keeps its one entry, and
    // the report chain runs from the CSV reader up to the history.
    test::WriteSjis("data/操作履歴.csv", "a,b\nc\n");
    EXPECT_FALSE(history->Load());
    EXPECT_EQ(history->iCount, 1);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"データフォーマット異常 @ CSVファイル.cpp",
                                                             "falseを取得しました @ 操作履歴.cpp"}));
    fake::ClearReports();
    // A missing file also fails and leaves the history as it was.
    test::RemoveFile("data/操作履歴.csv");
    EXPECT_FALSE(history->Load());
    EXPECT_EQ(history->iCount, 1);
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"0以外を取得しました @ CSVファイル.cpp",
                                                             "falseを取得しました @ 操作履歴.cpp"}));
}

TEST_F(History, ApplyAtChecksItsBounds) {
    Play({"４→"});
    // Valid indexes are 0 to count - 1. Here -1 reports the lower bound, and 1 and 1000 report the
    // upper bound for a history of one entry.
    EXPECT_FALSE(history->ApplyAt(-1));
    EXPECT_FALSE(history->ApplyAt(1));
    EXPECT_FALSE(history->ApplyInverseAt(1000));
    EXPECT_EQ(test::ReportChain(), (std::vector<std::string>{"下限超過 @ 操作履歴.cpp", "上限超過 @ 操作履歴.cpp",
                                                             "上限超過 @ 操作履歴.cpp"}));
}

}  // namespace
