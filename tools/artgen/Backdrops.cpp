/*
 * Paints the backdrop behind each bar and saves it under the bar's name. write_all() looks up the
 * city a bar belongs to, paint() picks the canal, neon or dome painter from it, and that painter
 * works from back to front, so later shapes cover earlier ones. Random choices come from one
 * generator seeded with the bar's id, and the noise from seeds hashed from the same id, so a bar
 * gets the same picture on each run. Adding, removing or moving a random draw changes what is
 * painted after it.
 */
#include "Backdrops.hpp"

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

// Smooth value noise in [0, 1) from a seed, for nebulae and ripples.
double noise(uint64_t seed, double x, double y)
{
    // Hashing the grid point's coordinates gives it a fixed value from 0 up to just under 1.
    // Neighbouring cells ask for the same corners and get the same values, so they join without a
    // seam.
    auto at = [&](int ix, int iy)
    {
        uint64_t h = Fnv1a::hash(std::to_string(ix) + ":" + std::to_string(iy), seed);
        return double(h % 10007) / 10007.0;
    };
    // floor, not a plain cast, keeps the fraction between 0 and 1 for negative input too: -0.25
    // lies in cell -1 with fraction 0.75.
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    double fx = x - ix, fy = y - iy;
    // This curve is flat at both ends, so no crease shows along the grid lines; a fraction of 0.25
    // becomes about 0.16 and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    double a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
    double c = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
    return a + (c - a) * fy;
}

void stars(Bitmap& b, Pcg32& rng, int y_max, int count)
{
    for (int i = 0; i < count; ++i)
    {
        int x = int(rng.range_int(0, b.width() - 1)), y = int(rng.range_int(0, y_max));
        // Ten equally likely kinds: 0 to 2 and 3 to 5 are the two dimmer colours, 6 to 8 a plain
        // bright dot, and 9 the star with a cross.
        int kind = int(rng.range_int(0, 9));
        if (kind < 6)
            b.set(x, y, pal(kind < 3 ? "neutral_3" : "indigo_3"));
        else if (kind < 9)
            b.set(x, y, pal("neutral_4"));
        else
        {
            // A bright star with a small cross.
            b.set(x, y, pal("neutral_4"));
            b.set(x - 1, y, pal("turquoise_3"));
            b.set(x + 1, y, pal("turquoise_3"));
            b.set(x, y - 1, pal("turquoise_3"));
            b.set(x, y + 1, pal("turquoise_3"));
        }
    }
}

// A lit window grid on a building face.
void windows(Bitmap& b, Pcg32& rng, int x0, int y0, int x1, int y1, int step_x, int step_y,
             const std::vector<const char*>& lit, double lit_chance, Color dark)
{
    // A pane is 2 wide and 3 tall, so its lowest row may fall on y1 itself, while its columns stop
    // before x1.
    for (int y = y0; y + 2 <= y1; y += step_y)
        for (int x = x0; x + 2 <= x1; x += step_x)
        {
            bool on = rng.next_real() < lit_chance;
            // A lit pane takes a second random draw for its colour and a dark one does not, so
            // changing the chance also shifts what is painted later.
            Color c = on ? pal(lit[size_t(rng.range_int(0, int64_t(lit.size()) - 1))]) : dark;
            b.rect(x, y, 2, 3, c);
            if (on)
                b.set(x, y, pal("amber_3"));
        }
}

// A sphere lit from the upper left, in three tones of a ramp with a dithered terminator.
void sphere(Bitmap& b, double cx, double cy, double r, const char* dark, const char* mid, const char* light)
{
    // The box is one pixel larger on each side than the rounded radius needs; the d2 test trims it
    // to the circle.
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
        {
            double dx = (x + 0.5 - cx) / r, dy = (y + 0.5 - cy) / r;
            double d2 = dx * dx + dy * dy;
            if (d2 > 1.0)
                continue;
            // The brightness is the surface direction multiplied by a light from the upper left
            // and a little from the front. y grows downwards, hence the minus signs. The centre
            // scores 0.4 and gets the middle tone, while a point at -0.6, -0.7 scores about 1.0
            // and gets the light one.
            double lit = (-dx * 0.6 - dy * 0.7 + std::sqrt(1.0 - d2) * 0.4);
            // Between -0.1 and 0.05 the middle tone is dithered into the dark one, with a share
            // rising from 0 to 1; a brightness of -0.025 gives half of each.
            const char* c =
                lit > 0.55
                    ? light
                    : (lit > 0.05 || (lit > -0.1 && Dither::on(x, y, (lit + 0.1) / 0.15)) ? mid : dark);
            b.set(x, y, pal(c));
        }
}

