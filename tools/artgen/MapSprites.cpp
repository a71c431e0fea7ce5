/*
 * Paints one picture per city in code and saves it enlarged. Each painter works back to front on a
 * single bitmap: a ground fill, then the large shapes, then small lights, so later strokes cover
 * earlier ones and the order of the steps decides what shows. Placement comes from one random
 * generator seeded from the city's name and drawn from in sequence. Adding, removing or reordering
 * a roll therefore shifts whatever is placed after it in that city, while the other cities keep
 * their pictures.
 */
#include "MapSprites.hpp"

#include "Dither.hpp"

#include "content/Log.hpp"
#include "content/Palette.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/Pcg32.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
Color pal(const char* name)
{
    return Palette::color(name);
}

// Call sites pass the last wanted value as b, such as 0 to 4 for the list of five neon inks.
int roll(Pcg32& rng, int a, int b)
{
    return int(rng.range_int(a, b));
}

void disc(Bitmap& b, double cx, double cy, double r, Color c)
{
    b.ellipse(cx, cy, r, r, c);
}

// A band of water `half` pixels either side of a wavy centre line, with a light bank edge.
void canal_band(Bitmap& b, bool horizontal, double at, double amplitude, double period, double phase,
                int half)
{
    const int len = horizontal ? b.width() : b.height();
    for (int t = 0; t < len; ++t)
    {
        double centre = at + amplitude * std::sin(t / period + phase);
        // The loop takes one extra pixel on either side for the bank: a half of 7 gives 15 pixels
        // of water and 2 of bank, 17 across.
        for (int d = -half - 1; d <= half + 1; ++d)
        {
            int x = horizontal ? t : int(std::lround(centre)) + d;
            int y = horizontal ? int(std::lround(centre)) + d : t;
            if (!b.inside(x, y))
                continue;
            bool bank = d == -half - 1 || d == half + 1;
            // The value given to the dither swings between 0.1 and 0.5 and is equal along lines of
            // constant x + 2y, which breaks the water into slanted ripples.
            if (bank)
                b.set(x, y, pal("neutral_2"));
            else
                b.set(x, y,
                      pal(Dither::on(x, y, 0.3 + 0.2 * std::sin((x + 2 * y) / 5.0)) ? "turquoise_0"
                                                                                    : "indigo_2"));
        }
    }
}

// Blocks of roofs between streets, each roof lit on its upper-left edge.
void roof_blocks(Bitmap& b, Pcg32& rng, int step_x, int step_y, const char* body, const char* lit,
                 const char* dark)
{
    for (int y0 = 2; y0 < b.height(); y0 += step_y)
        for (int x0 = 2; x0 < b.width(); x0 += step_x)
        {
            // Four pixels of each step stay free as street and the roll takes up to three more, so
            // a step of 16 by 13 gives roofs 9 to 12 wide and 6 to 9 high. Keep steps above 7, or
            // a roof can shrink to nothing.
            int w = step_x - 4 - roll(rng, 0, 3);
            int h = step_y - 4 - roll(rng, 0, 3);
            b.rect(x0, y0, w, h, pal(body));
            b.hline(x0, x0 + w - 1, y0, pal(lit));
            b.vline(x0, y0, y0 + h - 1, pal(lit));
            // The dark edges come after the lit ones, so the two corners they share, upper right
            // and lower left, end up dark.
            b.hline(x0, x0 + w - 1, y0 + h - 1, pal(dark));
            b.vline(x0 + w - 1, y0, y0 + h - 1, pal(dark));
        }
}

