#pragma once

#include "sim/CardHandler.hpp"

// Each new chain milestone makes every drink the right one for a few seconds.
class JokerRound : public CardHandler
{
public:
    JokerRound(UpgradeEffects& fx, const Json& card);

    void tick(double dt) override;
    void on_correct_hit(DrinkState& drink, GuestState& guest) override;

private:
    int _every = 1;
    // The last milestone that started a round; falls back when the chain breaks.
    int _seen = 0;
};
