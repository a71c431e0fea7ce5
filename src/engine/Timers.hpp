#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Timers counted in simulation seconds: they advance only when the game advances them from its
// fixed update, so banners, callouts and cooldowns stand still while the game is paused.
class Timers
{
public:
    using Id = uint64_t;

    // Calls `done` once `seconds` of advanced time have passed. Returns an id for `cancel`.
    Id after(double seconds, std::function<void()> done);
    void cancel(Id id);
    bool pending(Id id) const;
    // Fires every timer that falls due, earliest first (ties in the order they were set).
    void advance(double dt_s);
    void clear();
    size_t size() const { return _timers.size(); }
    double now_s() const { return _now_s; }

private:
    struct Entry
    {
        Id id;
        double due_s;
        std::function<void()> done;
    };
    std::vector<Entry> _timers;
    double _now_s = 0.0;
    Id _next = 1;
};
