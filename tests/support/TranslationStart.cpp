// With SOLARIT_TEST_START_TRANSLATION set, every test runs after the game's
// own translation start, in whatever locale the test run was given: the
// transcripts then show what a player with that locale sees.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/Translation.h"

namespace {

class StartTranslation : public ::testing::Environment {
public:
    void SetUp() override {
        // The catalogues beside the test program are the build's (build/locale).
        if (::StartTranslation()) ADD_FAILURE() << "this locale chose a translation; the transcripts expect none";
    }
};

[[maybe_unused]] ::testing::Environment* const gStart = std::getenv("SOLARIT_TEST_START_TRANSLATION") != nullptr
                                                            ? ::testing::AddGlobalTestEnvironment(new StartTranslation)
                                                            : nullptr;

}  // namespace
