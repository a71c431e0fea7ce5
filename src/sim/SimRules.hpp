#pragma once

#include "content/PlayTuning.hpp"
#include "sim/DrinkRules.hpp"
#include "sim/GlassRules.hpp"
#include "sim/SpawnEntry.hpp"

#include <memory>
#include <string>

class LevelSim;
struct GuestState;
struct LaneState;

// The rules of one level: the guests themselves (arrival, walking, sipping, storming out, walking
// out) and, through the drink and glass rules it owns, everything that slides on the counter.
// Its geometry and timing come from the level's PlayTuning and the rest of the tuning it needs is
// read once here, so a tick never looks a tuning key up.
class SimRules
{
public:
    // Timers count down in steps of dt; this absorbs the rounding so "every 6 s" is exactly 360 ticks.
    static constexpr double TIMER_EPS = 1e-9;
    // One tick off a countdown, never below 0. A rest within TIMER_EPS of zero is zero, so a timer
    // of a whole number of ticks runs out in exactly that many on every machine.
    static double tick_down(double timer_s, double dt)
    {
        const double left = timer_s - dt;
        return left > TIMER_EPS ? left : 0.0;
    }

    using Geometry = PlayTuning::Geometry;
    // Segments a right drink pushes a guest back when the tuning names no `hit.correct_gain`.
    static constexpr int DEFAULT_CORRECT_GAIN = 1;

    struct Points
    {
        int correct_hit = 0;
        int pass_through_wrong = 0;
        int wrong_hit = 0;
        int glass_caught = 0;
        int glass_caught_auto = 0;
    };

    explicit SimRules(LevelSim& sim);

    void spawn_entry(const SpawnEntry& entry);
    double guest_speed_mult() const { return _speed_mult; }
    double guest_speed(const GuestState& guest) const;

    void update_guests();
    void update_drinks() { drinks->update(); }
    void update_glasses() { glasses->update(); }
    bool catch_glass(bool automatic) { return glasses->catch_glass(automatic); }

    void satisfy(GuestState& guest);
    void watchdog(const std::string& kind, int id);

    LevelSim& sim;
    Geometry geo;
    Points score;
    double sip_s = 0.0;
    int glass_max = 3;
    int correct_gain = DEFAULT_CORRECT_GAIN;
    double watchdog_s = 0.0;
    double reveal_s = 0.0;
    double exit_speed = 220.0;
    double warning_s = 0.0;
    int perfect_tips = 0;
    std::unique_ptr<DrinkRules> drinks;
    std::unique_ptr<GlassRules> glasses;

private:
    void update_guest(LaneState& lane, GuestState& guest, bool frozen);
    void end_sip(LaneState& lane, GuestState& guest);
    void storm_out(GuestState& guest);

    double _speed_mult = 1.0;
};
