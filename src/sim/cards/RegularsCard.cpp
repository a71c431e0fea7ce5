/*
 * Draws one guest type at construction and keeps it in the shared effects, where both hooks look
 * it up to grant extra segments and tips. While regular_type is empty, both hooks do nothing.
 */
#include "sim/cards/RegularsCard.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/Scoring.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>
#include <vector>

RegularsCard::RegularsCard(UpgradeEffects& effects, const Json& card)
    : CardHandler(effects, ContentIds::Cards::REGULARS_CARD, card)
{
    const LevelSetup& setup = fx.sim.setup;
    std::vector<std::string> types; // the mix is a sorted map, so these come ascending by id
    for (const auto& [type, weight] : setup.level.mix)
        if (weight > 0.0)
            types.push_back(type);
    if (types.empty())
        return;
    // The stream is keyed by run seed and node id, so the same level of the same run gets the same
    // regulars again.
    Pcg32 rng = RngStreams::make(setup.run_seed, "spawns", setup.node_id + ":regular");
    fx.regular_type = types[static_cast<size_t>(rng.range_int(0, static_cast<int>(types.size()) - 1))];
}

int RegularsCard::extra_segments(const std::string& guest_type) const
{
    if (fx.regular_type.empty() || guest_type != fx.regular_type)
        return 0;
    // A negative card value counts as 0, so the card can't take segments away.
    return std::max(0, JsonRead::to_int(p("segments")));
}

void RegularsCard::on_guest_satisfied(GuestState& guest)
{
    if (fx.regular_type.empty() || !guest.def || guest.def->id != fx.regular_type)
        return;
    fx.sim.scoring->add_tips(JsonRead::to_int(p("tips")), id);
    announce(guest.lane);
}
