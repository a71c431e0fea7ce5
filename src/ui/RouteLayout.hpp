#pragma once

#include "engine/Vec2.hpp"

#include <optional>

// Where the route map puts its tokens and the bartender marker inside the map area, as plain
// arithmetic on the area's size, so the placing can be checked without a window.
class RouteLayout
{
public:
    // Side of a node token and width of the information panel, in interface pixels.
    static constexpr double TOKEN = 40.0;
    static constexpr double PANEL_W = 190.0;
    // The marker picture's size and where it stands against its anchor point.
    static constexpr double MARKER_W = 28.0;
    static constexpr double MARKER_H = 40.0;
    static constexpr Vec2 MARKER_OFFSET{-14.0, -36.0};
    // A token's name label: this much wider than the token, 1 pixel under it.
    static constexpr double NAME_EXTRA_W = 60.0;
    static constexpr double NAME_GAP = 1.0;

    // Centre of the `k`-th of `in_slot` tokens of slot `slot`, in a city of `slots` slots, for a
    // map area of `w` x `h` (origin at its top left).
    static Vec2 token_centre(double w, double h, int slots, int slot, int k, int in_slot);
    // The marker's anchor: the top centre of the token chosen in the previous slot, or left of
    // the first slot when nothing has been chosen yet (`chosen_before` empty).
    static Vec2 marker_anchor(double h, std::optional<Vec2> chosen_before);
    // Top left of the marker picture for an anchor.
    static Vec2 marker_origin(Vec2 anchor) { return anchor + MARKER_OFFSET; }
};
