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
SDL_Color to_sdl(Color c)
{
    auto ch = [](double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

SDL_Vertex vertex(Vec2 p, SDL_Color c)
{
    return {{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0.0f, 0.0f}};
}
} // namespace

Canvas::Fit Canvas::fit(int window_w, int window_h, double side, Platform::Insets safe)
{
    Fit f;
    const Rect inside = Platform::safe_rect(window_w, window_h, safe);
    if (inside.w <= 0 || inside.h <= 0)
        return f;
    double best = std::min(inside.w / (PLAYFIELD_W + 2 * std::max(side, 0.0)), inside.h / PLAYFIELD_H);
    double whole = std::floor(best);
    f.scale = whole >= 1.0 && whole >= best * WHOLE_SCALE_MIN_SHARE ? whole : best;
    f.w = static_cast<int>(std::lround(PLAYFIELD_W * f.scale));
    f.h = static_cast<int>(std::lround(PLAYFIELD_H * f.scale));
    // Centred in the safe part: the same as centred in the window when nothing is covered.
    f.x = (window_w - f.w) / 2 +
          static_cast<int>(std::lround((inside.x - (window_w - inside.x - inside.w)) / 2));
    f.y = (window_h - f.h) / 2 +
          static_cast<int>(std::lround((inside.y - (window_h - inside.y - inside.h)) / 2));
    return f;
}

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
    SDL_SetTextureScaleMode(_target, SDL_ScaleModeNearest);
    // The playfield is opaque: enlarging it is a plain stretch, not a blend of two million pixels.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    SDL_RendererInfo info;
    _software = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _fit = current_fit();
}

Canvas::~Canvas()
{
    if (_target)
        SDL_DestroyTexture(_target);
}

Canvas::Fit Canvas::current_fit() const
{
    int w = 0;
    int h = 0;
    if (_renderer)
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    return fit(w, h, _side, Platform::safe_insets_px());
}

Vec2 Canvas::to_playfield(Vec2 window_px) const
{
    Fit f = current_fit();
    return {(window_px.x - f.x) / f.scale, (window_px.y - f.y) / f.scale};
}

Vec2 Canvas::map(Vec2 p) const
{
    p = p + _offset;
    if (!_overlay)
        return p;
    return {p.x * _fit.scale + _fit.x, p.y * _fit.scale + _fit.y};
}

double Canvas::map_len(double len) const
{
    return _overlay ? len * _fit.scale : len;
}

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
    if (!enlarge_in_software())
    {
        SDL_Rect dst{_fit.x, _fit.y, _fit.w, _fit.h};
        SDL_RenderCopy(_renderer, _target, nullptr, &dst);
    }

    _overlay = true;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    for (; i < order.size(); ++i)
        draw_item(list, *order[i]);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overlay = false;
}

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
    for (const DrawList::Item* item : list.sorted())
        draw_item(list, *item);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _overlay = false;
    _fit = saved;
}

void Canvas::set_clip(Rect r)
{
    if (r.empty())
    {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    Vec2 a = map({r.x, r.y});
    Vec2 b = map({r.x + r.w, r.y + r.h});
    SDL_Rect c{static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y)),
               static_cast<int>(std::lround(b.x) - std::lround(a.x)),
               static_cast<int>(std::lround(b.y) - std::lround(a.y))};
    SDL_RenderSetClipRect(_renderer, &c);
}

void Canvas::draw_mesh(const DrawList& list, const DrawList::Item& item)
{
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
    int k = static_cast<int>(_fit.scale);
    if (!_software || k < 1 || k != _fit.scale || _fit.w != PLAYFIELD_W * k || _fit.h != PLAYFIELD_H * k ||
        _fit.x < 0 || _fit.y < 0)
        return false;
    SDL_Surface* out = SDL_GetWindowSurface(SDL_RenderGetWindow(_renderer));
    if (!out || out->format->BytesPerPixel != 4 || out->format->Rmask != 0x00FF0000u ||
        out->format->Gmask != 0x0000FF00u || out->format->Bmask != 0x000000FFu || _fit.x + _fit.w > out->w ||
        _fit.y + _fit.h > out->h)
        return false;
    _field.resize(static_cast<size_t>(PLAYFIELD_W) * PLAYFIELD_H);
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
        uint8_t* row = base + static_cast<size_t>(y) * k * out->pitch;
        auto* px = reinterpret_cast<uint32_t*>(row);
        const uint32_t* src = _field.data() + static_cast<size_t>(y) * PLAYFIELD_W;
        for (int x = 0; x < PLAYFIELD_W; ++x)
        {
            uint32_t p = src[x] & keep;
            for (int r = 0; r < k; ++r)
                *px++ = p;
        }
        for (int r = 1; r < k; ++r)
            std::memcpy(row + static_cast<size_t>(r) * out->pitch, row, static_cast<size_t>(_fit.w) * 4);
    }
    SDL_UnlockSurface(out);
    return true;
}

