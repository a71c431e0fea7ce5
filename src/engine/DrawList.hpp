#pragma once

#include "content/Color.hpp"
#include "engine/Rect.hpp"
#include "engine/Vec2.hpp"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class Font;
class Picture;

// What one frame draws, as a list of commands in drawing layers. Parts of the game add their
// drawables each frame in any order; the canvas sorts by layer (and, in layers that ask for it, by
// how low on screen a drawable stands) and draws. Layers from OVERLAY_LAYER up are drawn after the
// playfield is enlarged to the window, at the window's own resolution, so text there stays sharp.
class DrawList
{
public:
    static constexpr int OVERLAY_LAYER = 100;

    enum class Align
    {
        LEFT,
        CENTER,
        RIGHT
    };

    enum class Kind
    {
        PICTURE,
        LINE,
        ELLIPSE,
        POLYGON,
        RECT,
        TEXT,
        MESH,
        CLIP
    };

    struct Item
    {
        Kind kind = Kind::RECT;
        int layer = 0;
        double sort_y = 0.0;
        uint32_t seq = 0;
        Color color;
        // PICTURE: region of the picture (display units) and the place it covers.
        const Picture* picture = nullptr;
        Rect src;
        Rect dst;
        bool flip_x = false;
        // LINE: a to b; ELLIPSE: centre a, radii b; RECT: dst; line width for outlines.
        Vec2 a;
        Vec2 b;
        double width = 1.0;
        bool filled = false;
        // POLYGON, MESH: first of `count` points in the shared point list; MESH points are
        // triangles, three by three, each point with its own colour.
        size_t points_at = 0;
        size_t count = 0;
        // TEXT: top-left (or top-centre/right) at a.
        Font* font = nullptr;
        std::string text;
        int size_px = 0;
        Align align = Align::LEFT;
    };

    // Within a y-sorted layer, a drawable lower on screen is drawn over a higher one; other layers
    // keep the order in which things were added.
    void set_y_sorted(int layer, bool sorted);
    bool y_sorted(int layer) const { return _y_sorted.count(layer) > 0; }

    // A region of a picture drawn into `dst`; an empty `src` means the whole picture.
    void picture(int layer, const Picture& pic, Rect src, Rect dst, Color tint = {1, 1, 1, 1},
                 bool flip_x = false);
    // A whole picture at its display size with its top-left corner at `at`.
    void picture_at(int layer, const Picture& pic, Vec2 at, Color tint = {1, 1, 1, 1});
    void line(int layer, Vec2 a, Vec2 b, Color color, double width = 1.0);
    void ellipse(int layer, Vec2 centre, double rx, double ry, Color color, bool filled, double width = 1.0);
    void circle(int layer, Vec2 centre, double r, Color color, bool filled, double width = 1.0)
    {
        ellipse(layer, centre, r, r, color, filled, width);
    }
    // A convex polygon, filled.
    void polygon(int layer, const std::vector<Vec2>& points, Color color);
    void rect(int layer, Rect r, Color color, bool filled, double width = 1.0);
    void text(int layer, Font& font, const std::string& text, Vec2 at, int size_px, Color color,
              Align align = Align::LEFT);
    // Triangles (three points each) with a colour per point: rounded panels, soft shadows, rings.
    void mesh(int layer, const std::vector<Vec2>& points, const std::vector<Color>& colors);
    // Later drawables of the layer are cut to `r` until the next clip; an empty rect lifts the cut.
    void clip(int layer, Rect r);

    // Moves everything drawn, playfield and overlay alike, by this many playfield pixels: a screen
    // shake is its own offset, so the layout underneath never moves and always comes back to rest.
    Vec2 offset;

    // Overrides where the last added drawable stands for y-sorting (default: its lowest point).
    void sort_last_at(double y);

    void clear();
    bool empty() const { return _items.empty(); }
    size_t size() const { return _items.size(); }

    // Items in drawing order.
    std::vector<const Item*> sorted() const;
    const std::vector<Vec2>& points() const { return _points; }
    const std::vector<Color>& point_colors() const { return _point_colors; }

private:
    Item& add(Kind kind, int layer, double sort_y, Color color);

    std::vector<Item> _items;
    std::vector<Vec2> _points;
    std::vector<Color> _point_colors; // parallel to _points; only meshes read it
    std::set<int> _y_sorted;
};
