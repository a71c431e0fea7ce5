#pragma once

#include "sim/CardHandler.hpp"

// Two glasses caught within a short window score and charge the house move.
class GlassJuggler : public CardHandler
{
public:
    GlassJuggler(UpgradeEffects& fx, const Json& card);

    void on_glass_caught(int lane) override;

private:
    double _last_catch;
};
