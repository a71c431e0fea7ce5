#include "engine/FrameLoop.hpp"

#include <SDL.h>

#include <algorithm>

FrameLoop::FrameLoop(double rate_hz, Hooks hooks) : _step(rate_hz), _hooks(std::move(hooks)) {}

double FrameLoop::clock_s()
{
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / freq;
}

void FrameLoop::frame()
{
    frame_at(clock_s());
}

void FrameLoop::frame_at(double now_s)
{
    // The first frame has no predecessor: it draws but banks no time.
    double frame_s = (_has_last ? now_s - _last_s : 0.0) * _speed;
    _has_last = true;
    _last_s = now_s;

    if (_hooks.begin_frame)
        _hooks.begin_frame();

    // A fixed update may pause or quit the game; the rest of this frame's steps then do not run.
    int steps = _paused ? 0 : _step.advance(frame_s);
    for (int i = 0; i < steps && !_paused && _running; ++i)
    {
        ++_fixed_updates;
        if (_hooks.fixed_update)
            _hooks.fixed_update(_step.step_s());
    }

    // While paused the banked part of a step stays as it was, so moving things hold still in place
    // and resuming neither jumps back nor replays the paused time.
    if (_hooks.frame_update)
        _hooks.frame_update(std::clamp(frame_s, 0.0, MAX_FRAME_S), _step.fraction());
}

void FrameLoop::set_speed(double speed)
{
    _speed = std::clamp(speed, MIN_SPEED, 1.0);
}

void FrameLoop::set_paused(bool paused)
{
    _paused = paused;
}