void canal(Bitmap& b, Pcg32& rng)
{
    b.fill(pal("indigo_1"));
    roof_blocks(b, rng, 16, 13, "coral_0", "coral_1", "ink");
    // Two long canals across the city and three cross canals.
    canal_band(b, true, 52, 9, 26, 0.4, 7);
    canal_band(b, true, 128, 7, 31, 2.1, 8);
    // The cross canals start from x 50, 155 and 260, each moved by up to 8 pixels, and a different
    // phase for each keeps their waves from running in parallel.
    for (int i = 0; i < 3; ++i)
        canal_band(b, false, 50 + i * 105 + roll(rng, -8, 8), 5, 19, i * 1.7, 4);
    // Bridges over the long canals: planks in amber with rails.
    for (int i = 0; i < 7; ++i)
    {
        int x = 18 + i * 45 + roll(rng, -4, 4);
        // 52 and 128 repeat the centre lines given to canal_band above, and the boats use them
        // again; move a canal and all three places must change.
        for (int canal_y : {52, 128})
        {
            int y0 = canal_y - 12;
            b.rect(x, y0, 6, 24, pal("amber_0"));
            b.vline(x, y0, y0 + 23, pal("amber_1"));
            b.vline(x + 5, y0, y0 + 23, pal("amber_1"));
        }
    }
    // Boats: small hulls with a lit lamp.
    for (int i = 0; i < 9; ++i)
    {
        int x = roll(rng, 6, b.width() - 14);
        int y = (i % 2 ? 128 : 52) + roll(rng, -3, 3);
        b.rect(x, y - 1, 8, 3, pal("amber_0"));
        b.set(x + 1, y - 2, pal("amber_3"));
    }
    // Lamps along the banks.
    for (int i = 0; i < 60; ++i)
    {
        int x = roll(rng, 0, b.width() - 1);
        int y = roll(rng, 0, b.height() - 1);
        // In this picture only the banks are painted in neutral_2, so the colour test finds them.
        // A point that misses a bank is dropped, which makes 60 the number of tries rather than of
        // lamps.
        if (b.get(x, y) == pal("neutral_2"))
            b.set(x, y, pal("amber_2"));
    }
}

void neon(Bitmap& b, Pcg32& rng)
{
    b.fill(pal("ink"));
    roof_blocks(b, rng, 22, 18, "indigo_1", "indigo_2", "ink");
    // Avenues: two broad lit streets across the grid.
    for (int x = 0; x < b.width(); ++x)
        for (int d = 0; d < 3; ++d)
        {
            b.set(x, 88 + d, pal(d == 1 ? "indigo_3" : "indigo_2"));
        }
    for (int y = 0; y < b.height(); ++y)
        for (int d = 0; d < 3; ++d)
            b.set(176 + d, y, pal(d == 1 ? "indigo_3" : "indigo_2"));
    // Signs on the roofs: short bars of neon with a dithered glow around them.
    const char* inks[] = {"magenta", "cyan", "violet", "turquoise_2", "coral_2"};
    for (int i = 0; i < 70; ++i)
    {
        int x = roll(rng, 4, b.width() - 12);
        int y = roll(rng, 4, b.height() - 6);
        int w = roll(rng, 3, 8);
        const char* ink = inks[roll(rng, 0, 4)];
        // The glow goes down before the bar, otherwise its dither would punch holes in the sign.
        for (int gx = x - 2; gx < x + w + 2; ++gx)
            for (int gy = y - 2; gy <= y + 2; ++gy)
                if (b.inside(gx, gy) && Dither::on(gx, gy, 0.25))
                    b.set(gx, gy, pal("indigo_3"));
        b.hline(x, x + w - 1, y, pal(ink));
    }
    // Car lights along the avenues.
    for (int i = 0; i < 26; ++i)
    {
        // (i % 2) * 2 is 0 or 2, so the lights keep to the outer lines of the avenue, rows 88 and
        // 90, and leave the brighter middle line free.
        b.set(roll(rng, 0, b.width() - 1), 88 + (i % 2) * 2, pal(i % 2 ? "coral_2" : "amber_3"));
        b.set(176 + (i % 2) * 2, roll(rng, 0, b.height() - 1), pal(i % 2 ? "coral_2" : "amber_3"));
    }
}

