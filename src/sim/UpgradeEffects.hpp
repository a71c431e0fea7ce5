#pragma once

#include "content/Json.hpp"

#include <map>
#include <string>

class LevelSim;
struct DrinkState;
struct GlassState;
struct GuestState;

// The in-level rules of the cards the player holds. The guest, drink and glass rules call these
// hooks at the moments a card may act; each answers neutrally unless its card is held, so a level
// without cards plays exactly as the plain rules say. Every card that acts says so with
// "upgrade_triggered", which is all the view needs to show it.
class UpgradeEffects
{
public:
    UpgradeEffects(LevelSim& sim, const std::map<std::string, Json>& handlers);

    bool has(const std::string& id) const;
    // The card's level in the run; 0 when the level does not hold it.
    int level(const std::string& id) const;
    double p(const std::string& id, const std::string& key, double fallback = 0.0) const;

    void on_serve(const std::string& drink, int lane);
    void tick(double dt);

    int extra_segments(const std::string& guest_type) const;
    double guest_factor() const;
    bool before_life_lost(GuestState& guest);
    void on_guest_satisfied(GuestState& guest);

    void on_drink_moved(DrinkState& drink);
    bool try_ricochet(DrinkState& drink);
    bool joker_active() const { return joker_timer > 0.0; }
    // Called before the hit is told to `on_drink_hit`, which announces what raised the gain here.
    int segment_gain(bool match, bool passing, int normal_gain, int gain);
    void on_drink_hit(DrinkState& drink);
    void on_tonic_hit(int lane, double duration_s);
    void on_correct_hit(DrinkState& drink, GuestState& guest);
    // Comes after `on_drink_hit` of the same hit, whose lane it announces on.
    bool on_wrong_hit();
    bool fizz_passes_giants() const { return _passes_giants; }

    bool try_glass_slide(GlassState& glass, int lane_count);
    bool forgive_smash();
    void on_glass_caught(int lane);
    void on_coin_caught();

    std::string regular_type;
    int bot_lane = -1;
    double joker_timer = 0.0;

private:
    void announce(const std::string& id, int lane);
    // The servable guest nearest the bartender on a lane, or nullptr.
    GuestState* front_guest(int lane) const;
    // Where a copy of `drink` from `lane` should go: a neighbour whose front guest wants it, else any
    // neighbour, preferring the lane above; -1 on a level of one lane.
    int neighbour_lane(const std::string& drink, int lane) const;
    void serve_helper_bot();
    // Charge straight into the house move; false when the level has no move or it is running.
    bool add_house_charge(double amount);

    LevelSim& _sim;
    const std::map<std::string, Json>& _h;
    int _streak = 0;
    int _rations_left = 0;
    double _last_catch;
    bool _nod_used = false;
    int _serves = 0;
    double _bot_timer = 0.0;
    int _joker_seen = 0;
    int _free_smashes = 0;

    // Read once: these are asked every tick or for every drink and guest.
    int _joker_every = 1000000;
    double _split_at_x = -1.0;
    double _crowd_factor = 1.0;
    bool _full_pass = false;
    bool _passes_giants = false;
    bool _crowd_held = false;
    // The lane of the hit in progress and what raised its gain, announced once the hit has a lane.
    int _hit_lane = -1;
    bool _froth_raised = false;
    bool _reaction_raised = false;
};
