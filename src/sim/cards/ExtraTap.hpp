#pragma once

#include "sim/CardHandler.hpp"

// Every few serves pour a second drink down a neighbouring lane.
class ExtraTap : public CardHandler
{
public:
    ExtraTap(UpgradeEffects& fx, const Json& card);

    void on_serve(const std::string& drink, int lane) override;
};
