/*
 * Copies the open offer between the run flow and the run's pending record. capture writes the name
 * of the step with just the fields that step uses; restore empties the flow's offer fields and
 * works out the step again from the run. The names and keys must stay the same in both, and
 * RunData::check reads them too when a save is loaded.
 */
#include "run/RunCheckpoint.hpp"

#include "content/JsonRead.hpp"
#include "run/RunFlow.hpp"

void RunCheckpoint::capture(RunFlow& flow)
{
    Json p = Json::object();
    switch (flow.step)
    {
    case RunFlow::Step::REWARD:
        p["step"] = "reward";
        p["offer"] = flow.offer;
        p["bonus_life"] = flow.offer_bonus_life;
        p["start_pick"] = flow.start_pick;
        break;
    case RunFlow::Step::RELIC:
        p["step"] = "relic";
        p["relic_offer"] = flow.relic_offer;
        break;
    case RunFlow::Step::SHOP:
        p["step"] = "shop";
        p["shop_stock"] = flow.shop_stock;
        p["shop_rerolls"] = flow.shop_rerolls;
        break;
    case RunFlow::Step::BREAK_ROOM:
        p["step"] = "break_room";
        break;
    // Other steps leave an empty object, which drops any earlier offer and lets restore end at
    // CHOOSE.
    default:
        break;
    }
    flow.run.pending = std::move(p);
}

void RunCheckpoint::restore(RunFlow& flow)
{
    const RunData& run = flow.run;
    flow.offer.clear();
    flow.relic_offer.clear();
    flow.shop_stock.clear();
    flow.shop_rerolls = 0;
    flow.offer_bonus_life = false;
    flow.start_pick = false;
    // An ended run and then a level in progress go before the pending record, so an offer in it
    // cannot cover them.
    if (run.ended)
    {
        flow.step = RunFlow::Step::RESULTS;
        return;
    }
    if (run.level_in_progress)
    {
        flow.step = RunFlow::Step::LEVEL;
        return;
    }
    const Json& p = run.pending;
    std::string step = JsonRead::opt_string(p, "step");
    if (step == "reward")
    {
        flow.offer = JsonRead::opt_strings(p, "offer");
        flow.offer_bonus_life = JsonRead::opt_bool(p, "bonus_life");
        flow.start_pick = JsonRead::opt_bool(p, "start_pick");
        flow.step = RunFlow::Step::REWARD;
    }
    else if (step == "relic")
    {
        flow.relic_offer = JsonRead::opt_strings(p, "relic_offer");
        flow.step = RunFlow::Step::RELIC;
    }
    else if (step == "shop")
    {
        flow.shop_stock = JsonRead::opt_strings(p, "shop_stock");
        flow.shop_rerolls = JsonRead::opt_int(p, "shop_rerolls");
        flow.step = RunFlow::Step::SHOP;
    }
    else if (step == "break_room")
        flow.step = RunFlow::Step::BREAK_ROOM;
    else
        flow.step = RunFlow::Step::CHOOSE;
}
