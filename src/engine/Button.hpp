#pragma once

#include "engine/Control.hpp"
#include "engine/StyleBox.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Picture;

// A pressable control with a text and an optional picture, in a theme style ("Button",
// "PrimaryButton", "TealButton"). It can be disabled or a toggle with a pressed state; every
// press is reported to the root's listeners before the button's own handler runs.
class Button : public Control
{
public:
    enum class State
    {
        NORMAL,
        HOVER,
        PRESSED,
        DISABLED
    };

    explicit Button(std::string text = "", std::function<void()> on_press = {}, std::string style = "Button");

    void set_text(std::string text) { _text = std::move(text); }
    const std::string& text() const { return _text; }
    void set_text_source(std::function<std::string()> source);
    void refresh_text() override;

    // Presses it as a player would: toggles a toggle, tells the listeners, runs the handler.
    void press();

    State state() const;
    // The box the current state draws with (style looks unless overridden here).
    const StyleBox& look_box() const;
    void override_look(State state, StyleBox box);

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;
    bool pointer(const PointerEvent& ev) override;
    void pointer_cancelled() override
    {
        _held = false;
        _inside = false;
    }
    bool action(Action a) override;
    bool focusable() const override;
    void update(double dt_s) override;

    std::function<void()> on_press;
    std::string style;
    bool disabled = false;
    bool toggle_mode = false;
    bool pressed = false; // toggles: on
    int font_size = 0;    // 0: the style's size
    std::shared_ptr<Picture> icon;
    // Insets of an icon-only button's icon as shares of the button's size: left, top, right,
    // bottom. With text the icon sits just before the text, the pair centred.
    std::array<double, 4> icon_inset{0.2, 0.2, 0.2, 0.2};
    // With text, the icon at its own display size instead of a line high (an input glyph beside
    // the key's name).
    bool icon_beside_text = false;
    static constexpr double ICON_GAP = 4.0;

private:
    void draw_icon(Paint& paint, const Rect& in) const;
    // The icon's size beside a text of this font size.
    Vec2 icon_size(double line_h) const;
    // The text's lines: a '\n' starts another, each centred under the one before.
    std::vector<std::string> lines() const;

    std::string _text;
    std::function<std::string()> _source;
    bool _held = false;
    bool _inside = false;
    double _flash_s = 0.0;
    bool _overridden[4] = {false, false, false, false};
    StyleBox _override[4];
};
