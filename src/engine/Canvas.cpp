/*
 * Draws a sorted `DrawList` through SDL. `draw` paints the lower layers into a playfield-sized
 * texture, enlarges it into the window, and then paints the overlay layers at window resolution.
 * `draw_window` skips the texture and draws straight into the window. `_fit`, `_offset` and
 * `_overlay` describe the current pass, and `map` and `map_len` read them, so they must be set
 * before an item is drawn. With a software renderer, large fills, meshes, the enlargement and
 * repeated backdrops are written directly into the window surface; when that is not possible, the
 * SDL path does the work.
 */
#include "engine/Canvas.hpp"

#include "content/Log.hpp"
#include "engine/Font.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace
{
// Clamps before scaling, so 0.5 becomes 128 and a tint of 1.4 saturates at 255. `draw_picture`
// adds such an excess back in a second pass.
SDL_Color to_sdl(Color c)
{
    auto ch = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// A colour ready to be laid over a window surface (8 bits a channel, red, green, blue from high to
// low): premultiplied, red and blue in one word and green in another, so two channels blend at once.
struct Span
{
    // 255 minus the alpha, the share of the old pixel that stays. Zero marks an opaque colour,
    // which `paint_span` tests for.
    uint32_t inv;
    uint32_t add_rb;
    uint32_t add_g;
    // The surface's alpha bits, or zero when it has none. Blending leaves these bits of the old
    // pixel as they were.
    uint32_t amask;
};

// Rounding down here and in `blend_row` keeps the sum of both parts within a channel. White at
// alpha 128 adds 128, and a white pixel under it keeps 255 * 127 >> 8 = 126, so the result is 254
// and nothing carries into the next channel.
Span span_paint(SDL_Color c, uint32_t amask)
{
    const uint32_t a = c.a;
    return {255 - a, ((c.r * a / 255) << 16) | (c.b * a / 255), (c.g * a / 255) << 8, amask};
}

// Kept apart so the compiler sees no aliasing and works on several pixels at once.
void blend_row(uint32_t* px, int n, Span s)
{
    for (int i = 0; i < n; ++i)
    {
        const uint32_t p = px[i];
        // Red and blue sit 16 bits apart, so each product has room for its 8 extra bits. After the
        // shift, the mask removes the fraction of red that slid down between them.
        const uint32_t rb = (((p & 0x00FF00FFu) * s.inv) >> 8) & 0x00FF00FFu;
        const uint32_t g = (((p & 0x0000FF00u) * s.inv) >> 8) & 0x0000FF00u;
        px[i] = (p & s.amask) | (rb + s.add_rb) | (g + s.add_g);
    }
}

// Covers x0 up to but not including x1. The caller has locked the surface and clipped the run, as
// nothing is checked here. The pitch is in bytes, so the row offset is added before the cast to
// pixels.
void paint_span(SDL_Surface* out, int row, int x0, int x1, Span s)
{
    auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                           static_cast<size_t>(row) * out->pitch) +
               x0;
    // An opaque run overwrites the pixels without reading them, and the alpha bits, if there are
    // any, are set to full.
    if (s.inv == 0)
        std::fill(px, px + (x1 - x0), s.add_rb | s.add_g | s.amask);
    else
        blend_row(px, x1 - x0, s);
}

// The texture coordinates are zero because these vertices are only used for geometry drawn without
// a texture.
SDL_Vertex vertex(Vec2 p, SDL_Color c)
{
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0.0f, 0.0f}};
}

// A run whose alpha changes by `step` a pixel (a soft edge), from `alpha` at its first pixel.
void paint_ramp(SDL_Surface* out, int row, int x0, int x1, SDL_Color c, double alpha, double step,
                uint32_t amask)
{
    auto* px = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                           static_cast<size_t>(row) * out->pitch);
    const uint32_t crb = (static_cast<uint32_t>(c.r) << 16) | c.b;
    const uint32_t cg = static_cast<uint32_t>(c.g) << 8;
    for (int x = x0; x < x1; ++x, alpha += step)
    {
        // The alpha comes from the ramp alone and `c.a` is not used. The clamp guards the
        // conversion to unsigned against a step that lands slightly below 0 or above 1.
        const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
        const uint32_t inv = 255 - a;
        const uint32_t d = px[x];
        // Old and new colour are weighted by `inv` and `a`, which add up to 255, so a channel's
        // sum is at most 255 * 255 and stays within its 16 bits.
        const uint32_t rb = (((d & 0x00FF00FFu) * inv + crb * a) >> 8) & 0x00FF00FFu;
        const uint32_t g = (((d & 0x0000FF00u) * inv + cg * a) >> 8) & 0x0000FF00u;
        px[x] = (d & amask) | rb | g;
    }
}
} // namespace

