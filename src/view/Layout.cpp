/*
 * Centres the fixed playfield in a window by splitting the spare width and height evenly.
 */
#include "view/Layout.hpp"

#include <cmath>

Vec2 Layout::playfield_origin(Vec2 window_size)
{
    return {std::floor((window_size.x - PLAYFIELD_W) / 2.0), std::floor((window_size.y - PLAYFIELD_H) / 2.0)};
}

Vec2 Layout::playfield_origin(Vec2 window_size, const std::array<double, 4>& insets)
{
    const auto& [l, t, r, b] = insets;
    // With 700 pixels of width and 20 covered on the left, (60 + 20 - 0) / 2 puts x at 40.
    return {std::floor((window_size.x - PLAYFIELD_W + l - r) / 2.0),
            std::floor((window_size.y - PLAYFIELD_H + t - b) / 2.0)};
}