void Canvas::present()
{
    if (_renderer)
        SDL_RenderPresent(_renderer);
}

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
            SDL_RenderFillRectF(_renderer, &r);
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
    double ts = item.picture->texel_scale();
    SDL_Rect src{static_cast<int>(std::lround(from.x * ts)), static_cast<int>(std::lround(from.y * ts)),
                 static_cast<int>(std::lround(from.w * ts)), static_cast<int>(std::lround(from.h * ts))};
    Vec2 a = map({to.x, to.y});
    Vec2 b = map({to.x + to.w, to.y + to.h});
    // Whole pixels on both edges keep enlarged pixel art from shimmering as it moves.
    double x0 = std::round(a.x);
    double y0 = std::round(a.y);
    SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0),
                  static_cast<float>(std::max(1.0, std::round(b.x) - x0)),
                  static_cast<float>(std::max(1.0, std::round(b.y) - y0))};
    // An opaque picture drawn at full strength is a plain copy, much cheaper than a blend.
    SDL_SetTextureBlendMode(tex, item.picture->opaque() && item.color.a >= 1.0 ? SDL_BLENDMODE_NONE
                                                                               : SDL_BLENDMODE_BLEND);
    SDL_RendererFlip flip = item.flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    SDL_Color c = to_sdl(item.color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, flip);
    // A tint above 1 brightens: the excess is added on top in a second, additive pass.
    Color extra{std::max(0.0, item.color.r - 1.0), std::max(0.0, item.color.g - 1.0),
                std::max(0.0, item.color.b - 1.0), item.color.a};
    if (extra.r > 0.0 || extra.g > 0.0 || extra.b > 0.0)
    {
        SDL_Color e = to_sdl(extra);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(tex, e.r, e.g, e.b);
        SDL_RenderCopyExF(_renderer, tex, &src, &dst, 0.0, nullptr, flip);
    }
}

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
    double baseline = std::round(pen.y + font.metrics(size).ascent);
    SDL_Color c = to_sdl(item.color);
    uint32_t prev = 0;
    for (uint32_t cp : Font::decode_utf8(item.text))
    {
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
                SDL_Rect dst{static_cast<int>(std::lround(pen.x)) + g.x_off,
                             static_cast<int>(baseline) + g.y_off, g.picture->width(), g.picture->height()};
                SDL_RenderCopy(_renderer, tex, nullptr, &dst);
            }
        }
        pen.x += g.advance;
        prev = cp;
    }
}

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
    Vec2 n{-dy / len * width / 2.0, dx / len * width / 2.0};
    Vec2 quad[4] = {a + n, b + n, b - n, a - n};
    fill_polygon(quad, 4, color);
}

void Canvas::ellipse(Vec2 centre, Vec2 radii, double width, bool filled, Color color)
{
    double perimeter = 2.0 * std::numbers::pi * std::max(radii.x, radii.y);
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
        for (int i = 0; i < segments; ++i)
        {
            indices.push_back(0);
            indices.push_back(1 + i);
            indices.push_back(1 + (i + 1) % segments);
        }
    }
    else
    {
        double half = std::max(width, 1.0) / 2.0;
        for (int i = 0; i < segments; ++i)
        {
            verts.push_back(vertex(at(i, -half), c));
            verts.push_back(vertex(at(i, half), c));
        }
        for (int i = 0; i < segments; ++i)
        {
            int j = (i + 1) % segments;
            int q[6] = {2 * i, 2 * i + 1, 2 * j + 1, 2 * i, 2 * j + 1, 2 * j};
            indices.insert(indices.end(), q, q + 6);
        }
    }
    SDL_RenderGeometry(_renderer, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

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

std::shared_ptr<Picture> Canvas::read_playfield() const
{
    if (!ok())
        return nullptr;
    std::vector<uint8_t> rgba(static_cast<size_t>(PLAYFIELD_W) * PLAYFIELD_H * 4);
    SDL_Texture* before = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _target);
    int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), PLAYFIELD_W * 4);
    SDL_SetRenderTarget(_renderer, before);
    if (rc != 0)
    {
        Log::warn(fmt::format("Canvas: cannot read the playfield ({})", SDL_GetError()));
        return nullptr;
    }
    return std::make_shared<Picture>(PLAYFIELD_W, PLAYFIELD_H, std::move(rgba));
}
