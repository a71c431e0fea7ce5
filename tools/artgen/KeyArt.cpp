#include "KeyArt.hpp"

#include "Backdrops.hpp"
#include "BartenderSprites.hpp"
#include "Dither.hpp"
#include "ItemSprites.hpp"
#include "PersonPainter.hpp"

#include "content/Palette.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/Pcg32.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int COUNTER_Y = 262; // top of the counter
constexpr int WINDOW_X0 = 36;
constexpr int WINDOW_X1 = 292;
constexpr int WINDOW_Y0 = 34;
constexpr int WINDOW_Y1 = 214;
constexpr int SHELF_X0 = 330;

Color pal(const char* name)
{
    return Palette::color(name);
}

void wall(Bitmap& b)
{
    Dither::gradient(b, 0, 0, KeyArt::W, COUNTER_Y, {"ink", "indigo_1", "indigo_1", "indigo_2"});
    // Wainscot below the window line, and its rail.
    Dither::gradient(b, 0, 226, KeyArt::W, COUNTER_Y, {"coral_0", "ink"});
    b.rect(0, 224, KeyArt::W, 2, pal("amber_0"));
    b.hline(0, KeyArt::W - 1, 224, pal("amber_1"));
    for (int x = 18; x < KeyArt::W; x += 52)
        b.vline(x, 228, COUNTER_Y - 1, pal("ink"));
}

// The canal city through the window: the ferry bar's own view, its skyline and moon in the panes.
void window(Bitmap& b)
{
    const Bitmap view = Backdrops::paint("canal", "ferry_bar");
    const int w = WINDOW_X1 - WINDOW_X0;
    const int h = WINDOW_Y1 - WINDOW_Y0;
    const int ox = 70;
    const int oy = 120;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.set(WINDOW_X0 + x, WINDOW_Y0 + y, view.get(ox + x, oy + y));
    // The moon in the upper panes, a crescent with a ring of haze.
    const double mx = WINDOW_X0 + 196.0;
    const double my = WINDOW_Y0 + 34.0;
    for (int y = WINDOW_Y0; y < WINDOW_Y0 + 70; ++y)
        for (int x = WINDOW_X0 + 150; x < WINDOW_X1; ++x)
        {
            const double d = std::hypot(x + 0.5 - mx, y + 0.5 - my);
            const double cut = std::hypot(x + 0.5 - (mx + 6), y + 0.5 - (my - 4));
            if (d <= 14.0 && cut > 12.0)
                b.set(x, y, pal(d < 12.5 ? "amber_3" : "neutral_3"));
            else if (d > 14.0 && d < 22.0 && Dither::on(x, y, 0.22 * (22.0 - d) / 8.0))
                b.set(x, y, pal("indigo_3"));
        }
    // Frame and glazing bars in dark wood, a lit inner edge on the frame.
    const Color wood = pal("coral_0");
    const Color dark = pal("ink");
    b.rect(WINDOW_X0 - 8, WINDOW_Y0 - 8, w + 16, 8, wood);
    b.rect(WINDOW_X0 - 8, WINDOW_Y1, w + 16, 10, wood);
    b.rect(WINDOW_X0 - 8, WINDOW_Y0, 8, h, wood);
    b.rect(WINDOW_X1, WINDOW_Y0, 8, h, wood);
    b.hline(WINDOW_X0 - 10, WINDOW_X1 + 9, WINDOW_Y1 + 10, pal("amber_1"));
    b.hline(WINDOW_X0 - 10, WINDOW_X1 + 9, WINDOW_Y1 + 11, dark);
    for (int k = 1; k < 4; ++k)
    {
        const int x = WINDOW_X0 + w * k / 4;
        b.rect(x - 2, WINDOW_Y0, 4, h, wood);
        b.vline(x + 2, WINDOW_Y0, WINDOW_Y1 - 1, dark);
    }
    b.rect(WINDOW_X0, WINDOW_Y0 + h / 2 - 2, w, 4, wood);
    b.hline(WINDOW_X0, WINDOW_X1 - 1, WINDOW_Y0 + h / 2 + 2, dark);
    b.hline(WINDOW_X0, WINDOW_X1 - 1, WINDOW_Y0, dark);
    b.vline(WINDOW_X0, WINDOW_Y0, WINDOW_Y1 - 1, dark);
    // A sheen across the glass.
    for (int i = 0; i < 60; ++i)
    {
        const int x = WINDOW_X0 + 20 + i;
        const int y = WINDOW_Y1 - 8 - i;
        if (b.get(x, y) != wood && Dither::on(x, y, 0.5))
            b.set(x, y, pal("indigo_3"));
    }
}

