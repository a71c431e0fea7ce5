/*
 * Holds the texts of one table by key and fills named placeholders in them. `load_dir` passes each
 * readable JSON file to `add_file`, which stores the texts and remembers which file gave each key,
 * so that a repeat can name both files. `fill` and `placeholders` work on any text and read braces
 * by the same rules, so the names one lists are those the other replaces.
 */
#include "content/TextTable.hpp"

#include "content/FileCaps.hpp"
#include "content/FileScan.hpp"
#include "content/TextFile.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace
{
// Spelled-out ASCII ranges keep the answer independent of the locale.
bool name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The placeholder name starting after the '{' at `open`, or "" when none closes there.
std::string name_at(const std::string& text, size_t open, size_t& close)
{
    size_t i = open + 1;
    while (i < text.size() && name_char(text[i]))
        ++i;
    // Refuses an empty name, a text that ends too soon and any other character before the '}'.
    // `close` is then left unchanged.
    if (i == open + 1 || i >= text.size() || text[i] != '}')
        return {};
    close = i;
    // In "Hi {name}!" `open` is 3 and `close` is 8, so the name is the 4 characters from 4 on.
    return text.substr(open + 1, i - open - 1);
}
} // namespace

void TextTable::add_file(const std::string& path, const std::string& bytes, std::vector<std::string>& errors)
{
    // Parsing without exceptions gives a discarded value for broken JSON, which is not an object
    // either, so both cases end in the message below.
    Json doc = Json::parse(bytes, nullptr, false);
    if (!doc.is_object())
    {
        errors.push_back(fmt::format("{}: a text table must be one JSON object of key to text", path));
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
    {
        if (!it.value().is_string())
        {
            errors.push_back(fmt::format("{}: \"{}\" is not a text", path, it.key()));
            continue;
        }
        // The first text given for a key stays. `_texts` and `_file_of` are written together
        // below, so a key is in both or in neither.
        if (auto before = _file_of.find(it.key()); before != _file_of.end())
        {
            errors.push_back(
                fmt::format("{}: \"{}\" is given again (first in {})", path, it.key(), before->second));
            continue;
        }
        _texts[it.key()] = it.value().get<std::string>();
        _file_of[it.key()] = path;
    }
}

void TextTable::load_dir(const std::string& dir, std::vector<std::string>& errors)
{
    for (const std::string& path : FileScan::files_under(dir, {"json"}))
    {
        // A text folder may be a mod's: nothing outside it is read, and nothing without bound.
        if (!FileScan::inside(dir, path))
        {
            errors.push_back(fmt::format("{}: leads outside its text folder; not read", path));
            continue;
        }
        std::string bytes;
        if (TextFile::read_file(path, bytes, FileCaps::DATA_BYTES) != 0)
        {
            errors.push_back(fmt::format("{}: cannot be read", path));
            continue;
        }
        add_file(path, bytes, errors);
    }
}

const std::string* TextTable::find(const std::string& key) const
{
    auto it = _texts.find(key);
    return it == _texts.end() ? nullptr : &it->second;
}

// Unknown names and unclosed braces stay in the text as written. Only the opening brace is doubled
// to escape it: "{{n}}" becomes "{n}}". Inserted values are not searched for further placeholders.
std::string TextTable::fill(const std::string& text, const Args& args)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c != '{')
        {
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{')
        {
            out.push_back('{');
            ++i;
            continue;
        }
        size_t close = 0;
        std::string name = name_at(text, i, close);
        auto it = name.empty() ? args.end()
                               : std::find_if(args.begin(), args.end(),
                                              [&](const auto& a) { return a.first == name; });
        if (it == args.end())
        {
            out.push_back(c);
            continue;
        }
        out += it->second;
        // The loop's own step then moves past the '}'.
        i = close;
    }
    return out;
}

std::vector<std::string> TextTable::placeholders(const std::string& text)
{
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '{')
        {
            ++i;
            continue;
        }
        size_t close = 0;
        std::string name = name_at(text, i, close);
        if (!name.empty())
        {
            names.push_back(name);
            i = close;
        }
    }
    // `unique` removes only neighbours that are equal, so sorting comes first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}