void water(Bitmap& b, int y0, uint64_t seed)
{
    Dither::gradient(b, 0, y0, b.width(), Backdrops::H, {"indigo_2", "turquoise_0", "indigo_1"});
    for (int y = y0; y < Backdrops::H; ++y)
        for (int x = 0; x < Backdrops::W; ++x)
        {
            // The noise is stretched far more across than down, 23 pixels against 2.5, which turns
            // its blobs into flat ripples. Only the extremes are painted, so the gradient stays
            // visible between them.
            double n = noise(seed, x / 23.0, (y - y0) / 2.5);
            if (n > 0.78)
                b.set(x, y, pal("turquoise_1"));
            else if (n < 0.12)
                b.set(x, y, pal("ink"));
        }
}

// Canal houses: narrow, tall, with pointed or stepped gables.
void canal_houses(Bitmap& b, Pcg32& rng, int base, int min_h, int max_h, Color body, Color roof, double lit)
{
    // Starting up to 10 pixels outside the picture cuts the first house at a varying place, so the
    // row does not begin at a clean wall.
    int x = -int(rng.range_int(0, 10));
    while (x < Backdrops::W)
    {
        int w = int(rng.range_int(22, 36)), h = int(rng.range_int(min_h, max_h));
        int top = base - h;
        b.rect(x, top, w, h, body);
        // 0 is a plain pointed gable, 1 a stepped one, and 2 a pointed one with a small block on
        // its ridge.
        int gable = int(rng.range_int(0, 2));
        int peak = int(rng.range_int(8, 14));
        for (int j = 0; j < peak; ++j)
        {
            // The stepped form rounds the slope down to multiples of 3. For w 30 and peak 10, rows
            // 4, 5 and 6 get half widths 8, 8 and 11, against 7, 8 and 10 for the pointed form.
            int half = gable == 1 ? (j * w / 2 / peak) / 3 * 3 + 2 : j * w / 2 / peak + 1;
            b.rect(x + w / 2 - half, top - peak + j, 2 * half, 1, j == 0 ? roof : body);
        }
        if (gable == 2)
            b.rect(x + w / 2 - 1, top - peak - 3, 2, 3, body);
        // The roof colour doubles as the colour of unlit panes, which keeps them in the tones of
        // their own row.
        windows(b, rng, x + 4, top + 4, x + w - 3, base - 6, 6, 8, {"amber_2", "amber_1", "coral_2"}, lit,
                roof);
        x += w + int(rng.range_int(0, 3));
    }
}

