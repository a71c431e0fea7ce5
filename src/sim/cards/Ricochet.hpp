#pragma once

#include "sim/CardHandler.hpp"

// A drink that reaches the end of the counter unserved bounces back once instead of spilling.
class Ricochet : public CardHandler
{
public:
    Ricochet(UpgradeEffects& fx, const Json& card);

    bool try_ricochet(DrinkState& drink) override;
};
