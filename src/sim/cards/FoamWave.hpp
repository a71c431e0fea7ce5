#pragma once

#include "sim/CardHandler.hpp"

// A pass-through drink's second hit adds to the chain.
class FoamWave : public CardHandler
{
public:
    FoamWave(UpgradeEffects& fx, const Json& card);

    void on_drink_hit(DrinkState& drink) override;
};