// Bottles in rows on lit shelves: each a body, a neck and a glint, coloured by chance.
void shelves(Bitmap& b)
{
    Pcg32 rng(Fnv1a::hash("keyart:shelves"));
    static const char* const GLASS[][3] = {{"turquoise_0", "turquoise_2", "cyan"},
                                           {"coral_0", "coral_2", "coral_3"},
                                           {"indigo_2", "violet", "neutral_4"},
                                           {"amber_0", "amber_2", "amber_3"},
                                           {"turquoise_0", "green", "turquoise_3"}};
    // The mirror behind the bottles, darker than the wall.
    Dither::gradient(b, SHELF_X0, 40, KeyArt::W, 214, {"indigo_1", "ink", "indigo_1"});
    for (int shelf = 0; shelf < 3; ++shelf)
    {
        const int y = 92 + shelf * 60;
        // Light spilling down from the strip under the shelf above.
        for (int yy = y - 48; yy < y; ++yy)
            for (int x = SHELF_X0; x < KeyArt::W; ++x)
                if (Dither::on(x, yy, 0.35 * (yy - (y - 48)) / 48.0))
                    b.set(x, yy, pal("indigo_2"));
        for (int x = SHELF_X0 + 6; x < KeyArt::W - 8;)
        {
            const auto& g = GLASS[rng.range_int(0, 4)];
            const int bw = int(rng.range_int(6, 9));
            const int bh = int(rng.range_int(16, 30));
            const int neck = std::max(2, bw / 3);
            const int top = y - bh;
            b.rect(x, top + bh / 3, bw, bh - bh / 3, pal(g[1]));
            b.rect(x + (bw - neck) / 2, top, neck, bh / 3, pal(g[1]));
            b.vline(x + bw - 1, top + bh / 3, y - 1, pal(g[0]));
            b.vline(x + 1, top + bh / 3 + 1, y - 3, pal(g[2]));
            b.set(x + 1, top + bh / 3, pal("neutral_4"));
            b.rect(x + (bw - neck) / 2, top - 1, neck, 1, pal("ink"));
            if (rng.range_int(0, 2) == 0)
                b.rect(x + 1, top + bh / 2, bw - 2, 4, pal("neutral_3"));
            x += bw + int(rng.range_int(2, 6));
        }
        b.rect(SHELF_X0, y, KeyArt::W - SHELF_X0, 3, pal("amber_1"));
        b.hline(SHELF_X0, KeyArt::W - 1, y, pal("amber_3"));
        b.hline(SHELF_X0, KeyArt::W - 1, y + 3, pal("ink"));
    }
    b.rect(SHELF_X0 - 6, 36, 6, 188, pal("coral_0"));
    b.vline(SHELF_X0 - 6, 36, 223, pal("amber_1"));
}

// A neon cocktail glass over the shelves: a cyan tube with its glow dithered into the wall.
void neon(Bitmap& b)
{
    const double cx = 486.0;
    const double cy = 16.0;
    auto tube = [&](double x, double y)
    {
        // The bowl's rim, its two sides, the stem and the foot.
        const double u = x - cx;
        const double v = y - cy;
        auto seg = [](double px, double py, double ax, double ay, double bx, double by)
        {
            const double dx = bx - ax, dy = by - ay;
            const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            return std::hypot(px - ax - t * dx, py - ay - t * dy);
        };
        return std::min({seg(u, v, -18, 0, 18, 0), seg(u, v, -18, 0, 0, 16), seg(u, v, 18, 0, 0, 16),
                         seg(u, v, 0, 16, 0, 27), seg(u, v, -8, 27, 8, 27), seg(u, v, 8, 4, 14, -6)});
    };
    for (int y = 0; y < 52; ++y)
        for (int x = 450; x < 524; ++x)
        {
            const double d = tube(x + 0.5, y + 0.5);
            if (d < 1.2)
                b.set(x, y, pal("neutral_4"));
            else if (d < 2.2)
                b.set(x, y, pal("cyan"));
            else if (d < 7.0 && Dither::on(x, y, 0.45 * (7.0 - d) / 4.8))
                b.set(x, y, pal("turquoise_1"));
        }
    // The cherry.
    for (int y = 0; y < 52; ++y)
        for (int x = 450; x < 524; ++x)
            if (std::hypot(x + 0.5 - (cx + 15), y + 0.5 - (cy - 8)) < 2.6)
                b.set(x, y, pal("coral_2"));
}

