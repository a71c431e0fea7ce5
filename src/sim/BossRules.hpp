#pragma once

class LevelSim;
struct GuestState;

// What a boss guest does beyond walking: its own actions each tick and how it bends the rules
// around it. This version knows no boss behaviour, so a boss walks and drinks like any guest.
class BossRules
{
public:
    explicit BossRules(LevelSim& sim);

    void tick(double dt);
    double speed_factor(const GuestState& guest) const;
    void on_correct_hit(GuestState& guest);

private:
    LevelSim& _sim;
};
