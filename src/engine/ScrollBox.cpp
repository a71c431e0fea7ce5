/*
 * Stacks visible children vertically and shifts them by the scroll position. Layout measures the
 * content height, which sets the scroll limit; the wheel, dragging and focus following all change
 * the position through one setter, which clamps it and lays out again. A drag lasts from pointer
 * down to pointer up.
 */
#include "engine/ScrollBox.hpp"

#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>

ScrollBox::ScrollBox()
{
    mouse_filter = MouseFilter::PASS;
    expand_v = true;
}

Vec2 ScrollBox::minimum_size()
{
    double w = 0.0;
    for (const auto& c : children())
        if (c->visible)
            w = std::max(w, c->combined_minimum_size().x);
    // Height 0 lets the box be smaller than its content.
    return {w, 0.0};
}

double ScrollBox::max_scroll() const
{
    return std::max(0.0, _content_h - rect().h);
}

void ScrollBox::set_scroll(double y)
{
    _scroll = std::clamp(y, 0.0, max_scroll());
    layout();
}

void ScrollBox::layout()
{
    Rect r = rect();
    double y = 0.0;
    bool first = true;
    for (const auto& c : children())
    {
        if (!c->visible)
            continue;
        if (!first)
            y += spacing;
        first = false;
        double h = c->combined_minimum_size().y;
        c->set_rect({r.x, r.y + y - _scroll, r.w, h});
        // Wrapped text learns its height from the width it was just given.
        double h2 = c->combined_minimum_size().y;
        if (h2 != h)
            c->set_rect({r.x, r.y + y - _scroll, r.w, h2});
        y += h2;
    }
    _content_h = y;
    // Content may have shrunk: at scroll 200 in a box of 100, content of 150 allows only 50, so
    // the children are placed again.
    double clamped = std::clamp(_scroll, 0.0, max_scroll());
    if (clamped != _scroll)
    {
        _scroll = clamped;
        layout();
    }
}

void ScrollBox::reveal(const Control& c)
{
    Rect v = rect();
    Rect t = c.rect();
    double top = t.y - FOLLOW_MARGIN;
    double bottom = t.y + t.h + FOLLOW_MARGIN;
    if (top < v.y)
        set_scroll(_scroll - (v.y - top));
    else if (bottom > v.y + v.h)
        set_scroll(_scroll + std::min(bottom - (v.y + v.h), top - v.y));
}

void ScrollBox::update(double)
{
    UiRoot* r = root();
    Control* f = r ? r->focused() : nullptr;
    uint64_t id = f ? f->id() : 0;
    if (!f || id == _followed)
        return;
    for (Control* p = f->parent(); p; p = p->parent())
        if (p == this)
        {
            // Remembered by id, so each focus change moves the view at most once and the player
            // can scroll away afterwards.
            _followed = id;
            // The pointer picks what it can already see; only keys and pads need the view moved.
            if (r->focus_cause() == UiRoot::FocusCause::KEYS)
                reveal(*f);
            return;
        }
}

bool ScrollBox::pointer(const PointerEvent& ev)
{
    switch (ev.phase)
    {
    case PointerPhase::WHEEL:
        if (max_scroll() <= 0.0)
            return false;
        set_scroll(_scroll - ev.wheel * WHEEL_STEP);
        return true;
    case PointerPhase::DOWN:
        if (max_scroll() <= 0.0)
            return false;
        _drag_from = ev.at.y;
        _drag_scroll = _scroll;
        return true;
    case PointerPhase::MOVE:
        if (_drag_from < 0.0)
            return false;
        // Measured from where the drag began, not from the last move: 30 down from scroll 50 gives
        // 20.
        set_scroll(_drag_scroll - (ev.at.y - _drag_from));
        return true;
    case PointerPhase::UP:
        _drag_from = -1.0;
        return true;
    }
    return false;
}

void ScrollBox::draw_over(Paint& paint)
{
    if (max_scroll() <= 0.0 || !root())
        return;
    Rect r = rect();
    // A box of 100 over content of 400 gets a bar of 25; halfway through the scroll range it sits
    // 37.5 down.
    double bar_h = std::max(12.0, r.h * r.h / _content_h);
    double y = r.y + (r.h - bar_h) * (_scroll / max_scroll());
    root()
        ->theme()
        .box("ScrollBar")
        .draw(paint.out, paint.layer, {r.x + r.w - 3 + paint.offset.x, y + paint.offset.y, 3, bar_h},
              paint.opacity);
}
