#pragma once

#include "sim/CardHandler.hpp"

// While the house move holds the door, the guests inside walk slower too.
class CrowdControl : public CardHandler
{
public:
    CrowdControl(UpgradeEffects& fx, const Json& card);

    void tick(double dt) override;
    double guest_factor() const override;

private:
    double _factor = 1.0;
    bool _held = false;
};