// Finds the scale and position of the playfield in a window, leaving out the covered insets. When
// the insets leave no room, the default `Fit` is returned.
Canvas::Fit Canvas::fit(int window_w, int window_h, double side, Platform::Insets safe)
{
    Fit f;
    const Rect inside = Platform::safe_rect(window_w, window_h, safe);
    if (inside.w <= 0 || inside.h <= 0)
        return f;
    // `side` is extra width in playfield pixels wanted on both the left and the right, hence
    // twice. A negative value counts as none. The tighter of the two directions sets the scale.
    double best = std::min(inside.w / (PLAYFIELD_W + 2 * std::max(side, 0.0)), inside.h / PLAYFIELD_H);
    double whole = std::floor(best);
    // A whole factor keeps pixels equal in size, but only if it does not give up too much: a best
    // fit of 3.4 becomes 3 when 3 is at least 3.4 times the minimum share, and stays 3.4
    // otherwise. Below 1 the fractional scale is used.
    f.scale = whole >= 1.0 && whole >= best * WHOLE_SCALE_MIN_SHARE ? whole : best;
    f.w = static_cast<int>(std::lround(PLAYFIELD_W * f.scale));
    f.h = static_cast<int>(std::lround(PLAYFIELD_H * f.scale));
    // Centred in the safe part: the same as centred in the window when nothing is covered.
    f.x = (window_w - f.w) / 2 +
          static_cast<int>(std::lround((inside.x - (window_w - inside.x - inside.w)) / 2));
    // The shift is half the difference between the covered strips: 60 pixels covered at the top
    // and none at the bottom move the field down by 30.
    f.y = (window_h - f.h) / 2 +
          static_cast<int>(std::lround((inside.y - (window_h - inside.y - inside.h)) / 2));
    return f;
}

// Without a renderer or a target texture the constructor stops early and the remaining setup is
// skipped. The failure is logged, not thrown.
Canvas::Canvas(SDL_Renderer* renderer) : _renderer(renderer)
{
    if (!_renderer)
        return;
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, PLAYFIELD_W,
                                PLAYFIELD_H);
    if (!_target)
    {
        Log::error(fmt::format("Canvas: no playfield texture ({})", SDL_GetError()));
        return;
    }
    // Nearest sampling, so an enlargement through SDL keeps hard pixel edges.
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
    // The playfield is opaque: enlarging it is a plain stretch, not a blend of two million pixels.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    // This flag gates the direct writes to the window surface. A failed query counts as not
    // software, which leaves the drawing to SDL.
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _fit = current_fit();
}

// Has to run while the renderer still exists, because SDL destroys a renderer's textures together
// with it.
Canvas::~Canvas()
{
    if (_target)
        SDL_DestroyTexture(_target);
}

// Asks for the output size and insets on each call, so a resized window is picked up without any
// notification.
Canvas::Fit Canvas::current_fit() const
{
    int w = 0;
    int h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return fit(w, h, _side, Platform::safe_insets_px());
}

// The inverse of the overlay mapping without the list's offset: with the field at x 100 and a
// scale of 3, window x 400 becomes 100. Points in the letterbox give values below zero or past the
// playfield's size. The fit is computed anew, so the result does not depend on the last frame
// drawn.
Vec2 Canvas::to_playfield(Vec2 window_px) const
{
    Fit f = current_fit();
    return {(window_px.x - f.x) / f.scale, (window_px.y - f.y) / f.scale};
}

// In the playfield pass only the offset is added, since the texture has playfield size. In a
// window pass the offset is scaled along with the point: with scale 3 and the field at 100, x 50
// becomes 250.
Vec2 Canvas::map(Vec2 p) const
{
    p = p + _offset;
    if (!_overlay)
        return p;
    return {p.x * _fit.scale + _fit.x, p.y * _fit.scale + _fit.y};
}

// Widths, radii and text sizes are scaled but not shifted, so they must not go through `map`.
double Canvas::map_len(double len) const
{
    return _overlay ? len * _fit.scale : len;
}

