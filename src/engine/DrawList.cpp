/*
 * Gathers drawing commands and gives them back in painting order. Methods such as picture and line
 * return early for a fully transparent colour; otherwise add() stores an item with its layer, a
 * sort height and a running number, which sorted() compares. Polygon and mesh points sit in shared
 * arrays that the items index into. The pointers from sorted() hold only until the next add or
 * clear.
 */
#include "engine/DrawList.hpp"

#include "engine/Picture.hpp"

#include <algorithm>

void DrawList::set_y_sorted(int layer, bool sorted)
{
    if (sorted)
        _y_sorted.insert(layer);
    else
        _y_sorted.erase(layer);
}

// The reference is good only until the next add, since growing the vector may move its items.
DrawList::Item& DrawList::add(Kind kind, int layer, double sort_y, Color color)
{
    Item& item = _items.emplace_back();
    item.kind = kind;
    item.layer = layer;
    item.sort_y = sort_y;
    item.seq = static_cast<uint32_t>(_items.size());
    item.color = color;
    return item;
}

void DrawList::picture(int layer, const Picture& pic, Rect src, Rect dst, Color tint, bool flip_x)
{
    if (dst.empty() || tint.a <= 0.0)
        return;
    Item& item = add(Kind::PICTURE, layer, dst.y + dst.h, tint);
    // Only the address is kept, so the picture must live until the list has been drawn.
    item.picture = &pic;
    item.src = src.empty() ? pic.bounds() : src;
    item.dst = dst;
    item.flip_x = flip_x;
}

void DrawList::picture_at(int layer, const Picture& pic, Vec2 at, Color tint)
{
    picture(layer, pic, {}, {at.x, at.y, pic.display_w(), pic.display_h()}, tint);
}

void DrawList::line(int layer, Vec2 a, Vec2 b, Color color, double width)
{
    if (color.a <= 0.0)
        return;
    Item& item = add(Kind::LINE, layer, std::max(a.y, b.y), color);
    item.a = a;
    item.b = b;
    item.width = width;
}

void DrawList::ellipse(int layer, Vec2 centre, double rx, double ry, Color color, bool filled, double width)
{
    // The radius tests are negated comparisons so that a NaN is refused too.
    if (color.a <= 0.0 || !(rx > 0.0) || !(ry > 0.0))
        return;
    Item& item = add(Kind::ELLIPSE, layer, centre.y + ry, color);
    item.a = centre;
    item.b = {rx, ry};
    item.filled = filled;
    item.width = width;
}

void DrawList::polygon(int layer, const std::vector<Vec2>& points, Color color)
{
    if (color.a <= 0.0 || points.size() < 3)
        return;
    double low = points.front().y;
    for (const Vec2& p : points)
        low = std::max(low, p.y);
    Item& item = add(Kind::POLYGON, layer, low, color);
    item.points_at = _points.size();
    item.count = points.size();
    _points.insert(_points.end(), points.begin(), points.end());
    // Fills only the new slots, keeping colours level with points so that one index serves both.
    // With 4 points stored, a triangle gets points_at 4 and both arrays grow to 7.
    _point_colors.resize(_points.size(), color);
}

void DrawList::mesh(int layer, const std::vector<Vec2>& points, const std::vector<Color>& colors)
{
    if (points.size() < 3 || colors.size() != points.size())
        return;
    // Leftover points that make no full triangle are dropped: 8 points give 6.
    size_t count = points.size() / 3 * 3;
    double low = points.front().y;
    for (size_t i = 0; i < count; ++i)
        low = std::max(low, points[i].y);
    Item& item = add(Kind::MESH, layer, low, colors.front());
    item.points_at = _points.size();
    item.count = count;
    _points.insert(_points.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(count));
    _point_colors.insert(_point_colors.end(), colors.begin(),
                         colors.begin() + static_cast<std::ptrdiff_t>(count));
}

void DrawList::clip(int layer, Rect r)
{
    // An empty rect must get through, because it is what lifts the cut. The command works by its
    // place in the order, so it belongs in layers that are not y-sorted.
    Item& item = add(Kind::CLIP, layer, 0.0, {});
    item.dst = r;
}

void DrawList::rect(int layer, Rect r, Color color, bool filled, double width)
{
    if (color.a <= 0.0 || r.empty())
        return;
    Item& item = add(Kind::RECT, layer, r.y + r.h, color);
    item.dst = r;
    item.filled = filled;
    item.width = width;
}

void DrawList::text(int layer, Font& font, const std::string& text, Vec2 at, int size_px, Color color,
                    Align align)
{
    if (text.empty() || color.a <= 0.0 || size_px <= 0)
        return;
    Item& item = add(Kind::TEXT, layer, at.y + size_px, color);
    item.font = &font;
    item.text = text;
    item.a = at;
    item.size_px = size_px;
    item.align = align;
}

void DrawList::sort_last_at(double y)
{
    if (!_items.empty())
        _items.back().sort_y = y;
}

// The choice of y-sorted layers is kept, so it need not be made again for the next frame.
void DrawList::clear()
{
    _items.clear();
    _points.clear();
    _point_colors.clear();
    offset = {};
}

std::vector<const DrawList::Item*> DrawList::sorted() const
{
    std::vector<const Item*> order;
    order.reserve(_items.size());
    for (const Item& item : _items)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(),
                     [this](const Item* l, const Item* r)
                     {
                         if (l->layer != r->layer)
                             return l->layer < r->layer;
                         // Equal heights fall through to the running number. Items added at 50 and
                         // then 30 are drawn 30 first in a y-sorted layer, but 50 first elsewhere.
                         if (y_sorted(l->layer) && l->sort_y != r->sort_y)
                             return l->sort_y < r->sort_y;
                         return l->seq < r->seq;
                     });
    return order;
}
