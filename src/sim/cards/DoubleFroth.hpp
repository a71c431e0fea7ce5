#pragma once

#include "sim/CardHandler.hpp"

// A passing fizz gains as much as a plain hit; the card says so on the hits it raised.
class DoubleFroth : public CardHandler
{
public:
    DoubleFroth(UpgradeEffects& fx, const Json& card);

    void on_drink_hit(DrinkState& drink) override;
};
