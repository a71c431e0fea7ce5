#pragma once

#include "engine/Control.hpp"

#include <functional>

// A value between two bounds in steps, moved by left and right or by dragging its grabber.
class Slider : public Control
{
public:
    Slider(double min_value = 0.0, double max_value = 1.0, double step = 0.1);

    void set_value(double v);
    double value() const { return _value; }

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;
    bool pointer(const PointerEvent& ev) override;
    bool action(Action a) override;

    std::function<void(double)> on_changed;
    double min_value;
    double max_value;
    double step;

private:
    void set_from_x(double x);
    double _value;
};
