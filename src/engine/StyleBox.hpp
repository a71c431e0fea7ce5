#pragma once

#include "content/Color.hpp"
#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"

#include <array>
#include <vector>

class DrawList;

// The look of a flat box: fill, a border whose width may differ per side, a radius per corner,
// a soft shadow and the inner margins its content keeps. Panels, buttons, chips and list strips
// are all drawn from one of these, so a theme can restyle every screen at once.
struct StyleBox
{
    enum Side
    {
        LEFT,
        TOP,
        RIGHT,
        BOTTOM
    };
    enum Corner
    {
        TOP_LEFT,
        TOP_RIGHT,
        BOTTOM_RIGHT,
        BOTTOM_LEFT
    };

    Color fill{0, 0, 0, 0};
    Color border_color{0, 0, 0, 0};
    std::array<double, 4> border{0, 0, 0, 0}; // by Side
    std::array<double, 4> radius{0, 0, 0, 0}; // by Corner
    std::array<double, 4> margin{0, 0, 0, 0}; // content margins by Side
    Color shadow_color{0, 0, 0, 0};
    double shadow_size = 0.0;
    Vec2 shadow_offset;
    bool draw_center = true;

    StyleBox& set_border(double w)
    {
        border = {w, w, w, w};
        return *this;
    }
    StyleBox& set_radius(double r)
    {
        radius = {r, r, r, r};
        return *this;
    }
    StyleBox& set_margin(double m)
    {
        margin = {m, m, m, m};
        return *this;
    }
    bool empty() const { return fill.a <= 0.0 && border_color.a <= 0.0 && shadow_color.a <= 0.0; }

    Rect content_rect(Rect outer) const;
    Vec2 margin_size() const { return {margin[LEFT] + margin[RIGHT], margin[TOP] + margin[BOTTOM]}; }

    // Draws the box into `r` with every colour's alpha multiplied by `opacity`.
    void draw(DrawList& out, int layer, Rect r, double opacity = 1.0) const;

    // The outline of a rounded rectangle, clockwise from the top-left corner's start, with the same
    // number of points for any radii so that two outlines can be joined into a ring.
    static std::vector<Vec2> outline(Rect r, const std::array<double, 4>& radius);
    // A ring between two outlines of equal point count, as mesh triangles.
    static void ring(DrawList& out, int layer, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
                     Color outer_color, Color inner_color);
    // A filled outline (convex), as mesh triangles around its centre.
    static void fill_outline(DrawList& out, int layer, const std::vector<Vec2>& points, Color color);
    // A filled rounded rectangle: the straight middle as one rectangle, only the rounded top and
    // bottom bands as mesh triangles. A software renderer fills a rectangle many times faster than
    // triangles, and a panel or a full-window veil is mostly middle.
    static void fill_rounded(DrawList& out, int layer, Rect r, const std::array<double, 4>& radius,
                             Color color);
};