void dome(Bitmap& b, Pcg32& rng)
{
    b.fill(pal("neutral_1"));
    // Ground: dithered shades of regolith.
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
        {
            double n = 0.5 + 0.5 * std::sin(x / 13.0 + std::sin(y / 9.0) * 2.0) * std::cos(y / 17.0);
            if (Dither::on(x, y, n * 0.35))
                b.set(x, y, pal("indigo_2"));
        }
    // Craters: a dark bowl with a light rim on the upper left.
    for (int i = 0; i < 18; ++i)
    {
        double cx = roll(rng, 0, b.width() - 1);
        double cy = roll(rng, 0, b.height() - 1);
        double r = roll(rng, 3, 9);
        // The rim shows because the bowl is smaller and not shifted with it: along the horizontal
        // axis 1.8 pixels of rim remain on the left and only 0.2 on the right.
        disc(b, cx - 0.8, cy - 0.8, r, pal("neutral_2"));
        disc(b, cx, cy, r - 1.0, pal("indigo_1"));
    }
    // Domes joined by tubes: a chain across the map and two spurs.
    std::vector<std::pair<double, double>> domes = {{30, 90},   {92, 58},   {160, 100}, {228, 62},
                                                    {292, 104}, {120, 150}, {250, 150}, {64, 24}};
    // Pairs of indices into domes, used without a range check. Entries 0 to 4 form the chain; 5, 6
    // and 7 hang off domes 2, 4 and 1.
    const std::pair<int, int> tubes[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}, {4, 6}, {1, 7}};
    for (auto [from, to] : tubes)
    {
        auto [x0, y0] = domes[size_t(from)];
        auto [x1, y1] = domes[size_t(to)];
        // About one step per pixel of length, so the tube has no gaps: from dome 0 to dome 1 is
        // 69.8 pixels, hence 69 steps and 70 points.
        int steps = int(std::hypot(x1 - x0, y1 - y0));
        for (int s = 0; s <= steps; ++s)
        {
            double t = double(s) / std::max(1, steps);
            int x = int(std::lround(x0 + (x1 - x0) * t));
            int y = int(std::lround(y0 + (y1 - y0) * t));
            b.rect(x - 1, y - 1, 3, 3, pal("neutral_2"));
            b.set(x, y, pal(s % 6 == 0 ? "turquoise_2" : "neutral_3"));
        }
    }
    // Domes are painted after the tubes and so hide the tube ends that run to their centres. The
    // first five, the chain, get radius 15 and the others 10.
    for (size_t i = 0; i < domes.size(); ++i)
    {
        auto [cx, cy] = domes[i];
        double r = i < 5 ? 15 : 10;
        disc(b, cx, cy, r + 1, pal("ink"));
        disc(b, cx, cy, r, pal("turquoise_0"));
        disc(b, cx - r * 0.15, cy - r * 0.15, r * 0.78, pal("turquoise_1"));
        // Ribs of the glass and one highlight.
        b.line(int(cx - r + 2), int(cy), int(cx + r - 2), int(cy), pal("turquoise_0"));
        b.line(int(cx), int(cy - r + 2), int(cx), int(cy + r - 2), pal("turquoise_0"));
        disc(b, cx - r * 0.4, cy - r * 0.4, std::max(1.0, r * 0.18), pal("turquoise_3"));
        // Lit windows of the buildings under the glass.
        for (int w = 0; w < 4; ++w)
            b.set(int(cx) + roll(rng, -int(r / 2), int(r / 2)), int(cy) + roll(rng, 1, int(r / 2)),
                  pal("amber_2"));
    }
}
} // namespace

// Any name other than neon or dome gets the canal painter, but with a seed of its own, so a new
// city has a distinct canal layout until it is given a painter.
Bitmap MapSprites::paint(const std::string& city)
{
    Bitmap b(W, H);
    Pcg32 rng(Fnv1a::hash("artgen:map:" + city));
    if (city == "neon")
        neon(b, rng);
    else if (city == "dome")
        dome(b, rng);
    else
        canal(b, rng);
    return b;
}

// A failed save is logged and the loop goes on, so a result below the number of cities means that
// some picture is missing.
int MapSprites::write_all(const GameContent& content, const std::string& root)
{
    int written = 0;
    for (const auto& [city, record] : content.cities)
    {
        if (paint(city)
                .enlarged(STORED_SCALE)
                .save_png(root + "/assets/art/generated/maps/map_" + city + ".png"))
            ++written;
        else
            Log::error("artgen: could not write the map of " + city);
    }
    return written;
}
