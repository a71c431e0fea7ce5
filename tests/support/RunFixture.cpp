/*
 * Brings a run to a chosen point by playing it, not by setting its fields. A flow starts on the
 * shared content, clear takes one node, and walk_to repeats such decisions until the wanted slot
 * is reached. state turns a flow into Json, so two moments can be compared.
 */
#include "support/RunFixture.hpp"

#include "run/Relics.hpp"
#include "run/Shop.hpp"

const GameContent& RunFixture::content()
{
    static const GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/run"});
    return c;
}

RunFlow RunFixture::start(const Json& opts, const Json& profile)
{
    Json o = opts;
    if (!o.contains("seed"))
        o["seed"] = "TEST-RNA1";
    return RunFlow::start(content(), profile, o);
}

Json RunFixture::state(const RunFlow& flow)
{
    return Json{{"run", flow.run.to_dict()},
                {"step", RunFlow::step_name(flow.step)},
                {"offer", flow.offer},
                {"relic_offer", flow.relic_offer},
                {"bonus_life", flow.offer_bonus_life},
                {"shop_stock", flow.shop_stock},
                {"shop_rerolls", flow.shop_rerolls},
                {"last_level", flow.last_level},
                {"start_pick", flow.start_pick}};
}

void RunFixture::clear(RunFlow& flow, const std::string& node_id, int tips)
{
    // A node that is not a level is only chosen; its step is left for the caller to settle.
    if (!flow.choose(node_id) || flow.step != RunFlow::Step::LEVEL)
        return;
    std::optional<LevelSetup> setup = flow.level_setup();
    LevelOutcome out;
    out.cleared = true;
    out.lives = setup ? setup->lives : 0;
    out.score = 100;
    out.tips = tips;
    out.guests_satisfied = 10;
    out.house_charge = 2.0;
    flow.finish_level(out);
}

void RunFixture::walk_to(RunFlow& flow, int city, int slot)
{
    // For city 1 slot 2, positions (0, 5) and (1, 1) go on and (1, 2) stops, whatever step the
    // flow is in there. A run that ends early stops at RESULTS.
    while (flow.step != RunFlow::Step::RESULTS &&
           (flow.run.city_index < city || (flow.run.city_index == city && flow.run.slot_index < slot)))
    {
        if (flow.step == RunFlow::Step::CHOOSE)
            clear(flow, flow.choices().front().id);
        else if (flow.step == RunFlow::Step::RELIC)
            Relics::pick(flow, flow.relic_offer.front());
        else if (flow.step == RunFlow::Step::REWARD)
            flow.skip();
        else if (flow.step == RunFlow::Step::SHOP)
            Shop::leave(flow);
        else
            Shop::break_room(flow, "tips");
    }
}
