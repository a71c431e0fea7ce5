/*
 * Keeps the names of keys and pad inputs that have a glyph in fixed tables and derives the file
 * stems from them. Each table is a function-local static, built at its first use and then shared
 * by reference. Key stems are the name with "key_" in front, while pad stems are written out in
 * the pad table. The pad functions and all() read that one table, so a new row reaches them
 * together.
 */
#include "content/GlyphSet.hpp"

const std::vector<std::string>& GlyphSet::named_keys()
{
    static const std::vector<std::string> NAMES = {"space", "shift", "escape", "enter", "tab",  "backspace",
                                                   "ctrl",  "alt",   "up",     "down",  "left", "right"};
    return NAMES;
}

const std::vector<std::string>& GlyphSet::key_characters()
{
    // The lambda runs once. Entries are strings, not chars, because each Danish letter takes two
    // bytes in UTF-8.
    static const std::vector<std::string> CHARS = []
    {
        std::vector<std::string> out;
        for (char c = 'a'; c <= 'z'; ++c)
            out.emplace_back(1, c);
        for (char c = '0'; c <= '9'; ++c)
            out.emplace_back(1, c);
        // The letters a Danish board adds, so a key rebound there still shows its own cap.
        for (const char* c : {"\xc3\xa6", "\xc3\xb8", "\xc3\xa5"})
            out.emplace_back(c);
        return out;
    }();
    return CHARS;
}

const std::vector<std::pair<std::string, std::string>>& GlyphSet::pad_table()
{
    static const std::vector<std::pair<std::string, std::string>> TABLE = {
        {"a", "pad_a"},
        {"b", "pad_b"},
        {"x", "pad_x"},
        {"y", "pad_y"},
        {"leftshoulder", "pad_lb"},
        {"rightshoulder", "pad_rb"},
        {"start", "pad_start"},
        {"back", "pad_back"},
        {"dpup", "pad_dpad_up"},
        {"dpdown", "pad_dpad_down"},
        {"dpleft", "pad_dpad_left"},
        {"dpright", "pad_dpad_right"},
        {"leftstick", "pad_ls"},
        {"rightstick", "pad_rs"},
        {"lefttrigger+", "pad_lt"},
        {"righttrigger+", "pad_rt"},
        {"lefty-", "pad_lstick_up"},
        {"lefty+", "pad_lstick_down"},
        {"leftx-", "pad_lstick_left"},
        {"leftx+", "pad_lstick_right"},
        {"righty-", "pad_rstick_up"},
        {"righty+", "pad_rstick_down"},
        {"rightx-", "pad_rstick_left"},
        {"rightx+", "pad_rstick_right"},
    };
    return TABLE;
}

std::vector<std::string> GlyphSet::pad_buttons()
{
    std::vector<std::string> out;
    for (const auto& entry : pad_table())
        if (entry.first.back() != '+' && entry.first.back() != '-')
            out.push_back(entry.first);
    return out;
}

std::string GlyphSet::pad_file(const std::string& pad_name)
{
    for (const auto& [name, file] : pad_table())
        if (name == pad_name)
            return file;
    return {};
}

std::vector<std::string> GlyphSet::all()
{
    // The order is the two special stems, named keys, characters, then pad inputs: 2 + 12 + 39 +
    // 24 = 77 stems.
    std::vector<std::string> out = {BLANK, TOUCH};
    for (const std::string& k : named_keys())
        out.push_back("key_" + k);
    for (const std::string& c : key_characters())
        out.push_back("key_" + c);
    for (const auto& entry : pad_table())
        out.push_back(entry.second);
    return out;
}
