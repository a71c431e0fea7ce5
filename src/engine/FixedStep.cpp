#include "engine/FixedStep.hpp"

#include <algorithm>

FixedStep::FixedStep(double rate_hz) : _step_s(rate_hz > 0.0 ? 1.0 / rate_hz : 1.0 / 60.0) {}

int FixedStep::advance(double frame_s)
{
    // A clock that runs backwards or a NaN gives no time at all.
    if (!(frame_s > 0.0))
        return 0;
    _banked_s += frame_s;
    int steps = static_cast<int>(_banked_s / _step_s);
    if (steps > MAX_STEPS_PER_FRAME)
    {
        // Keep only the fraction of a step so motion stays smooth after the drop.
        steps = MAX_STEPS_PER_FRAME;
        _banked_s = std::min(_banked_s - steps * _step_s, _step_s * 0.999);
        return steps;
    }
    _banked_s -= steps * _step_s;
    return steps;
}

double FixedStep::fraction() const
{
    return std::clamp(_banked_s / _step_s, 0.0, 1.0);
}

void FixedStep::reset()
{
    _banked_s = 0.0;
}
