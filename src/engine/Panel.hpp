#pragma once

#include "engine/Control.hpp"
#include "engine/StyleBox.hpp"

#include <optional>
#include <string>

// A box drawn behind its children, which it keeps inside the box's margins. It has its own look
// per state (hovered, focused, disabled), so a card can be a focusable panel.
class Panel : public Control
{
public:
    // Takes the theme box of that name when it enters the interface, unless `style` was set.
    explicit Panel(std::string style_name = "Panel");
    explicit Panel(StyleBox box);

    Vec2 minimum_size() override;
    void layout() override;
    void draw(Paint& paint) override;
    bool pointer(const PointerEvent& ev) override;

    const StyleBox& current_style() const;

    std::string style_name;
    std::optional<StyleBox> style;
    std::optional<StyleBox> hover_style;
    std::optional<StyleBox> focus_style;
    std::optional<StyleBox> disabled_style;
    bool disabled = false;
};
