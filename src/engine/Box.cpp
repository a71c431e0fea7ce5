/*
 * Measures and places visible children along one main axis, with `vertical` choosing which
 * coordinate is main and which is cross. `minimum_size` adds up the main lengths and takes the
 * largest cross length. `layout` starts from the same minimums, hands out what is left of the
 * box's own rectangle, and sets each child's rectangle.
 */
#include "engine/Box.hpp"

#include <algorithm>
#include <cmath>

Box::Box(bool vertical_, double spacing_) : vertical(vertical_), spacing(spacing_) {}

Vec2 Box::minimum_size()
{
    double main = 0.0;
    double cross = 0.0;
    int shown = 0;
    for (const auto& c : children())
    {
        if (!c->visible)
            continue;
        Vec2 m = c->combined_minimum_size();
        main += vertical ? m.y : m.x;
        cross = std::max(cross, vertical ? m.x : m.y);
        ++shown;
    }
    // Gaps lie only between shown children, so an empty box asks for no spacing.
    if (shown > 1)
        main += spacing * (shown - 1);
    return vertical ? Vec2{cross, main} : Vec2{main, cross};
}

void Box::layout()
{
    Rect r = rect();
    std::vector<Control*> shown;
    std::vector<double> sizes;
    double used = 0.0;
    int expanders = 0;
    for (const auto& c : children())
    {
        if (!c->visible)
            continue;
        Vec2 m = c->combined_minimum_size();
        shown.push_back(c.get());
        sizes.push_back(vertical ? m.y : m.x);
        used += sizes.back();
        if (vertical ? c->expand_v : c->expand_h)
            ++expanders;
    }
    if (shown.empty())
        return;
    used += spacing * static_cast<double>(shown.size() - 1);
    double space = vertical ? r.h : r.w;
    // Clamped at zero: when the children need more than the box has, they keep their minimums and
    // run past its end.
    double free = std::max(0.0, space - used);
    double pos = vertical ? r.y : r.x;
    if (expanders == 0)
        pos += align == Align::CENTER ? free / 2 : align == Align::END ? free : 0.0;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        Control* c = shown[i];
        double len = sizes[i];
        // With 100 of space, minimums of 20 and 30 and a gap of 4, 46 is free; two expanding
        // children get 23 each.
        if (expanders > 0 && (vertical ? c->expand_v : c->expand_h))
            len += free / expanders;
        Vec2 m = c->combined_minimum_size();
        double cross_space = vertical ? r.w : r.h;
        double cross_start = vertical ? r.x : r.y;
        double cross_min = vertical ? m.x : m.y;
        Align a = vertical ? c->h_align : c->v_align;
        if (a == Align::FILL)
            a = cross_align;
        double cpos = cross_start;
        double clen = cross_space;
        if (a != Align::FILL)
        {
            clen = std::min(cross_min, cross_space);
            cpos = a == Align::BEGIN ? cross_start
                   : a == Align::END ? cross_start + cross_space - clen
                                     : cross_start + (cross_space - clen) / 2;
        }
        // Whole logical pixels keep borders and text from landing between pixels.
        double p0 = std::round(pos);
        // Both edges are rounded from the exact position, which itself stays unrounded, so
        // rounding errors do not add up along the box.
        double p1 = std::round(pos + len);
        c->set_rect(vertical ? Rect{cpos, p0, clen, p1 - p0} : Rect{p0, cpos, p1 - p0, clen});
        pos += len + spacing;
    }
}
