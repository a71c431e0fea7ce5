/*
 * Decodes images into RGBA bytes and makes an SDL texture from them when a renderer first asks for
 * one. The bytes stay in memory as the master copy, so a texture can be thrown away and built
 * again. `texture` enters the picture in a shared set and `release` takes it out;
 * `forget_renderer` and `drop_textures` use that set to find the pictures tied to a renderer.
 * Opacity and content bounds are measured on demand and kept until the pixels are opened for
 * editing.
 */
#include "engine/Picture.hpp"

#include <algorithm>

#include "content/Log.hpp"
#include "content/TextFile.hpp"

#include <SDL.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#include <limits>
#include <set>

namespace
{
// Pictures that hold a texture right now; main thread only, like all drawing. Never destroyed, so a
// picture that some holder lets go of late at exit still finds it.
std::set<const Picture*>& uploaded()
{
    static auto* pictures = new std::set<const Picture*>;
    return *pictures;
}
} // namespace

// A negative size becomes 0, which gives an empty picture that `texture` answers with null.
Picture::Picture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _display_w(_width),
      _display_h(_height), _rgba(std::move(rgba))
{
    // A short buffer would make the upload read past its end.
    _rgba.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
}

Picture::~Picture()
{
    release();
}

std::shared_ptr<Picture> Picture::load(const std::string& path)
{
    auto bytes = TextFile::read(path, FileCaps::ASSET_BYTES);
    if (!bytes)
    {
        Log::warn(fmt::format("Picture: cannot read {}", path));
        return nullptr;
    }
    auto pic = decode(*bytes, path);
    if (pic)
        pic->set_source(path);
    return pic;
}

std::shared_ptr<Picture> Picture::decode(const std::string& bytes, const std::string& name)
{
    // stb_image takes the length as an int, so a larger buffer has to be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    {
        Log::warn(fmt::format("Picture: {} is empty or too large", name));
        return nullptr;
    }
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; a file without alpha comes out with alpha
    // 255.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data)
    {
        Log::warn(fmt::format("Picture: cannot decode {} ({})", name, stbi_failure_reason()));
        return nullptr;
    }
    // The decoded block belongs to stb_image, so it is copied before being freed.
    std::vector<uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Picture>(w, h, std::move(rgba));
}

void Picture::set_display_size(double w, double h)
{
    // Zero or less on an axis restores the pixel size for that axis.
    _display_w = w > 0.0 ? w : _width;
    _display_h = h > 0.0 ? h : _height;
}

// Drops the texture and the measurements before handing out the bytes, so both are rebuilt from
// the edited pixels. Call it again for each round of edits, since writes through a reference kept
// past the next upload go unnoticed. The vector must keep its length, because the upload and
// `measure` index it by width and height.
std::vector<uint8_t>& Picture::edit_rgba()
{
    release();
    _measured = false;
    return _rgba;
}

void Picture::measure() const
{
    if (_measured)
        return;
    _measured = true;
    // The minimums start past the far edge and the maximums at -1, so the first visible pixel sets
    // all four. If `x1` is still -1 afterwards, nothing is visible and the bounds are empty.
    int x0 = _width;
    int y0 = _height;
    int x1 = -1;
    int y1 = -1;
    bool opaque = true;
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x)
        {
            uint8_t a = _rgba[(static_cast<size_t>(y) * _width + x) * 4 + 3];
            opaque = opaque && a == 255;
            if (a == 0)
                continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    // A picture without pixels does not count as opaque, though the loop found nothing against it.
    _opaque = opaque && _width > 0 && _height > 0;
    double kx = _width > 0 ? _display_w / _width : 1.0;
    double ky = _height > 0 ? _display_h / _height : 1.0;
    // The maximums are inclusive, hence the + 1, and the result is in display units: columns 10 to
    // 19 of a picture 64 wide shown at 32 give x 5 and width 5.
    _content = x1 < 0 ? Rect{} : Rect{x0 * kx, y0 * ky, (x1 + 1 - x0) * kx, (y1 + 1 - y0) * ky};
}

bool Picture::opaque() const
{
    measure();
    return _opaque;
}

Rect Picture::content_bounds() const
{
    measure();
    return _content;
}

// Holds a texture for one renderer at a time: asking with another frees the old one first, and
// asking with null just frees it. A failed creation is not remembered, so the next call tries
// again.
SDL_Texture* Picture::texture(SDL_Renderer* renderer) const
{
    if (_texture && _owner == renderer)
        return _texture;
    release();
    if (!renderer || _width == 0 || _height == 0)
        return nullptr;
    // The software renderer blends an opaque picture with a fading alpha many times faster when it
    // has no alpha channel and already has the window's layout (a full-window map at 0.9, say).
    SDL_RendererInfo info;
    // The flags are read only after the info call has succeeded, as `info` is not filled before
    // that.
    const bool native =
        opaque() && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32 format = native ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ABGR8888;
    SDL_Texture* tex = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, _width, _height);
    if (!tex)
    {
        Log::warn(fmt::format("Picture: no texture for {} ({})", _source, SDL_GetError()));
        return nullptr;
    }
    if (native)
    {
        // SDL's RGB888 still takes four bytes per pixel, with one unused, so the buffer size and
        // the row pitch match the RGBA source.
        std::vector<unsigned char> converted(_rgba.size());
        SDL_ConvertPixels(_width, _height, SDL_PIXELFORMAT_ABGR8888, _rgba.data(), _width * 4, format,
                          converted.data(), _width * 4);
        SDL_UpdateTexture(tex, nullptr, converted.data(), _width * 4);
    }
    else
        SDL_UpdateTexture(tex, nullptr, _rgba.data(), _width * 4);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    _texture = tex;
    _owner = renderer;
    uploaded().insert(this);
    return _texture;
}

// Frees only the texture; the pixels stay. Leaving the set matters most from the destructor, where
// a remaining entry would dangle. Erasing a picture that is not in the set is harmless.
void Picture::release() const
{
    if (_texture)
        SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _owner = nullptr;
    uploaded().erase(this);
}

// Clears the pointers without destroying the textures, because SDL frees a renderer's textures
// together with it and a later `release` would free them a second time.
void Picture::forget_renderer(SDL_Renderer* renderer)
{
    auto& all = uploaded();
    for (auto it = all.begin(); it != all.end();)
    {
        if ((*it)->_owner == renderer)
        {
            (*it)->_texture = nullptr;
            (*it)->_owner = nullptr;
            // `erase` returns the next entry, so the iterator is advanced only in the other
            // branch.
            it = all.erase(it);
        }
        else
            ++it;
    }
}

// Unlike `forget_renderer`, this destroys the textures, so the renderer must still be alive. The
// next `texture` call uploads the pixels again.
void Picture::drop_textures(SDL_Renderer* renderer)
{
    // Gathered first because `release` erases from the set, which would invalidate the iterator of
    // a loop over it.
    std::vector<const Picture*> drawn;
    for (const Picture* p : uploaded())
        if (p->_owner == renderer)
            drawn.push_back(p);
    for (const Picture* p : drawn)
        p->release();
}
