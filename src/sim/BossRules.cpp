#include "sim/BossRules.hpp"

BossRules::BossRules(LevelSim& sim) : _sim(sim) {}

void BossRules::tick(double dt)
{
    (void)dt;
    (void)_sim;
}

double BossRules::speed_factor(const GuestState& guest) const
{
    (void)guest;
    return 1.0;
}

void BossRules::on_correct_hit(GuestState& guest)
{
    (void)guest;
}
