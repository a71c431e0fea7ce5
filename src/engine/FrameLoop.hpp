#pragma once

#include "engine/FixedStep.hpp"

#include <cstdint>
#include <functional>

// One frame of the game per call, never a loop of its own: the desktop calls `frame()` in a loop,
// a browser calls it from its animation callback. Each frame runs the due fixed updates (the
// simulation's ticks) and then one per-frame update that knows how far it lies between two ticks.
class FrameLoop
{
public:
    // Longest frame the per-frame update is told about, so an animation never jumps after a stall.
    static constexpr double MAX_FRAME_S = 0.25;

    struct Hooks
    {
        std::function<void()> begin_frame;                                 // events, input
        std::function<void(double step_s)> fixed_update;                   // one simulation tick
        std::function<void(double frame_s, double fraction)> frame_update; // interpolate, draw, present
    };

    FrameLoop(double rate_hz, Hooks hooks);

    // One frame at the platform's clock.
    void frame();
    // One frame at a given time in seconds; tests and the frame-count mode drive time themselves.
    void frame_at(double now_s);

    // While paused no fixed update runs and no time is banked: there is no catch-up after a pause.
    void set_paused(bool paused);
    bool paused() const { return _paused; }

    // Game speed (accessibility): 0.7 runs everything at 70 % of real time. The ticks stay the
    // same ticks, each as long in game time as ever; only fewer of them fall into a real second,
    // so a level played slower is the same level, tick for tick.
    void set_speed(double speed);
    double speed() const { return _speed; }
    static constexpr double MIN_SPEED = 0.5;

    void quit() { _running = false; }
    bool running() const { return _running; }

    double step_s() const { return _step.step_s(); }
    int64_t fixed_updates() const { return _fixed_updates; }

    static double clock_s();

private:
    FixedStep _step;
    Hooks _hooks;
    bool _paused = false;
    bool _running = true;
    double _speed = 1.0;
    bool _has_last = false;
    double _last_s = 0.0;
    int64_t _fixed_updates = 0;
};
