#pragma once

#include "engine/Canvas.hpp"
#include "engine/Vec2.hpp"

#include <array>

// The fixed measures of the 640 x 360 playfield in which a level is drawn. Every part of the level's
// presentation places itself by these, so the HUD, the touch band and the tray never disagree.
class Layout
{
public:
    static constexpr int PLAYFIELD_W = Canvas::PLAYFIELD_W;
    static constexpr int PLAYFIELD_H = Canvas::PLAYFIELD_H;
    static constexpr double LANE_TOP = 32.0;  // top of the lanes' band (touch)
    static constexpr double LANE_H = 72.0;    // one lane of the flat band; the band is four of them
    static constexpr double COUNTER_Y = 50.0; // the counter line within a lane
    static constexpr double HUD_H = 28.0;
    static constexpr double TRAY_Y = 320.0;

    // Where the playfield's top-left corner goes in a window of that size (in playfield pixels):
    // centred and rounded down, so the playfield always sits on whole pixels.
    static Vec2 playfield_origin(Vec2 window_size);
    // The same, centred in what a notch or bar leaves free: `insets` are the covered view pixels on
    // each side (left, top, right, bottom), as the canvas fits the playfield.
    static Vec2 playfield_origin(Vec2 window_size, const std::array<double, 4>& insets);
};
