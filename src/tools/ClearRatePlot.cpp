/*
 * Draws balance rows as a bar chart in an RGBA image in memory and can save it as a PNG. The
 * render method does the layout: rate_y turns a clear rate into a pixel row, column turns an index
 * into a bar's edges, and Canvas paints the shapes and text. Later shapes are blended over earlier
 * ones, so the order of calls in render decides what stays visible. The write method renders first
 * and then passes the pixels to stb.
 */
#include "tools/ClearRatePlot.hpp"

#include "content/ContentIds.hpp"
#include "content/Palette.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

namespace
{
// Holds only a reference, so the image must outlive it, and its rgba must already have width *
// height * 4 bytes.
class Canvas
{
public:
    explicit Canvas(ClearRatePlot::Image& image) : _img(image) {}

    // The end edges are exclusive: from 0 to 2 covers pixels 0 and 1. The clipping is what lets
    // blend index the buffer without a check of its own; a box wholly outside leaves the loops
    // empty.
    void fill(int x0, int y0, int x1, int y1, Color c)
    {
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, _img.width);
        y1 = std::min(y1, _img.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                blend(x, y, c);
    }

    void line(double x0, double y0, double x1, double y1, int thick, Color c)
    {
        // One step per pixel of the longer axis leaves no gaps: 3 across and 10 down takes 10
        // steps. The minimum of 1 keeps a line of no length from dividing by zero.
        int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(x1 - x0), std::abs(y1 - y0)))));
        for (int i = 0; i <= steps; ++i)
        {
            double t = static_cast<double>(i) / steps;
            int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Centres the square on the point: a thickness of 2 at x 10 covers 9 and 10.
            // Neighbouring squares overlap, so a translucent colour would build up along the line.
            fill(x - thick / 2, y - thick / 2, x - thick / 2 + thick, y - thick / 2 + thick, c);
        }
    }

    void dashed(int x0, int x1, int y, Color c)
    {
        // Four pixels on, four off, with the last dash cut at x1: from 0 to 10 paints 0 to 3 and 8
        // to 9.
        for (int x = x0; x < x1; x += 8)
            fill(x, y, std::min(x + 4, x1), y + 1, c);
    }

    // Text from stb's quad font, every quad filled at `scale` times its size.
    void text(int x, int y, const std::string& s, Color c, int scale = 1)
    {
        // Shared by all calls, so text must not run on two threads at once. At 64 bytes a quad it
        // holds 937 quads, and stb stops when it is full.
        static char buffer[60000];
        std::string copy = s;
        int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof(buffer));
        for (int q = 0; q < quads; ++q)
        {
            // A vertex is three floats and a four-byte colour, 16 bytes in all, so offset 32 is
            // the third vertex, the corner opposite the first.
            const float* v0 = reinterpret_cast<const float*>(buffer + q * 64);
            const float* v2 = reinterpret_cast<const float*>(buffer + q * 64 + 32);
            fill(x + static_cast<int>(v0[0] * scale), y + static_cast<int>(v0[1] * scale),
                 x + static_cast<int>(v2[0] * scale), y + static_cast<int>(v2[1] * scale), c);
        }
    }

    static int text_width(const std::string& s, int scale = 1)
    {
        std::string copy = s;
        return stb_easy_font_width(copy.data()) * scale;
    }

private:
    // Expects coordinates inside the image. Mixes by the colour's alpha: 200 over 100 at 0.35
    // gives 135. The pixel itself always ends up opaque.
    void blend(int x, int y, Color c)
    {
        std::uint8_t* p = &_img.rgba[(static_cast<size_t>(y) * _img.width + x) * 4];
        double a = c.a;
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] * (1 - a) + c.r8() * a));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] * (1 - a) + c.g8() * a));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] * (1 - a) + c.b8() * a));
        p[3] = 255;
    }

    ClearRatePlot::Image& _img;
};

// Pixel rows count downward, so a rate of 1 lands on PLOT_TOP and 0 on PLOT_BOTTOM. Rates beyond
// that range are clamped to keep bars inside the plot.
int rate_y(double rate)
{
    double r = std::clamp(rate, 0.0, 1.0);
    return ClearRatePlot::PLOT_BOTTOM -
           static_cast<int>(std::lround(r * (ClearRatePlot::PLOT_BOTTOM - ClearRatePlot::PLOT_TOP)));
}
} // namespace

// Packs red into the highest byte and alpha into the lowest: an opaque 1, 2, 3 reads 0x010203FF.
// Outside the image it gives 0, which no rendered pixel equals, as their alpha is 255.
std::uint32_t ClearRatePlot::Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Splits the plot into n equal slices and leaves 18% free on both sides of the bar: with slices
// 100 wide, bar 1 runs from 118 to 182 past PLOT_LEFT. A bar stays at least one pixel wide however
// many rows there are.
std::pair<int, int> ClearRatePlot::column(size_t i, size_t n)
{
    double w = static_cast<double>(PLOT_RIGHT - PLOT_LEFT) / static_cast<double>(std::max<size_t>(n, 1));
    int left = PLOT_LEFT + static_cast<int>(std::lround(w * i + w * 0.18));
    int right = PLOT_LEFT + static_cast<int>(std::lround(w * (i + 1) - w * 0.18));
    return {left, std::max(right, left + 1)};
}

