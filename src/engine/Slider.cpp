/*
 * Lets the player pick a number from a range by pointer or by left and right actions. Both routes
 * end in one setter, which clamps, snaps to the step and reports real changes; drawing derives the
 * grabber's place from the value.
 */
#include "engine/Slider.hpp"

#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double GRAB = 14.0;
}

// A reversed range collapses to the single value `lo`.
Slider::Slider(double lo, double hi, double st)
    : min_value(lo), max_value(hi > lo ? hi : lo), step(st), _value(lo)
{
    focus_enabled = true;
    mouse_filter = MouseFilter::STOP;
}

void Slider::set_value(double v)
{
    // NaN would slip through the clamp.
    if (!std::isfinite(v))
        return;
    v = std::clamp(v, min_value, max_value);
    // Steps count from the minimum. With range 0 to 10 and step 4, 9 snaps to 8, while 10 rounds
    // to 12 and is clamped back to 10.
    if (step > 0.0)
        v = std::clamp(min_value + std::round((v - min_value) / step) * step, min_value, max_value);
    if (v == _value)
        return;
    _value = v;
    // Calling a copy keeps the function alive even if it replaces on_changed.
    if (auto fn = on_changed)
        fn(_value);
}

Vec2 Slider::minimum_size()
{
    return {120, 18};
}

void Slider::set_from_x(double x)
{
    Rect r = rect();
    // The grabber's centre travels the width less GRAB: at width 114, x = 57 gives t = 0.5.
    double span = std::max(1.0, r.w - GRAB);
    double t = std::clamp((x - r.x - GRAB / 2) / span, 0.0, 1.0);
    set_value(min_value + t * (max_value - min_value));
}

void Slider::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r)
        return;
    const Theme& th = r->theme();
    Rect box{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    double t = max_value > min_value ? (_value - min_value) / (max_value - min_value) : 0.0;
    Rect track{box.x + GRAB / 2, box.y + box.h / 2 - 3, box.w - GRAB, 6};
    th.box("SliderTrack").draw(paint.out, paint.layer, track, paint.opacity);
    th.box("SliderFill")
        .draw(paint.out, paint.layer, {track.x, track.y, track.w * t, track.h}, paint.opacity);
    double gx = box.x + (box.w - GRAB) * t;
    th.box("SliderGrabber")
        .draw(paint.out, paint.layer, {gx, box.y + box.h / 2 - GRAB / 2, GRAB, GRAB}, paint.opacity);
}

bool Slider::pointer(const PointerEvent& ev)
{
    if (ev.phase == PointerPhase::DOWN || ev.phase == PointerPhase::MOVE)
    {
        set_from_x(ev.at.x);
        return true;
    }
    return ev.phase == PointerPhase::UP;
}

bool Slider::action(Action a)
{
    double s = step > 0.0 ? step : (max_value - min_value) / 10.0;
    if (a == Action::LEFT)
    {
        set_value(_value - s);
        return true;
    }
    if (a == Action::RIGHT)
    {
        set_value(_value + s);
        return true;
    }
    return false;
}
