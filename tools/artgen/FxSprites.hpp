#pragma once

#include "Bitmap.hpp"

#include <string>

// The level's short one-shots on the counters: a splash of foam where a drink meets a guest, a
// spill spreading at the counter's end and a glass breaking into shards. One 24 x 24 frame set,
// every frame standing on its bottom centre, so the view puts that point on the counter.
class FxSprites
{
public:
    static constexpr int W = 24;
    static constexpr int H = 24;

    // Frame `i` of `n` of an animation ("splash", "spill", "shatter").
    static Bitmap paint(const std::string& animation, int i, int n);
    static bool write(const std::string& root);
};