void canal(Bitmap& b, const std::string& bar, Pcg32& rng)
{
    const int horizon = 214;
    Dither::gradient(b, 0, 0, b.width(), horizon,
                     {"indigo_1", "indigo_2", "indigo_3", "coral_1", "coral_2", "amber_2"});
    stars(b, rng, 70, 60);
    // The low sun on the left, where the light of every sprite comes from.
    sphere(b, 120, horizon + 4, 26, "coral_2", "amber_2", "amber_3");
    // The far row comes first; the nearer one stands 14 pixels lower, is darker and has more
    // windows lit, and it covers the far row's feet.
    canal_houses(b, rng, horizon, 50, 80, pal("indigo_2"), pal("indigo_3"), 0.25);
    canal_houses(b, rng, horizon + 14, 40, 70, pal("indigo_1"), pal("indigo_2"), 0.45);
    b.rect(0, horizon + 14, Backdrops::W, 4, pal("neutral_1"));
    b.rect(0, horizon + 14, Backdrops::W, 1, pal("neutral_2"));
    // The ripples have a seed of their own, so they take nothing from rng and leave the later
    // draws alone.
    water(b, horizon + 18, Fnv1a::hash("water:" + bar));
    // The sun's path on the water.
    for (int y = horizon + 20; y < Backdrops::H; y += 3)
    {
        // The path widens towards the viewer: the half width is 9 to 15 at y 234 and 19 to 25 at y
        // 294. Rows are 3 apart, so y changes between even and odd and the two colours below
        // alternate.
        int half = 6 + (y - horizon) / 6 + int(rng.range_int(0, 6));
        int cx = 120 + int(rng.symmetric(4.0));
        b.rect(cx - half, y, 2 * half, 1, pal(y % 2 ? "amber_2" : "coral_2"));
    }
    // crossing_bar gets the bridge; whatever other bar comes to this painter gets the ferry.
    if (bar == "crossing_bar")
    {
        // A stone bridge with three arches across the canal.
        const int deck = horizon + 6;
        b.rect(0, deck, Backdrops::W, 8, pal("neutral_1"));
        b.rect(0, deck, Backdrops::W, 2, pal("neutral_2"));
        for (int x = 0; x < Backdrops::W; x += 8)
            b.rect(x, deck - 5, 2, 5, pal("neutral_1"));
        b.rect(0, deck - 6, Backdrops::W, 1, pal("neutral_2"));
        for (int k = 0; k < 4; ++k)
        {
            // The four openings are centred at 80, 240, 400 and 560, and each has 80 pixels to
            // either side, so the spans meet.
            int cx = 80 + k * 160;
            for (int y = deck + 8; y < horizon + 34; ++y)
            {
                double t = double(y - deck - 8) / 26.0;
                // This is the curve of an arch: closed at the top row, and 50 pixels to each side
                // thirteen rows further down. Stone is painted outside that width, which leaves
                // the water visible through the opening.
                int half = int(58 * std::sqrt(std::max(0.0, 1.0 - (1 - t) * (1 - t))));
                b.rect(cx - 80, y, 80 - half, 1, pal("neutral_1"));
                b.rect(cx + half, y, 80 - half, 1, pal("neutral_1"));
            }
        }
        for (int k = 0; k < 9; ++k)
        {
            int lx = 20 + k * 75;
            b.rect(lx, deck - 18, 1, 12, pal("ink"));
            b.rect(lx - 1, deck - 20, 3, 3, pal("amber_3"));
        }
    }
    else
    {
        // The ferry, moored with its lights on.
        const int wl = horizon + 44, fx = 360;
        b.rect(fx, wl - 10, 170, 10, pal("ink"));
        b.rect(fx + 6, wl - 2, 160, 2, pal("coral_0"));
        b.rect(fx + 20, wl - 22, 120, 12, pal("neutral_3"));
        b.rect(fx + 20, wl - 22, 120, 2, pal("neutral_4"));
        b.rect(fx + 60, wl - 32, 50, 10, pal("neutral_2"));
        b.rect(fx + 80, wl - 44, 10, 12, pal("coral_1"));
        b.rect(fx + 80, wl - 44, 10, 3, pal("ink"));
        // About four in five cabin windows are lit, with one draw for each.
        for (int x = fx + 26; x < fx + 136; x += 9)
            b.rect(x, wl - 18, 5, 4, pal(rng.next_real() < 0.8 ? "amber_2" : "indigo_2"));
        // The reflection is a dotted line just under the hull: one pixel in four, alternating
        // between two rows.
        for (int x = fx; x < fx + 170; x += 4)
            b.set(x, wl + 2 + (x / 4) % 2, pal("amber_1"));
    }
}

void neon_towers(Bitmap& b, Pcg32& rng, int base, int min_h, int max_h, Color body, double lit)
{
    int x = -int(rng.range_int(0, 20));
    while (x < Backdrops::W)
    {
        int w = int(rng.range_int(30, 64)), h = int(rng.range_int(min_h, max_h));
        int top = base - h;
        b.rect(x, top, w, h, body);
        b.rect(x, top, 1, h, pal("indigo_3"));
        windows(b, rng, x + 4, top + 5, x + w - 3, base - 4, 5, 6,
                {"cyan", "violet", "amber_2", "turquoise_2"}, lit, pal("ink"));
        // A little under half of the towers get a sign. The draws inside the branch happen only
        // then, so this chance also steers the towers that follow.
        if (rng.next_real() < 0.45)
        {
            // A vertical neon sign with a dithered glow around it.
            const char* tube = rng.next_real() < 0.5 ? "magenta" : "cyan";
            // The upper limit of w - 8 leaves 4 pixels of wall to the right of the tube, which is
            // itself 4 wide.
            int sx = x + int(rng.range_int(3, std::max(4, w - 8))), sy = top + int(rng.range_int(6, 20));
            int sh = int(rng.range_int(24, 48));
            // The glow reaches 4 pixels beyond the tube on each side and is painted first, so the
            // tube stays solid on top of it.
            for (int y = sy - 4; y < sy + sh + 4; ++y)
                for (int gx = sx - 4; gx < sx + 8; ++gx)
                    if (Dither::on(gx, y, 0.3))
                        b.set(gx, y, pal("indigo_3"));
            b.rect(sx, sy, 4, sh, pal(tube));
            b.rect(sx + 1, sy + 1, 2, sh - 2, pal("neutral_4"));
        }
        if (rng.next_real() < 0.3)
        {
            b.rect(x + w / 2, top - 14, 1, 14, pal("neutral_1"));
            b.set(x + w / 2, top - 15, pal("coral_2"));
        }
        x += w + int(rng.range_int(2, 10));
    }
}

