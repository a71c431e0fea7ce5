/*
 * Rasterises polygons, ellipses and thick lines into an RGBA byte buffer and saves it as a PNG.
 * The shapes all end in plot, which clips to the picture and picks one of an ink's two colours per
 * pixel. Later shapes overwrite earlier ones, so call order is the only depth there is. Pixels
 * start with alpha 0 and turn opaque once plotted, which leaves unpainted areas transparent.
 */
#include "PixelCanvas.hpp"

#include "content/Palette.hpp"
#include "content/TextFile.hpp"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace
{
// Ordered 4 x 4 dither thresholds, spread so any mix shows an even pattern.
constexpr int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// stb hands over the encoded PNG through this callback; appending with an explicit size keeps the
// zero bytes a PNG contains.
void append_bytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
} // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : _rgba(static_cast<size_t>(width) * height * 4, 0), _w(width), _h(height)
{
}

void PixelCanvas::clear()
{
    std::fill(_rgba.begin(), _rgba.end(), 0);
}

void PixelCanvas::plot(int x, int y, const Ink& ink)
{
    if (x < 0 || y < 0 || x >= _w || y >= _h)
        return;
    // The threshold depends on the pixel's place alone, so touching shapes in the same ink join
    // without a break in the pattern. A mix of 0.5 shows b in cells 0 to 7, half of the 16; 0
    // shows it in none and 1 in all.
    bool second = (BAYER[y & 3][x & 3] + 0.5) / 16.0 < ink.mix;
    const Color& c = second ? ink.b : ink.a;
    uint8_t* p = _rgba.data() + (static_cast<size_t>(y) * _w + x) * 4;
    p[0] = c.r8();
    p[1] = c.g8();
    p[2] = c.b8();
    p[3] = 255;
}

bool PixelCanvas::opaque(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _w || y >= _h)
        return false;
    return _rgba[(static_cast<size_t>(y) * _w + x) * 4 + 3] > 0;
}

void PixelCanvas::fill_polygon(const std::vector<P>& points, const Ink& ink)
{
    if (points.size() < 3)
        return;
    double top = points[0].y;
    double bottom = points[0].y;
    for (const P& p : points)
    {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(_h - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y)
    {
        // Pixel centres inside the outline (even-odd rule), so shared edges neither gap nor double.
        double cy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < points.size(); ++i)
        {
            const P& a = points[i];
            const P& b = points[(i + 1) % points.size()];
            // Counting one end of an edge but not the other makes a vertex on the scan line count
            // once where the outline passes through it. Level edges are skipped too, so the
            // division below never meets b.y == a.y.
            if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
                xs.push_back(a.x + (cy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
        {
            // A pixel belongs to the span if its centre lies at or after the left crossing and
            // before the right one: 2.0 to 5.0 fills 2, 3 and 4, and a neighbour starting at 5.0
            // begins with pixel 5.
            int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
            int x1 = static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1;
            for (int x = std::max(0, x0); x <= std::min(_w - 1, x1); ++x)
                plot(x, y, ink);
        }
    }
}

void PixelCanvas::fill_ellipse(P centre, double rx, double ry, const Ink& ink)
{
    if (rx <= 0.0 || ry <= 0.0)
        return;
    int y0 = static_cast<int>(std::floor(centre.y - ry));
    int y1 = static_cast<int>(std::ceil(centre.y + ry));
    int x0 = static_cast<int>(std::floor(centre.x - rx));
    int x1 = static_cast<int>(std::ceil(centre.x + rx));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            double dx = (x + 0.5 - centre.x) / rx;
            double dy = (y + 0.5 - centre.y) / ry;
            if (dx * dx + dy * dy <= 1.0)
                plot(x, y, ink);
        }
}

void PixelCanvas::line(P a, P b, const Ink& ink, double width)
{
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    // Coincident ends give no direction to build a normal from, so they become a dot as wide as
    // the line.
    if (len < 1e-9)
    {
        fill_ellipse(a, width / 2.0, width / 2.0, ink);
        return;
    }
    double nx = -dy / len * width / 2.0;
    double ny = dx / len * width / 2.0;
    fill_polygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
                 ink);
}

bool PixelCanvas::write_png(const std::string& path) const
{
    std::string bytes;
    if (!stbi_write_png_to_func(append_bytes, &bytes, _w, _h, 4, _rgba.data(), _w * 4))
        return false;
    return TextFile::write(path, bytes);
}

PixelCanvas::Ink PixelCanvas::solid(const std::string& palette_name)
{
    Color c = Palette::color(palette_name);
    return {c, c, 0.0};
}

PixelCanvas::Ink PixelCanvas::mix(const std::string& a, const std::string& b, double amount)
{
    // Callers may add up shading terms past 1; the clamp turns that into pure b.
    return {Palette::color(a), Palette::color(b), std::clamp(amount, 0.0, 1.0)};
}
