/*
 * Swaps the log sink when a test starts and puts the previous one back when it ends.
 */
#include "support/StrictLog.hpp"

#include <cstdio>

void StrictLog::OnTestStart(const testing::TestInfo&)
{
    _previous = Log::set_sink(
        [](Log::Level level, const std::string& line)
        {
            if (level == Log::Level::ERROR)
            {
                // ADD_FAILURE does not stop the test, so later errors are reported too.
                ADD_FAILURE() << "unexpected error logged: " << line
                              << "\n(a test that expects it catches it with a LogCapture)";
                return;
            }
            std::fprintf(stderr, "%s%s\n", level == Log::Level::WARNING ? "warning: " : "", line.c_str());
        });
}

void StrictLog::OnTestEnd(const testing::TestInfo&)
{
    Log::set_sink(std::move(_previous));
}
