#pragma once

#include "engine/Picture.hpp"

#include <memory>

class DrawList;
class Proj;

// One counter: its picture, the danger rings round the stools nearest the bartender, the marks of
// the catch window and the telegraph light of a guest about to come in.
class LaneView
{
public:
    void setup(int lane, std::shared_ptr<Picture> counter, double danger_x, double door_x, double catch_min_x,
               double catch_max_x);
    void animate(double frame_s);
    void draw(DrawList& list, int layer, const Proj& proj, bool blink_on) const;

    int lane = 0;
    double danger_x = 64.0;
    double door_x = 616.0;
    double catch_min_x = 24.0;
    double catch_max_x = 96.0;
    bool dark = false;
    bool alert = false;
    double telegraph_timer_s = 0.0;
    std::shared_ptr<Picture> counter;
};
