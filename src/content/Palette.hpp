#pragma once

#include "content/Color.hpp"

#include <array>
#include <string>
#include <vector>

// The game's 24 named colours. Code that picks a colour by meaning (a warning, a meter, a cosmetic)
// names it here, and the art generators draw from the same table, so the whole game stays in one key.
class Palette
{
public:
    struct Entry
    {
        const char* name;
        const char* hex;
    };
    // Table order is also the tie order of `nearest`.
    static constexpr std::array<Entry, 24> HEX = {{
        {"ink", "0E0B24"},         {"indigo_1", "1B1740"},    {"indigo_2", "2B2560"},
        {"indigo_3", "413A86"},    {"turquoise_0", "0F6E73"}, {"turquoise_1", "18A7A1"},
        {"turquoise_2", "5FE3D0"}, {"turquoise_3", "B8FFF2"}, {"coral_0", "7A2B3A"},
        {"coral_1", "C84B5A"},     {"coral_2", "FF7A6B"},     {"coral_3", "FFB3A1"},
        {"amber_0", "7A4A12"},     {"amber_1", "C98A1E"},     {"amber_2", "FFC247"},
        {"amber_3", "FFE9A8"},     {"neutral_1", "3A3A4A"},   {"neutral_2", "6E6E82"},
        {"neutral_3", "B4B4C6"},   {"neutral_4", "F4F1E8"},   {"magenta", "FF4FD8"},
        {"cyan", "3FB8FF"},        {"violet", "9B6BFF"},      {"green", "7BE36B"},
    }};

    // Opaque colour of `name`; an unknown name logs an error and gives pure magenta so it shows on screen.
    static Color color(const std::string& name);
    static bool has(const std::string& name);
    static const std::vector<std::string>& names();
    static const std::vector<Color>& all_colors();
    // Closest palette colour by squared RGB distance; of equal distances the earlier one wins.
    static Color nearest(Color c);
    static bool is_palette_color(Color c);
};
