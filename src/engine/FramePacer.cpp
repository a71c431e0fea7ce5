#include "engine/FramePacer.hpp"

#include "engine/FrameLoop.hpp"

#include <chrono>
#include <cmath>
#include <thread>

FramePacer::FramePacer(double rate_hz, bool vsync)
    : _period_s(1.0 / (std::isfinite(rate_hz) && rate_hz > 0.0 ? rate_hz : 60.0)), _vsync(vsync)
{
}

double FramePacer::wait_s(double now_s)
{
    if (!std::isfinite(now_s))
        return 0.0;
    if (!_has_last)
    {
        _has_last = true;
        _last_s = now_s;
        _next_s = now_s + _period_s;
        return 0.0;
    }
    double frame_s = now_s - _last_s;
    _last_s = now_s;
    if (!pacing())
    {
        // A present that waited for the display makes frames a period long, give or take a little
        // jitter; a run of frames clearly shorter than that means it did not wait.
        _fast_frames = frame_s < _period_s * FAST_FRAME ? _fast_frames + 1 : 0;
        if (_fast_frames < FAST_FRAMES_TO_DISTRUST)
            return 0.0;
        _distrusted = true;
        _next_s = now_s;
    }
    // Deadlines step by whole periods from the last one, so a sleep that wakes late is made up on
    // the next frame and the rate holds on average; a frame that ran over by more than a period
    // starts afresh instead of rushing to catch up.
    double target = _next_s < now_s - _period_s ? now_s : _next_s;
    _next_s = target + _period_s;
    return target > now_s ? target - now_s : 0.0;
}

void FramePacer::wait()
{
    double wait = wait_s(FrameLoop::clock_s());
    if (wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}
