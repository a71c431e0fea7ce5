#pragma once

#include "sim/CardHandler.hpp"

// On a long chain a correct hit pushes the other guests of its lane back toward the door.
class FireChain : public CardHandler
{
public:
    FireChain(UpgradeEffects& fx, const Json& card);

    void on_correct_hit(DrinkState& drink, GuestState& guest) override;
};
