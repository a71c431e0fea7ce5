#pragma once

#include "sim/CardHandler.hpp"

// A bot on the lane farthest from the bartender's start serves its front guest every few seconds.
class HelperBot : public CardHandler
{
public:
    HelperBot(UpgradeEffects& fx, const Json& card);

    void tick(double dt) override;

private:
    void serve();

    double _every_s = 0.0;
    double _timer_s = 0.0;
};
