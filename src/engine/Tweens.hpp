#pragma once

#include "engine/Vec2.hpp"

#include <cstdint>
#include <functional>
#include <vector>

class Control;
class UiRoot;

// Small animations of controls on frame time, so they keep moving while the game is paused: a sine
// bob of the visual offset (layout and hit area stay put) and opacity steps, each step easing from
// where the last one ended. A tween ends by itself when its control is freed.
class Tweens
{
public:
    struct Step
    {
        double opacity = 1.0;
        double seconds = 0.0; // 0 jumps at once
    };

    // offset = amplitude × sin(2π t / period), added to the offset the control had.
    void bob(Control& c, Vec2 amplitude, double period_s);
    // Eases opacity through the steps; `loop` starts again at the first step after the last.
    void fade(Control& c, std::vector<Step> steps, bool loop = false, std::function<void()> done = {});
    void stop(const Control& c);
    bool running(const Control& c) const;
    size_t size() const { return _tweens.size(); }

    void update(double dt_s, UiRoot& root);

private:
    struct Tween
    {
        uint64_t control = 0;
        bool is_bob = false;
        Vec2 amplitude;
        double period_s = 1.0;
        Vec2 base;
        std::vector<Step> steps;
        size_t step = 0;
        double step_t = 0.0;
        double from = 1.0;
        bool loop = false;
        double t = 0.0;
        std::function<void()> done;
    };
    std::vector<Tween> _tweens;
};
