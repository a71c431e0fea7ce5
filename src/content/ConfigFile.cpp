/*
 * Reads INI-style text into ordered sections and writes such sections back out. The parser walks
 * the text line by line and keeps a pointer to the section that the last good heading opened; each
 * key goes there. With no open section, keys count as bad lines. Writing checks no names, so a
 * name the parser would refuse is written as given.
 */
#include "content/ConfigFile.hpp"

#include <cctype>
#include <string_view>

namespace
{
std::string_view trim(std::string_view s)
{
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos)
        return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool printable_name(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}
} // namespace

ConfigFile::Parsed ConfigFile::parse(const std::string& text)
{
    Parsed out;
    Section* current = nullptr;
    // Finds a section by name or appends it, so a repeated heading adds to the first one.
    // Appending can move the sections in memory, so `current` must be set again from the returned
    // reference.
    auto section = [&](const std::string& name) -> Section&
    {
        for (auto& [n, s] : out.sections)
            if (n == name)
                return s;
        out.sections.emplace_back(name, Section{});
        return out.sections.back().second;
    };
    size_t at = 0;
    // The `<=` gives one last pass at the end of the text, with an empty line that is skipped.
    while (at <= text.size())
    {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line = trim(std::string_view(text).substr(at, end - at));
        at = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        if (line.front() == '[')
        {
            // A lone "[" does not end in "]", so the subtraction never sees a length below 2.
            std::string_view name = line.back() == ']' ? trim(line.substr(1, line.size() - 2)) : "";
            if (printable_name(name))
                current = &section(std::string(name));
            else
            {
                // Keys under a broken heading belong to no known section.
                current = nullptr;
                ++out.bad_lines;
            }
            continue;
        }
        size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? "" : trim(line.substr(0, eq));
        if (!current || !printable_name(key))
        {
            ++out.bad_lines;
            continue;
        }
        // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c".
        std::string value(trim(line.substr(eq + 1)));
        bool replaced = false;
        for (auto& [k, v] : *current)
            if (k == key)
            {
                // The last value wins, but the key keeps its first place.
                v = value;
                replaced = true;
            }
        if (!replaced)
            current->emplace_back(std::string(key), std::move(value));
    }
    return out;
}

std::string ConfigFile::to_text(const std::vector<std::pair<std::string, Section>>& sections)
{
    std::string out;
    for (const auto& [name, keys] : sections)
    {
        if (keys.empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += '[' + name + "]\n";
        for (const auto& [key, value] : keys)
        {
            // A value never spans lines: a newline in it would forge a key of its own.
            std::string flat;
            for (char c : value)
                flat += c == '\n' || c == '\r' ? ' ' : c;
            out += key + '=' + flat + '\n';
        }
    }
    return out;
}