const char* ClearRatePlot::city_color(const std::string& city)
{
    if (city == ContentIds::Cities::CANAL)
        return "turquoise_1";
    if (city == ContentIds::Cities::NEON)
        return "magenta";
    if (city == ContentIds::Cities::DOME)
        return "amber_2";
    return "neutral_3";
}

ClearRatePlot::Image ClearRatePlot::render(const std::vector<BalanceRow>& rows, const std::string& title)
{
    Image img;
    img.width = WIDTH;
    img.height = HEIGHT;
    img.rgba.assign(static_cast<size_t>(WIDTH) * HEIGHT * 4, 0);
    Canvas cv(img);
    // Has to come first, as it covers the whole image.
    cv.fill(0, 0, WIDTH, HEIGHT, Palette::color("ink"));
    cv.text(PLOT_LEFT, 14, title, Palette::color("neutral_4"), 2);

    // The goal posts: a first level most players clear, a finale about half of them do.
    cv.fill(PLOT_LEFT, rate_y(0.70), PLOT_RIGHT, rate_y(0.40), Palette::color("coral_0").with_alpha(0.35));
    for (int pct = 0; pct <= 100; pct += 25)
    {
        int y = rate_y(pct / 100.0);
        cv.fill(PLOT_LEFT, y, PLOT_RIGHT, y + 1, Palette::color("neutral_1"));
        std::string label = fmt::format("{}%", pct);
        // Subtracting the text width aligns the labels on the right, ending 8 pixels before the
        // plot.
        cv.text(PLOT_LEFT - 8 - Canvas::text_width(label), y - 4, label, Palette::color("neutral_3"));
    }
    cv.dashed(PLOT_LEFT, PLOT_RIGHT, rate_y(0.90), Palette::color("green"));

    // Bar tops are collected here and joined after the loop, so that no later bar covers the line.
    std::vector<std::pair<double, double>> tops;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const BalanceRow& row = rows[i];
        auto [left, right] = column(i, rows.size());
        int top = rate_y(row.clear_rate);
        cv.fill(left, top, right, PLOT_BOTTOM, Palette::color(city_color(row.city)));
        if (row.watchdog_hits > 0) // a watchdog removal is a bug in the data or rules: mark it loudly
            cv.fill(left, PLOT_BOTTOM + 2, right, PLOT_BOTTOM + 6, Palette::color("coral_2"));
        tops.push_back({(left + right) / 2.0, static_cast<double>(top)});

        std::string value = fmt::format("{}", static_cast<int>(std::lround(row.clear_rate * 100)));
        cv.text((left + right) / 2 - Canvas::text_width(value) / 2, top - 12, value,
                Palette::color("neutral_4"));
        // Alternate label rows so neighbouring ids never overlap.
        int label_y = PLOT_BOTTOM + 10 + static_cast<int>(i % 2) * 14;
        std::string label = row.level;
        cv.text((left + right) / 2 - Canvas::text_width(label) / 2, label_y, label,
                Palette::color("neutral_3"));
    }
    // Starts at the second point, so no rows or a single row draw no line.
    for (size_t i = 1; i < tops.size(); ++i)
        cv.line(tops[i - 1].first, tops[i - 1].second, tops[i].first, tops[i].second, 2,
                Palette::color("neutral_4"));

    // Legend: one swatch per city in the order the rows bring them.
    int lx = PLOT_LEFT;
    std::vector<std::string> seen;
    for (const BalanceRow& row : rows)
    {
        if (std::find(seen.begin(), seen.end(), row.city) != seen.end())
            continue;
        seen.push_back(row.city);
        cv.fill(lx, HEIGHT - 30, lx + 12, HEIGHT - 18, Palette::color(city_color(row.city)));
        cv.text(lx + 18, HEIGHT - 30, row.city.empty() ? "other" : row.city, Palette::color("neutral_4"));
        // The text starts 18 past the swatch's left edge, which leaves a gap of 12 before the next
        // swatch.
        lx += 30 + Canvas::text_width(row.city.empty() ? "other" : row.city);
    }
    cv.text(lx + 12, HEIGHT - 30, "band: finale target 40-70%   dashes: 90%", Palette::color("neutral_3"));
    return img;
}

bool ClearRatePlot::write(const std::string& path, const std::vector<BalanceRow>& rows,
                          const std::string& title, std::string& error)
{
    Image img = render(rows, title);
    // The last argument is the length of a pixel row in bytes, 4 per pixel without padding. A
    // result of 0 means failure, and only then is error set.
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, img.rgba.data(), img.width * 4))
    {
        error = fmt::format("ClearRatePlot: could not write {}", path);
        return false;
    }
    return true;
}
