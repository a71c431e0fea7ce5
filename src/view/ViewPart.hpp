#pragma once

#include "content/Json.hpp"
#include "engine/Vec2.hpp"

#include <string>

class DrawList;
class GameContent;
class LevelSim;
class SimEvent;

// A part of the level's screen that follows the level through the game view (today the HUD and the
// bar's decor). Each hears every event of a tick in order, syncs after the tick and draws every
// frame; a part overrides only what it needs. The game view calls parts in the order they were
// added, so a part that must hear an event first is added first.
class ViewPart
{
public:
    virtual ~ViewPart() = default;

    // A level starts (the same part may see several levels).
    virtual void bind(const GameContent&, const LevelSim&) {}
    virtual void on_event(const SimEvent&) {}
    // After each step and its events.
    virtual void sync(const LevelSim&) {}
    // Each tick of the short outro after the level has ended: nothing steps, but time goes on.
    virtual void outro(const LevelSim&) {}
    // A banner: a translation key with its arguments, shown for `seconds` of simulation time.
    virtual void show_banner(const std::string& /*key*/, const Json& /*args*/, double /*seconds*/) {}
    // The same, once the banner shown now has run out (at once when none shows).
    virtual void queue_banner(const std::string& key, const Json& args, double seconds)
    {
        show_banner(key, args, seconds);
    }
    // A short highlight of a HUD element: "lives" or "house_meter".
    virtual void flash(const std::string& /*what*/) {}
    // A one-shot effect ("splash", "spill", "shatter") at a playfield point.
    virtual void play_effect(const std::string& /*name*/, Vec2 /*at*/) {}
    // The window changed: where the playfield's corner lies, and the visible size, in playfield pixels.
    virtual void layout(Vec2 /*origin*/, Vec2 /*window_size*/) {}
    virtual void animate(double /*frame_s*/) {}
    virtual void draw(DrawList&) const {}
};
