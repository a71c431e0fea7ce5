#pragma once

#include "Bitmap.hpp"

#include "content/GameContent.hpp"

#include <string>

// The city maps behind the route map: a bird's-eye view of each city, dark enough for tokens and
// paths to read over it. The canal city is water and bridges, the neon district a lit street
// grid, the dome city glass domes joined by tubes on grey ground. Painted 320 x 180 and stored with
// each pixel doubled at the playfield's 640 x 360, "maps/map_<city>.png", the same on every run of
// the generator: a window three times the playfield then copies it without scaling, which the
// software renderer does several times faster than a stretch.
class MapSprites
{
public:
    static constexpr int W = 320;
    static constexpr int H = 180;
    static constexpr int STORED_SCALE = 2;

    static int write_all(const GameContent& content, const std::string& root);
    static Bitmap paint(const std::string& city);
};
