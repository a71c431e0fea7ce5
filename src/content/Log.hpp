#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

// One place every component reports through. Tests swap the sink to catch lines they did not expect.
class Log
{
public:
    enum class Level
    {
        INFO,
        WARNING,
        ERROR
    };
    using Sink = std::function<void(Level, const std::string&)>;

    static void write(Level level, const std::string& line);
    static void info(const std::string& line) { write(Level::INFO, line); }
    static void warn(const std::string& line) { write(Level::WARNING, line); }
    static void error(const std::string& line) { write(Level::ERROR, line); }

    // Returns the previous sink so a scope can restore it.
    static Sink set_sink(Sink sink);
    static void set_quiet_info(bool quiet);
};
