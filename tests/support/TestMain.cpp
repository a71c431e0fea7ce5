#include "support/StrictLog.hpp"

#include <gtest/gtest.h>

// The main of every test binary: gtest's own, plus the strict log sink around each test.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new StrictLog);
    return RUN_ALL_TESTS();
}
