#pragma once

#include "content/Log.hpp"

#include <string>
#include <vector>

// Catches every log line for the life of a scope, so a test can assert on warnings and no stray
// error passes unseen.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
    std::vector<std::string> errors() const;
    bool contains(const std::string& part) const;

private:
    Log::Sink _previous;
    std::vector<Log::Level> _levels;
};
