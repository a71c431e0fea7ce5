#pragma once

#include "sim/CardHandler.hpp"

// Every few correct hits in a row charge the house move.
class StarCork : public CardHandler
{
public:
    StarCork(UpgradeEffects& fx, const Json& card);

    void on_correct_hit(DrinkState& drink, GuestState& guest) override;
};
