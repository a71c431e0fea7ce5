#pragma once

// An axis-aligned rectangle in pixels: a region of a picture or a place on screen.
struct Rect
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    double h = 0.0;

    bool empty() const { return !(w > 0.0 && h > 0.0); }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool operator==(const Rect&) const = default;
};
