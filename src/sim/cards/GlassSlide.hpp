#pragma once

#include "sim/CardHandler.hpp"

// A glass that would fall off the end rolls onto a neighbouring lane instead, once.
class GlassSlide : public CardHandler
{
public:
    GlassSlide(UpgradeEffects& fx, const Json& card);

    bool try_glass_slide(GlassState& glass, int lane_count) override;
};
