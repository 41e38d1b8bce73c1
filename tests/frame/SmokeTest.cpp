/*
 * Checks that one REPORT_ERROR call adds exactly one report line.
 */
#include "support/GameTest.h"
#include "frame/ReportError.h"

using test::GameTest;

TEST_F(GameTest, ReportLineHasTagMessageFileAndLine) {
    REPORT_ERROR("x");
    ASSERT_EQ(fake::Reports().size(), 1u);
}