void neon(Bitmap& b, const std::string& bar, Pcg32& rng)
{
    const int horizon = 250;
    Dither::gradient(b, 0, 0, b.width(), horizon, {"ink", "indigo_1", "indigo_2", "indigo_3", "violet"});
    stars(b, rng, 90, 40);
    // This bar is an indoor scene: a gradient over the full height replaces the sky, and the
    // branch returns before the towers and the street.
    if (bar == "backstage_bar")
    {
        // Behind the stage: curtains, a lit stage and spotlights through the haze.
        Dither::gradient(b, 0, 0, b.width(), Backdrops::H, {"ink", "indigo_1", "coral_0", "indigo_1"});
        for (int k = 0; k < 5; ++k)
        {
            int cx = 64 + k * 128;
            for (int y = 0; y < 250; ++y)
            {
                // The beam spreads one pixel to each side every five rows, from a half width of 6
                // at the top to 55 at y 249, while its dither thins from 0.25 to about 0.13.
                int half = 6 + y / 5;
                for (int x = cx - half; x < cx + half; ++x)
                    if (Dither::on(x, y, 0.25 - y / 2000.0))
                        b.set(x, y, pal(k % 2 ? "amber_3" : "turquoise_3"));
            }
            b.rect(cx - 6, 0, 12, 8, pal("neutral_1"));
            b.rect(cx - 4, 8, 8, 3, pal("amber_3"));
        }
        for (int x = 0; x < Backdrops::W; ++x)
        {
            // A sine over the columns, shifted into 0 to 1, picks one of three tones; a fold
            // repeats about every 44 pixels.
            double fold = std::sin(x / 7.0) * 0.5 + 0.5;
            const char* c = fold > 0.75 ? "coral_2" : (fold > 0.35 ? "coral_1" : "coral_0");
            // The sides hang down to 300 and the middle to between 38 and 50 in a slow wave. The
            // floor is painted later from 250 down and covers the lower ends of the side curtains.
            int drop = x < 130 || x > 510 ? 300 : 44 + int(std::sin(x / 40.0) * 6);
            for (int y = 0; y < drop; ++y)
                b.set(x, y, pal(c));
            b.set(x, drop, pal("ink"));
        }
        // The fringe repeats every 16 columns: five at y 40, five set 3 pixels lower, then a gap
        // of six.
        for (int x = 0; x < Backdrops::W; ++x)
            if (x % 16 < 10)
                b.rect(x, 40 + (x % 16 < 5 ? 0 : 3), 1, 6, pal("amber_2"));
        b.rect(0, 250, Backdrops::W, 110, pal("amber_0"));
        for (int y = 250; y < Backdrops::H; y += 6)
            b.rect(0, y, Backdrops::W, 1, pal("coral_0"));
        b.rect(0, 250, Backdrops::W, 2, pal("amber_1"));
        return;
    }
    neon_towers(b, rng, horizon - 10, 90, 170, pal("indigo_1"), 0.3);
    if (bar == "arena_bar")
    {
        // The arena bowl with floodlights sweeping the sky.
        const int rim = 170;
        for (int k = 0; k < 2; ++k)
        {
            int cx = 120 + k * 400;
            for (int y = 0; y < rim; ++y)
            {
                // The beam grows wider with height and leans half a pixel inwards per row. At the
                // top the left one is centred at 205 and the right one at 435, each nearly 60
                // pixels to either side.
                double spread = (rim - y) * 0.35;
                int c0 = cx + (k == 0 ? 1 : -1) * (rim - y) / 2;
                for (int x = int(c0 - spread); x < int(c0 + spread); ++x)
                    if (Dither::on(x, y, 0.18))
                        b.set(x, y, pal("turquoise_3"));
            }
        }
        for (int y = rim; y < horizon + 10; ++y)
        {
            // The square root widens the bowl quickly below the rim and slowly further down, from
            // a half width of 260 to almost 300.
            double t = double(y - rim) / (horizon + 10 - rim);
            int half = int(260 + 40 * std::sqrt(t));
            b.rect(320 - half, y, 2 * half, 1, pal(y < rim + 3 ? "neutral_2" : "neutral_1"));
        }
        // Whole-number division groups the lamps in threes, one cyan followed by two magenta.
        for (int x = 80; x < 560; x += 12)
            b.rect(x, rim + 8, 6, 3, pal(((x / 12) % 3) ? "magenta" : "cyan"));
        for (int k = 0; k < 2; ++k)
        {
            int tx = 116 + k * 404;
            b.rect(tx, rim - 40, 3, 50, pal("neutral_1"));
            b.rect(tx - 6, rim - 48, 15, 8, pal("neutral_2"));
            for (int i = 0; i < 4; ++i)
                b.rect(tx - 5 + i * 4, rim - 47, 2, 2, pal("neutral_4"));
        }
    }
    // The front row is darker, lower and more brightly lit than the one behind, and it comes after
    // the arena so that it can stand in front of the bowl.
    neon_towers(b, rng, horizon + 20, 40, 110, pal("ink"), 0.5);
    Dither::gradient(b, 0, horizon + 20, b.width(), Backdrops::H, {"indigo_2", "ink"});
    // Short neon dashes lie on the street, within about 30 rows of its far edge; some 40 percent
    // of the positions get one.
    for (int x = 0; x < Backdrops::W; x += 3)
        if (rng.next_real() < 0.4)
            b.rect(x, horizon + 22 + int(rng.range_int(0, 30)), 2, 1,
                   pal(rng.next_real() < 0.5 ? "magenta" : "cyan"));
}

