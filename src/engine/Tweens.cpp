/*
 * Runs bobs and fades on controls, which it holds by id so that a freed one is noticed. Starting a
 * tween records the control's present offset or opacity; update then moves time on, writes the new
 * value into the control and drops tweens that are over. Their callbacks run after the walk, since
 * they may start or stop tweens and so change the list.
 */
#include "engine/Tweens.hpp"

#include "engine/Control.hpp"
#include "engine/UiRoot.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

void Tweens::bob(Control& c, Vec2 amplitude, double period_s)
{
    Tween t;
    t.control = c.id();
    t.is_bob = true;
    t.amplitude = amplitude;
    t.period_s = period_s > 0.0 ? period_s : 1.0;
    // The swing is centred on the offset at this moment, so a control already displaced bobs
    // around that place.
    t.base = c.visual_offset;
    _tweens.push_back(std::move(t));
}

void Tweens::fade(Control& c, std::vector<Step> steps, bool loop, std::function<void()> done)
{
    if (steps.empty())
        return;
    Tween t;
    t.control = c.id();
    for (Step& s : steps)
        s.seconds = std::max(0.0, s.seconds);
    t.steps = std::move(steps);
    t.from = c.opacity;
    double total = 0.0;
    for (const Step& s : t.steps)
        total += std::max(0.0, s.seconds);
    // A loop that takes no time would never let the frame end.
    t.loop = loop && total > 0.0;
    t.done = std::move(done);
    _tweens.push_back(std::move(t));
}

void Tweens::stop(const Control& c)
{
    // The control keeps the offset or opacity it has just reached, and `done` is not called.
    std::erase_if(_tweens, [&](const Tween& t) { return t.control == c.id(); });
}

bool Tweens::running(const Control& c) const
{
    return std::any_of(_tweens.begin(), _tweens.end(), [&](const Tween& t) { return t.control == c.id(); });
}

void Tweens::update(double dt_s, UiRoot& root)
{
    std::vector<std::function<void()>> finished;
    for (size_t i = 0; i < _tweens.size();)
    {
        Tween& t = _tweens[i];
        Control* c = root.resolve(t.control);
        if (!c)
        {
            // The next tween moves into slot i, so the index stays. A fade dropped here never
            // calls its `done`.
            _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        t.t += dt_s;
        bool over = false;
        if (t.is_bob)
        {
            double s = std::sin(2.0 * std::numbers::pi * t.t / t.period_s);
            c->visual_offset = t.base + t.amplitude * s;
        }
        else
        {
            t.step_t += dt_s;
            // Several short steps may pass within one long frame.
            while (t.step < t.steps.size() && t.step_t >= t.steps[t.step].seconds)
            {
                // Left-over time carries into the next step: with steps of 0.1 and 0.2 seconds, a
                // frame of 0.15 ends the first and leaves 0.05, a quarter of the second.
                t.step_t -= t.steps[t.step].seconds;
                t.from = t.steps[t.step].opacity;
                ++t.step;
                if (t.step == t.steps.size() && t.loop)
                    t.step = 0;
            }
            if (t.step >= t.steps.size())
            {
                // `from` now holds the last step's target, so the fade ends exactly on it.
                c->opacity = t.from;
                over = true;
            }
            else
            {
                const Step& s = t.steps[t.step];
                double k = s.seconds > 0.0 ? std::clamp(t.step_t / s.seconds, 0.0, 1.0) : 1.0;
                c->opacity = t.from + (s.opacity - t.from) * k;
            }
        }
        if (over)
        {
            if (t.done)
                finished.push_back(std::move(t.done));
            _tweens.erase(_tweens.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    for (auto& fn : finished)
        fn();
}
