/*
 * Builds an on/off switch on Button's toggle state, adding its own size, a caption on the left and
 * a track with a knob on the right. Button's on_press hands the state on to on_toggled. Looks come
 * from the root's theme, so without a root the size is the bare track and nothing is drawn.
 */
#include "engine/Switch.hpp"

#include "engine/DrawList.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double TRACK_W = 34.0;
constexpr double TRACK_H = 18.0;
constexpr double GAP = 8.0;
} // namespace

Switch::Switch(std::string text, bool on) : Button(std::move(text))
{
    toggle_mode = true;
    pressed = on;
    // Assigning another on_press to a switch cuts off on_toggled.
    on_press = [this]
    {
        // Calls a copy, so the callback may replace on_toggled while it runs.
        if (auto fn = on_toggled)
            fn(pressed);
    };
}

Vec2 Switch::minimum_size()
{
    UiRoot* r = root();
    if (!r)
        return {TRACK_W, TRACK_H};
    int size = r->theme().label("Label").font_size;
    double tw = text().empty() ? 0.0 : r->text_width(text(), size) + GAP;
    return {std::ceil(tw + TRACK_W), std::max(TRACK_H, r->line_height(size)) + 4};
}

void Switch::draw(Paint& paint)
{
    UiRoot* r = root();
    if (!r)
        return;
    const Theme& th = r->theme();
    Rect box{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    const Theme::LabelLook& look = th.label("Label");
    if (!text().empty() && r->font())
    {
        Color c = disabled ? look.color.with_alpha(0.5) : look.color;
        c.a *= paint.opacity;
        double lh = r->line_height(look.font_size);
        paint.out.text(paint.layer, *r->font(), text(), {box.x, box.y + (box.h - lh) / 2}, look.font_size, c);
    }
    Rect track{box.x + box.w - TRACK_W, box.y + (box.h - TRACK_H) / 2, TRACK_W, TRACK_H};
    double fade = disabled ? 0.5 : 1.0;
    th.box(pressed ? "SwitchOn" : "SwitchOff").draw(paint.out, paint.layer, track, paint.opacity * fade);
    double knob = TRACK_H - 4;
    // The knob is 18 - 4 = 14 wide and keeps 2 from the edges: it starts at 2 when off and at 34 -
    // 14 - 2 = 18 when on.
    double kx = pressed ? track.x + track.w - knob - 2 : track.x + 2;
    th.box("SwitchKnob").draw(paint.out, paint.layer, {kx, track.y + 2, knob, knob}, paint.opacity * fade);
}