// Lamps over the counter, each throwing a dithered cone of warm light down to it.
void lamps(Bitmap& b)
{
    for (int cx : {170, 420})
    {
        b.vline(cx, 0, 96, pal("ink"));
        for (int y = 104; y < COUNTER_Y; ++y)
        {
            const double half = 10.0 + (y - 104) * 0.42;
            const double fade = 0.34 * (1.0 - (y - 104.0) / (COUNTER_Y - 104.0) * 0.6);
            for (int x = int(cx - half); x <= int(cx + half); ++x)
                if (b.inside(x, y) && Dither::on(x, y, fade * (1.0 - std::abs(x - cx) / half)))
                    b.set(x, y, pal(y < 150 ? "amber_2" : "amber_1"));
        }
        for (int y = 96; y < 106; ++y)
        {
            const int half = 3 + (y - 96);
            b.hline(cx - half, cx + half, y, pal(y < 99 ? "amber_0" : "amber_1"));
            b.set(cx - half, y, pal("amber_2"));
        }
        b.hline(cx - 13, cx + 13, 106, pal("ink"));
        b.rect(cx - 3, 106, 7, 3, pal("neutral_4"));
        b.rect(cx - 2, 109, 5, 1, pal("amber_3"));
    }
}

// Vela at the far end of the counter, a glass in her hand, turned towards the room.
void vela(Bitmap& b)
{
    PersonLook look = BartenderSprites::look();
    look.width *= 4;
    look.height *= 4;
    Pose pose;
    pose.arms = Pose::Arms::FORWARD;
    pose.face = Pose::Face::HAPPY;
    pose.glass = true;
    pose.arm_lift = 0.6;
    const Bitmap figure = PersonPainter::paint(look, pose);
    // Standing behind the counter: it hides her from the hips down.
    const int x = 492;
    const int y = COUNTER_Y + 64 - figure.height();
    for (int yy = 0; yy < figure.height() && y + yy < COUNTER_Y; ++yy)
        for (int xx = 0; xx < figure.width(); ++xx)
            if (figure.opaque(xx, yy))
                b.set(x + xx, y + yy, figure.get(xx, yy));
    // A rim of lamp light on her far side.
    for (int yy = 0; yy < figure.height() && y + yy < COUNTER_Y; ++yy)
        for (int xx = figure.width() - 1; xx > 0; --xx)
            if (figure.opaque(xx, yy))
            {
                if (figure.get(xx, yy) == pal("ink") && figure.opaque(xx - 1, yy) &&
                    figure.get(xx - 1, yy) != pal("ink"))
                    b.set(x + xx - 1, y + yy, pal("amber_3"));
                break;
            }
}

// The counter across the foreground: a lit top, panelled front, brass foot rail and drinks.
void counter(Bitmap& b)
{
    b.rect(0, COUNTER_Y, KeyArt::W, 12, pal("amber_1"));
    b.hline(0, KeyArt::W - 1, COUNTER_Y, pal("amber_3"));
    b.hline(0, KeyArt::W - 1, COUNTER_Y + 1, pal("amber_2"));
    b.hline(0, KeyArt::W - 1, COUNTER_Y + 11, pal("amber_0"));
    b.rect(0, COUNTER_Y + 12, KeyArt::W, 2, pal("ink"));
    Dither::gradient(b, 0, COUNTER_Y + 14, KeyArt::W, KeyArt::H, {"coral_0", "indigo_1", "ink"});
    for (int x = 8; x < KeyArt::W; x += 80)
    {
        Dither::gradient(b, x, COUNTER_Y + 24, x + 64, COUNTER_Y + 80, {"coral_0", "coral_0", "indigo_1"});
        b.hline(x, x + 63, COUNTER_Y + 24, pal("coral_1"));
        b.vline(x, COUNTER_Y + 24, COUNTER_Y + 79, pal("coral_1"));
        b.hline(x, x + 63, COUNTER_Y + 80, pal("ink"));
        b.vline(x + 64, COUNTER_Y + 24, COUNTER_Y + 80, pal("ink"));
    }
    b.rect(0, KeyArt::H - 12, KeyArt::W, 3, pal("amber_2"));
    b.hline(0, KeyArt::W - 1, KeyArt::H - 12, pal("amber_3"));
    b.hline(0, KeyArt::W - 1, KeyArt::H - 9, pal("ink"));
    // Drinks waiting on the counter, glinting under the lamps.
    const struct
    {
        const char* drink;
        int x;
    } glasses[] = {{"ale", 150}, {"fizz", 188}, {"tonic", 404}, {"ale", 470}};
    for (const auto& g : glasses)
    {
        const Bitmap glass = ItemSprites::paint_drink(g.drink, 16, 16, 0.0, false, 1).enlarged(2);
        b.blit(glass, g.x, COUNTER_Y + 4 - glass.height());
    }
}
} // namespace

Bitmap KeyArt::paint()
{
    Bitmap b(W, H);
    wall(b);
    window(b);
    shelves(b);
    neon(b);
    lamps(b);
    vela(b);
    counter(b);
    return b;
}