// One index walks the sorted list through both passes: the first loop stops at the first overlay
// item and the second goes on from there.
void Canvas::draw(const DrawList& list, Color clear)
{
    if (!ok())
        return;
    _fit = current_fit();
    // Whole playfield pixels, so a shaken frame keeps its pixel art on the grid.
    _offset = {std::round(list.offset.x), std::round(list.offset.y)};
    auto order = list.sorted();

    _overlay = false;
    SDL_SetRenderTarget(_renderer, _target);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_Color bg = to_sdl(clear);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    size_t i = 0;
    for (; i < order.size() && order[i]->layer < DrawList::OVERLAY_LAYER; ++i)
        draw_item(list, *order[i]);
    // A clip item stays in force until another replaces it, so each pass ends by removing whatever
    // clip its last items left.
    SDL_RenderSetClipRect(_renderer, nullptr);

    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // Only the letterbox needs clearing; the playfield covers the rest.
    int window_w = 0;
    int window_h = 0;
    SDL_GetRendererOutputSize(_renderer, &window_w, &window_h);
    if (_fit.x > 0 || _fit.y > 0 || _fit.w < window_w || _fit.h < window_h)
    {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_Rect field{_fit.x, _fit.y, _fit.w, _fit.h};
    // No item lies below the overlay layer, so the texture holds one flat colour and a filled
    // rectangle gives the same result without the stretch.
    if (i == 0)
    {
        // Nothing in the playfield (a menu): its clear colour is all there is to enlarge.
        SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(_renderer, &field);
    }
    else if (!enlarge_in_software())
        SDL_RenderCopy(_renderer, _target, nullptr, &field);

    // From here `map` scales into window pixels, so text and shapes are drawn at the window's
    // resolution instead of being enlarged.
    _overlay = true;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (; i < order.size(); ++i)
        draw_item(list, *order[i]);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overlay = false;
}

// Maps with a plain scale from the window's top left corner and does not round the offset. `_fit`
// is borrowed for this and put back at the end. A fully transparent `clear` leaves the window's
// present content in place.
void Canvas::draw_window(const DrawList& list, double scale, Color clear)
{
    if (!_renderer)
        return;
    Fit saved = _fit;
    _fit = Fit{0, 0, 0, 0, scale};
    _offset = list.offset;
    _overlay = true;
    SDL_SetRenderTarget(_renderer, nullptr);
    if (clear.a > 0.0)
    {
        SDL_Color bg = to_sdl(clear);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(_renderer);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    const auto order = list.sorted();
    const size_t layers = backdrop_layers(order);
    // A restored backdrop stands in for the first `layers` items, so drawing starts after them.
    // Otherwise the list is drawn from the start.
    size_t i = layers > 0 && restore_backdrop(order, layers) ? layers : 0;
    for (; i < order.size(); ++i)
    {
        draw_item(list, *order[i]);
        // The copy has to be taken right after the last backdrop layer, before an item above it
        // reaches the window. With no backdrop layers the condition is never met.
        if (i + 1 == layers)
            keep_backdrop(order, layers);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overlay = false;
    _fit = saved;
}

// An empty rectangle lifts the clip instead of hiding everything.
void Canvas::set_clip(Rect r)
{
    if (r.empty())
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    Vec2 a = map({r.x, r.y});
    Vec2 b = map({r.x + r.w, r.y + r.h});
    // Both edges are rounded and the size is their difference, so clips that share an edge in the
    // layout also meet in the window, with no gap or overlap.
    SDL_Rect c{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
               static_cast<int>(std::lround(b.x) - std::lround(a.x)),
               static_cast<int>(std::lround(b.y) - std::lround(a.y))};
    SDL_RenderSetClipRect(_renderer, &c);
}

// Each three points form one triangle, so no index list is passed. The software path goes first
// and declines meshes it cannot paint.
void Canvas::draw_mesh(const DrawList& list, const DrawList::Item& item)
{
    if (fill_mesh_in_software(list, item))
        return;
    std::vector<SDL_Vertex> verts;
    verts.reserve(item.count);
    for (size_t i = 0; i < item.count; ++i)
        verts.push_back(
            vertex(map(list.points()[item.points_at + i]), to_sdl(list.point_colors()[item.points_at + i])));
    SDL_RenderGeometry(_renderer, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// SDL's software stretch converts and scales pixel by pixel; at a whole factor the same picture is
// each playfield pixel repeated in a row and each row copied down, written straight into the
// window's surface. Anything else (fractional fits, other pixel layouts) goes through SDL.
bool Canvas::enlarge_in_software()
{
    // The cast drops a fraction, and the comparison with the scale then rejects it: 2.5 becomes 2
    // and differs. A field that starts outside the window is refused, as the loops below do not
    // clip.
    int k = static_cast<int>(_fit.scale);
    if (!_software || k < 1 || k != _fit.scale || _fit.w != PLAYFIELD_W * k || _fit.h != PLAYFIELD_H * k ||
        _fit.x < 0 || _fit.y < 0)
        return false;
    SDL_Surface* out = SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    // The copy writes raw 32-bit pixels, so the channel order must match the ARGB data read back,
    // and the enlarged field must fit the surface.
    if (!out || out->format->BytesPerPixel != 4 || out->format->Rmask != 0x00FF0000u ||
        out->format->Gmask != 0x0000FF00u || out->format->Bmask != 0x000000FFu || _fit.x + _fit.w > out->w ||
        _fit.y + _fit.h > out->h)
        return false;
    // Kept as a member, so its memory is reused from frame to frame.
    _field.resize(static_cast<size_t>(PLAYFIELD_W) * PLAYFIELD_H);
    // Pixels are read from the current target, so the playfield texture is selected for the read
    // and the window again afterwards, before any early return.
    SDL_SetRenderTarget(_renderer, _target);
    int rc =
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, _field.data(), PLAYFIELD_W * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    // The letterbox clear must reach the surface before the playfield is written over it.
    if (rc != 0 || SDL_RenderFlush(_renderer) != 0 || SDL_LockSurface(out) != 0)
        return false;
    // A surface without alpha keeps zero there, as SDL's own copy leaves it.
    uint32_t keep = out->format->Rmask | out->format->Gmask | out->format->Bmask | out->format->Amask;
    auto* base = static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(_fit.y) * out->pitch +
                 static_cast<size_t>(_fit.x) * 4;
    for (int y = 0; y < PLAYFIELD_H; ++y)
    {
        // The first of the `k` window rows for this playfield row. With `k` at 3, playfield row 2
        // starts at row 6 of the field.
        uint8_t* row = base + static_cast<size_t>(y) * k * out->pitch;
        auto* px = reinterpret_cast<uint32_t*>(row);
        const uint32_t* src = _field.data() + static_cast<size_t>(y) * PLAYFIELD_W;
        for (int x = 0; x < PLAYFIELD_W; ++x)
        {
            uint32_t p = src[x] & keep;
            for (int r = 0; r < k; ++r)
                *px++ = p;
        }
        // The finished row is copied to the rows below it, which saves building the same pixels
        // again.
        for (int r = 1; r < k; ++r)
            std::memcpy(row + static_cast<size_t>(r) * out->pitch, row, static_cast<size_t>(_fit.w) * 4);
    }
    SDL_UnlockSurface(out);
    return true;
}

// Gives direct access to the window's pixels, or null when SDL must draw instead. A surface that
// is returned is locked, and the caller has to unlock it. `bounds` is the part that may be
// painted, since writing to the surface goes past SDL's own clipping.
SDL_Surface* Canvas::lock_window_surface(SDL_Rect& bounds)
{
    // The playfield pass draws into a texture, so writing to the window surface then would put the
    // pixels in the wrong place.
    if (!_software || !_overlay || SDL_GetRenderTarget(_renderer) != nullptr)
        return nullptr;
    SDL_Surface* out = SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    if (!out || out->format->BytesPerPixel != 4 || out->format->Rmask != 0x00FF0000u ||
        out->format->Gmask != 0x0000FF00u || out->format->Bmask != 0x000000FFu)
        return nullptr;
    bounds = {0, 0, out->w, out->h};
    if (SDL_RenderIsClipEnabled(_renderer))
    {
        SDL_Rect clip;
        SDL_RenderGetClipRect(_renderer, &clip);
        // A clip wholly outside the surface gives empty bounds, but the surface is still returned:
        // callers then paint nothing and report the item as done.
        if (!SDL_IntersectRect(&bounds, &clip, &bounds))
            bounds = {0, 0, 0, 0};
    }
    // What SDL has queued must land first, or this would go under it.
    if (SDL_RenderFlush(_renderer) != 0 || SDL_LockSurface(out) != 0)
        return nullptr;
    return out;
}

// SDL's software fill blends each pixel through its generic path (a full-window veil: ~3 ms at
// 1920 x 1080); a large translucent fill straight into the window's surface, two channels at a
// time, costs a fraction of that. Small fills stay with SDL.
bool Canvas::blend_fill_in_software(int x, int y, int w, int h, Color color)
{
    // A 256 x 256 fill is the smallest one handled here; 256 x 255 goes to SDL.
    constexpr long LARGE_PX = 256 * 256;
    if (static_cast<long>(w) * h < LARGE_PX)
        return false;
    SDL_Rect bounds;
    SDL_Surface* out = lock_window_surface(bounds);
    if (!out)
        return false;
    SDL_Rect area{x, y, w, h};
    // A fill outside the clip paints nothing and still returns true, since SDL would have nothing
    // to draw either.
    if (SDL_IntersectRect(&area, &bounds, &area))
    {
        const Span paint = span_paint(to_sdl(color), out->format->Amask);
        for (int row = area.y; row < area.y + area.h; ++row)
            paint_span(out, row, area.x, area.x + area.w, paint);
    }
    SDL_UnlockSurface(out);
    return true;
}

// SDL's software triangles cost their whole bounding box per pixel, so a round tile or a panel's
// corner costs many times its area. A mesh whose triangles each have one colour, alpha free to vary
// from corner to corner (every filled shape of the interface, soft shadows, the route's lines), is
// cut here into runs of pixels per row instead: pixel centres inside, left and top edges in, right
// and bottom out, so triangles that share an edge neither overlap nor leave a gap.
bool Canvas::fill_mesh_in_software(const DrawList& list, const DrawList::Item& item)
{
    if (item.count < 3)
        return false;
    const Color* colors = list.point_colors().data() + item.points_at;
    auto same_rgb = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    bool one_colour = true;
    for (size_t i = 0; i < item.count; ++i)
    {
        // `i - i % 3` is the first corner of the triangle that `i` belongs to: point 5 is compared
        // with point 3. Colour that varies inside a triangle is left to SDL, since the ramp
        // carries alpha only.
        if (!same_rgb(colors[i], colors[i - i % 3]))
            return false;
        // Alpha counts here too. Only a mesh with the same colour and alpha at each point takes
        // the gathered route.
        one_colour = one_colour && same_rgb(colors[i], colors[0]) && colors[i].a == colors[0].a;
    }
    SDL_Rect bounds;
    SDL_Surface* out = lock_window_surface(bounds);
    if (!out)
        return false;
    std::vector<Vec2> pts(item.count);
    double top = 1e18;
    double bottom = -1e18;
    for (size_t i = 0; i < item.count; ++i)
    {
        pts[i] = map(list.points()[item.points_at + i]);
        top = std::min(top, pts[i].y);
        bottom = std::max(bottom, pts[i].y);
    }
    // `ceil(y - 0.5)` is the first row whose centre is not above y. A top of 10.2 gives row 10,
    // with its centre at 10.5. A bottom of 12.5 gives 12 as the excluded end, so the row centred
    // exactly on the bottom edge is left out.
    const int row0 = std::max(bounds.y, static_cast<int>(std::ceil(top - 0.5)));
    const int row1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(bottom - 0.5)));
    const uint32_t amask = out->format->Amask;
    // One colour throughout: runs are gathered per row and joined, then painted once each.
    std::vector<std::vector<std::pair<int, int>>> rows(
        one_colour && row1 > row0 ? static_cast<size_t>(row1 - row0) : 0);
    for (size_t t = 0; t + 2 < item.count && row1 > row0; t += 3)
    {
        const Vec2 p0 = pts[t];
        const Vec2 p1 = pts[t + 1];
        const Vec2 p2 = pts[t + 2];
        // Twice the signed area. A triangle with almost none covers no pixel centres worth
        // painting, and the slopes below divide by this value.
        const double det = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
        if (std::abs(det) < 1e-9)
            continue;
        // Alpha across the triangle as a plane through its three corners.
        const double a0 = colors[t].a;
        const double a1 = colors[t + 1].a;
        const double a2 = colors[t + 2].a;
        // The change of alpha per pixel to the right. For corners (0,0), (10,0) and (0,10) with
        // alphas 0, 1 and 0, `det` is 100, which gives 0.1 across and 0 down.
        const double da_dx = ((a1 - a0) * (p2.y - p0.y) - (a2 - a0) * (p1.y - p0.y)) / det;
        const double da_dy = ((a2 - a0) * (p1.x - p0.x) - (a1 - a0) * (p2.x - p0.x)) / det;
        // Each edge from its upper end, so an edge two triangles share meets a row at the same x.
        Vec2 edges[3][2];
        for (int e = 0; e < 3; ++e)
        {
            Vec2 a = pts[t + e];
            Vec2 b = pts[t + (e + 1) % 3];
            if (b.y < a.y || (b.y == a.y && b.x < a.x))
                std::swap(a, b);
            edges[e][0] = a;
            edges[e][1] = b;
        }
        const int t0 = std::max(row0, static_cast<int>(std::ceil(std::min({p0.y, p1.y, p2.y}) - 0.5)));
        const int t1 = std::min(row1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}) - 0.5)));
        for (int row = t0; row < t1; ++row)
        {
            const double yc = row + 0.5;
            double xs[2];
            int n = 0;
            // The upper end of an edge counts and the lower does not, so a row through a corner is
            // not counted for both edges that continue past it. A horizontal edge never qualifies,
            // which also avoids dividing by zero.
            for (const auto& e : edges)
                if (n < 2 && e[0].y <= yc && yc < e[1].y)
                    xs[n++] = e[0].x + (yc - e[0].y) * (e[1].x - e[0].x) / (e[1].y - e[0].y);
            if (n < 2)
                continue;
            // The same centre rule as for rows: crossings at 3.2 and 7.5 give columns 3 to 6, with
            // 7 as the excluded end.
            const int c0 = std::max(bounds.x, static_cast<int>(std::ceil(std::min(xs[0], xs[1]) - 0.5)));
            const int c1 =
                std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(std::max(xs[0], xs[1]) - 0.5)));
            if (c1 <= c0)
                continue;
            // A gathered run is painted once even where triangles overlap, so a translucent shape
            // does not darken there. In a mesh of mixed colour or alpha, runs are blended at once,
            // in triangle order.
            if (one_colour)
                rows[static_cast<size_t>(row - row0)].push_back({c0, c1});
            else
                paint_ramp(out, row, c0, c1, to_sdl(colors[t]),
                           a0 + da_dx * (c0 + 0.5 - p0.x) + da_dy * (yc - p0.y), da_dx, amask);
        }
    }
    const Span paint = span_paint(to_sdl(colors[0]), amask);
    // `rows` is empty unless the mesh has one colour, so this loop does nothing after the ramps.
    for (size_t r = 0; r < rows.size(); ++r)
    {
        auto& spans = rows[r];
        // Sorted by start, so a run can only join the one being built: 2-5, 5-9 and 12-14 become
        // 2-9 and 12-14.
        std::sort(spans.begin(), spans.end());
        // Touching runs become one run.
        for (size_t i = 0; i < spans.size();)
        {
            const int x0 = spans[i].first;
            int x1 = spans[i].second;
            size_t j = i + 1;
            for (; j < spans.size() && spans[j].first <= x1; ++j)
                x1 = std::max(x1, spans[j].second);
            paint_span(out, row0 + static_cast<int>(r), x0, x1, paint);
            i = j;
        }
    }
    SDL_UnlockSurface(out);
    return true;
}

