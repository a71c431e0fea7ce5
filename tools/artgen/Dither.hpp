#pragma once

#include "Bitmap.hpp"

#include <vector>

// Ordered 4 x 4 dithering: a blend between two palette colours drawn as a pattern of both, so skies,
// lamp light and shading stay in the palette.
class Dither
{
public:
    // Whether the pixel takes the second colour of a blend `t` (0..1) of the way towards it.
    static bool on(int x, int y, double t);
    // Bands from the top of the region to its bottom through the named colours, dithered between them.
    static void gradient(Bitmap& b, int x0, int y0, int x1, int y1, const std::vector<const char*>& names);
};
