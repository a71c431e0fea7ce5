#pragma once

#include "content/Json.hpp"

#include <string>

class UpgradeEffects;
struct DrinkState;
struct GlassState;
struct GuestState;

// The in-level rule of one card. Every hook answers neutrally unless the card overrides it, so a
// card only names the moments it acts at. The hooks are called by `UpgradeEffects`, which owns the
// handlers and asks them in one fixed order (see `CardHandlers`), so a log never depends on the
// order the player picked the cards in.
class CardHandler
{
public:
    virtual ~CardHandler() = default;
    CardHandler(const CardHandler&) = delete;
    CardHandler& operator=(const CardHandler&) = delete;

    virtual void on_serve(const std::string& /*drink*/, int /*lane*/) {}
    virtual void tick(double /*dt*/) {}

    virtual int extra_segments(const std::string& /*guest_type*/) const { return 0; }
    virtual double guest_factor() const { return 1.0; }
    // True when the card saves the life; no later card is asked.
    virtual bool before_life_lost(GuestState& /*guest*/) { return false; }
    virtual void on_guest_satisfied(GuestState& /*guest*/) {}

    virtual void on_drink_moved(DrinkState& /*drink*/) {}
    virtual bool try_ricochet(DrinkState& /*drink*/) { return false; }
    // Told of every hit, matching or not, so a card can forget what it raised on the last one.
    virtual int segment_gain(bool /*match*/, bool /*passing*/, int /*normal_gain*/, int gain) { return gain; }
    virtual void on_drink_hit(DrinkState& /*drink*/) {}
    virtual void on_tonic_hit(int /*lane*/, double /*duration_s*/) {}
    virtual void on_correct_hit(DrinkState& /*drink*/, GuestState& /*guest*/) {}
    // True when the card forgives the wrong hit; no later card is asked.
    virtual bool on_wrong_hit() { return false; }

    virtual bool try_glass_slide(GlassState& /*glass*/, int /*lane_count*/) { return false; }
    virtual void on_glass_caught(int /*lane*/) {}
    virtual void on_coin_caught() {}

    // The card's id, as its "upgrade_triggered" events name it.
    const std::string id;

protected:
    // `card` is the level setup's record of the held card: its `level` and its `params`.
    CardHandler(UpgradeEffects& fx, std::string id, const Json& card);

    // The card's level in the run, at least 1.
    int level() const { return _level; }
    double p(const std::string& key, double fallback = 0.0) const;
    // Tells the view the card acted, on a lane.
    void announce(int lane) const;

    UpgradeEffects& fx;

private:
    const Json& _card;
    int _level;
};
