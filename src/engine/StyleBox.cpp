/*
 * Turns a StyleBox and a rectangle into mesh triangles and plain rectangles in a DrawList, back to
 * front: shadow, then fill, then border. Each rounded shape starts as a point list from outline,
 * which ring joins to a second list and fill_outline fans out from its centre. The index
 * arithmetic in ring and fill_rounded relies on each outline having the same point count and the
 * same corner order. Nothing is kept between calls.
 */
#include "engine/StyleBox.hpp"

#include "engine/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Segments per quarter circle. Both ends of an arc are included, so a corner gives 9 points and an
// outline 36.
constexpr int CORNER_STEPS = 8;

Color faded(Color c, double opacity)
{
    return c.with_alpha(c.a * opacity);
}

// Radii that fit the rectangle: two corners on one side never add up to more than the side.
std::array<double, 4> fitted(Rect r, std::array<double, 4> radius)
{
    for (double& v : radius)
        v = std::max(0.0, v);
    // Scales both corners of a side by one factor, which keeps their ratio: radii 30 and 10 on a
    // side of 20 give k = 0.5 and become 15 and 5.
    auto shrink = [&](int a, int b, double side)
    {
        double sum = radius[a] + radius[b];
        if (sum > side && sum > 0.0)
        {
            double k = side / sum;
            radius[a] *= k;
            radius[b] *= k;
        }
    };
    // Each step can only shrink radii, so a side that already fits still fits after the later
    // ones.
    shrink(StyleBox::TOP_LEFT, StyleBox::TOP_RIGHT, r.w);
    shrink(StyleBox::BOTTOM_LEFT, StyleBox::BOTTOM_RIGHT, r.w);
    shrink(StyleBox::TOP_LEFT, StyleBox::BOTTOM_LEFT, r.h);
    shrink(StyleBox::TOP_RIGHT, StyleBox::BOTTOM_RIGHT, r.h);
    return radius;
}
} // namespace

Rect StyleBox::content_rect(Rect outer) const
{
    // Margins larger than the box give a size of zero, not a negative one.
    return {outer.x + margin[LEFT], outer.y + margin[TOP],
            std::max(0.0, outer.w - margin[LEFT] - margin[RIGHT]),
            std::max(0.0, outer.h - margin[TOP] - margin[BOTTOM])};
}

std::vector<Vec2> StyleBox::outline(Rect r, const std::array<double, 4>& radius)
{
    std::array<double, 4> rad = fitted(r, radius);
    // Corner centres and the angle each arc starts at (screen y points down).
    const Vec2 centres[4] = {{r.x + rad[TOP_LEFT], r.y + rad[TOP_LEFT]},
                             {r.x + r.w - rad[TOP_RIGHT], r.y + rad[TOP_RIGHT]},
                             {r.x + r.w - rad[BOTTOM_RIGHT], r.y + r.h - rad[BOTTOM_RIGHT]},
                             {r.x + rad[BOTTOM_LEFT], r.y + r.h - rad[BOTTOM_LEFT]}};
    std::vector<Vec2> pts;
    pts.reserve(4 * (CORNER_STEPS + 1));
    for (int c = 0; c < 4; ++c)
    {
        // Corner 0 starts at pi, pointing left, and turns to 1.5 pi, which points up because y
        // grows downwards. Each next corner starts a quarter turn further on, in the order of
        // Corner.
        double start = std::numbers::pi * (1.0 + 0.5 * c);
        // A corner of radius 0 still adds its nine points, all in one place, so the count stays
        // the same.
        for (int i = 0; i <= CORNER_STEPS; ++i)
        {
            double t = start + 0.5 * std::numbers::pi * i / CORNER_STEPS;
            pts.push_back({centres[c].x + std::cos(t) * rad[c], centres[c].y + std::sin(t) * rad[c]});
        }
    }
    return pts;
}

