#pragma once

#include "engine/Rect.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

// A picture as pixels in memory plus the texture made from them on first draw. Loading needs no
// renderer, so pictures can be read, generated and inspected headless; the canvas uploads them.
// Its display size may differ from its texel size (a picture enlarged for a denser screen still
// covers the same playfield pixels).
class Picture
{
public:
    Picture(int width, int height, std::vector<uint8_t> rgba);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Reads a PNG (or any format stb_image knows) through the file seam; null and a log line on failure.
    static std::shared_ptr<Picture> load(const std::string& path);
    static std::shared_ptr<Picture> decode(const std::string& bytes, const std::string& name);

    int width() const { return _width; }
    int height() const { return _height; }
    double display_w() const { return _display_w; }
    double display_h() const { return _display_h; }
    void set_display_size(double w, double h);
    // Texels per display pixel, horizontally.
    double texel_scale() const { return _display_w > 0.0 ? _width / _display_w : 1.0; }
    Rect bounds() const { return {0.0, 0.0, _display_w, _display_h}; }

    const std::vector<uint8_t>& rgba() const { return _rgba; }
    // Every pixel fully opaque: the canvas copies it without blending.
    bool opaque() const;
    // The smallest region (display units) holding every visible pixel; empty for a blank picture.
    // Big mostly transparent layers (a counter, a foreground) are drawn only there.
    Rect content_bounds() const;
    // Changing the pixels drops the uploaded texture so the next draw shows the change.
    std::vector<uint8_t>& edit_rgba();

    const std::string& source() const { return _source; }
    void set_source(const std::string& path) { _source = path; }

    // The texture for this renderer, made now if needed; null if the renderer refuses it.
    SDL_Texture* texture(SDL_Renderer* renderer) const;
    // Called just before a renderer is destroyed: it frees its textures itself, so every picture
    // drawn with it lets go of its texture without touching it.
    static void forget_renderer(SDL_Renderer* renderer);
    // The renderer lost its textures but lives on: every picture drawn with it destroys its texture
    // and uploads its pixels again on the next draw.
    static void drop_textures(SDL_Renderer* renderer);

private:
    void release() const;
    void measure() const;

    int _width;
    int _height;
    double _display_w;
    double _display_h;
    std::vector<uint8_t> _rgba;
    std::string _source;
    mutable SDL_Texture* _texture = nullptr;
    mutable SDL_Renderer* _owner = nullptr;
    mutable bool _measured = false;
    mutable bool _opaque = false;
    mutable Rect _content;
};