void dome(Bitmap& b, const std::string& bar, Pcg32& rng)
{
    // Naming ink twice holds the top of the sky dark for longer before it starts to lighten.
    Dither::gradient(b, 0, 0, b.width(), Backdrops::H, {"ink", "ink", "indigo_1", "indigo_2"});
    const uint64_t seed = Fnv1a::hash("nebula:" + bar);
    for (int y = 0; y < Backdrops::H; ++y)
        for (int x = 0; x < Backdrops::W; ++x)
        {
            // Broad clouds make up 70 percent and finer detail 30, from two different seeds so
            // that the layers do not line up; the sum stays below 1.
            double n = noise(seed, x / 60.0, y / 40.0) * 0.7 + noise(seed + 1, x / 17.0, y / 13.0) * 0.3;
            // The nebula follows a slanting band: full strength where y is 120 + x / 4, so at y
            // 200 for x 320, fading to nothing 110 pixels above or below.
            double band = 1.0 - std::abs((y - 120 - x * 0.25) / 110.0);
            double v = n * std::max(0.0, band);
            // Above 0.55 the cloud is solid, with violet taking over as v rises, half of it at
            // 0.65. From 0.4 to 0.55 it is scattered dots over the sky, which softens the edge.
            if (v > 0.55)
                b.set(x, y, pal(Dither::on(x, y, (v - 0.55) * 5) ? "violet" : "indigo_3"));
            else if (v > 0.4 && Dither::on(x, y, (v - 0.4) * 6))
                b.set(x, y, pal("indigo_3"));
        }
    stars(b, rng, Backdrops::H - 1, 420);
    if (bar == "orbit_bar")
    {
        // A ringed planet, lit from the upper left like everything in the bar.
        const double cx = 470, cy = 120, r = 70;
        // The first pass draws the far half of the ring; the second draws the planet over it and
        // then the near half, so the ring runs behind the planet and across its front.
        for (int pass = 0; pass < 2; ++pass)
        {
            if (pass == 1)
                sphere(b, cx, cy, r, "turquoise_0", "turquoise_1", "turquoise_2");
            // The step is small enough that neighbouring points lie under a third of a pixel
            // apart, so the ring has no holes.
            for (double a = 0; a < 6.2832; a += 0.002)
            {
                double rx = 130 + (int(a * 1000) % 3), ry = 26;
                // The last term tilts the ring: its right end sits 18 pixels lower and its left
                // end 18 higher.
                double x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry + std::cos(a) * 18;
                // y grows downwards, so a positive sine is the lower half of the ring, the part
                // nearer the viewer.
                bool front = std::sin(a) > 0;
                if ((pass == 1) == front)
                    for (int k = 0; k < 6; ++k)
                        b.set(int(x), int(y) + k - 3,
                              pal(k < 2 ? "amber_3" : (k < 4 ? "amber_2" : "amber_1")));
            }
        }
        sphere(b, 110, 70, 16, "neutral_1", "neutral_2", "neutral_3");
    }
    else
    {
        // The observatory: a dome with its shutter open and a telescope at the stars.
        sphere(b, 140, 90, 24, "neutral_1", "neutral_3", "neutral_4");
        // One colour for all three tones makes a flat disc. Set slightly up and to the right of
        // the moon, it leaves a crescent at the lower left.
        sphere(b, 150, 84, 22, "ink", "ink", "ink");
        const int base = 250, cx = 420;
        b.rect(cx - 90, base - 40, 180, 40, pal("neutral_1"));
        b.rect(cx - 90, base - 40, 180, 2, pal("neutral_2"));
        sphere(b, cx, base - 40, 80, "neutral_1", "neutral_2", "neutral_3");
        // The wall covers the lower half of the sphere, so the upper half is left standing as a
        // dome.
        b.rect(cx - 100, base - 40, 200, 120, pal("neutral_1"));
        b.rect(cx - 12, base - 122, 24, 82, pal("ink"));
        // The tube is built from 70 slices, each one pixel higher and shifted right by one every
        // third slice; the last five are lighter and mark its end.
        for (int i = 0; i < 70; ++i)
            b.rect(cx - 4 + i / 3, base - 60 - i, 10, 3, pal(i > 64 ? "neutral_4" : "neutral_3"));
        for (int x = cx - 96; x < cx + 96; x += 12)
            b.rect(x, base - 30, 6, 8, pal("amber_2"));
    }
    // The dome's lattice over the whole sky.
    for (int k = -6; k <= 6; ++k)
        for (int y = 0; y < Backdrops::H; ++y)
        {
            double t = double(y) / Backdrops::H;
            // The ribs fan out from the middle: the first one to the right is at x 356 at the top
            // and approaches 411 at the bottom. Rib 0 stays upright at 320.
            int x = int(320 + k * 70 * (0.4 + 0.6 * std::sqrt(t)) * 1.3);
            if (x >= 0 && x < Backdrops::W && Dither::on(x, y, 0.75))
                b.set(x, y, pal("indigo_3"));
        }
    // Five arcs, highest in the middle: the one for r 200 peaks at y 10 and the next at y 50. Past
    // the end of its circle the clamped root is 0, so the smallest arc runs on level at y 80.
    for (int r = 200; r < 1000; r += 160)
        for (int x = 0; x < Backdrops::W; ++x)
        {
            int y =
                int(-40 + r * 0.35 -
                    std::sqrt(std::max(0.0, double(r * r) - (x - 320.0) * (x - 320.0))) * 0.35 + r * 0.25);
            if (y >= 0 && y < Backdrops::H && Dither::on(x, y, 0.75))
                b.set(x, y, pal("indigo_3"));
        }
}
} // namespace