// A menu's backdrop (its room picture, a map or key art over it, the veil) is the same full-window
// stack frame after frame and costs the software renderer a few milliseconds to blend; its pixels
// are kept once and copied back while the same layers lead the list.
size_t Canvas::backdrop_layers(const std::vector<const DrawList::Item*>& order)
{
    // Counts the leading items that each cover the whole window and stops at the first that does
    // not. A clip item also ends the count, so skipping these layers cannot skip a change of clip.
    if (!_software)
        return 0;
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    size_t n = 0;
    for (const DrawList::Item* item : order)
    {
        const bool picture = item->kind == DrawList::Kind::PICTURE && item->picture && !item->flip_x &&
                             item->color.r <= 1.0 && item->color.g <= 1.0 && item->color.b <= 1.0;
        const bool fill = item->kind == DrawList::Kind::RECT && item->filled;
        if (!picture && !fill)
            break;
        // The first layer must hide whatever was under it.
        if (n == 0 && (!picture || !item->picture->opaque() || item->color.a < 1.0))
            break;
        Rect r = item->dst;
        // `draw_picture` trims to the visible content, so a picture with transparent margins would
        // not reach the window's edges. A region without width stands for the whole picture.
        if (picture && !item->picture->content_bounds().empty())
        {
            Rect c = item->picture->content_bounds();
            Rect from = item->src.w > 0.0 ? item->src : item->picture->bounds();
            if (c.x > from.x || c.y > from.y || c.x + c.w < from.x + from.w || c.y + c.h < from.y + from.h)
                break;
        }
        Vec2 a = map({r.x, r.y});
        Vec2 b = map({r.x + r.w, r.y + r.h});
        // Edges are rounded as they are when drawn, so a left edge at 0.4 still counts as reaching
        // 0.
        if (std::round(a.x) > 0.0 || std::round(a.y) > 0.0 || std::round(b.x) < w || std::round(b.y) < h)
            break;
        ++n;
    }
    return n;
}

