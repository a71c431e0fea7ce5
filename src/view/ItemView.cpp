/*
 * Holds what is needed to show one item on a counter and paints it either from its animation frame
 * or, when there is none, from plain shapes. reset() overwrites the fields, so an instance can be
 * used again for another item. set_catchable() changes the tint and the scale that draw() then
 * applies. Each shape is followed by sort_last_at() with the item's foot, so all parts of one item
 * sort at the same depth.
 */
#include "view/ItemView.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"

#include <algorithm>

void ItemView::reset(int id, int lane_index, Kind item_kind, double x, Color liquid_color,
                     std::shared_ptr<const FrameSet> frames)
{
    entity_id = id;
    lane = lane_index;
    kind = item_kind;
    // Equal positions keep a new item from gliding in from an old place in its first drawn frame.
    prev_x = x;
    cur_x = x;
    catchable = false;
    self_scale = 1.0;
    tint = {1, 1, 1, 1};
    liquid = liquid_color;
    anim.set_frames(std::move(frames));
    if (anim.frames())
        anim.play("slide", true);
}

void ItemView::set_catchable(bool now)
{
    if (now == catchable)
        return;
    catchable = now;
    // A glass she can catch now glows and swells a little.
    tint = now ? Color{1.35, 1.28, 1.05, 1} : Color{1, 1, 1, 1};
    self_scale = now ? 1.18 : 1.0;
}

void ItemView::draw(DrawList& list, int layer, Vec2 point, double scale) const
{
    double s = scale * self_scale;
    if (const FrameSet::Frame* frame = anim.frame(); frame && frame->picture)
    {
        // Frames are drawn at 0.55 of their source size: 40 wide becomes 22, and about 26 while
        // catchable.
        double k = s * 0.55;
        double w = frame->src.w * k;
        double h = frame->src.h * k;
        // An empty glass is dark glass on a dark counter: a pale halo behind it keeps it in sight.
        if (kind == Kind::GLASS)
        {
            list.ellipse(layer, {point.x, point.y - h * 0.45}, w * 0.75, h * 0.62,
                         Palette::color("neutral_4").with_alpha(0.45), true);
            list.sort_last_at(point.y);
        }
        list.picture(layer, *frame->picture, frame->src, {point.x - w / 2.0, point.y - h, w, h}, tint);
        list.sort_last_at(point.y);
        return;
    }
    // Plain shapes get the tint by hand, clipped at 1: a red of 0.9 times 1.35 would be 1.215.
    auto bright = [this](Color c) {
        return Color{std::min(1.0, c.r * tint.r), std::min(1.0, c.g * tint.g), std::min(1.0, c.b * tint.b),
                     c.a};
    };
    Color rim = bright(Palette::color("neutral_4"));
    Color edge = Palette::color("ink");
    if (kind == Kind::COIN)
    {
        // The centre lies one radius above the point, so the coin stands on the counter.
        double r = 3.5 * s;
        list.ellipse(layer, {point.x, point.y - r}, r, r, edge, true);
        list.sort_last_at(point.y);
        list.ellipse(layer, {point.x, point.y - r}, r - 1.0, r - 1.0, bright(Palette::color("amber_2")),
                     true);
        list.sort_last_at(point.y);
        return;
    }
    // A tumbler: wider at the top, liquid inside when full.
    double h = 11.0 * s;
    double bw = 3.0 * s;
    double tw = 4.2 * s;
    std::vector<Vec2> outline = {{point.x - bw - 1, point.y + 0.5},
                                 {point.x + bw + 1, point.y + 0.5},
                                 {point.x + tw + 1, point.y - h - 0.5},
                                 {point.x - tw - 1, point.y - h - 0.5}};
    list.polygon(layer, outline, edge);
    list.sort_last_at(point.y);
    list.polygon(layer,
                 {{point.x - bw, point.y},
                  {point.x + bw, point.y},
                  {point.x + tw, point.y - h},
                  {point.x - tw, point.y - h}},
                 kind == Kind::DRINK ? rim.with_alpha(0.9) : bright(Palette::color("neutral_3")));
    list.sort_last_at(point.y);
    if (kind == Kind::DRINK)
    {
        // The liquid stops at 72% of the height, and its top follows the sloping side: at scale 1
        // that is 7.92 high with a half width of 3 + 1.2 * 0.72 = 3.864, less 0.5 for the glass.
        double lh = h * 0.72;
        double lw = bw + (tw - bw) * 0.72;
        list.polygon(layer,
                     {{point.x - bw + 0.5, point.y - 1},
                      {point.x + bw - 0.5, point.y - 1},
                      {point.x + lw - 0.5, point.y - lh},
                      {point.x - lw + 0.5, point.y - lh}},
                     bright(liquid));
        list.sort_last_at(point.y);
    }
}
