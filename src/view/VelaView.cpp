/*
 * Keeps a figure's place, glide and current pose, and draws it from a frame set or from plain
 * shapes. Calls to place and pose only set a goal and a countdown; animate moves both on by the
 * frame's time, and draw reads the outcome without changing it. The position is the point between
 * the feet, and both ways of drawing build upwards from it. The pose name is kept even without
 * frames, because the plain figure chooses its arms and skin by it.
 */
#include "view/VelaView.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"

#include <algorithm>
#include <cmath>

// The position is left alone here, so a first place with instant set is what puts her somewhere
// without a glide from the old point. A negative move time becomes 0, which makes each later place
// a jump.
void VelaView::setup(std::shared_ptr<const FrameSet> frames, double move_s)
{
    _anim.set_frames(std::move(frames));
    _move_s = std::max(0.0, move_s);
    _moving = false;
    _pose = "idle";
    _pose_left_s = 0.0;
    if (_anim.frames())
        _anim.play("idle", true);
}

void VelaView::place(Vec2 target, double scale, bool instant)
{
    _scale = scale * SCALE;
    _target = target;
    // A move time of 0 must end here, since animate divides by it while a glide runs.
    if (instant || _move_s <= 0.0)
    {
        _point = target;
        _moving = false;
        return;
    }
    // The glide starts from where she is now, so a new target in the middle of a glide causes no
    // jump.
    _from = _point;
    _moved_s = 0.0;
    _moving = true;
    pose("move", _move_s);
}

void VelaView::pose(const std::string& name, double seconds)
{
    _pose = name;
    _pose_left_s = seconds;
    if (_anim.frames())
        _anim.play(name, true);
}

void VelaView::animate(double frame_s)
{
    if (_moving)
    {
        _moved_s += frame_s;
        // Capped at 1 so a long frame cannot overshoot: with a move time of 0.1 s and 0.15 s gone,
        // t is 1 and she lands on the target.
        double t = std::min(1.0, _moved_s / _move_s);
        // Eased, so she settles onto her lane instead of stopping dead.
        double e = t * t * (3.0 - 2.0 * t);
        _point = Vec2::lerp(_from, _target, e);
        _moving = t < 1.0;
    }
    // Idle has no countdown; without this test its animation would start again on every frame.
    if (_pose != "idle")
    {
        _pose_left_s -= frame_s;
        if (_pose_left_s <= 0.0)
            pose("idle", 0.0);
    }
    _anim.advance(frame_s);
}

void VelaView::draw(DrawList& list, int layer) const
{
    if (const FrameSet::Frame* frame = _anim.frame(); frame && frame->picture)
    {
        double w = frame->src.w * _scale;
        double h = frame->src.h * _scale;
        // The picture's bottom centre sits on the point: 26 wide and 52 high puts its left edge 13
        // to the left and its top 52 above.
        list.picture(layer, *frame->picture, frame->src, {_point.x - w / 2.0, _point.y - h, w, h});
        return;
    }
    // Our own figure, standing at the counter's end and facing up the counter (to the right).
    double u = 40.0 * _scale / SCALE; // pixels per metre where she stands
    Vec2 p = _point;
    bool hurt = _pose == "hurt";
    bool happy = _pose == "happy" || _pose == "house";
    double lift = happy ? 0.12 * u * std::abs(std::sin(_pose_left_s * 12.0)) : 0.0;
    p.y -= lift;
    Color skin = Palette::color(hurt ? "coral_2" : "coral_3");
    Color top = Palette::color("turquoise_1");
    Color apron = Palette::color("neutral_4");
    Color dark = Palette::color("indigo_1");
    Color hair = Palette::color("coral_1");
    Color ink = Palette::color("ink");

    // The shadow uses the unlifted point, so it stays on the floor while a happy figure hops up to
    // 0.12 u.
    list.ellipse(layer, {_point.x, _point.y}, 0.32 * u, 0.09 * u, ink.with_alpha(0.45), true);
    // Legs.
    list.line(layer, {p.x - 0.09 * u, p.y}, {p.x - 0.07 * u, p.y - 0.85 * u}, dark, 0.13 * u);
    list.line(layer, {p.x + 0.09 * u, p.y}, {p.x + 0.07 * u, p.y - 0.85 * u}, dark, 0.13 * u);
    // Body and apron.
    list.polygon(layer,
                 {{p.x - 0.2 * u, p.y - 0.8 * u},
                  {p.x + 0.2 * u, p.y - 0.8 * u},
                  {p.x + 0.19 * u, p.y - 1.42 * u},
                  {p.x - 0.19 * u, p.y - 1.42 * u}},
                 top);
    list.polygon(layer,
                 {{p.x - 0.17 * u, p.y - 0.55 * u},
                  {p.x + 0.17 * u, p.y - 0.55 * u},
                  {p.x + 0.14 * u, p.y - 1.2 * u},
                  {p.x - 0.14 * u, p.y - 1.2 * u}},
                 apron);
    // Arms by pose: reaching up the counter to serve, up high to catch, down otherwise.
    Vec2 shoulder_l = {p.x - 0.18 * u, p.y - 1.36 * u};
    Vec2 shoulder_r = {p.x + 0.18 * u, p.y - 1.36 * u};
    Vec2 hand_l = {p.x - 0.26 * u, p.y - 0.9 * u};
    Vec2 hand_r = {p.x + 0.26 * u, p.y - 0.9 * u};
    if (_pose == "serve")
        hand_r = {p.x + 0.62 * u, p.y - 1.25 * u};
    else if (_pose == "catch" || happy)
    {
        hand_l = {p.x - 0.32 * u, p.y - 1.85 * u};
        hand_r = {p.x + 0.32 * u, p.y - 1.85 * u};
    }
    list.line(layer, shoulder_l, hand_l, top, 0.1 * u);
    list.line(layer, shoulder_r, hand_r, top, 0.1 * u);
    list.circle(layer, hand_l, 0.06 * u, skin, true);
    list.circle(layer, hand_r, 0.06 * u, skin, true);
    // Head with a bun.
    Vec2 head = {p.x, p.y - 1.58 * u};
    list.circle(layer, head, 0.15 * u, skin, true);
    list.ellipse(layer, {head.x - 0.02 * u, head.y - 0.07 * u}, 0.16 * u, 0.1 * u, hair, true);
    list.circle(layer, {head.x - 0.12 * u, head.y - 0.14 * u}, 0.08 * u, hair, true);
    // The eye keeps a radius of at least 0.6, which takes over once u falls below 24.
    list.circle(layer, {head.x + 0.07 * u, head.y + 0.01 * u}, std::max(0.6, 0.025 * u), ink, true);
}