// Records what is compared on the next frame to tell whether a layer is still the same. The
// texture is noted next to the picture, and is null for an item without one.
Canvas::Layer Canvas::layer_of(const DrawList::Item& item)
{
    return {item.kind, item.picture, item.picture ? item.picture->texture(_renderer) : nullptr,
            item.src,  item.dst,     item.color};
}

// Returns true only when the kept pixels were copied into the window. The scale and offset are
// compared as well, because they move the layers without changing the items. The cheap comparisons
// come before the lock.
bool Canvas::restore_backdrop(const std::vector<const DrawList::Item*>& order, size_t layers)
{
    if (layers != _backdrop.size() || _backdrop_scale != _fit.scale || _backdrop_offset.x != _offset.x ||
        _backdrop_offset.y != _offset.y)
        return false;
    for (size_t i = 0; i < layers; ++i)
        if (!(layer_of(*order[i]) == _backdrop[i]))
            return false;
    SDL_Rect bounds;
    SDL_Surface* out = lock_window_surface(bounds);
    if (!out)
        return false;
    // After a resize the kept rows no longer fit the surface. The false result makes the caller
    // draw the layers and keep them anew.
    const bool same = out->w == _backdrop_w && out->h == _backdrop_h;
    // Copied row by row, because the surface's pitch may be wider than its pixels while the kept
    // rows are packed.
    if (same)
        for (int y = 0; y < out->h; ++y)
            std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                        _backdrop_px.data() + static_cast<size_t>(y) * out->w,
                        static_cast<size_t>(out->w) * 4);
    SDL_UnlockSurface(out);
    return same;
}

