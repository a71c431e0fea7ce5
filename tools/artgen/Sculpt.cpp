/*
 * Keeps one part number per pixel and turns those numbers into shaded colours only when rendered.
 * part() opens a part, and the shape calls after it stamp that part's number over whatever was
 * there, so call order is stacking order. render() then compares each pixel's number with its
 * neighbours' to find the edges to light or shade. Details wait in a separate list and are laid
 * over the shaded result.
 */
#include "Sculpt.hpp"
#include "LineWalk.hpp"

#include <algorithm>
#include <cmath>

Sculpt::Sculpt(int width, int height) : _w(width), _h(height), _parts(size_t(width) * height, -1) {}

void Sculpt::part(const Ramp& ramp)
{
    _ramps.push_back(ramp);
}

// Shapes may run off the canvas, since pixels outside are dropped here. Before the first part()
// there is no ramp to point at, so nothing is painted.
void Sculpt::mark(int x, int y)
{
    if (x < 0 || y < 0 || x >= _w || y >= _h || _ramps.empty())
        return;
    _parts[size_t(y) * _w + x] = int(_ramps.size()) - 1;
}

// Outside counts as -1, so a part touching the canvas border is lit and shaded there as at a free
// edge.
int Sculpt::part_at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _w || y >= _h)
        return -1;
    return _parts[size_t(y) * _w + x];
}

void Sculpt::ellipse(double cx, double cy, double rx, double ry)
{
    for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)); ++x)
        {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                mark(x, y);
        }
}

void Sculpt::rect(int x, int y, int w, int h)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            mark(i, j);
}

void Sculpt::capsule(double x0, double y0, double x1, double y1, double radius)
{
    double vx = x1 - x0, vy = y1 - y0;
    double len2 = vx * vx + vy * vy;
    int minx = int(std::floor(std::min(x0, x1) - radius)) - 1,
        maxx = int(std::ceil(std::max(x0, x1) + radius));
    int miny = int(std::floor(std::min(y0, y1) - radius)) - 1,
        maxy = int(std::ceil(std::max(y0, y1) + radius));
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x)
        {
            double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Nearest point of the segment as a fraction t, clamped so that the ends come out
            // round; a zero-length segment has t = 0 and gives a disc.
            double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
            double dx = px - t * vx, dy = py - t * vy;
            if (dx * dx + dy * dy <= radius * radius)
                mark(x, y);
        }
}

void Sculpt::polygon(const std::vector<std::pair<double, double>>& points)
{
    if (points.size() < 3)
        return;
    double miny = points[0].second, maxy = miny;
    for (const auto& p : points)
    {
        miny = std::min(miny, p.second);
        maxy = std::max(maxy, p.second);
    }
    for (int y = int(std::floor(miny)); y <= int(std::ceil(maxy)); ++y)
    {
        double sy = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < points.size(); ++i)
        {
            auto a = points[i], b = points[(i + 1) % points.size()];
            // Half-open test: a corner lying exactly on the scan line counts once where the
            // outline passes through it, which keeps the crossings in pairs. Level edges never
            // match, so the division is never by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy))
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = int(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x)
                mark(x, y);
    }
}

void Sculpt::pixel(int x, int y)
{
    mark(x, y);
}

void Sculpt::erase_ellipse(double cx, double cy, double rx, double ry)
{
    for (int y = int(std::floor(cy - ry)) - 1; y <= int(std::ceil(cy + ry)); ++y)
        for (int x = int(std::floor(cx - rx)) - 1; x <= int(std::ceil(cx + rx)); ++x)
        {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0 && x >= 0 && y >= 0 && x < _w && y < _h)
                _parts[size_t(y) * _w + x] = -1;
        }
}

void Sculpt::detail(int x, int y, Color c)
{
    _details.push_back({x, y, c});
}

void Sculpt::detail_line(int x0, int y0, int x1, int y1, Color c)
{
    LineWalk::each(x0, y0, x1, y1, [&](int x, int y) { detail(x, y, c); });
}

Bitmap Sculpt::render(bool outline) const
{
    Bitmap out(_w, _h);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
        {
            int k = part_at(x, y);
            if (k < 0)
                continue;
            const Ramp& r = _ramps[size_t(k)];
            bool lit = part_at(x - 1, y) != k || part_at(x, y - 1) != k;
            bool shade = part_at(x + 1, y) != k || part_at(x, y + 1) != k;
            bool deep = part_at(x + 2, y) != k || part_at(x, y + 2) != k;
            Color c = r.mid;
            // Shade wins over light, so a part one pixel wide is all dark. In a tall part five
            // pixels wide, a middle row reads light, mid, mid, dark, dark.
            if (shade || (deep && !lit))
                c = r.dark;
            else if (lit)
                c = r.light;
            out.set(x, y, c);
        }
    for (const Detail& d : _details)
        out.set_on(d.x, d.y, d.c);
    if (outline)
        out.outline(Palette::color("ink"));
    return out;
}
