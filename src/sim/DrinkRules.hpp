#pragma once

#include <cstddef>

class SimRules;
struct DrinkState;
struct GuestState;
struct LaneState;

// Drinks on the counter: sliding, which guest a drink reaches, what a hit gives, and whether the
// drink is used up, passes on, pops or spills off the far end.
class DrinkRules
{
public:
    // How close behind a guest's back a drink sliding back must be to reach it.
    static constexpr double BOUNCE_REACH_PX = 12.0;

    explicit DrinkRules(SimRules& rules);

    void update();

private:
    GuestState* reached_guest(LaneState& lane, const DrinkState& drink) const;
    // Returns true when the drink is used up.
    bool hit(LaneState& lane, size_t index, GuestState& guest);
    bool used_up(DrinkState& drink, const GuestState& guest);

    SimRules& _rules;
    int _pass_through_extra = 0;
    double _knockback_bonus_px = 0.0;
    double _tonic_bonus_s = 0.0;
};
