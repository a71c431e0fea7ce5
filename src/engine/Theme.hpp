#pragma once

#include "content/Color.hpp"
#include "engine/StyleBox.hpp"

#include <map>
#include <memory>
#include <string>

class Font;

// The looks every control is drawn with: fonts, text colours and sizes, and the boxes of buttons,
// panels, fields and sliders by style name. One theme is applied to the whole interface, so a
// screen names a style ("PrimaryButton") and never a colour of its own.
class Theme
{
public:
    struct ButtonLook
    {
        StyleBox normal;
        StyleBox hover;
        StyleBox pressed;
        StyleBox disabled;
        StyleBox focus; // drawn over the state's box while focused (usually only a border)
        Color text{1, 1, 1, 1};
        Color text_hover{1, 1, 1, 1};
        Color text_pressed{1, 1, 1, 1};
        Color text_disabled{1, 1, 1, 0.5};
        int font_size = 12;
    };
    struct LabelLook
    {
        Color color{1, 1, 1, 1};
        int font_size = 12;
        Color outline{0, 0, 0, 0}; // a one-pixel dark edge that keeps text legible over pictures
    };

    // The game's theme, built from the palette, with the shipped fonts (null fonts when they are
    // missing: text is then left out and logged once by the font loader).
    static std::shared_ptr<Theme> standard();
    // The same looks for a touch screen: every button and field at least TOUCH_TARGET_H logical
    // pixels tall, so a finger finds it on a small screen, where the text cannot grow any more
    // without the screens losing their fit.
    static std::shared_ptr<Theme> touch();
    static constexpr double TOUCH_TARGET_H = 32.0;

    Font* font = nullptr;
    Font* bold = nullptr;
    int font_size = 12;
    Color text_color{1, 1, 1, 1};
    Color focus_ring{1, 1, 1, 1};
    double focus_ring_width = 1.5;
    double focus_ring_grow = 2.0;
    Color dim{0, 0, 0, 0.8};

    // The look of a style; an unknown name falls back to "Button", "Label" or an empty box.
    const ButtonLook& button(const std::string& style) const;
    const LabelLook& label(const std::string& style) const;
    const StyleBox& box(const std::string& style) const;

    std::map<std::string, ButtonLook> buttons;
    std::map<std::string, LabelLook> labels;
    std::map<std::string, StyleBox> boxes;

private:
    std::shared_ptr<Font> _font;
    std::shared_ptr<Font> _bold;
};
