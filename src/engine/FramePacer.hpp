#pragma once

// Keeps the desktop loop at the display's rate when presenting does not wait for the display: no
// vertical sync (the software renderer, a refusing driver) or a vertical sync that the driver claims
// but does not honour (a hidden window, a virtual display). Without it the loop draws as fast as it
// can and burns a whole core for frames nobody sees. With a working vertical sync the present call
// already waits, the frames arrive a period apart and the pacer never sleeps.
//
// The arithmetic is apart from the clock (`wait_s`), so the rules are tested without a window; the
// headless frame-count mode drives its own clock and has no pacer at all.
class FramePacer
{
public:
    // Frames in a row that must all arrive clearly before their period (under FAST_FRAME of it)
    // before a claimed vertical sync counts as not honoured.
    static constexpr int FAST_FRAMES_TO_DISTRUST = 30;
    static constexpr double FAST_FRAME = 0.8;

    // `rate_hz` <= 0 (the display does not say) paces at 60 Hz.
    FramePacer(double rate_hz, bool vsync);

    // Called once per frame after presenting, with the clock in seconds: how long to sleep before
    // the next frame begins (0 when it is already due).
    double wait_s(double now_s);
    // `wait_s` at the platform's clock, then the sleep.
    void wait();

    double period_s() const { return _period_s; }
    // True while the pacer sleeps: no vertical sync, or one that proved not to wait.
    bool pacing() const { return !_vsync || _distrusted; }

private:
    double _period_s;
    bool _vsync;
    bool _distrusted = false;
    int _fast_frames = 0;
    bool _has_last = false;
    double _last_s = 0.0;
    double _next_s = 0.0;
};
