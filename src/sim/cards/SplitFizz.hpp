#pragma once

#include "sim/CardHandler.hpp"

// A pass-through drink that reaches a mark on the counter sends a copy down a neighbouring lane.
class SplitFizz : public CardHandler
{
public:
    SplitFizz(UpgradeEffects& fx, const Json& card);

    void on_drink_moved(DrinkState& drink) override;

private:
    double _at_x = 0.0;
};