// Expects the window to hold exactly the first `layers` items. Taking the lock flushes SDL's queue
// first, so those items have reached the surface by the time it is copied.
void Canvas::keep_backdrop(const std::vector<const DrawList::Item*>& order, size_t layers)
{
    // Cleared before the lock: if that fails, the record stays empty and cannot match a later
    // frame's backdrop.
    _backdrop.clear();
    SDL_Rect bounds;
    SDL_Surface* out = lock_window_surface(bounds);
    if (!out)
        return;
    _backdrop_w = out->w;
    _backdrop_h = out->h;
    _backdrop_px.resize(static_cast<size_t>(out->w) * out->h);
    for (int y = 0; y < out->h; ++y)
        std::memcpy(_backdrop_px.data() + static_cast<size_t>(y) * out->w,
                    static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                    static_cast<size_t>(out->w) * 4);
    SDL_UnlockSurface(out);
    for (size_t i = 0; i < layers; ++i)
        _backdrop.push_back(layer_of(*order[i]));
    _backdrop_scale = _fit.scale;
    _backdrop_offset = _offset;
}

// `draw` and `draw_window` do not present by themselves. A `read_window` has to come before this
// call, since SDL leaves the back buffer's content undefined after it.
void Canvas::present()
{
    if (_renderer)
        SDL_RenderPresent(_renderer);
}

// Lines, ellipses and polygons are mapped here, and their helpers take coordinates that are ready
// to draw. Pictures, text, meshes and clips are mapped inside their own methods; mapping one twice
// would scale it twice.
void Canvas::draw_item(const DrawList& list, const DrawList::Item& item)
{
    switch (item.kind)
    {
    case DrawList::Kind::PICTURE:
        draw_picture(item);
        break;
    case DrawList::Kind::TEXT:
        draw_text(item);
        break;
    case DrawList::Kind::MESH:
        draw_mesh(list, item);
        break;
    case DrawList::Kind::CLIP:
        set_clip(item.dst);
        break;
    case DrawList::Kind::LINE:
        thick_line(map(item.a), map(item.b), map_len(item.width), item.color);
        break;
    case DrawList::Kind::ELLIPSE:
        ellipse(map(item.a), {map_len(item.b.x), map_len(item.b.y)}, map_len(item.width), item.filled,
                item.color);
        break;
    case DrawList::Kind::POLYGON:
    {
        // Copied, because the points are changed to window coordinates and the list is const.
        std::vector<Vec2> pts(list.points().begin() + static_cast<std::ptrdiff_t>(item.points_at),
                              list.points().begin() +
                                  static_cast<std::ptrdiff_t>(item.points_at + item.count));
        for (Vec2& p : pts)
            p = map(p);
        fill_polygon(pts.data(), pts.size(), item.color);
        break;
    }
    case DrawList::Kind::RECT:
    {
        Vec2 a = map({item.dst.x, item.dst.y});
        Vec2 b = map({item.dst.x + item.dst.w, item.dst.y + item.dst.h});
        SDL_Color c = to_sdl(item.color);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        if (item.filled)
        {
            SDL_FRect r{static_cast<float>(std::round(a.x)), static_cast<float>(std::round(a.y)),
                        static_cast<float>(std::round(b.x) - std::round(a.x)),
                        static_cast<float>(std::round(b.y) - std::round(a.y))};
            // Handled in full when this returns true, so the SDL fill must be skipped or a
            // translucent colour would be laid down twice.
            if (blend_fill_in_software(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w),
                                       static_cast<int>(r.h), item.color))
                break;
            // An opaque fill replaces what is under it: no blend to work out per pixel.
            if (c.a == 255)
                SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(_renderer, &r);
            // Items drawn later expect blending. Left off, a translucent line would replace what
            // is under it.
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        }
        else
        {
            double w = map_len(item.width);
            thick_line(a, {b.x, a.y}, w, item.color);
            thick_line({b.x, a.y}, b, w, item.color);
            thick_line(b, {a.x, b.y}, w, item.color);
            thick_line({a.x, b.y}, a, w, item.color);
        }
        break;
    }
    }
}

