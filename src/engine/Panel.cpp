/*
 * Measures, places and paints a box around its children with whichever style the panel's state
 * selects at the time of the call. `minimum_size`, `layout` and `draw` all go through
 * `current_style`, so state boxes with different margins alter the size and the children's places
 * as well as the look. Children share one inner rectangle and may overlap.
 */
#include "engine/Panel.hpp"

#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

Panel::Panel(std::string name_) : style_name(std::move(name_))
{
    mouse_filter = MouseFilter::STOP;
}

Panel::Panel(StyleBox box) : style(std::move(box))
{
    mouse_filter = MouseFilter::STOP;
}

const StyleBox& Panel::current_style() const
{
    // Static because a reference to it is returned; it serves a panel that has no root, and so no
    // theme, yet.
    static const StyleBox NONE;
    UiRoot* r = root();
    // The first match wins: disabled, focused, hovered, own style, theme. A state without a box of
    // its own falls through, so a disabled panel lacking `disabled_style` can still show its focus
    // box.
    if (disabled && disabled_style)
        return *disabled_style;
    if (focus_style && has_focus())
        return *focus_style;
    if (hover_style && r && r->hovered() == this)
        return *hover_style;
    if (style)
        return *style;
    return r ? r->theme().box(style_name) : NONE;
}

Vec2 Panel::minimum_size()
{
    const StyleBox& b = current_style();
    Vec2 m;
    for (const auto& c : children())
    {
        if (!c->visible)
            continue;
        Vec2 cm = c->combined_minimum_size();
        // The largest child counts on each axis, not the sum: 40 by 10 and 20 by 30 need 40 by 30
        // plus margins.
        m.x = std::max(m.x, cm.x);
        m.y = std::max(m.y, cm.y);
    }
    return m + b.margin_size();
}

void Panel::layout()
{
    Rect inner = current_style().content_rect(rect());
    for (const auto& c : children())
    {
        if (!c->visible)
            continue;
        Vec2 m = c->combined_minimum_size();
        Rect r = inner;
        // A child that does not fill gets its minimum, cut to the space there is. With the inner
        // box at x 10 and 100 wide, a child of 40 lands at 10 for BEGIN, 70 for END and 40 when
        // centred.
        if (c->h_align != Align::FILL)
        {
            r.w = std::min(m.x, inner.w);
            r.x = c->h_align == Align::BEGIN ? inner.x
                  : c->h_align == Align::END ? inner.x + inner.w - r.w
                                             : inner.x + (inner.w - r.w) / 2;
        }
        if (c->v_align != Align::FILL)
        {
            r.h = std::min(m.y, inner.h);
            r.y = c->v_align == Align::BEGIN ? inner.y
                  : c->v_align == Align::END ? inner.y + inner.h - r.h
                                             : inner.y + (inner.h - r.h) / 2;
        }
        c->set_rect(r);
    }
}

void Panel::draw(Paint& paint)
{
    // The paint offset shifts only what is drawn; the panel's own rectangle stays put.
    Rect r{rect().x + paint.offset.x, rect().y + paint.offset.y, rect().w, rect().h};
    current_style().draw(paint.out, paint.layer, r, paint.opacity);
}

bool Panel::pointer(const PointerEvent&)
{
    // A panel keeps clicks from falling through to what lies under it.
    return mouse_filter == MouseFilter::STOP;
}
