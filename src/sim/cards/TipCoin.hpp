#pragma once

#include "sim/CardHandler.hpp"

// A satisfied guest leaves a coin that slides back like a glass; caught, it tips and charges.
class TipCoin : public CardHandler
{
public:
    TipCoin(UpgradeEffects& fx, const Json& card);

    void on_guest_satisfied(GuestState& guest) override;
    void on_coin_caught() override;
};
