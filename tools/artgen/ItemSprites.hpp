#pragma once

#include "Bitmap.hpp"

#include "content/GameContent.hpp"

#include <string>

// The drinks Vela slides and the glasses that come back, one frame set each with the animation
// "slide". Every drink of the data gets a look (known ones are drawn, later ones are made from
// their id), and the order icons reuse the same painter so a bubble shows the glass on the counter.
class ItemSprites
{
public:
    static constexpr int W = 22;
    static constexpr int H = 28;

    static int write_all(const GameContent& content, const std::string& root);
    // One drink in a `w` x `h` picture; `slosh` tilts the liquid (0 level, 1 thrown back), `empty`
    // paints the glass after the guest drank it.
    static Bitmap paint_drink(const std::string& drink_id, int w, int h, double slosh, bool empty, int glint);
};
