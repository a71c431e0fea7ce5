/*
 * Keeps pixels as rows of four bytes and sends all drawing through set(), which drops what falls
 * outside, so shapes may run over the edge. Painting replaces a pixel, alpha included, and does
 * not blend. blit(), set_on() and outline() ask opaque() what counts as painted.
 */
#include "Bitmap.hpp"
#include "LineWalk.hpp"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Picture.hpp"
#include "engine/PngWriter.hpp"

Bitmap::Bitmap(int width, int height) : _w(width), _h(height), _rgba(size_t(width) * height * 4, 0) {}

void Bitmap::set(int x, int y, Color c)
{
    if (!inside(x, y))
        return;
    // Widening to size_t first keeps the product out of int range limits. In a picture 24 wide,
    // pixel (2, 1) starts at byte (24 + 2) * 4 = 104.
    unsigned char* p = &_rgba[(size_t(y) * _w + x) * 4];
    p[0] = c.r8();
    p[1] = c.g8();
    p[2] = c.b8();
    p[3] = c.a8();
}

void Bitmap::set_on(int x, int y, Color c)
{
    if (opaque(x, y))
        set(x, y, c);
}

Color Bitmap::get(int x, int y) const
{
    if (!inside(x, y))
        return {0, 0, 0, 0};
    const unsigned char* p = &_rgba[(size_t(y) * _w + x) * 4];
    return Color::from_bytes(p[0], p[1], p[2], p[3]);
}

bool Bitmap::opaque(int x, int y) const
{
    // An alpha of 1 is already painted here; outside the picture nothing is.
    return inside(x, y) && _rgba[(size_t(y) * _w + x) * 4 + 3] > 0;
}

void Bitmap::fill(Color c)
{
    rect(0, 0, _w, _h, c);
}

void Bitmap::rect(int x, int y, int w, int h, Color c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            set(i, j, c);
}

// Both ends are painted and may come in either order: 4 to 9 gives six pixels.
void Bitmap::hline(int x0, int x1, int y, Color c)
{
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
        set(x, y, c);
}

void Bitmap::vline(int x, int y0, int y1, Color c)
{
    for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        set(x, y, c);
}

void Bitmap::line(int x0, int y0, int x1, int y1, Color c)
{
    LineWalk::each(x0, y0, x1, y1, [&](int x, int y) { set(x, y, c); });
}

void Bitmap::ellipse(double cx, double cy, double rx, double ry, Color c)
{
    for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x)
        {
            // The test uses pixel centres, so a centre of 7.5 lies in the middle of pixel 7 and a
            // centre of 12 on the border between 11 and 12.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                set(x, y, c);
        }
}

void Bitmap::blit(const Bitmap& src, int x, int y)
{
    for (int j = 0; j < src._h; ++j)
        for (int i = 0; i < src._w; ++i)
            if (src.opaque(i, j))
                set(x + i, y + j, src.get(i, j));
}

void Bitmap::outline(Color c)
{
    // The ring goes into a copy while the tests read the untouched original; otherwise new ring
    // pixels would count as painted and the ring would spread. Diagonal neighbours do not count,
    // so corners stay open.
    Bitmap out = *this;
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            if (!opaque(x, y) &&
                (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                out.set(x, y, c);
    *this = std::move(out);
}

Bitmap Bitmap::flipped_x() const
{
    Bitmap out(_w, _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            out.set(_w - 1 - x, y, get(x, y));
    return out;
}

Bitmap Bitmap::enlarged(int k) const
{
    Bitmap out(_w * k, _h * k);
    // Integer division picks the source: with k = 3, columns 3, 4 and 5 all read column 1.
    for (int y = 0; y < out._h; ++y)
        for (int x = 0; x < out._w; ++x)
            out.set(x, y, get(x / k, y / k));
    return out;
}

bool Bitmap::save_png(const std::string& path) const
{
    // The error code keeps a failed directory creation from throwing; the result returned is that
    // of the PNG writer.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return PngWriter::write(path, Picture(_w, _h, _rgba));
}
