#pragma once

#include "sim/CardHandler.hpp"

// Once a level, the guest who would cost a life is pushed back toward the door instead.
class BouncersNod : public CardHandler
{
public:
    BouncersNod(UpgradeEffects& fx, const Json& card);

    bool before_life_lost(GuestState& guest) override;

private:
    bool _used = false;
};
