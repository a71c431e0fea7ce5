/*
 * Answers colour questions from the one `HEX` table, converted on first use into function-local
 * statics that later calls share. Lookups by name go through a map, while `nearest` and
 * `is_palette_color` walk a vector, because the map sorts by name and would lose the table order
 * that settles ties.
 */
#include "content/Palette.hpp"

#include "content/Log.hpp"

#include <cmath>
#include <map>

namespace
{
const std::map<std::string, Color>& color_map()
{
    static const std::map<std::string, Color> map = []
    {
        std::map<std::string, Color> m;
        for (const Palette::Entry& e : Palette::HEX)
            m[e.name] = Color::from_hex(e.hex);
        return m;
    }();
    return map;
}
} // namespace

Color Palette::color(const std::string& name)
{
    auto it = color_map().find(name);
    if (it != color_map().end())
        return it->second;
    Log::error("Palette: unknown color " + name);
    return {1.0, 0.0, 1.0, 1.0};
}

bool Palette::has(const std::string& name)
{
    return color_map().count(name) > 0;
}

const std::vector<std::string>& Palette::names()
{
    static const std::vector<std::string> list = []
    {
        std::vector<std::string> out;
        for (const Entry& e : HEX)
            out.emplace_back(e.name);
        return out;
    }();
    return list;
}

const std::vector<Color>& Palette::all_colors()
{
    static const std::vector<Color> list = []
    {
        std::vector<Color> out;
        for (const Entry& e : HEX)
            out.push_back(Color::from_hex(e.hex));
        return out;
    }();
    return list;
}

Color Palette::nearest(Color c)
{
    // A later entry must be closer by more than this to replace the best so far. With a best of
    // 0.25, one at 0.25 - 1e-12 leaves the earlier entry in place, and one at 0.24 takes over.
    constexpr double TIE_EPSILON = 1e-9;
    const std::vector<Color>& all = all_colors();
    Color best = all.front();
    // Starting at infinity lets the first entry win against nothing for any finite colour.
    double best_d = INFINITY;
    for (const Color& p : all)
    {
        double dr = p.r - c.r;
        double dg = p.g - c.g;
        double db = p.b - c.b;
        double d = dr * dr + dg * dg + db * db;
        // Halfway colours must tie even when rounding leaves one side a hair closer.
        if (d < best_d - TIE_EPSILON)
        {
            best_d = d;
            best = p;
        }
    }
    return best;
}

bool Palette::is_palette_color(Color c)
{
    // Compares within a tolerance, since a colour that went through arithmetic may differ from its
    // entry in the last digits.
    constexpr double TOLERANCE = 1e-6;
    for (const Color& p : all_colors())
        if (std::fabs(p.r - c.r) < TOLERANCE && std::fabs(p.g - c.g) < TOLERANCE &&
            std::fabs(p.b - c.b) < TOLERANCE)
            return true;
    return false;
}
