#pragma once

#include "content/Color.hpp"
#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"
#include "engine/Platform.hpp"
#include "engine/Vec2.hpp"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_Surface;

// Draws a frame: the playfield (640 x 360) into a texture of exactly that size, so pixel art stays
// on whole pixels, then that texture enlarged into the window without smoothing, by a whole factor
// when one fits well and letterboxed either way; overlay layers last, at the window's resolution.
class Canvas
{
public:
    static constexpr int PLAYFIELD_W = 640;
    static constexpr int PLAYFIELD_H = 360;

    // Where the playfield lands in a window and by how much it is enlarged.
    struct Fit
    {
        int x = 0;
        int y = 0;
        int w = PLAYFIELD_W;
        int h = PLAYFIELD_H;
        double scale = 1.0;
    };
    // A whole factor is used when it fills at least this share of the best fractional fit; below
    // that (small or odd windows) the playfield is scaled fractionally rather than left tiny.
    static constexpr double WHOLE_SCALE_MIN_SHARE = 0.85;
    // `side`: playfield pixels kept free on each side of the playfield (the touch controls' columns).
    // `safe`: the window pixels a notch or bar covers; the playfield and its sides fit in the rest.
    static Fit fit(int window_w, int window_h, double side = 0.0, Platform::Insets safe = {});
    void set_side(double side) { _side = side; }

    explicit Canvas(SDL_Renderer* renderer);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool ok() const { return _target != nullptr; }

    // Draws the list into the playfield and the window; `clear` fills the playfield first.
    void draw(const DrawList& list, Color clear = {0, 0, 0, 1});
    void present();
    // Draws a list straight into the window, every layer at the window's resolution, each point
    // multiplied by `scale` (the user interface's logical pixels to window pixels). Nothing is
    // cleared unless `clear` has alpha, so it can go over a drawn level.
    void draw_window(const DrawList& list, double scale, Color clear = {0, 0, 0, 0});

    // The window as last drawn (before `present`), and the playfield texture alone.
    std::shared_ptr<Picture> read_window() const;
    std::shared_ptr<Picture> read_playfield() const;

    Fit current_fit() const;
    // A window pixel in playfield pixels (for touch and the mouse).
    Vec2 to_playfield(Vec2 window_px) const;

    SDL_Renderer* renderer() const { return _renderer; }

private:
    void draw_item(const DrawList& list, const DrawList::Item& item);
    void draw_picture(const DrawList::Item& item);
    void draw_text(const DrawList::Item& item);
    void fill_polygon(const Vec2* points, size_t count, Color color);
    void draw_mesh(const DrawList& list, const DrawList::Item& item);
    void set_clip(Rect r);
    void thick_line(Vec2 a, Vec2 b, double width, Color color);
    void ellipse(Vec2 centre, Vec2 radii, double width, bool filled, Color color);
    Vec2 map(Vec2 p) const;
    double map_len(double len) const;
    bool enlarge_in_software();
    bool blend_fill_in_software(int x, int y, int w, int h, Color color);
    bool fill_mesh_in_software(const DrawList& list, const DrawList::Item& item);
    // The window's surface, locked, when this frame may write it directly (software, no target).
    SDL_Surface* lock_window_surface(SDL_Rect& bounds);
    // The window list's leading layers that each cover the whole window, the first one opaque.
    size_t backdrop_layers(const std::vector<const DrawList::Item*>& order);
    bool restore_backdrop(const std::vector<const DrawList::Item*>& order, size_t layers);
    void keep_backdrop(const std::vector<const DrawList::Item*>& order, size_t layers);

    // What the kept backdrop pixels show: the same layers drawn again give the same pixels.
    struct Layer
    {
        DrawList::Kind kind;
        const Picture* picture;
        SDL_Texture* texture;
        Rect src;
        Rect dst;
        Color color;
        bool operator==(const Layer&) const = default;
    };
    Layer layer_of(const DrawList::Item& item);
    std::vector<Layer> _backdrop;
    std::vector<uint32_t> _backdrop_px;
    int _backdrop_w = 0;
    int _backdrop_h = 0;
    double _backdrop_scale = 0.0;
    Vec2 _backdrop_offset;

    SDL_Renderer* _renderer;
    SDL_Texture* _target = nullptr;
    bool _overlay = false;
    bool _software = false;
    std::vector<uint32_t> _field;
    Fit _fit;
    Vec2 _offset;
    double _side = 0.0;
};
