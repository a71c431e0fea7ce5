#pragma once

#include "sim/CardHandler.hpp"

// Every caught glass charges the house move.
class StrongTray : public CardHandler
{
public:
    StrongTray(UpgradeEffects& fx, const Json& card);

    void on_glass_caught(int lane) override;
};
