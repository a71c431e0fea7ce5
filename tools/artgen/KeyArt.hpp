#pragma once

#include "Bitmap.hpp"

// The main menu's key art: Vela behind her bar at night. The canal city under the moon through a
// tall window, the back bar's lit shelves, a neon glass on the wall, lamps over the counter and
// Vela at its far end with a drink ready. The menu lays a dark veil over it and its column down the
// middle, so the picture keeps strong lights on deep shadow and keeps Vela clear of the centre.
// 640 x 360, the playfield's size, the same on every run.
class KeyArt
{
public:
    static constexpr int W = 640;
    static constexpr int H = 360;

    static Bitmap paint();
};
