#pragma once

#include "sim/CardHandler.hpp"

// A caught glass comes back full, for the front guest of its lane.
class ReturnToSender : public CardHandler
{
public:
    ReturnToSender(UpgradeEffects& fx, const Json& card);

    void on_glass_caught(int lane) override;
};
