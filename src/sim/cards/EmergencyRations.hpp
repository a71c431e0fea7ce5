#pragma once

#include "sim/CardHandler.hpp"

// Forgives the first wrong hits of a level, a few per card level: the guest still gains, the
// chain and the score do not suffer.
class EmergencyRations : public CardHandler
{
public:
    EmergencyRations(UpgradeEffects& fx, const Json& card);

    bool on_wrong_hit() override;

private:
    int _left = 0;
};
