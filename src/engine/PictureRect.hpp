#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"

#include <memory>
#include <string>

class Picture;

// A picture in a rectangle: stretched, fitted whole inside (letterboxed), covering the rectangle
// with its aspect kept (cropped, not stretched), or centred at its own size.
class PictureRect : public Control
{
public:
    enum class Mode
    {
        STRETCH,
        FIT,
        COVER,
        CENTER
    };

    explicit PictureRect(std::shared_ptr<Picture> picture = nullptr, Mode mode = Mode::FIT);
    // Asks the root's picture source for `path` once the control is in the interface.
    static std::unique_ptr<PictureRect> from_path(std::string path, Mode mode = Mode::FIT);

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;

    // Where the picture lands and which part of it is shown, for a rectangle `r`.
    static void place(const Picture& pic, Mode mode, Rect r, Rect& src, Rect& dst);

    std::shared_ptr<Picture> picture;
    std::string path;
    Mode mode;
    Color tint{1, 1, 1, 1};

protected:
    void entered() override;
};
