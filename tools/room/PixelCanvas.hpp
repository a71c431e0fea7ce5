#pragma once

#include "content/Color.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A picture being painted by the room generator, in palette colours only: shading is an ordered
// dither between two palette entries, never a blend, so every pixel stays in the game's key.
class PixelCanvas
{
public:
    struct P
    {
        double x = 0.0;
        double y = 0.0;
    };
    // Two palette colours and how much of the second shows (0 to 1), spread by a 4 x 4 dither.
    struct Ink
    {
        Color a;
        Color b;
        double mix = 0.0;
    };

    PixelCanvas(int width, int height);

    int width() const { return _w; }
    int height() const { return _h; }

    void clear();
    void plot(int x, int y, const Ink& ink);
    void fill_polygon(const std::vector<P>& points, const Ink& ink);
    void fill_ellipse(P centre, double rx, double ry, const Ink& ink);
    void line(P a, P b, const Ink& ink, double width = 1.0);
    bool opaque(int x, int y) const;

    bool write_png(const std::string& path) const;

    static Ink solid(const std::string& palette_name);
    static Ink mix(const std::string& a, const std::string& b, double amount);

private:
    std::vector<uint8_t> _rgba;
    int _w;
    int _h;
};
