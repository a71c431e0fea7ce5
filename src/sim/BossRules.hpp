#pragma once

#include "sim/Pcg32.hpp"

#include <set>
#include <string>

class LevelSim;
struct GuestState;

// What a boss guest does beyond walking and drinking: throwing glasses, hopping counters while the
// others at its counter hurry, or changing its order whenever it is served right. One boss is
// tracked at a time, by id, and its draws come from the level's own "boss" stream.
class BossRules
{
public:
    static constexpr const char* THROW_GLASSES = "throw_glasses";
    static constexpr const char* SWITCH_COUNTERS = "switch_counters";
    static constexpr const char* CHANGE_ORDER = "change_order";

    explicit BossRules(LevelSim& sim);

    void tick(double dt);
    double speed_factor(const GuestState& guest) const;
    void on_correct_hit(GuestState& guest);

    // Id of the boss being tracked, -1 when none is on the counter.
    int boss = -1;

private:
    GuestState* find(int id) const;
    void track();
    void throw_glass();
    void switch_counter(GuestState& guest);

    LevelSim& _sim;
    double _timer_s = 0.0;
    Pcg32 _rng;
    std::set<int> _announced;
    // The tracked boss's rule and values, read from its type when it is first tracked.
    std::string _rule;
    double _every_s = 0.0;
    double _from_x = 0.0;
    double _rush = 1.0;
    int _lane = -1;
};
