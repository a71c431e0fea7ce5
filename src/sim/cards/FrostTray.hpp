#pragma once

#include "sim/CardHandler.hpp"

// A tonic hit freezes every unsatisfied guest of its lane for a while.
class FrostTray : public CardHandler
{
public:
    FrostTray(UpgradeEffects& fx, const Json& card);

    void on_tonic_hit(int lane, double duration_s) override;
};
