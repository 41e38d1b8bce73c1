// The key edge words: one remembered key, new presses and the repeat delay.
#include "support/GameTest.h"
#include "ui/キー入力.h"

namespace {

using platform::kPadA;
using platform::kPadC;
using platform::kPadDown;
using platform::kPadRight;

// KeyPressed and KeyPressedOrRepeated keep their state in iLastKey and iKeyRepeat, which outlive a
// single test, so SetUp zeroes both; otherwise a key remembered by an earlier test would read as
// held.
class KeyInputTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        iLastKey = 0;
        iKeyRepeat = 0;
    }

    // A screen's key handling: test the keys in order, act on the first new press.
    static int FirstPress(std::initializer_list<int> order) {
        // Keys after the first new press are not tested in that call, so they are neither polled
        // nor remembered until a later call reaches them.
        for (int bit : order) {
            if (KeyPressed(bit)) return bit;
        }
        return 0;
    }
};

TEST_F(KeyInputTest, SecondKeyWhileFirstHeldActsThenFirstActsAgain) {
    fake::SetKeys(kPadDown);
    EXPECT_EQ(FirstPress({kPadDown, kPadRight}), kPadDown);
    EXPECT_EQ(FirstPress({kPadDown, kPadRight}), 0) << "held, no new press";

    // Down is still remembered, so it is not new; Right is new and replaces Down as the one
    // remembered key, which is why the next call reads Down as a new press.
    fake::SetKeys(kPadDown | kPadRight);
    EXPECT_EQ(FirstPress({kPadDown, kPadRight}), kPadRight);
    EXPECT_EQ(iLastKey, kPadRight);
    EXPECT_EQ(FirstPress({kPadDown, kPadRight}), kPadDown) << "the held key reads as new once the other was seen";
}

TEST_F(KeyInputTest, ReleaseClearsOnlyTheRememberedKey) {
    fake::SetKeys(kPadA);
    EXPECT_TRUE(KeyPressed(kPadA));

    // C is up but was never remembered, so iLastKey keeps A and the held A still reads as old;
    // only A's own release clears the word to 0.
    fake::SetKeys(kPadA);
    EXPECT_FALSE(KeyPressed(kPadC)) << "C is up";
    EXPECT_EQ(iLastKey, kPadA) << "a key that is up but not remembered leaves the word alone";
    EXPECT_FALSE(KeyPressed(kPadA));

    fake::SetKeys(0);
    EXPECT_FALSE(KeyPressed(kPadA));
    EXPECT_EQ(iLastKey, 0);

    fake::SetKeys(kPadA);
    EXPECT_TRUE(KeyPressed(kPadA)) << "pressed again after a release";
}

TEST_F(KeyInputTest, EachTestPollsTheKeysOnce) {
    fake::ScriptKeysPerPoll({kPadA, 0, kPadA});
    EXPECT_TRUE(KeyPressed(kPadA));
    EXPECT_FALSE(KeyPressed(kPadA));
    EXPECT_TRUE(KeyPressed(kPadA)) << "the release between the polls was seen";
    EXPECT_EQ(fake::PollCount(), 3);
}

TEST_F(KeyInputTest, HeldKeyRepeatsFromTheEleventhFrameAfterItWentDown) {
    fake::SetKeys(kPadDown);
    std::vector<int> acted;
    // Frame 0 is the new press, frames 1 to 10 are the delay, and from frame 11 on every call acts
    // again.
    for (int frame = 0; frame <= 14; ++frame) {
        if (KeyPressedOrRepeated(kPadDown)) acted.push_back(frame);
    }
    EXPECT_EQ(acted, (std::vector<int>{0, 11, 12, 13, 14}));
}

TEST_F(KeyInputTest, RepeatStartsOverAfterReleaseOrAnotherKey) {
    fake::SetKeys(kPadDown);
    for (int frame = 0; frame <= 12; ++frame) KeyPressedOrRepeated(kPadDown);
    ASSERT_TRUE(KeyPressedOrRepeated(kPadDown)) << "repeating by now";

    fake::SetKeys(0);
    EXPECT_FALSE(KeyPressedOrRepeated(kPadDown));
    fake::SetKeys(kPadDown);
    EXPECT_TRUE(KeyPressedOrRepeated(kPadDown)) << "new press";
    EXPECT_FALSE(KeyPressedOrRepeated(kPadDown)) << "the delay runs again";

    for (int frame = 0; frame < 12; ++frame) KeyPressedOrRepeated(kPadDown);
    // Pressing Right makes it the remembered key, so Down reads as a new press once more and its
    // repeat delay starts over.
    fake::SetKeys(kPadDown | kPadRight);
    EXPECT_TRUE(KeyPressedOrRepeated(kPadRight));
    EXPECT_TRUE(KeyPressedOrRepeated(kPadDown)) << "new press again, as the other key was remembered";
    EXPECT_FALSE(KeyPressedOrRepeated(kPadDown)) << "and its delay starts over";
}

}  // namespace
