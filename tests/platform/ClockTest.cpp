// The clock and the random numbers of the real backend.
#include <set>

#include "platform/SdlTest.h"

namespace sdltest {
namespace {

class ClockTest : public SdlTest {};

TEST_F(ClockTest, ClockRunsWithRealTime) {
    int start = platform::GetMilliseconds();
    SDL_Delay(100);
    int later = platform::GetMilliseconds();
    EXPECT_GE(start, 0);
    // The check asks for 95 ms rather than the full 100, leaving a few milliseconds for rounding
    // between the delay and the clock.
    EXPECT_GE(later - start, 95);
}

TEST_F(ClockTest, RandomNumbersCoverZeroToMaxInclusive) {
    std::set<int> seen;
    // With 2000 draws over four values, any one value is missed with chance (3/4)^2000, so a wrong
    // set means a wrong range.
    for (int i = 0; i < 2000; ++i) seen.insert(platform::GetRandom(3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // A maximum of 0 must give 0 every time, which shows the bound is inclusive.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(platform::GetRandom(0), 0);
    for (int i = 0; i < 100; ++i) {
        int v = platform::GetRandom(1000000000);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1000000000);
    }
}

}  // namespace
}  // namespace sdltest