void Canvas::draw_picture(const DrawList::Item& item)
{
    SDL_Texture* tex = item.picture->texture(_renderer);
    if (!tex)
        return;
    // Only the part of the region that holds visible pixels is drawn: a full-screen layer that is
    // mostly transparent then costs what its content covers, not the whole playfield.
    Rect from = item.src;
    Rect to = item.dst;
    Rect content = item.picture->content_bounds();
    if (content.empty())
        return;
    // Moves the target along with the trimmed region. If a region 100 wide has content from 20 to
    // 60 and is drawn 200 wide at x 10, the factor is 2 and the content lands at 50, 80 wide.
    // Flipped pictures are drawn whole, since this mapping does not mirror.
    if (!item.flip_x && from.w > 0.0 && from.h > 0.0)
    {
        double x0 = std::max(from.x, content.x);
        double y0 = std::max(from.y, content.y);
        double x1 = std::min(from.x + from.w, content.x + content.w);
        double y1 = std::min(from.y + from.h, content.y + content.h);
        if (x1 <= x0 || y1 <= y0)
            return;
        double kx = to.w / from.w;
        double ky = to.h / from.h;
        to = {to.x + (x0 - from.x) * kx, to.y + (y0 - from.y) * ky, (x1 - x0) * kx, (y1 - y0) * ky};
        from = {x0, y0, x1 - x0, y1 - y0};
    }
    // Regions are given in display pixels while SDL wants stored texels: at a texel scale of 3, x
    // 10 reads from texel 30.
    double ts = item.picture->texel_scale();
    SDL_Rect src{static_cast<int>(std::lround(from.x * ts)), static_cast<int>(std::lround(from.y * ts)),
                 static_cast<int>(std::lround(from.w * ts)), static_cast<int>(std::lround(from.h * ts))};
    Vec2 a = map({to.x, to.y});
    Vec2 b = map({to.x + to.w, to.y + to.h});
    // Whole pixels on both edges keep enlarged pixel art from shimmering as it moves.
    double x0 = std::round(a.x);
    double y0 = std::round(a.y);
    // At least one pixel each way, so a thin picture does not vanish when scaled down.
    SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0),
                  static_cast<float>(std::max(1.0, std::round(b.x) - x0)),
                  static_cast<float>(std::max(1.0, std::round(b.y) - y0))};
    // An opaque picture drawn at full strength is a plain copy, much cheaper than a blend.
    SDL_SetTextureBlendMode(tex, item.picture->opaque() && item.color.a >= 1.0 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
    SDL_RendererFlip flip = item.flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    SDL_Color c = to_sdl(item.color);
    // Colour, alpha and blend settings stay on the texture between draws, so they are set again
    // each time instead of relying on the last user.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, flip);
    // A tint above 1 brightens: the excess is added on top in a second, additive pass.
    Color extra{std::max(0.0, item.color.r - 1.0), std::max(0.0, item.color.g - 1.0),
                std::max(0.0, item.color.b - 1.0), item.color.a};
    if (extra.r > 0.0 || extra.g > 0.0 || extra.b > 0.0)
    {
        // A red tint of 1.4 draws at 255 in the first pass and adds 102 here. The alpha setting
        // carries over from the first pass.
        SDL_Color e = to_sdl(extra);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(tex, e.r, e.g, e.b);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, flip);
    }
}

// The size is mapped before the glyphs are fetched, so overlay text is rendered at its final size:
// 8 at scale 3 asks the font for 24. `item.font` must not be null.
void Canvas::draw_text(const DrawList::Item& item)
{
    int size = std::max(1, static_cast<int>(std::lround(map_len(item.size_px))));
    Font& font = *item.font;
    Vec2 pen = map(item.a);
    if (item.align != DrawList::Align::LEFT)
    {
        double w = font.measure(item.text, size);
        pen.x -= item.align == DrawList::Align::CENTER ? w / 2.0 : w;
    }
    // The item's point is the top of the line, and the ascent leads down to the baseline. Rounding
    // it once keeps all glyphs of the line on the same pixel row.
    double baseline = std::round(pen.y + font.metrics(size).ascent);
    SDL_Color c = to_sdl(item.color);
    uint32_t prev = 0;
    for (uint32_t cp : Font::decode_utf8(item.text))
    {
        // Kerning belongs to a pair, so it is applied before the second glyph is placed. A `prev`
        // of zero means there is no glyph before this one.
        if (prev)
            pen.x += font.kerning(prev, cp, size);
        const Font::Glyph& g = font.glyph(cp, size);
        if (g.picture)
        {
            SDL_Texture* tex = g.picture->texture(_renderer);
            if (tex)
            {
                // Glyphs are coverage in alpha: always blended, whatever a texture was last drawn with.
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(tex, c.a);
                // Only the drawn position is rounded. The pen keeps its fraction, so a long line
                // does not drift from its measured width.
                SDL_Rect dst{static_cast<int>(std::lround(pen.x)) + g.x_off,
                             static_cast<int>(baseline) + g.y_off, g.picture->width(), g.picture->height()};
                SDL_RenderCopy(_renderer, tex, nullptr, &dst);
            }
        }
        // Advances for glyphs without a picture too, so they still take up their space.
        pen.x += g.advance;
        prev = cp;
    }
}

