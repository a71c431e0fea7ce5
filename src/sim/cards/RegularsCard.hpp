#pragma once

#include "sim/CardHandler.hpp"

// One guest type of the level's mix, drawn from the seed, are regulars: they need more drinks and
// tip when they leave satisfied.
class RegularsCard : public CardHandler
{
public:
    RegularsCard(UpgradeEffects& fx, const Json& card);

    int extra_segments(const std::string& guest_type) const override;
    void on_guest_satisfied(GuestState& guest) override;
};
