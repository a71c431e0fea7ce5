#pragma once

#include "sim/Pcg32.hpp"
#include "sim/SimCommand.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

class LevelSim;
struct GuestState;
struct LaneState;

// Plays a level by itself, within a person's reaction time and input rate: one command at a time,
// chosen from what the level shows (guests, drinks in flight, glasses, the house move). It drives
// the attract demo and headless runs of a level.
class BotPlayer
{
public:
    // An unknown profile plays with no reaction time, no input delay and no mistakes.
    BotPlayer(LevelSim& sim, const std::string& profile, Pcg32 rng);

    // Once per tick, before the level steps.
    void act();
    // Acts and steps until the level ends or `max_s` seconds of level time have passed.
    LevelSim& play(double max_s);
    // The command the bot wants now, stamped with the current tick; nothing when it would wait.
    std::optional<SimCommand> decide();

    double reaction_s = 0.0;
    double input_s = 0.0;
    double wrong_chance = 0.0;
    int input_ticks = 0;
    int idle_ticks = 1;
    double urgent_s = 2.0;
    double glass_over_guest = 1.5;
    double glass_horizon_s = 1.2;
    double second_drink_s = 2.0;
    int anchor_min_glasses = 3;
    int bell_min_waiting = 4;
    int double_tap_min_guests = 3;
    int gain = 1;

private:
    struct Target
    {
        const GuestState* guest = nullptr;
        double to_line_s = 0.0;
    };
    struct Wanting
    {
        const GuestState* guest = nullptr;
        int segments_left = 0;
    };

    double time_to_line(const GuestState& guest) const;
    bool noticed(const GuestState& guest) const;
    void note_orders();
    // A lane's guests, nearest the bartender first, with what each still needs once the drinks on
    // their way have landed.
    std::vector<Wanting> still_wanting(const LaneState& lane) const;
    // The guest a drink served now in the lane would reach first. The lane is played forward in
    // its own small copy: guests walk, sip and are knocked back by the drinks on their way, so a
    // guest who is overtaken or pushed behind another is not the one served.
    const GuestState* reached_by(const LaneState& lane, const std::string& drink) const;
    // The guest the next drink served in the lane reaches, served what it wants.
    const GuestState* recipient(const LaneState& lane) const;
    Target most_urgent() const;
    // During a sound check: the guest to serve so the check goes on, or `urgent` when none fits.
    std::optional<Target> sound_check_target(const Target& urgent) const;
    const std::string* known_order(const GuestState& guest) const;
    bool catchable_glass() const;
    int next_glass_lane() const;
    bool house_ideal() const;
    std::optional<SimCommand> go_serve(const Target& target);
    SimCommand step_toward(int lane) const;
    std::string drink_for(const GuestState& guest);

    LevelSim& _sim;
    Pcg32 _rng;
    int _next_tick = 0;
    std::map<int, std::string> _orders;
};
