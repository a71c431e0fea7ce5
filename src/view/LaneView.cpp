/*
 * Paints one counter with the marks laid over it, and runs down the two timers behind the signals
 * at its door end. The public fields are state that code outside the class switches, while setup
 * puts the lane back to having no signal. Per frame, animate shortens the timers and draw turns
 * the fields into shapes without changing them. Positions come from Proj, which turns flat lane
 * positions into picture points, and many sizes follow its local scale so that marks shrink
 * towards the door.
 */
#include "view/LaneView.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "view/Proj.hpp"

#include <algorithm>

void LaneView::setup(int lane_index, std::shared_ptr<Picture> counter_picture,
                     const PlayTuning::Geometry& geometry)
{
    lane = lane_index;
    counter = std::move(counter_picture);
    geo = geometry;
    dark = false;
    alert = false;
    vela_here = false;
    // A timer at zero means its signal is off, so a new level cannot start with a light or order
    // carried over.
    telegraph_timer_s = 0.0;
    preview_icon.reset();
    preview_timer_s = 0.0;
}

void LaneView::draw_vela_marks(DrawList& list, int layer, const Proj& proj) const
{
    if (!vela_here)
        return;
    const Color mark = Palette::color("turquoise_3");
    // The strip runs the length of the counter top, outlined so it reads on dark wood and light.
    Vec2 near_end = proj.top(lane, geo.catch_max_x);
    Vec2 far_end = proj.top(lane, geo.guest_entry_x);
    // The dark stroke is 6 wide and the coloured one 3, which leaves 1.5 of outline on each side;
    // the dark one has to be added first.
    list.line(layer, near_end, far_end, Color{0.04, 0.03, 0.02, 0.55}, 6.0);
    list.line(layer, near_end, far_end, mark.with_alpha(0.75), 3.0);
    Vec2 floor = proj.vela(lane);
    // At a scale of 0.5, r is 8 and the ring measures 13.6 by 4.4, flat enough to seem to lie on
    // the floor.
    double r = 16.0 * proj.vela_scale(lane);
    list.ellipse(layer, floor, 1.7 * r, 0.55 * r, mark.with_alpha(0.25), true);
    list.ellipse(layer, floor, 1.7 * r, 0.55 * r, mark.with_alpha(0.9), false, 2.0);
    double cue_r = 6.0 * proj.top_scale(lane, geo.guest_entry_x);
    list.circle(layer, far_end, cue_r + 2.0, Color{0.04, 0.03, 0.02, 0.85}, true);
    list.circle(layer, far_end, cue_r, mark, true);
}

void LaneView::animate(double frame_s)
{
    // Stopping at zero keeps a long frame from leaving a negative time; draw shows a signal only
    // while its timer is above zero.
    telegraph_timer_s = std::max(0.0, telegraph_timer_s - frame_s);
    preview_timer_s = std::max(0.0, preview_timer_s - frame_s);
}

void LaneView::draw(DrawList& list, int layer, const Proj& proj, bool blink_on) const
{
    if (counter)
        list.picture_at(layer, *counter, {0.0, 0.0});
    draw_vela_marks(list, layer, proj);

    // The stools nearest the bartender are ringed: a guest there is about to storm out.
    for (int side = 0; side < 2; ++side)
    {
        double r = 9.0 * proj.seat_scale(lane, side, 0);
        Vec2 c = proj.seat(lane, side, 0);
        double alpha = alert ? 0.9 : 0.35;
        double width = alert ? 2.0 : 1.0;
        // Without an alert the ring stays coral whatever the blink phase; with one it alternates
        // between neutral_4 and coral.
        Color ring = Palette::color(alert && blink_on ? "neutral_4" : "coral_2").with_alpha(alpha);
        list.ellipse(layer, c, 1.6 * r, 0.6 * r, Color{0.08, 0.05, 0.04, alpha}, false, width + 1.5);
        list.ellipse(layer, c, 1.6 * r, 0.6 * r, ring, false, width);
    }
    if (!dark)
        for (double x : {geo.catch_min_x, geo.catch_max_x})
        {
            // Each end of the catch window gets a tick 10 wide, the same on every lane because it
            // is not scaled.
            Vec2 p = proj.top(lane, x);
            list.line(layer, {p.x - 5.0, p.y}, {p.x + 5.0, p.y}, Color{0.96, 0.75, 0.23, 0.9}, 2.0);
        }
    // Every lane has its cue at the door, so the lanes can be counted where they are narrowest.
    Vec2 cue = proj.top(lane, geo.guest_entry_x);
    double cue_r = 4.0 * proj.top_scale(lane, geo.guest_entry_x);
    list.circle(layer, cue, cue_r + 1.5, Color{0.08, 0.05, 0.04, 0.8}, true);
    list.circle(layer, cue, cue_r, Palette::color("neutral_3").with_alpha(0.8), true);
    if (preview_timer_s > 0.0 && preview_icon)
    {
        // Above the door end, clear of the guests who stand there.
        const double s = proj.top_scale(lane, geo.guest_entry_x);
        // Icon size and lift share one scale: at 0.5 the icon is 9 wide and sits 15 above the cue.
        // The outer disc's radius of 0.75 * size exceeds the icon's half diagonal, about 0.71 *
        // size, so the corners stay on it.
        const double size = 18.0 * s;
        Vec2 at{cue.x, cue.y - 30.0 * s};
        list.circle(layer, at, 0.75 * size, Color{0.04, 0.03, 0.02, 0.8}, true);
        list.circle(layer, at, 0.75 * size - 1.5, Palette::color("neutral_4").with_alpha(0.9), true);
        list.picture(layer, *preview_icon, {}, {at.x - size / 2.0, at.y - size / 2.0, size, size});
    }
    if (telegraph_timer_s > 0.0 && blink_on)
    {
        Vec2 p = proj.top(lane, geo.guest_entry_x);
        list.circle(layer, {p.x, p.y - 8.0}, 7.0, Palette::color("amber_2"), true);
        list.circle(layer, {p.x, p.y - 8.0}, 3.5, Palette::color("coral_2"), true);
    }
}
