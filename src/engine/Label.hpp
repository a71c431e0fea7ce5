#pragma once

#include "content/Color.hpp"
#include "engine/Control.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A text in the theme's font, one line or word-wrapped to its width (a word longer than the line
// is broken only then). Sizes are logical; the glyphs are drawn at the window's pixel size.
class Label : public Control
{
public:
    enum class TextAlign
    {
        LEFT,
        CENTER,
        RIGHT
    };

    explicit Label(std::string text = "", std::string style = "Label");

    void set_text(std::string text);
    const std::string& text() const { return _text; }
    // Text that follows the language: evaluated now and again on every `refresh_text`.
    void set_text_source(std::function<std::string()> source);
    void refresh_text() override;

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;

    // The lines as wrapped at `width` logical pixels (a line per '\n' at least).
    std::vector<std::string> wrap_lines(double width) const;

    std::string style;
    std::optional<Color> color;
    int font_size = 0; // 0: the style's size
    bool wrap = false;
    TextAlign align = TextAlign::LEFT;
    bool centre_vertically = true;

    int size() const;
    Color text_color() const;

private:
    std::string _text;
    std::function<std::string()> _source;
    std::vector<std::string> _lines;
    double _wrapped_at = -1.0;
};
