/*
 * Paints the program icon at six sizes and saves each one as a PNG. Every pixel centre is mapped
 * onto a 32-unit square and tested against the shapes in turn; a later shape overwrites an earlier
 * one, so the order of the tests is the stacking order. The painting uses no random numbers, so a
 * size comes out the same on each run.
 */
#include "AppIcon.hpp"

#include "content/Log.hpp"
#include "content/Palette.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
// Shapes are laid out on a 32-unit square and tested at each pixel's centre.
constexpr double UNITS = 32.0;

bool in_rounded_square(double x, double y, double margin, double radius)
{
    // Distance is measured to an inner square and is zero inside it. With margin 1 and radius 6
    // that square runs from 7 to 25: the point 3, 3 gives 16 + 16 = 32, within 36, while 2, 2
    // gives 50 and falls outside the rounded corner.
    double lo = margin + radius;
    double hi = UNITS - margin - radius;
    double dx = std::max({lo - x, 0.0, x - hi});
    double dy = std::max({lo - y, 0.0, y - hi});
    return dx * dx + dy * dy <= radius * radius;
}

// The bowl of the glass: a triangle with its point down.
bool in_bowl(double x, double y, double top, double tip, double half_width)
{
    if (y < top || y > tip)
        return false;
    // The half width shrinks evenly to zero at the tip: 9 at y 10, 4.5 at y 15.
    double half = half_width * (tip - y) / (tip - top);
    return std::abs(x - 16.0) <= half;
}

// A four-pointed star: the points thin out along concave sides.
bool in_star(double x, double y, double cx, double cy, double r)
{
    // With r 5 the points reach 5 units along the axes but just 1.25 each way on the diagonal.
    return std::sqrt(std::abs(x - cx)) + std::sqrt(std::abs(y - cy)) <= std::sqrt(r);
}
} // namespace

const std::vector<int>& AppIcon::sizes()
{
    static const std::vector<int> SIZES = {16, 32, 48, 64, 128, 256};
    return SIZES;
}

Bitmap AppIcon::paint(int size_px)
{
    const Color plate = Palette::color("indigo_1");
    const Color rim = Palette::color("indigo_3");
    const Color glass = Palette::color("neutral_4");
    const Color drink = Palette::color("turquoise_2");
    const Color drink_deep = Palette::color("turquoise_1");
    const Color cherry = Palette::color("coral_2");
    const Color star = Palette::color("amber_2");

    Bitmap b(size_px, size_px);
    // Square units per pixel: 2 at 16 pixels, 0.125 at 256. The line width is therefore 2 units at
    // 16 pixels and 1.2 from 32 upwards.
    const double unit = UNITS / size_px;
    // Lines stay at least one pixel wide at the smallest size.
    const double line = std::max(1.0 * unit, 1.2);
    for (int py = 0; py < size_px; ++py)
        for (int px = 0; px < size_px; ++px)
        {
            const double x = (px + 0.5) * unit;
            const double y = (py + 0.5) * unit;
            if (!in_rounded_square(x, y, 1.0, 6.0))
                continue;
            // Taking the line off the radius as well as adding it to the margin keeps the corner
            // centres in place, so the rim is equally wide all round.
            Color c = in_rounded_square(x, y, 1.0 + line, 6.0 - line) ? plate : rim;
            if (in_bowl(x, y, 10.0, 20.0, 9.0))
            {
                c = glass;
                if (in_bowl(x, y, 10.0 + line, 20.0 - line * 0.7, 9.0 - line * 1.6))
                    c = y < 13.0 ? plate : (x < 16.0 ? drink : drink_deep);
            }
            if (std::abs(x - 16.0) <= line * 0.5 && y >= 19.5 && y <= 26.0)
                c = glass;
            if (std::abs(y - 26.0) <= line * 0.5 && std::abs(x - 16.0) <= 5.5)
                c = glass;
            if (std::hypot(x - 20.5, y - 11.5) <= 2.0)
                c = cherry;
            if (in_star(x, y, 24.0, 6.5, 5.0))
                c = star;
            b.set(px, py, c);
        }
    return b;
}

int AppIcon::write_all(const std::string& root)
{
    const std::string dir = root + "/assets/art/generated/icon";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    int written = 0;
    for (int size : sizes())
    {
        const std::string path = dir + "/icon_" + std::to_string(size) + ".png";
        if (paint(size).save_png(path))
            ++written;
        else
            Log::error("artgen: could not write " + path);
    }
    return written;
}
