/*
 * Keeps a plain list of one-shot timers, each with an absolute due time on a clock that only
 * advance moves. Timers leave the list when they fire, are cancelled or are cleared.
 */
#include "engine/Timers.hpp"

#include <algorithm>

Timers::Id Timers::after(double seconds, std::function<void()> done)
{
    Id id = _next++;
    // A negative delay counts as 0 and fires on the next advance.
    _timers.push_back({id, _now_s + std::max(0.0, seconds), std::move(done)});
    return id;
}

void Timers::cancel(Id id)
{
    std::erase_if(_timers, [id](const Entry& e) { return e.id == id; });
}

bool Timers::pending(Id id) const
{
    return std::any_of(_timers.begin(), _timers.end(), [id](const Entry& e) { return e.id == id; });
}

void Timers::advance(double dt_s)
{
    // Written as a negation so that NaN returns here too.
    if (!(dt_s > 0.0))
        return;
    _now_s += dt_s;
    // A callback may set or cancel timers, so each due timer is taken out before it runs.
    while (true)
    {
        auto due = _timers.end();
        // The strict comparison keeps the earlier entry on a tie. The search starts afresh after
        // each callback, which may have changed the list.
        for (auto it = _timers.begin(); it != _timers.end(); ++it)
            if (it->due_s <= _now_s && (due == _timers.end() || it->due_s < due->due_s))
                due = it;
        if (due == _timers.end())
            return;
        auto done = std::move(due->done);
        _timers.erase(due);
        if (done)
            done();
    }
}

void Timers::clear()
{
    _timers.clear();
}
