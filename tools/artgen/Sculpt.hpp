#pragma once

#include "Bitmap.hpp"
#include "Ramp.hpp"

#include <vector>

// Builds a shaded sprite from flat shapes. Each shape belongs to a part with its ramp; when the
// sprite is rendered, every part is lit from the upper left (light edge up and left, a two-pixel
// shadow down and right) and the whole silhouette gets an ink outline. Details painted last keep
// their exact colours (eyes, buttons, stripes).
class Sculpt
{
public:
    Sculpt(int width, int height);

    // Starts a new part; later shapes paint into it, over earlier parts.
    void part(const Ramp& ramp);
    void ellipse(double cx, double cy, double rx, double ry);
    void rect(int x, int y, int w, int h);
    // A limb: every pixel within `radius` of the segment.
    void capsule(double x0, double y0, double x1, double y1, double radius);
    void polygon(const std::vector<std::pair<double, double>>& points);
    void pixel(int x, int y);
    // Removes pixels from every part (a gap between legs, a hole in a handle).
    void erase_ellipse(double cx, double cy, double rx, double ry);

    // Exact-colour pixels painted after shading, only where the sprite is opaque.
    void detail(int x, int y, Color c);
    void detail_line(int x0, int y0, int x1, int y1, Color c);

    Bitmap render(bool outline = true) const;

private:
    void mark(int x, int y);
    int part_at(int x, int y) const;

    int _w;
    int _h;
    std::vector<int> _parts;
    std::vector<Ramp> _ramps;
    struct Detail
    {
        int x, y;
        Color c;
    };
    std::vector<Detail> _details;
};
