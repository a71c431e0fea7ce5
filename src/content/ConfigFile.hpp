#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// The INI-style text of the settings file: "[section]" lines, then "key=value" lines. Reading is
// forgiving on purpose: a line that is neither is dropped and counted, so a damaged file still
// gives every good line it holds. Sections and keys keep the order they were first set in.
class ConfigFile
{
public:
    using Section = std::vector<std::pair<std::string, std::string>>;

    struct Parsed
    {
        std::vector<std::pair<std::string, Section>> sections;
        // Lines that were neither a section, a key, a comment nor blank.
        int bad_lines = 0;
    };

    static Parsed parse(const std::string& text);
    static std::string to_text(const std::vector<std::pair<std::string, Section>>& sections);
};
