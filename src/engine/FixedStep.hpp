#pragma once

// The accumulator behind the fixed-rate update. Frames arrive at whatever rate the display gives;
// the simulation wants exactly `rate_hz` steps per second. Kept apart from the frame loop so the
// timing rules can be tested without a window.
class FixedStep
{
public:
    // At most this many steps run in one frame; time beyond them is dropped in that frame, so a
    // machine too slow for the rate plays slower instead of falling ever further behind, and a stall
    // (a dragged window, a breakpoint, a suspended laptop) is never replayed.
    static constexpr int MAX_STEPS_PER_FRAME = 5;

    explicit FixedStep(double rate_hz);

    // Adds one frame's elapsed time and returns how many fixed steps are due now.
    int advance(double frame_s);
    // How far the present lies between the last step and the next one, 0 to 1.
    double fraction() const;
    // Forgets banked time, e.g. after a pause, so resuming never runs a burst of steps.
    void reset();

    double step_s() const { return _step_s; }

private:
    double _step_s;
    double _banked_s = 0.0;
};
