#include "sim/UpgradeEffects.hpp"

UpgradeEffects::UpgradeEffects(LevelSim& sim, const std::map<std::string, Json>& handlers)
    : _sim(sim), _handlers(handlers)
{
}

void UpgradeEffects::on_serve(const std::string& drink, int lane)
{
    (void)drink;
    (void)lane;
    (void)_sim;
    (void)_handlers;
}

void UpgradeEffects::tick(double dt)
{
    (void)dt;
}

int UpgradeEffects::extra_segments(const std::string& guest_type) const
{
    (void)guest_type;
    return 0;
}

double UpgradeEffects::guest_factor() const
{
    return 1.0;
}

bool UpgradeEffects::before_life_lost(GuestState& guest)
{
    (void)guest;
    return false;
}

void UpgradeEffects::on_guest_satisfied(GuestState& guest)
{
    (void)guest;
}

void UpgradeEffects::on_drink_moved(DrinkState& drink)
{
    (void)drink;
}

bool UpgradeEffects::try_ricochet(DrinkState& drink)
{
    (void)drink;
    return false;
}

bool UpgradeEffects::joker_active() const
{
    return false;
}

int UpgradeEffects::segment_gain(bool match, bool passing, int normal_gain, int gain) const
{
    (void)match;
    (void)passing;
    (void)normal_gain;
    return gain;
}

void UpgradeEffects::on_drink_hit(DrinkState& drink)
{
    (void)drink;
}

void UpgradeEffects::on_tonic_hit(int lane, double duration_s)
{
    (void)lane;
    (void)duration_s;
}

void UpgradeEffects::on_correct_hit(DrinkState& drink, GuestState& guest)
{
    (void)drink;
    (void)guest;
}

bool UpgradeEffects::on_wrong_hit()
{
    return false;
}

bool UpgradeEffects::fizz_passes_giants() const
{
    return false;
}

bool UpgradeEffects::try_glass_slide(GlassState& glass, int lane_count)
{
    (void)glass;
    (void)lane_count;
    return false;
}

bool UpgradeEffects::forgive_smash()
{
    return false;
}

void UpgradeEffects::on_glass_caught(int lane)
{
    (void)lane;
}

void UpgradeEffects::on_coin_caught() {}
