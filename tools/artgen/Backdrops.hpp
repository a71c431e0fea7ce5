#pragma once

#include "Bitmap.hpp"

#include "content/GameContent.hpp"

#include <string>

// The view behind each bar's room: the canal at dusk, the neon district at night, the dome under the
// stars. One 640 x 360 picture per bar, written into the bar's room folder as "backdrop.png";
// the city decides the scene and the bar its landmark.
class Backdrops
{
public:
    static constexpr int W = 640;
    static constexpr int H = 360;

    static int write_all(const GameContent& content, const std::string& root);
    static Bitmap paint(const std::string& city, const std::string& bar);
};
