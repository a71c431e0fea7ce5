/*
 * Swaps in a log sink that records lines while the object lives and puts the earlier one back at
 * its end, so nested captures must end in reverse order.
 */
#include "support/LogCapture.hpp"

LogCapture::LogCapture()
{
    _previous = Log::set_sink(
        [this](Log::Level level, const std::string& line)
        {
            // Both vectors grow together, because errors pairs them by index.
            lines.push_back(line);
            _levels.push_back(level);
        });
}

LogCapture::~LogCapture()
{
    Log::set_sink(std::move(_previous));
}

std::vector<std::string> LogCapture::errors() const
{
    std::vector<std::string> out;
    for (size_t i = 0; i < lines.size(); ++i)
        if (_levels[i] == Log::Level::ERROR)
            out.push_back(lines[i]);
    return out;
}

bool LogCapture::contains(const std::string& part) const
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}
