/*
 * Paints each drink as a small shaded picture and writes its full and emptied versions as frame
 * sets. paint_drink takes a shape, liquid colours and garnish from look_for and the glass's place
 * on the canvas from outer_box, then builds one Sculpt from back to front: handle or stem, glass,
 * liquid, garnish, highlights. Nothing is kept between calls and chance is seeded from the drink's
 * id, so equal arguments give equal pictures. write_all calls it with changing slosh and glint
 * values to get the frames, then adds one generic empty glass.
 */
#include "ItemSprites.hpp"

#include "FrameSetWriter.hpp"
#include "Sculpt.hpp"

#include "content/Log.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/Pcg32.hpp"

#include <algorithm>
#include <cmath>

namespace
{
enum class Shape
{
    MUG,
    HIGHBALL,
    TUMBLER,
    COUPE
};

enum class Garnish
{
    NONE,
    FOAM,
    STRAW,
    LIME,
    CHERRY
};

struct DrinkLook
{
    Shape shape = Shape::TUMBLER;
    Ramp liquid;
    Garnish garnish = Garnish::NONE;
    bool bubbles = false;
    bool ice = false;
};

// Three ids have fixed looks; any other id seeds its own generator and so keeps its look from run
// to run. Adding or moving a draw changes the look of those drinks.
DrinkLook look_for(const std::string& id)
{
    DrinkLook l;
    if (id == "ale")
    {
        l.shape = Shape::MUG;
        l.liquid = Ramp::of("amber_0", "amber_1", "amber_2");
        l.garnish = Garnish::FOAM;
        l.bubbles = true;
    }
    else if (id == "fizz")
    {
        l.shape = Shape::HIGHBALL;
        l.liquid = Ramp::of("turquoise_0", "turquoise_1", "turquoise_2");
        l.garnish = Garnish::STRAW;
        l.bubbles = true;
    }
    else if (id == "tonic")
    {
        l.shape = Shape::TUMBLER;
        l.liquid = Ramp::of("indigo_3", "violet", "coral_3");
        l.garnish = Garnish::LIME;
        l.ice = true;
    }
    else
    {
        // A drink added by data later: shape and colour fixed by its id.
        Pcg32 rng(Fnv1a::hash("artgen:drink:" + id));
        // Each range_int bound below is the last index of its array, so a longer array needs a
        // higher bound. Mug, foam and ice are not among the chances.
        const Ramp liquids[] = {
            Ramp::of("coral_0", "coral_1", "coral_2"), Ramp::of("amber_1", "amber_2", "amber_3"),
            Ramp::of("indigo_2", "indigo_3", "violet"), Ramp::of("turquoise_1", "turquoise_2", "green")};
        const Shape shapes[] = {Shape::COUPE, Shape::TUMBLER, Shape::HIGHBALL};
        const Garnish garnishes[] = {Garnish::CHERRY, Garnish::STRAW, Garnish::LIME};
        l.liquid = liquids[rng.range_int(0, 3)];
        l.shape = shapes[rng.range_int(0, 2)];
        l.garnish = garnishes[rng.range_int(0, 2)];
        l.bubbles = rng.range_int(0, 1) == 1;
    }
    return l;
}

const Ramp GLASS = Ramp::of("neutral_2", "neutral_3", "neutral_4");

struct Box
{
    int x0, y0, x1, y1; // inclusive
};

// The glass wall and the space inside it, in canvas pixels, for one shape.
Box outer_box(Shape shape, int w, int h)
{
    // Fractions are cut to whole pixels, and glasses with a flat base end at row h - 2. A 22 x 28
    // mug gets x 3 to 14 and y 7 to 26.
    switch (shape)
    {
    case Shape::MUG:
        return {int(w * 0.16), int(h * 0.28), int(w * 0.68), h - 2};
    case Shape::HIGHBALL:
        return {int(w * 0.28), int(h * 0.14), int(w * 0.70), h - 2};
    case Shape::TUMBLER:
        return {int(w * 0.14), int(h * 0.42), int(w * 0.80), h - 2};
    case Shape::COUPE:
        // The bowl ends at 58 percent of the height, which leaves room below for the stem and
        // foot.
        return {int(w * 0.10), int(h * 0.30), int(w * 0.86), int(h * 0.58)};
    }
    return {1, 1, w - 2, h - 2};
}
} // namespace

