#pragma once

#include "content/Json.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CardHandler;
class LevelSim;
struct DrinkState;
struct GlassState;
struct GuestState;

// The in-level rules of the cards the player holds. The guest, drink and glass rules call these
// hooks at the moments a card may act; each held card has a small handler (src/sim/cards), asked in
// the fixed order of `CardHandlers`, and a level without cards plays exactly as the plain rules say.
// Every card that acts says so with "upgrade_triggered", which is all the view needs to show it.
// What here is not a card's own comes from the run's stats (free smashes, full and giant passes).
class UpgradeEffects
{
public:
    UpgradeEffects(LevelSim& sim, const std::map<std::string, Json>& handlers);
    ~UpgradeEffects();

    bool has(const std::string& id) const;

    void on_serve(const std::string& drink, int lane);
    void tick(double dt);

    int extra_segments(const std::string& guest_type) const;
    double guest_factor() const;
    bool before_life_lost(GuestState& guest);
    void on_guest_satisfied(GuestState& guest);

    void on_drink_moved(DrinkState& drink);
    bool try_ricochet(DrinkState& drink);
    bool joker_active() const { return joker_timer_s > 0.0; }
    // Called before the hit is told to `on_drink_hit`, which announces what raised the gain here.
    // `order_left`: the segments the guest still wants.
    int segment_gain(bool match, bool passing, int normal_gain, int gain, int order_left);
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

    // Shared with the handlers and read by the view and tests.
    LevelSim& sim;
    std::string regular_type;
    int bot_lane = -1;
    double joker_timer_s = 0.0;
    // Correct hits since the last wrong one, and serves this level, counted before the cards hear.
    int streak = 0;
    int serves = 0;
    // The lane of the hit in progress, known once `on_drink_hit` has been told.
    int hit_lane = -1;
    // A right passing drink fills the guest's whole order; set by a stat or a card before the first hit.
    bool full_pass = false;
    // The gain of the hit in progress was raised by the full pass.
    bool full_pass_raised = false;

    void announce(const std::string& id, int lane);
    // The servable guest nearest the bartender on a lane, or nullptr.
    GuestState* front_guest(int lane) const;
    // Where a copy of `drink` from `lane` should go: a neighbour whose front guest wants it, else any
    // neighbour, preferring the lane above; -1 on a level of one lane.
    int neighbour_lane(const std::string& drink, int lane) const;
    // Charge straight into the house move; false when the level has no move or it is running.
    bool add_house_charge(double amount);

private:
    const std::map<std::string, Json>& _h;
    std::vector<std::unique_ptr<CardHandler>> _cards;
    int _free_smashes = 0;
    bool _passes_giants = false;
};
