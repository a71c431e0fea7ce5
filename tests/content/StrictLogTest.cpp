#include "content/Log.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// The strict sink every test binary installs (tests/support/StrictLog): an error nobody expected
// fails the test that logged it; one caught by a LogCapture is the test's to judge.
TEST(StrictLog, AnUnexpectedErrorFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(Log::error("JsonStore: the disk is on fire"),
                            "unexpected error logged: JsonStore");
}

TEST(StrictLog, ExpectedErrorsAndWarningsPass)
{
    Log::warn("a warning is not a failure");
    LogCapture log;
    Log::error("RunFlow: x is not a choice now");
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains("not a choice"));
}