Bitmap ItemSprites::paint_drink(const std::string& drink_id, int w, int h, double slosh, bool empty,
                                int glint)
{
    const DrinkLook look = look_for(drink_id);
    const Box b = outer_box(look.shape, w, h);
    Sculpt s(w, h);

    // Handle and stem first, so the body paints over their joins.
    if (look.shape == Shape::MUG)
    {
        s.part(GLASS);
        // Two bars start just right of the wall and an upright joins them. At 22 x 28 the bars
        // begin at x 15 on rows 9 and 22, and the upright fills x 17 to 18.
        int hx = b.x1 + 1, hy0 = b.y0 + 2, hy1 = b.y1 - 3;
        s.rect(hx, hy0, std::max(2, w / 6), 2);
        s.rect(hx, hy1 - 1, std::max(2, w / 6), 2);
        s.rect(hx + std::max(2, w / 6) - 1, hy0, 2, hy1 - hy0 + 1);
    }
    if (look.shape == Shape::COUPE)
    {
        s.part(GLASS);
        int cx = (b.x0 + b.x1) / 2;
        s.rect(cx, b.y1, 1, h - 3 - b.y1);
        s.rect(cx - w / 5, h - 3, 2 * (w / 5) + 1, 2);
    }
    s.part(GLASS);
    if (look.shape == Shape::COUPE)
    {
        s.polygon({{double(b.x0), double(b.y0)},
                   {double(b.x1 + 1), double(b.y0)},
                   {(b.x0 + b.x1) / 2.0 + 2.0, double(b.y1 + 1)},
                   {(b.x0 + b.x1) / 2.0 - 1.0, double(b.y1 + 1)}});
    }
    else
    {
        s.rect(b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1);
    }

    // The liquid: a band inside the walls whose surface tilts back when the glass is shoved.
    const int inner_x0 = b.x0 + 1, inner_x1 = b.x1 - 1;
    const int bottom = look.shape == Shape::COUPE ? b.y1 - 1 : b.y1 - 1;
    if (!empty)
    {
        s.part(look.liquid);
        // The mug's surface starts at y0 + 2, directly below the foam, which covers rows y0 - 1 to
        // y0 + 1.
        double full_y = b.y0 + (look.shape == Shape::MUG ? 2.0 : 1.5);
        for (int x = inner_x0; x <= inner_x1; ++x)
        {
            // Runs from 0 at the left wall to 1 at the right. A glass with a single inner column
            // would divide by zero, so it takes 0.
            double along = inner_x1 > inner_x0 ? double(x - inner_x0) / (inner_x1 - inner_x0) : 0.0;
            // y grows downward, so slosh lowers the right side by up to two pixels: in a 22 x 28
            // mug, slosh 1 puts the surface at row 9 on the left and row 11 on the right.
            int top = int(std::round(full_y + slosh * 2.0 * along));
            // Coupe columns away from the middle stop higher, to follow the tapering bowl. At 22 x
            // 28 the middle column, x 10, fills down to row 15, while x 3 stops at row 12.
            for (int y = top; y <= bottom; ++y)
                if (look.shape != Shape::COUPE || (y < b.y1 - (std::abs(x - (b.x0 + b.x1) / 2) * 2) / 3 + 1))
                    s.pixel(x, y);
        }
    }
    else
    {
        // An empty glass shows the dark room through it, then a last drop at the bottom.
        s.part(Ramp::of("indigo_2", "indigo_3", "neutral_2"));
        for (int x = inner_x0 + 1; x <= inner_x1 - 1; ++x)
            for (int y = b.y0 + 1; y <= bottom - 1; ++y)
                if (look.shape != Shape::COUPE || (y < b.y1 - (std::abs(x - (b.x0 + b.x1) / 2) * 2) / 3))
                    s.pixel(x, y);
        s.part(look.liquid);
        s.rect(inner_x0 + 1, bottom - 1, std::max(1, inner_x1 - inner_x0 - 1), 2);
    }

    if (!empty)
    {
        switch (look.garnish)
        {
        case Garnish::FOAM:
            s.part(Ramp::of("neutral_3", "neutral_4", "neutral_4"));
            s.rect(b.x0, b.y0 - 1, b.x1 - b.x0 + 1, 3);
            s.ellipse(b.x0 + 2.0, b.y0 - 1.0, 2.2, 1.8);
            s.ellipse((b.x0 + b.x1) / 2.0 + 0.5, b.y0 - 1.5, 2.4, 2.0);
            s.ellipse(b.x1 - 1.0, b.y0 - 0.5, 2.0, 1.6);
            break;
        case Garnish::STRAW:
            s.part(Ramp::of("coral_1", "coral_2", "coral_3"));
            s.capsule(b.x1 - 2.0, b.y0 + 4.0, b.x1 + 2.5, b.y0 - 4.0, 0.7);
            break;
        case Garnish::LIME:
            s.part(Ramp::of("turquoise_0", "green", "amber_3"));
            s.ellipse(b.x1 - 0.5, b.y0 - 0.5, 2.6, 2.6);
            s.erase_ellipse(b.x1 + 0.5, b.y0 + 2.5, 1.8, 1.4);
            break;
        case Garnish::CHERRY:
            s.part(Ramp::of("coral_0", "coral_1", "coral_3"));
            s.ellipse((b.x0 + b.x1) / 2.0 + 1.0, b.y0 - 1.5, 1.8, 1.8);
            break;
        case Garnish::NONE:
            break;
        }
    }

    // Highlights and bubbles keep their exact colours over the shading.
    const Color white = Palette::color("neutral_4");
    // glint is the phase of the sparkle: the gaps at every fifth row climb one row per step, and
    // every third step moves the streak one column right.
    int streak_x = inner_x0 + (glint % 3 == 2 ? 1 : 0);
    for (int y = b.y0 + 2; y <= b.y1 - 2; ++y)
        if ((y + glint) % 5 != 0)
            s.detail(streak_x, y, white);
    if (!empty && look.bubbles)
    {
        Color fizz = look.liquid.light;
        int mid = (inner_x0 + inner_x1) / 2;
        // Bubbles sit three rows apart and rise two rows per glint, wrapping back to the bottom. A
        // 22 x 28 mug has them at rows 24, 21 and 18 for glint 0, and 22, 19 and 16 for glint 1.
        // The minimum of 3 keeps the modulus above zero in short glasses.
        for (int k = 0; k < 3; ++k)
            s.detail(mid + (k % 2) + 1, bottom - 1 - ((k * 3 + glint * 2) % std::max(3, bottom - b.y0 - 2)),
                     fizz);
    }
    if (!empty && look.ice)
    {
        Color ice = Palette::color("turquoise_3");
        s.detail(inner_x0 + 2, b.y0 + 3, ice);
        s.detail(inner_x0 + 3, b.y0 + 3, ice);
        s.detail(inner_x0 + 2, b.y0 + 4, ice);
        s.detail(inner_x1 - 2, b.y0 + 5, ice);
        s.detail(inner_x1 - 3, b.y0 + 5, ice);
    }
    if (empty)
    {
        // Suds left on the glass wall.
        s.detail(inner_x0 + 1, b.y0 + 3, white);
        s.detail(inner_x1 - 1, b.y0 + 5, Palette::color("neutral_3"));
    }
    return s.render(true);
}

