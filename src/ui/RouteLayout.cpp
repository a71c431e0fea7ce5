#include "ui/RouteLayout.hpp"

#include <algorithm>

Vec2 RouteLayout::token_centre(double w, double h, int slots, int slot, int k, int in_slot)
{
    // Slots spread from a token and a bit in from the left to a token in from the right; a city
    // of one slot keeps its token on the left.
    const double left = 1.8 * TOKEN;
    const double right = 1.2 * TOKEN;
    double x = left + (w - right - left) * slot / std::max(1, slots - 1);
    double y = h / 2.0;
    if (in_slot == 2)
        y += (k == 0 ? -0.22 : 0.22) * h;
    // Odd slots a little lower, even ones a little higher: the row reads as a path, not a grid.
    y += slot % 2 == 1 ? 8.0 : -8.0;
    return {x, y};
}

Vec2 RouteLayout::marker_anchor(double h, std::optional<Vec2> chosen_before)
{
    if (chosen_before)
        return {chosen_before->x, chosen_before->y - TOKEN / 2.0};
    return {0.45 * TOKEN, h / 2.0 + 0.4 * TOKEN};
}
