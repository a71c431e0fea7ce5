#include "Wordmark.hpp"

#include "content/Palette.hpp"

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace
{
constexpr int ROWS = 14;   // cap height of the letter grid
constexpr int SCALE = 2;   // stored texels per grid cell
constexpr int GAP = 2;     // cells between letters
constexpr int SPACE = 6;   // cells for a space
constexpr int DEPTH = 3;   // texels of extrusion under the letters
constexpr int MARGIN = 12; // texels around the letters (room for the star)

Color pal(const char* name)
{
    return Palette::color(name);
}

// Each letter on the 14-row grid, '#' filled; lower-case letters start at row 4.
const std::map<char, std::vector<std::string>>& letters()
{
    static const std::map<char, std::vector<std::string>> table = {
        {'V',
         {"##........##", "##........##", "##........##", ".##......##.", ".##......##.", ".##......##.",
          "..##....##..", "..##....##..", "..##....##..", "...##..##...", "...##..##...", "....####....",
          "....####....", ".....##....."}},
        {'L',
         {"##.......", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......",
          "##.......", "##.......", "##.......", "##.......", "##.......", "#########", "#########"}},
        {'C',
         {"...#####...", ".#########.", "###.....###", "##.......##", "##.........", "##.........",
          "##.........", "##.........", "##.........", "##.........", "##.......##", "###.....###",
          ".#########.", "...#####..."}},
        {'e',
         {"..#####..", ".#######.", "##.....##", "##.....##", "#########", "#########", "##.......",
          "##.....##", ".#######.", "..#####.."}},
        {'a',
         {".######.", "########", "......##", ".#######", "########", "##....##", "##....##", "##...###",
          "########", ".####.##"}},
        {'s',
         {".######.", "########", "##......", "##......", "#######.", ".#######", "......##", "......##",
          "########", ".######."}},
        {'l',
         {"##.", "##.", "##.", "##.", "##.", "##.", "##.", "##.", "##.", "##.", "##.", "##.", "###", ".##"}},
        {'t',
         {".##....", ".##....", ".##....", "######.", "######.", ".##....", ".##....", ".##....", ".##....",
          ".##....", ".##..##", ".######", "..####."}},
        {'\'', {"##", "##", "##", ".#", "#."}},
    };
    return table;
}

// Rows from the top of the cap height where a glyph starts.
int top_row(char c)
{
    if (c == 't')
        return 1;
    if (c == '\'' || c == 'l' || (c >= 'A' && c <= 'Z'))
        return 0;
    return ROWS - 10;
}

int width_of(const std::vector<std::string>& rows)
{
    size_t w = 0;
    for (const std::string& r : rows)
        w = std::max(w, r.size());
    return static_cast<int>(w);
}

// Vela's star: four points thinning along concave sides, as on the program's icon.
bool in_star(double x, double y, double cx, double cy, double r)
{
    return std::sqrt(std::abs(x - cx)) + std::sqrt(std::abs(y - cy)) <= std::sqrt(r);
}
} // namespace

Bitmap Wordmark::paint()
{
    const std::string text = "Vela's Last Call";
    int cells = 0;
    for (char c : text)
        cells += c == ' ' ? SPACE : width_of(letters().at(c)) + GAP;
    cells -= GAP;
    const int w = cells * SCALE + 2 * MARGIN;
    const int h = ROWS * SCALE + DEPTH + 2 * MARGIN;

    // Where the letters are, texel by texel.
    std::vector<bool> ink(static_cast<size_t>(w) * h, false);
    auto at = [&](int x, int y) -> bool
    { return x >= 0 && y >= 0 && x < w && y < h && ink[size_t(y) * w + x]; };
    int cx = 0;
    int v_left = MARGIN;
    for (char c : text)
    {
        if (c == ' ')
        {
            cx += SPACE;
            continue;
        }
        const auto& rows = letters().at(c);
        if (c == 'V')
            v_left = MARGIN + cx * SCALE;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t i = 0; i < rows[r].size(); ++i)
                if (rows[r][i] == '#')
                    for (int dy = 0; dy < SCALE; ++dy)
                        for (int dx = 0; dx < SCALE; ++dx)
                            ink[size_t(MARGIN + (top_row(c) + int(r)) * SCALE + dy) * w + MARGIN +
                                (cx + int(i)) * SCALE + dx] = true;
        cx += width_of(rows) + GAP;
    }

    Bitmap b(w, h);
    // The extrusion first: the letters pushed down, in the dark of the brass.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int d = 1; d <= DEPTH; ++d)
                if (at(x, y - d) && !at(x, y))
                    b.set(x, y, pal(d == DEPTH ? "coral_0" : "amber_0"));
    // The face: brass from a lit top to a deeper foot, a bright edge where light meets it from above
    // or the left, a shade on its right and lower edges.
    const int top = MARGIN;
    const int foot = MARGIN + ROWS * SCALE;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            if (!at(x, y))
                continue;
            const double t = double(y - top) / (foot - top);
            const char* body = t < 0.3 ? "amber_3" : t < 0.7 ? "amber_2" : "amber_1";
            Color c = pal(body);
            if (!at(x, y - 1) || !at(x - 1, y))
                c = pal(t < 0.5 ? "neutral_4" : "amber_3");
            else if (!at(x + 1, y) || !at(x, y + 1))
                c = pal(t < 0.5 ? "amber_2" : "amber_0");
            b.set(x, y, c);
        }
    // The star shines just off the V's left arm, clear of the letters.
    const double sx = v_left - 2.0;
    const double sy = 8.5;
    for (int y = 0; y < MARGIN + 6; ++y)
        for (int x = std::max(0, int(sx) - 10); x < std::min(w, int(sx) + 10); ++x)
            if (!at(x, y) && in_star(x + 0.5, y + 0.5, sx, sy, 8.0))
                b.set(x, y, in_star(x + 0.5, y + 0.5, sx, sy, 3.0) ? pal("neutral_4") : pal("amber_3"));
    b.outline(pal("ink"));
    return b;
}
