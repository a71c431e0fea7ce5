#pragma once

#include "sim/CardHandler.hpp"

// A tonic hit also slows the guests of the lanes either side, unless they are slowed harder already.
class TonicSplash : public CardHandler
{
public:
    TonicSplash(UpgradeEffects& fx, const Json& card);

    void on_tonic_hit(int lane, double duration_s) override;
};
