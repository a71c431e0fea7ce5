#pragma once

#include "content/Log.hpp"

#include <gtest/gtest.h>

// Installed around every test of every test binary (see TestMain.cpp): an error logged while a test
// runs fails that test, unless the test declared it by catching the log with a LogCapture and
// looking at what it caught. Warnings and info lines pass through to stderr as before.
class StrictLog : public testing::EmptyTestEventListener
{
public:
    void OnTestStart(const testing::TestInfo& test) override;
    void OnTestEnd(const testing::TestInfo& test) override;

private:
    Log::Sink _previous;
};
