/*
 * Hands each line to the installed sink or, when there is none, writes it to stderr with a prefix
 * for warnings and errors.
 */
#include "content/Log.hpp"

#include <cstdio>

namespace
{
// Built on first use, so a line logged during another file's static initialisation finds a
// constructed sink.
Log::Sink& current_sink()
{
    static Log::Sink sink;
    return sink;
}

bool& quiet_info()
{
    static bool quiet = false;
    return quiet;
}
} // namespace

void Log::write(Level level, const std::string& line)
{
    if (current_sink())
    {
        current_sink()(level, line);
        return;
    }
    // Quiet mode affects stderr alone; a sink has already received its INFO lines above.
    if (level == Level::INFO && quiet_info())
        return;
    const char* tag = level == Level::ERROR ? "error: " : level == Level::WARNING ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
}

Log::Sink Log::set_sink(Sink sink)
{
    Sink previous = std::move(current_sink());
    current_sink() = std::move(sink);
    return previous;
}

void Log::set_quiet_info(bool quiet)
{
    quiet_info() = quiet;
}
