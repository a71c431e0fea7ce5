/*
 * Paints short counter effects by formula: each frame is worked out from its progress t alone,
 * with no state carried over from the frame before. write() asks paint() for six frames per
 * animation and hands them to one FrameSetWriter. The ink outline goes on last, around whatever
 * the frame has painted.
 */
#include "FxSprites.hpp"

#include "FrameSetWriter.hpp"
#include "content/Palette.hpp"

#include <cmath>

namespace
{
constexpr double PI = 3.14159265358979323846;

// Below a radius of 1 the drop covers so few pixels that the highlight would replace its body
// colour, so it is left out.
void drop(Bitmap& b, double x, double y, double r, const Color& body, const Color& lit)
{
    b.ellipse(x, y, r, r, body);
    if (r >= 1.0)
        b.set(int(std::floor(x - r / 2.0)), int(std::floor(y - r / 2.0)), lit);
}
} // namespace

Bitmap FxSprites::paint(const std::string& animation, int i, int n)
{
    Bitmap b(W, H);
    // Six frames give t = 0, 0.2, 0.4, 0.6, 0.8 and 1. A single frame gets the end state and
    // avoids dividing by zero.
    const double t = n > 1 ? double(i) / double(n - 1) : 1.0;
    const double cx = W / 2.0, floor_y = H - 1.0;
    if (animation == "splash")
    {
        // Foam thrown up in an arc, falling back and thinning out.
        const Color foam = Palette::color("neutral_4"), body = Palette::color("amber_3"),
                    lit = Palette::color("neutral_4");
        for (int k = 0; k < 7; ++k)
        {
            // Seven drops fan out from 27 to 153 degrees; the minus before the cosine below puts
            // the first one on the left.
            const double a = PI * (0.15 + 0.7 * k / 6.0);
            const double reach = 3.0 + 8.0 * t;
            // The height peaks at 10 pixels near t = 0.42. The cap at 1.0 holds it at zero from
            // about t = 0.83, where the sine would otherwise turn negative and push drops below
            // the counter.
            const double rise = 10.0 * std::sin(PI * std::min(1.0, t * 1.2));
            const double x = cx - std::cos(a) * reach;
            const double y = floor_y - 2.0 - std::sin(a) * rise;
            drop(b, x, y, k % 2 == 0 ? 1.6 - t : 1.1 - 0.6 * t, k % 3 == 0 ? foam : body, lit);
        }
        if (t < 0.5)
            b.ellipse(cx, floor_y - 1.0, 4.0 - 4.0 * t, 1.5, foam);
    }
    else if (animation == "spill")
    {
        // A puddle that spreads over the counter's edge and drips.
        const Color body = Palette::color("amber_2"), edge = Palette::color("amber_0"),
                    lit = Palette::color("amber_3");
        // The half-width grows from 3 to 11; with the 0.8 of the edge it ends at 11.8, just within
        // the 12 pixels on either side of the centre.
        const double w = 3.0 + 8.0 * t;
        // The wider ellipse is painted first, so what the body leaves uncovered remains as a rim.
        b.ellipse(cx, floor_y - 1.0, w + 0.8, 2.2, edge);
        b.ellipse(cx, floor_y - 1.2, w, 1.6, body);
        b.hline(int(cx - w / 2.0), int(cx), int(floor_y - 2.0), lit);
        for (int k = 0; k < 3; ++k)
        {
            // The spacing grows with the puddle: at t = 1 the drops stand at x = 3, 11.8 and 20.6.
            const double x = cx - w + 2.0 + k * w * 0.8;
            const double y = floor_y - 4.0 - 6.0 * (1.0 - t) * (k % 2 == 0 ? 1.0 : 0.6);
            drop(b, x, y, 1.0, body, lit);
        }
    }
    else
    {
        // Shards of glass flying out and down, catching the light.
        const Color glass = Palette::color("turquoise_3"), dark = Palette::color("turquoise_1"),
                    lit = Palette::color("neutral_4");
        for (int k = 0; k < 8; ++k)
        {
            const double a = PI * (0.05 + 0.9 * k / 7.0);
            const double reach = 2.0 + 9.0 * t;
            // Shards rise and are back down at t = 1, the odd ones reaching full height and the
            // even ones 0.6 of it.
            const double up = 9.0 * std::sin(PI * t) * (0.6 + 0.4 * (k % 2));
            const int x = int(std::round(cx - std::cos(a) * reach));
            const int y = int(std::round(floor_y - 1.0 - std::sin(a) * up));
            const Color c = k % 3 == 0 ? lit : (k % 3 == 1 ? glass : dark);
            b.set(x, y, c);
            // A second pixel on the diagonal makes a sliver; the last two of six frames keep
            // single pixels.
            if (t < 0.8)
                b.set(x + (k % 2 == 0 ? 1 : -1), y - 1, c);
        }
        // The crossed lines of the breaking glass show only in the first two of six frames, t = 0
        // and 0.2.
        if (t < 0.3)
        {
            b.line(int(cx) - 2, int(floor_y), int(cx) + 2, int(floor_y) - 4, glass);
            b.line(int(cx) + 2, int(floor_y), int(cx) - 1, int(floor_y) - 5, dark);
        }
    }
    b.outline(Palette::color("ink"));
    return b;
}

bool FxSprites::write(const std::string& root)
{
    FrameSetWriter set(W, H);
    for (const char* name : {"splash", "spill", "shatter"})
    {
        std::vector<Bitmap> frames;
        for (int i = 0; i < 6; ++i)
            frames.push_back(paint(name, i, 6));
        set.add(name, frames, 18.0, false);
    }
    return set.write(root, "assets/art/generated/frames/fx_splash");
}
