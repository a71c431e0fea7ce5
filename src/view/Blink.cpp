/*
 * Converts the monotonic clock's seconds to whole milliseconds, rounding down.
 */
#include "view/Blink.hpp"

#include "engine/FrameLoop.hpp"

#include <cmath>

int64_t Blink::now_ms()
{
    return static_cast<int64_t>(std::floor(FrameLoop::clock_s() * 1000.0));
}
