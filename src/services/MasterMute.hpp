#pragma once

#include <functional>

// The master bus's mute, kept in one place: the attract demo mutes it and gives back the state it
// found. Until the game has a mixer nothing plays, so only the state is kept; the mixer subscribes
// to `changed` when it arrives.
class MasterMute
{
public:
    bool muted() const { return _muted; }
    void set_muted(bool on)
    {
        if (on == _muted)
            return;
        _muted = on;
        if (changed)
            changed(on);
    }

    std::function<void(bool muted)> changed;

private:
    bool _muted = false;
};
