#pragma once

#include "content/PlayTuning.hpp"
#include "engine/Picture.hpp"

#include <memory>

class DrawList;
class Proj;

// One counter: its picture, the danger rings round the stools nearest the bartender, the marks of
// the catch window, the telegraph light of a guest about to come in, and the marks of the lane
// Vela serves: a strip along its counter, a ring on the floor where she stands and a lit cue at
// the door end, where a glance along the diagonal finds the lane a guest walks in.
class LaneView
{
public:
    void setup(int lane, std::shared_ptr<Picture> counter, const PlayTuning::Geometry& geometry);
    void animate(double frame_s);
    void draw(DrawList& list, int layer, const Proj& proj, bool blink_on) const;

    int lane = 0;
    PlayTuning::Geometry geo;
    bool dark = false;
    bool alert = false;
    bool vela_here = false;
    double telegraph_timer_s = 0.0;
    // The order of the next guest of this lane, shown at the door until they walk in.
    std::shared_ptr<Picture> preview_icon;
    double preview_timer_s = 0.0;
    std::shared_ptr<Picture> counter;

private:
    // Drawn with the counter, so the counters in front hide them as they hide the counter.
    void draw_vela_marks(DrawList& list, int layer, const Proj& proj) const;
};
