#pragma once

#include <string>
#include <utility>
#include <vector>

// The glyph pictures of the input prompts, one file per key, pad button or gesture. The art
// generator paints exactly these, the asset table checks them, and the prompts choose among them,
// so a name can never exist in one place and be missing in another.
class GlyphSet
{
public:
    static constexpr const char* DIR = "assets/art/generated/glyphs/";
    // The empty key cap: a key without a painted cap of its own.
    static constexpr const char* BLANK = "key_blank";
    // Every action on a touch screen.
    static constexpr const char* TOUCH = "touch_tap";

    // Keys known by their role rather than a printed letter: "space", "shift", "escape", …
    static const std::vector<std::string>& named_keys();
    // The one-character key names with a painted cap, lower case, UTF-8 ("a", "7", "æ").
    static const std::vector<std::string>& key_characters();
    // Pad inputs by position, as the input map names them ("a" is the south button, "lefty-" the
    // left stick pushed up), and their glyph's file stem.
    static const std::vector<std::pair<std::string, std::string>>& pad_table();
    // The pad buttons of the table (no stick directions), by SDL's name: each has a text "pad.<name>".
    static std::vector<std::string> pad_buttons();
    // The file stem of a pad input, or "" when it has no glyph.
    static std::string pad_file(const std::string& pad_name);

    // Every file stem, in a fixed order.
    static std::vector<std::string> all();
    static std::string path(const std::string& stem) { return std::string(DIR) + stem + ".png"; }
};
