// The play timer: start, formatting, never backwards, drawing.
#include <cstring>

#include "macro/計測時間.h"
#include "support/GameTest.h"

namespace {

// Tests the play timer. Restart stores the whole clock second as the start second, and Draw works
// out the elapsed seconds, never letting them fall, and draws a label and the time text. Format
// turns iElapsed into hours:minutes:seconds. The fixture puts the clock at 10 s, because a start
// second of 0 reads as not started. TearDown deletes the instance so that each test begins
// unstarted.
class TimerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        timer = 計測時間::GetInstance();
        timer->Format();
        fake::SetClock(10000);  // a start second of 0 would read as "not started"
    }
    void TearDown() override {
        計測時間::DeleteInstance();
        GameTest::TearDown();
    }
    std::string Text() const { return timer->szElapsedText; }
    static std::vector<std::string> TimerLines(const std::string& time) {
        // The label is drawn at x 25 and the time at x 195, both on y 574.
        return {"text 25 574 #FFFFFF edge #000000 font -1 \"計測時間　　　　　：\"",
                "text 195 574 #FFFFFF edge #000000 font -1 \"" + time + "\""};
    }

    計測時間* timer = nullptr;
};

TEST_F(TimerTest, DrawsNothingBeforeTheFirstRestart) {
    EXPECT_EQ(Text(), "00:00:00");
    fake::AdvanceClock(5000);
    EXPECT_TRUE(timer->Draw());
    // Before the first Restart, Draw succeeds but draws nothing, and the elapsed time stays 0.
    EXPECT_TRUE(fake::DrawLog().empty());
    EXPECT_EQ(timer->iElapsed, 0);
}

TEST_F(TimerTest, CountsWholeSecondsFromTheRestart) {
    fake::AdvanceClock(700);  // 10.7 s: the start second is 10
    timer->Restart();
    EXPECT_EQ(timer->iStartSecond, 10);
    ASSERT_TRUE(timer->Draw());
    EXPECT_EQ(fake::DrawLog(), TimerLines("00:00:00"));

    fake::ClearDrawLog();
    // 3725 s is 1 h 2 min 5 s.
    fake::AdvanceClock(3725 * 1000);
    ASSERT_TRUE(timer->Draw());
    EXPECT_EQ(fake::DrawLog(), TimerLines("01:02:05"));
    EXPECT_EQ(timer->iElapsed, 3725);
}

TEST_F(TimerTest, RestartGoesBackToZero) {
    timer->Restart();
    fake::AdvanceClock(90 * 1000);
    ASSERT_TRUE(timer->Draw());
    ASSERT_EQ(Text(), "00:01:30");
    timer->Restart();
    EXPECT_EQ(Text(), "00:00:00");
    EXPECT_EQ(timer->iElapsed, 0);
}

TEST_F(TimerTest, FormatsHoursMinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"},      {59, "00:00:59"},      {60, "00:01:00"},        {3723, "01:02:03"},
        {359999, "99:59:59"}, {360000, "100:00:00"}, {3600000, "1000:00:00"},
    };
    for (const Case& c : cases) {
        timer->iElapsed = c.seconds;
        timer->Format();
        EXPECT_EQ(Text(), c.text) << c.seconds;
    }
}

TEST_F(TimerTest, ShownTimeNeverGoesBack) {
    timer->Restart();
    fake::AdvanceClock(5000);
    ASSERT_TRUE(timer->Draw());
    ASSERT_EQ(Text(), "00:00:05");

    fake::SetClock(12000);  // the clock reads 3 s after the start
    ASSERT_TRUE(timer->Draw());
    // The clock now gives 3 s since the start, less than the 5 already shown, so the shown value
    // is kept.
    EXPECT_EQ(Text(), "00:00:05");
    EXPECT_EQ(timer->iElapsed, 5);

    // A resumed game's time (set by the history) is kept until the clock passes it.
    timer->iElapsed = 100;
    timer->Format();
    // The clock gives 50 s since the start, below the 100 set by hand, so the 100 s (00:01:40)
    // stays.
    fake::SetClock(60000);
    ASSERT_TRUE(timer->Draw());
    EXPECT_EQ(Text(), "00:01:40");
}

TEST_F(TimerTest, TextIsRebuiltOnlyWhenTheSecondChanges) {
    timer->Restart();
    fake::AdvanceClock(5000);
    ASSERT_TRUE(timer->Draw());
    std::strcpy(timer->szElapsedText, "stale");

    // At 5.999 s the whole second is still 5, so the text is left as it is.
    fake::AdvanceClock(999);
    ASSERT_TRUE(timer->Draw());
    EXPECT_EQ(Text(), "stale") << "same second: not rebuilt";

    fake::AdvanceClock(1);
    ASSERT_TRUE(timer->Draw());
    EXPECT_EQ(Text(), "00:00:06");
}

TEST_F(TimerTest, DrawFailureIsReportedAndReturned) {
    timer->Restart();
    for (int nth : {1, 2}) {
        fake::ClearReports();
        // Failing either the first or the second DrawText, for the label or for the time, fails
        // Draw with the same two-step report chain.
        fake::FailCall("DrawText", nth);
        EXPECT_FALSE(timer->Draw()) << nth;
        EXPECT_EQ(test::ReportChain(),
                  (std::vector<std::string>{"NGを取得しました @ 文字.cpp", "falseを取得しました @ 計測時間.cpp"}));
    }
}

}  // namespace
