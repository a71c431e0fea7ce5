#pragma once

#include "content/Color.hpp"

#include <string>
#include <vector>

// A small RGBA picture the generators paint into, pixel by pixel. Everything it stores comes from
// the palette (or is transparent), so the output stays in the game's key.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height);

    int width() const { return _w; }
    int height() const { return _h; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < _w && y < _h; }

    void set(int x, int y, Color c);
    // Only where the pixel is already painted: details that must stay inside a shape.
    void set_on(int x, int y, Color c);
    Color get(int x, int y) const;
    bool opaque(int x, int y) const;

    void fill(Color c);
    void rect(int x, int y, int w, int h, Color c);
    void hline(int x0, int x1, int y, Color c);
    void vline(int x, int y0, int y1, Color c);
    void line(int x0, int y0, int x1, int y1, Color c);
    void ellipse(double cx, double cy, double rx, double ry, Color c);
    void blit(const Bitmap& src, int x, int y);
    // A one-pixel ring of `c` around every painted region.
    void outline(Color c);

    Bitmap flipped_x() const;
    // Each pixel as a k x k block.
    Bitmap enlarged(int k) const;
    bool save_png(const std::string& path) const;

    const std::vector<unsigned char>& bytes() const { return _rgba; }

private:
    int _w = 0;
    int _h = 0;
    std::vector<unsigned char> _rgba;
};