int ItemSprites::write_all(const GameContent& content, const std::string& root)
{
    int written = 0;
    const std::string dir = "assets/art/generated/frames/";
    for (const std::string& id : content.drink_ids)
    {
        FrameSetWriter drink(W, H);
        // Slosh goes 1, 0.5, 0, 0.5, so stepping from the last frame back to the first is no
        // bigger a jump than the others.
        drink.add("slide",
                  {paint_drink(id, W, H, 1.0, false, 0), paint_drink(id, W, H, 0.5, false, 1),
                   paint_drink(id, W, H, 0.0, false, 2), paint_drink(id, W, H, 0.5, false, 3)},
                  10.0, true);
        FrameSetWriter glass(W, H);
        // With no liquid to tilt, the two frames differ only in the streak: glint 2 moves it one
        // column.
        glass.add("slide", {paint_drink(id, W, H, 0.0, true, 0), paint_drink(id, W, H, 0.0, true, 2)}, 6.0,
                  true);
        // A drink counts once, and only when both sets are written; if the first write fails, the
        // second is not tried.
        if (drink.write(root, dir + "drink_" + id) && glass.write(root, dir + "glass_" + id))
            ++written;
        else
            Log::error("artgen: could not write the frames of drink " + id);
    }
    // The plain glass for returns whose drink the view does not know.
    FrameSetWriter plain(W, H);
    // Borrows the tonic's tumbler. A failure here is logged, but this set is not part of the
    // returned count.
    plain.add("slide", {paint_drink("tonic", W, H, 0.0, true, 0), paint_drink("tonic", W, H, 0.0, true, 2)},
              6.0, true);
    if (!plain.write(root, dir + "glass_empty"))
        Log::error("artgen: could not write the plain glass");
    return written;
}