void StyleBox::ring(DrawList& out, int layer, const std::vector<Vec2>& outer, const std::vector<Vec2>& inner,
                    Color outer_color, Color inner_color)
{
    // Point i of one list is paired with point i of the other, so lists of different lengths draw
    // nothing.
    if (outer.size() != inner.size() || outer.size() < 3)
        return;
    std::vector<Vec2> pts;
    std::vector<Color> cols;
    pts.reserve(outer.size() * 6);
    cols.reserve(outer.size() * 6);
    for (size_t i = 0; i < outer.size(); ++i)
    {
        // The modulo joins the last point to the first and closes the ring. Each step is a quad,
        // cut into two triangles along outer[i] to inner[j].
        size_t j = (i + 1) % outer.size();
        pts.insert(pts.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
        // Must stay in step with the six points above: one colour per vertex, in the same order.
        cols.insert(cols.end(),
                    {outer_color, outer_color, inner_color, outer_color, inner_color, inner_color});
    }
    out.mesh(layer, pts, cols);
}

void StyleBox::fill_outline(DrawList& out, int layer, const std::vector<Vec2>& points, Color color)
{
    if (points.size() < 3 || color.a <= 0.0)
        return;
    Vec2 centre;
    for (const Vec2& p : points)
        centre = centre + p;
    // The average of the points lies inside a convex outline, so the fan's triangles don't overlap
    // and a translucent colour is laid only once.
    centre = centre * (1.0 / static_cast<double>(points.size()));
    std::vector<Vec2> pts;
    pts.reserve(points.size() * 3);
    for (size_t i = 0; i < points.size(); ++i)
        pts.insert(pts.end(), {centre, points[i], points[(i + 1) % points.size()]});
    out.mesh(layer, pts, std::vector<Color>(pts.size(), color));
}

void StyleBox::fill_rounded(DrawList& out, int layer, Rect r, const std::array<double, 4>& radius,
                            Color color)
{
    if (r.empty() || color.a <= 0.0)
        return;
    const std::array<double, 4> rad = fitted(r, radius);
    // Each band is as tall as the larger of its two radii, so the smaller arc lies wholly within
    // it.
    const double top = std::max(rad[TOP_LEFT], rad[TOP_RIGHT]);
    const double bottom = std::max(rad[BOTTOM_LEFT], rad[BOTTOM_RIGHT]);
    const std::vector<Vec2> pts = outline(r, rad);
    // No straight middle is left, so the whole outline becomes one fan. A 14 by 14 box with radius
    // 7 ends here, as 7 + 7 reaches 14.
    if (top + bottom >= r.h)
    {
        fill_outline(out, layer, pts, color);
        return;
    }
    // The outline holds each corner's arc in turn: top left, top right, bottom right, bottom left.
    const size_t arc = pts.size() / 4;
    // Takes two neighbouring arcs, 18 points, and closes them along the straight edge from end
    // back to start. The points run clockwise, so the bottom band starts at the right side.
    auto band = [&](size_t first_corner, Vec2 start, Vec2 end)
    {
        std::vector<Vec2> poly{start};
        poly.insert(poly.end(), pts.begin() + static_cast<std::ptrdiff_t>(first_corner * arc),
                    pts.begin() + static_cast<std::ptrdiff_t>((first_corner + 2) * arc));
        poly.push_back(end);
        fill_outline(out, layer, poly, color);
    };
    if (top > 0.0)
        band(TOP_LEFT, {r.x, r.y + top}, {r.x + r.w, r.y + top});
    // The middle only touches the bands; an overlap would show as a darker strip in a translucent
    // fill.
    out.rect(layer, {r.x, r.y + top, r.w, r.h - top - bottom}, color, true);
    if (bottom > 0.0)
        band(BOTTOM_RIGHT, {r.x + r.w, r.y + r.h - bottom}, {r.x, r.y + r.h - bottom});
}

void StyleBox::draw(DrawList& out, int layer, Rect r, double opacity) const
{
    if (r.empty() || opacity <= 0.0)
        return;
    // An offset without a size gives a hard-edged copy of the box; with neither, the shadow is
    // skipped.
    if (shadow_color.a > 0.0 && (shadow_size > 0.0 || shadow_offset.x != 0.0 || shadow_offset.y != 0.0))
    {
        Rect s{r.x + shadow_offset.x, r.y + shadow_offset.y, r.w, r.h};
        std::vector<Vec2> core = outline(s, radius);
        Color c = faded(shadow_color, opacity);
        fill_rounded(out, layer, s, radius, c);
        if (shadow_size > 0.0)
        {
            // Adding the shadow size to each radius keeps the outer arcs on the same centres as
            // the core's, as long as the radii fit the box.
            std::array<double, 4> grown = radius;
            for (double& v : grown)
                v += shadow_size;
            Rect big{s.x - shadow_size, s.y - shadow_size, s.w + 2 * shadow_size, s.h + 2 * shadow_size};
            ring(out, layer, outline(big, grown), core, c.with_alpha(0.0), c);
        }
    }
    std::vector<Vec2> outer = outline(r, radius);
    bool has_border =
        border_color.a > 0.0 && (border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0);
    if (!has_border)
    {
        if (draw_center)
            fill_rounded(out, layer, r, radius, faded(fill, opacity));
        return;
    }
    // Borders wider than the box leave an inner rectangle of no size: the fill is skipped, but the
    // ring is still drawn.
    Rect in{r.x + border[LEFT], r.y + border[TOP], std::max(0.0, r.w - border[LEFT] - border[RIGHT]),
            std::max(0.0, r.h - border[TOP] - border[BOTTOM])};
    // The inner corner follows the outer one, less the thicker of its two borders.
    std::array<double, 4> inner_r{
        std::max(0.0, radius[TOP_LEFT] - std::max(border[LEFT], border[TOP])),
        std::max(0.0, radius[TOP_RIGHT] - std::max(border[RIGHT], border[TOP])),
        std::max(0.0, radius[BOTTOM_RIGHT] - std::max(border[RIGHT], border[BOTTOM])),
        std::max(0.0, radius[BOTTOM_LEFT] - std::max(border[LEFT], border[BOTTOM]))};
    // Radius 6 with borders of 1 and a bottom border of 3 gives inner radii of 5 at the top and 3
    // at the bottom.
    std::vector<Vec2> inner = outline(in, inner_r);
    if (draw_center && !in.empty())
        fill_rounded(out, layer, in, inner_r, faded(fill, opacity));
    Color bc = faded(border_color, opacity);
    ring(out, layer, outer, inner, bc, bc);
}
