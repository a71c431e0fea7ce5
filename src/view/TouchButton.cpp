/*
 * Draws one touch button as layered polygons and tests whether a point falls on it. A draw looks
 * up the three colours of the tint, builds the outline for the shape and paints it as a shadow, a
 * side and a face, one over the other. The charge ring, the glyph or icon and the caption go one
 * layer higher, placed from the face as it stands after a press has moved it. The button's public
 * fields are read afresh on each draw, so nothing is cached between calls.
 */
#include "view/TouchButton.hpp"

#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "engine/Picture.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

namespace
{
struct Tint
{
    Color face;
    Color side;
    Color ink;
};

// An unknown tint name falls back to clay, so a button always gets a full set of colours.
const Tint& tint_of(const std::string& name)
{
    static const std::map<std::string, Tint> TINTS = {
        {"clay", {{0.95, 0.89, 0.78, 1}, {0.55, 0.36, 0.22, 1}, {0.23, 0.13, 0.09, 1}}},
        {"teal", {{0.18, 0.6, 0.57, 1}, {0.09, 0.35, 0.33, 1}, {1.0, 0.97, 0.9, 1}}},
        {"terra", {{0.88, 0.4, 0.25, 1}, {0.55, 0.2, 0.1, 1}, {1.0, 0.97, 0.9, 1}}},
    };
    auto it = TINTS.find(name);
    return it != TINTS.end() ? it->second : TINTS.at("clay");
}

// Returns the corner points in one turn around the shape, ready to be filled as a polygon. Round
// follows both sides of the rect and becomes an ellipse when they differ.
std::vector<Vec2> outline(TouchButton::Shape shape, Rect r)
{
    std::vector<Vec2> p;
    const Vec2 c = {r.x + r.w / 2, r.y + r.h / 2};
    if (shape == TouchButton::Shape::ROUND)
    {
        const int n = 40;
        for (int i = 0; i < n; ++i)
        {
            double a = 2 * std::numbers::pi * i / n;
            p.push_back({c.x + std::cos(a) * r.w / 2, c.y + std::sin(a) * r.h / 2});
        }
    }
    else if (shape == TouchButton::Shape::OCTAGON)
    {
        // The cut is taken from the width alone: a face 68 wide loses 20.4 at each corner, which
        // leaves 27.2 of straight top edge.
        double k = r.w * 0.3;
        p = {{r.x + k, r.y},
             {r.x + r.w - k, r.y},
             {r.x + r.w, r.y + k},
             {r.x + r.w, r.y + r.h - k},
             {r.x + r.w - k, r.y + r.h},
             {r.x + k, r.y + r.h},
             {r.x, r.y + r.h - k},
             {r.x, r.y + k}};
    }
    else
    {
        // A rounded square: each corner a quarter circle of 18 % of the width.
        double rad = r.w * 0.18;
        const Vec2 corners[4] = {{r.x + r.w - rad, r.y + rad},
                                 {r.x + r.w - rad, r.y + r.h - rad},
                                 {r.x + rad, r.y + r.h - rad},
                                 {r.x + rad, r.y + rad}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= 6; ++i)
            {
                // Corner k sweeps the quarter turn from (k - 1) * 90 degrees. The top right one (k
                // = 0) runs from -90, straight up, to 0, and the next starts where it ended, so
                // the points join without crossing.
                double a = std::numbers::pi / 2 * (k - 1) + std::numbers::pi / 2 * i / 6;
                p.push_back({corners[k].x + std::cos(a) * rad, corners[k].y + std::sin(a) * rad});
            }
    }
    return p;
}

Color darker(Color c, double share)
{
    return {c.r * (1 - share), c.g * (1 - share), c.b * (1 - share), c.a};
}
} // namespace

bool TouchButton::contains(Vec2 p) const
{
    // The whole rect counts, also the corners outside a round or octagonal face. The right and
    // bottom edges are excluded, so rects that touch never share a point.
    return visible && p.x >= rect.x && p.x < rect.x + rect.w && p.y >= rect.y && p.y < rect.y + rect.h;
}

void TouchButton::draw(DrawList& list, int layer, Font* font) const
{
    if (!visible)
        return;
    const Tint& t = tint_of(tint);
    // Two pixels stay free on each side and DEPTH more below, so a 72 by 72 rect gets a 68 by 63
    // face and its shadow still ends inside the rect.
    Rect face = {rect.x + 2, rect.y + 2, rect.w - 4, rect.h - DEPTH - 4};
    auto shifted = [](Rect r, double dy) { return Rect{r.x, r.y + dy, r.w, r.h}; };
    list.polygon(layer, outline(shape, shifted(face, DEPTH)), {0, 0, 0, 0.3});
    list.polygon(layer, outline(shape, shifted(face, 4)), t.side);
    // A pressed face moves by the same 4 pixels as the side, covers it fully and so looks pushed
    // in. Everything placed below follows it.
    if (down)
        face = shifted(face, 4);
    list.polygon(layer, outline(shape, face), down ? darker(t.face, 0.12) : t.face);
    const Vec2 c = {face.x + face.w / 2, face.y + face.h / 2};

    if (charge >= 0.0)
    {
        // Clockwise from the top over the charge; gold once the move is ready.
        Color ring = charge >= 1.0 ? Color{0.96, 0.75, 0.23, 1} : Color{1.0, 0.97, 0.9, 0.8};
        // Half the 3-pixel stroke is 1.5, so the ring's outer edge stays 2.5 pixels inside the
        // face.
        double r = std::min(face.w, face.h) / 2 - 2.5 - 1.5;
        // A full ring has 48 segments and half a charge 24. At charge 0 the one step left is
        // stopped by the span test, so no dot is drawn.
        int steps = std::max(1, static_cast<int>(std::ceil(48 * std::clamp(charge, 0.0, 1.0))));
        double span = 2 * std::numbers::pi * std::clamp(charge, 0.0, 1.0);
        for (int i = 0; i < steps && span > 0; ++i)
        {
            double a0 = -std::numbers::pi / 2 + span * i / steps;
            double a1 = -std::numbers::pi / 2 + span * (i + 1) / steps;
            list.line(layer + 1, {c.x + std::cos(a0) * r, c.y + std::sin(a0) * r},
                      {c.x + std::cos(a1) * r, c.y + std::sin(a1) * r}, ring, 3.0);
        }
    }

    if (glyph == "pause")
    {
        double h = 0.4 * face.h;
        for (double left : {-0.45 * h, 0.15 * h})
            list.rect(layer + 1, {c.x + left, c.y - h / 2, 0.3 * h, h}, t.ink, true);
    }
    else if (icon)
    {
        double longest = (caption.empty() ? 0.58 : 0.5) * face.w;
        Rect src = icon_src.w > 0 ? icon_src : Rect{0, 0, icon->display_w(), icon->display_h()};
        double k = longest / std::max(src.w, src.h);
        double w = src.w * k, h = src.h * k;
        double y = c.y - h / 2 - (caption.empty() ? 0.0 : 11.0);
        list.picture(layer + 1, *icon, src, {c.x - w / 2, y, w, h});
    }
    if (!caption.empty() && font)
    {
        int size = 17;
        // The caption shrinks a pixel at a time until it fits, but not below 10. Each pixel lost
        // also lowers the text by one.
        while (size > 10 && font->measure(caption, size) > rect.w - 10)
            --size;
        list.text(layer + 1, *font, caption, {c.x, c.y + 17 - size}, size, t.ink, DrawList::Align::CENTER);
    }
}
