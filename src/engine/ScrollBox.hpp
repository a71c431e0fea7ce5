#pragma once

#include "engine/Control.hpp"

// A vertical scroll area: children are laid out at the box's width and their own height, one
// under another, moved by the scroll position and cut to the box. It follows the focus, so a pad
// or keyboard player never moves onto a control they cannot see; the mouse wheel scrolls too.
class ScrollBox : public Control
{
public:
    static constexpr double WHEEL_STEP = 24.0;
    static constexpr double FOLLOW_MARGIN = 6.0;

    ScrollBox();

    Vec2 minimum_size() override;
    void layout() override;
    void draw_over(Paint& paint) override;
    bool clips_children() const override { return true; }
    bool pointer(const PointerEvent& ev) override;
    bool takes_drag() const override { return max_scroll() > 0.0; }
    void update(double dt_s) override;

    double scroll() const { return _scroll; }
    void set_scroll(double y);
    double content_height() const { return _content_h; }
    double max_scroll() const;
    // Scrolls the least that brings `c` (a descendant) fully into view.
    void reveal(const Control& c);

    double spacing = 0.0;

private:
    double _scroll = 0.0;
    double _content_h = 0.0;
    double _drag_from = -1.0;
    double _drag_scroll = 0.0;
    uint64_t _followed = 0;
};
