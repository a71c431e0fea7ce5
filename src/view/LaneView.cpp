#include "view/LaneView.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "view/Proj.hpp"

#include <algorithm>

void LaneView::setup(int lane_index, std::shared_ptr<Picture> counter_picture, double danger, double door,
                     double catch_min, double catch_max)
{
    lane = lane_index;
    counter = std::move(counter_picture);
    danger_x = danger;
    door_x = door;
    catch_min_x = catch_min;
    catch_max_x = catch_max;
    dark = false;
    alert = false;
    telegraph_timer_s = 0.0;
}

void LaneView::animate(double frame_s)
{
    telegraph_timer_s = std::max(0.0, telegraph_timer_s - frame_s);
}

void LaneView::draw(DrawList& list, int layer, const Proj& proj, bool blink_on) const
{
    if (counter)
        list.picture_at(layer, *counter, {0.0, 0.0});

    // The stools nearest the bartender are ringed: a guest there is about to storm out.
    for (int side = 0; side < 2; ++side)
    {
        double r = 9.0 * proj.seat_scale(lane, side, 0);
        Vec2 c = proj.seat(lane, side, 0);
        double alpha = alert ? 0.9 : 0.35;
        double width = alert ? 2.0 : 1.0;
        Color ring = Palette::color(alert && blink_on ? "neutral_4" : "coral_2").with_alpha(alpha);
        list.ellipse(layer, c, 1.6 * r, 0.6 * r, Color{0.08, 0.05, 0.04, alpha}, false, width + 1.5);
        list.ellipse(layer, c, 1.6 * r, 0.6 * r, ring, false, width);
    }
    if (!dark)
        for (double x : {catch_min_x, catch_max_x})
        {
            Vec2 p = proj.top(lane, x);
            list.line(layer, {p.x - 5.0, p.y}, {p.x + 5.0, p.y}, Color{0.96, 0.75, 0.23, 0.9}, 2.0);
        }
    if (telegraph_timer_s > 0.0 && blink_on)
    {
        Vec2 p = proj.top(lane, door_x);
        list.circle(layer, {p.x, p.y - 8.0}, 7.0, Palette::color("amber_2"), true);
        list.circle(layer, {p.x, p.y - 8.0}, 3.5, Palette::color("coral_2"), true);
    }
}