// Only the bar's id seeds the generator, so the city picks the painter but not the random
// sequence. A city other than neon or dome, including an empty one, is painted as canal.
Bitmap Backdrops::paint(const std::string& city, const std::string& bar)
{
    Bitmap b(W, H);
    b.fill(pal("indigo_1"));
    Pcg32 rng(Fnv1a::hash("artgen:backdrop:" + bar));
    if (city == "neon")
        neon(b, bar, rng);
    else if (city == "dome")
        dome(b, bar, rng);
    else
        canal(b, bar, rng);
    return b;
}

int Backdrops::write_all(const GameContent& content, const std::string& root)
{
    int written = 0;
    for (const auto& [bar, record] : content.bars)
    {
        // This stays empty when no city lists the bar, and paint() then falls back to the canal.
        // If several cities list it, the last one visited wins, as the search does not stop at a
        // match.
        std::string city;
        for (const auto& [city_id, c] : content.cities)
            if (c.contains("bars") && c["bars"].is_array())
                for (const Json& name : c["bars"])
                    if (name.is_string() && name.get<std::string>() == bar)
                        city = city_id;
        // A backdrop that cannot be saved is logged and left out of the count, and the remaining
        // bars are still painted.
        if (paint(city, bar).save_png(root + "/assets/art/generated/room/" + bar + "/backdrop.png"))
            ++written;
        else
            Log::error("artgen: could not write the backdrop of " + bar);
    }
    return written;
}
