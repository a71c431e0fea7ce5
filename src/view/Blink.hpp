#pragma once

#include <cstdint>

// One on/off phase for everything that blinks (warnings, a ready meter, alerted counters), so they
// blink together; players who asked for reduced flashing see them steadily on instead.
class Blink
{
public:
    static constexpr int64_t HALF_PERIOD_MS = 200;

    // The reduced-flashing switch, set only through FxSettings (the one place effects ask).
    static inline bool reduced = false;

    static bool on() { return on_at(now_ms()); }
    static bool on_at(int64_t ms) { return reduced || (ms / HALF_PERIOD_MS) % 2 == 0; }
    // The process's monotonic clock in whole milliseconds.
    static int64_t now_ms();
};