// Cuts the shape into a fan from its first point: four points give triangles 0 1 2 and 0 2 3. This
// fits convex outlines; one that bends inward may be filled outside its edge.
void Canvas::fill_polygon(const Vec2* points, size_t count, Color color)
{
    if (count < 3)
        return;
    SDL_Color c = to_sdl(color);
    std::vector<SDL_Vertex> verts;
    verts.reserve(count);
    for (size_t i = 0; i < count; ++i)
        verts.push_back(vertex(points[i], c));
    std::vector<int> indices;
    indices.reserve((count - 2) * 3);
    for (size_t i = 1; i + 1 < count; ++i)
    {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i + 1));
    }
    SDL_RenderGeometry(_renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// A width of 1 or less becomes an SDL line. Wider lines become a filled quad, with ends cut square
// at both points, and one of zero length draws nothing.
void Canvas::thick_line(Vec2 a, Vec2 b, double width, Color color)
{
    SDL_Color c = to_sdl(color);
    if (width <= 1.0)
    {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(_renderer, static_cast<float>(a.x), static_cast<float>(a.y),
                            static_cast<float>(b.x), static_cast<float>(b.y));
        return;
    }
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    if (len <= 0.0)
        return;
    // The normal, half the width long: from (0,0) to (10,0) at width 4 it is (0,2), so the quad
    // reaches from -2 to 2.
    Vec2 n{-dy / len * width / 2.0, dx / len * width / 2.0};
    Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    fill_polygon(quad, 4, color);
}

void Canvas::ellipse(Vec2 centre, Vec2 radii, double width, bool filled, Color color)
{
    double perimeter = 2.0 * std::numbers::pi * std::max(radii.x, radii.y);
    // About one segment for three pixels of the larger radius's circumference: radius 10 gives 62
    // / 3, so 20. The limits keep small shapes round and large ones affordable.
    int segments = std::clamp(static_cast<int>(perimeter / 3.0), 12, 96);
    SDL_Color c = to_sdl(color);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    auto at = [&](int i, double grow)
    {
        double t = 2.0 * std::numbers::pi * i / segments;
        return Vec2{centre.x + std::cos(t) * (radii.x + grow), centre.y + std::sin(t) * (radii.y + grow)};
    };
    if (filled)
    {
        verts.push_back(vertex(centre, c));
        for (int i = 0; i < segments; ++i)
            verts.push_back(vertex(at(i, 0.0), c));
        // Vertex 0 is the centre and the rim starts at 1. The modulo joins the last rim point to
        // the first.
        for (int i = 0; i < segments; ++i)
        {
            indices.push_back(0);
            indices.push_back(1 + i);
            indices.push_back(1 + (i + 1) % segments);
        }
    }
    else
    {
        // The outline is centred on the radius, half inside and half outside, and is at least one
        // pixel wide.
        double half = std::max(width, 1.0) / 2.0;
        for (int i = 0; i < segments; ++i)
        {
            verts.push_back(vertex(at(i, -half), c));
            verts.push_back(vertex(at(i, half), c));
        }
        for (int i = 0; i < segments; ++i)
        {
            int j = (i + 1) % segments;
            // Each step stores its inner point at an even index and its outer point after it. Two
            // triangles fill the piece between step `i` and the next.
            int q[6] = {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j};
            indices.insert(indices.end(), q, q + 6);
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Reads the renderer's current target, which is the window once a draw has finished. On a
// little-endian machine ABGR8888 lies in memory as red, green, blue, alpha, the byte order the
// picture is built from.
std::shared_ptr<Picture> Canvas::read_window() const
{
    int w = 0;
    int h = 0;
    if (!_renderer || SDL_GetRendererOutputSize(_renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), w * 4) != 0)
    {
        Log::warn(fmt::format("Canvas: cannot read the window ({})", SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<Picture>(w, h, std::move(rgba));
}

// Returns the texture from the last `draw` at playfield size, so overlay layers are not in it.
std::shared_ptr<Picture> Canvas::read_playfield() const
{
    if (!ok())
        return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(PLAYFIELD_W) * PLAYFIELD_H * 4);
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
    int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), PLAYFIELD_W * 4);
    // The earlier target is put back before the result is checked, so a failed read does not leave
    // later drawing aimed at the texture.
    SDL_SetRenderTarget(_renderer, before);
    if (rc != 0)
    {
        Log::warn(fmt::format("Canvas: cannot read the playfield ({})", SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<Picture>(PLAYFIELD_W, PLAYFIELD_H, std::move(rgba));
}
