/*
 * Draws the links between map slots as one soft-edged triangle mesh, and reruns the placing
 * callback when the area's rectangle changes. The callback supplies `segments`; draw() shortens
 * each one, cuts the unwalked ones into dashes and passes the pieces through stroke() into two
 * vertex lists. These lists are members that are cleared and refilled on every draw, so their
 * memory is reused.
 */
#include "ui/RoutePathLayer.hpp"

#include "engine/DrawList.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>

RoutePathLayer::RoutePathLayer()
{
    mouse_filter = MouseFilter::IGNORE;
    expand_h = true;
    expand_v = true;
}

void RoutePathLayer::layout()
{
    // Children are placed by the screen in area coordinates; only a new size places them again.
    const Rect r = rect();
    // While `place` is empty the rectangle is not recorded, so a callback set later is not skipped
    // for a size seen before it.
    if (place && !(r == _placed_for))
    {
        _placed_for = r;
        place(r.w, r.h);
    }
    for (const auto& c : children())
        c->layout();
}

void RoutePathLayer::stroke(std::vector<Vec2>& points, std::vector<Color>& colors, Vec2 a, Vec2 b,
                            double width, Color color, double feather)
{
    const Vec2 d = b - a;
    const double len = std::hypot(d.x, d.y);
    if (len <= 0.0)
        return;
    const Vec2 n{-d.y / len, d.x / len};
    // With width 3 and feather 1, core is 1 and outer is 2: solid from -1 to 1, then one unit of
    // fade on each side. A line thinner than its feather gets core 0 and consists of the two
    // fades.
    const double core = std::max(0.0, width / 2 - feather / 2);
    const double outer = width / 2 + feather / 2;
    const Color clear = color.with_alpha(0.0);
    auto quad = [&](double from, double to, Color c_from, Color c_to)
    {
        const Vec2 a0 = a + n * from, b0 = b + n * from, a1 = a + n * to, b1 = b + n * to;
        points.insert(points.end(), {a0, b0, b1, a0, b1, a1});
        colors.insert(colors.end(), {c_from, c_from, c_to, c_from, c_to, c_to});
    };
    quad(-core, core, color, color);
    quad(core, outer, color, clear);
    quad(-core, -outer, color, clear);
}

void RoutePathLayer::draw(Paint& paint)
{
    if (segments.empty())
        return;
    const Rect r = rect();
    const Vec2 origin{r.x + paint.offset.x, r.y + paint.offset.y};
    const double feather = root() ? 1.0 / std::max(0.25, root()->scale()) : 1.0;
    _points.clear();
    _colors.clear();
    for (const Segment& s : segments)
    {
        Vec2 a = origin + s.a;
        Vec2 b = origin + s.b;
        const Vec2 full = b - a;
        const double full_len = std::hypot(full.x, full.y);
        // Also catches a zero-length segment with no inset, which would otherwise divide by zero
        // below.
        if (full_len <= 2 * end_inset)
            continue;
        a = a + full * (end_inset / full_len);
        b = b - full * (end_inset / full_len);
        if (s.walked)
        {
            stroke(_points, _colors, a, b, WALKED_W, walked_color.with_alpha(walked_color.a * paint.opacity),
                   feather);
            continue;
        }
        const Vec2 d = b - a;
        const double len = std::hypot(d.x, d.y);
        if (len <= 0.0)
            continue;
        // A unit direction makes t count in interface units: a 12 unit link gets dashes from 0 to
        // 5 and from 10 to 12, the last one cut at the end.
        const Vec2 u = d * (1.0 / len);
        const Color c = AHEAD.with_alpha(AHEAD.a * paint.opacity);
        // Dashes and gaps of the same length, from the first token outwards.
        for (double t = 0.0; t < len; t += 2 * DASH)
            stroke(_points, _colors, a + u * t, a + u * std::min(len, t + DASH), AHEAD_W, c, feather);
    }
    paint.out.mesh(paint.layer, _points, _colors);
}
