#pragma once

#include "sim/CardHandler.hpp"

// On a long chain every matching hit gains at least a set number of segments.
class ChainReaction : public CardHandler
{
public:
    ChainReaction(UpgradeEffects& fx, const Json& card);

    int segment_gain(bool match, bool passing, int normal_gain, int gain) override;
    void on_drink_hit(DrinkState& drink) override;

private:
    bool _raised = false;
};
