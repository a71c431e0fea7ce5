#pragma once

#include "content/Color.hpp"
#include "engine/HBox.hpp"

#include <memory>
#include <string>

class FrameSet;
class GameContent;
class Pcg32;
class Translations;
struct UiServices;
class Label;
class Panel;

// Vela speaking on a menu: her figure and a speech bubble pointing at her, in the look of the
// level's bubbles. It is a row of the screen's column like any other, so it takes its own room and
// never lies over a control; the text wraps once it is wider than a level's bubble may grow.
class VelaBubble : public HBox
{
public:
    static constexpr double MAX_TEXT_W = 300.0;
    static constexpr double FIGURE_W = 16.0;
    static constexpr double FIGURE_H = 32.0;
    static constexpr double TAIL_W = 7.0;

    // Without a frame set (a missing picture) the bubble stands alone, its tail pointing at nothing.
    VelaBubble(std::shared_ptr<const FrameSet> vela, const std::string& text);

    // Vela's bubble with one of her lines for the situation (`vela_line` of the barks), drawn from
    // `stream`, added to `parent`; null when she has no line for it.
    static VelaBubble* say(Control& parent, const UiServices& s, const GameContent& content,
                           const Translations& texts, const std::string& situation, Pcg32 stream);

    Vec2 minimum_size() override;
    void draw_over(Paint& paint) override;

    const Label& label() const { return *_label; }
    const Panel& bubble() const { return *_panel; }

private:
    Control* _figure = nullptr;
    Panel* _panel = nullptr;
    Label* _label = nullptr;
    Color _border;
};
