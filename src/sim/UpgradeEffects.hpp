#pragma once

#include "content/Json.hpp"

#include <map>
#include <string>

class LevelSim;
struct DrinkState;
struct GlassState;
struct GuestState;

// The in-level effects of the upgrade cards the player holds: hooks the rules call at each moment a
// card may act on. This version holds no card effects, so every hook answers neutrally.
class UpgradeEffects
{
public:
    UpgradeEffects(LevelSim& sim, const std::map<std::string, Json>& handlers);

    void on_serve(const std::string& drink, int lane);
    void tick(double dt);

    int extra_segments(const std::string& guest_type) const;
    double guest_factor() const;
    bool before_life_lost(GuestState& guest);
    void on_guest_satisfied(GuestState& guest);

    void on_drink_moved(DrinkState& drink);
    bool try_ricochet(DrinkState& drink);
    bool joker_active() const;
    int segment_gain(bool match, bool passing, int normal_gain, int gain) const;
    void on_drink_hit(DrinkState& drink);
    void on_tonic_hit(int lane, double duration_s);
    void on_correct_hit(DrinkState& drink, GuestState& guest);
    bool on_wrong_hit();
    bool fizz_passes_giants() const;

    bool try_glass_slide(GlassState& glass, int lane_count);
    bool forgive_smash();
    void on_glass_caught(int lane);
    void on_coin_caught();

private:
    LevelSim& _sim;
    const std::map<std::string, Json>& _handlers;
};
