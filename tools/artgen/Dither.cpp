/*
 * Chooses between two colours per pixel with a repeating threshold table, and builds vertical
 * gradients from that choice.
 */
#include "Dither.hpp"

#include "content/Palette.hpp"

#include <algorithm>

bool Dither::on(int x, int y, double t)
{
    static const int BAYER[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The half step makes the ends pure: at t = 0 no pixel passes, at t = 1 even 15.5 is beaten by
    // 16.
    return t * 16.0 > BAYER[y & 3][x & 3] + 0.5;
}

void Dither::gradient(Bitmap& b, int x0, int y0, int x1, int y1, const std::vector<const char*>& names)
{
    const int bands = int(names.size()) - 1;
    for (int y = y0; y < y1; ++y)
    {
        double t = double(y - y0) / std::max(1, y1 - y0 - 1) * bands;
        // On the last row t equals bands; the clamp keeps k + 1 inside the list.
        int k = std::min(bands - 1, int(t));
        double f = t - k;
        for (int x = x0; x < x1; ++x)
            b.set(x, y, Palette::color(on(x, y, f) ? names[size_t(k) + 1] : names[size_t(k)]));
    }
}
