/*
 * Offers relics and adds up what the held ones give. open() draws the choices and puts the flow in
 * its RELIC step; pick() accepts one of those choices, records it in the run and hands the flow on
 * to the reward offer. value() and modifiers() are computed from the run's relic list on each
 * call, so nothing needs updating when a relic is added.
 */
#include "run/Relics.hpp"

#include "content/JsonRead.hpp"
#include "run/RunFlow.hpp"

#include <algorithm>

const std::vector<std::string>& Relics::run_keys()
{
    static const std::vector<std::string> list = {"max_lives", "heal", "reward_cards", "tips_pct",
                                                  "house_start_pct"};
    return list;
}

bool Relics::open(RunFlow& flow)
{
    std::vector<std::string> pool;
    for (const std::string& id : flow.content().relic_ids)
        if (!flow.run.holds_relic(id) && std::find(pool.begin(), pool.end(), id) == pool.end())
            pool.push_back(id);
    if (pool.empty())
        return false;
    Pcg32 rng = flow.rng("relics");
    int wanted = std::max(1, flow.content().t_int("run", "relic_choices"));
    std::vector<std::string> offer;
    // Draws without putting back, so no relic is offered twice; with two left and three wanted,
    // both are offered.
    while (static_cast<int>(offer.size()) < wanted && !pool.empty())
    {
        auto i = static_cast<size_t>(rng.range_int(0, static_cast<std::int64_t>(pool.size()) - 1));
        offer.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The flow's step and offers are changed only from here on, so a false return leaves them as
    // they were.
    flow.relic_offer = std::move(offer);
    flow.offer.clear();
    flow.step = RunFlow::Step::RELIC;
    return true;
}

bool Relics::pick(RunFlow& flow, const std::string& id)
{
    const RouteNode* node = flow.run.chosen_node();
    if (flow.step != RunFlow::Step::RELIC || !node ||
        std::find(flow.relic_offer.begin(), flow.relic_offer.end(), id) == flow.relic_offer.end())
        return false;
    // Copied because the run behind the pointer is changed before offer_reward() uses the node.
    RouteNode finale = *node;
    flow.run.relics.push_back(id);
    const Json& values = JsonRead::opt_object(GameContent::record(flow.content().relics, id), "run");
    RunData::add_lives_and_rerolls(flow.run, values);
    // `id` may refer to an element of this list, so it must not be used after the clear.
    flow.relic_offer.clear();
    flow.offer_reward(finale);
    return true;
}

int Relics::value(const GameContent& content, const RunData& run, const std::string& key)
{
    int total = 0;
    for (const std::string& id : run.relics)
        total += JsonRead::opt_int(JsonRead::opt_object(GameContent::record(content.relics, id), "run"), key);
    return total;
}

Json Relics::modifiers(const GameContent& content, const RunData& run)
{
    Json mods = Json::array();
    for (const std::string& id : run.relics)
        for (const Json& mod : JsonRead::opt_array(GameContent::record(content.relics, id), "modifiers"))
            mods.push_back(mod);
    return mods;
}
