#pragma once

#include <cstdlib>

// Every pixel of a one-pixel line from (x0, y0) to (x1, y1), both ends included, in order.
class LineWalk
{
public:
    template <typename Visit> static void each(int x0, int y0, int x1, int y1, Visit&& visit)
    {
        int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        while (true)
        {
            visit(x0, y0);
            if (x0 == x1 && y0 == y1)
                break;
            int e2 = 2 * err;
            if (e2 >= dy)
            {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx)
            {
                err += dx;
                y0 += sy;
            }
        }
    }
};
