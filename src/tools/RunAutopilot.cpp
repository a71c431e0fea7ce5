/*
 * Drives a run in a loop until it reaches its results, the decision limit or the caller's stop
 * count. At a level step it sets the level up, lets the player play it and hands the outcome back
 * to the flow; at any other step the policy decides once. Each pass through the loop either adds a
 * journal entry and saves, or abandons the run and leaves with the journal so far.
 */
#include "tools/RunAutopilot.hpp"

#include "content/Log.hpp"

#include <fmt/format.h>

namespace
{
// The yardstick for progress: a decision that changes none of these five values counts as not
// having gone through, even if the policy names one.
Json state_of(const RunFlow& flow)
{
    return Json{{"run", flow.run.to_dict()},
                {"step", RunFlow::step_name(flow.step)},
                {"offer", flow.offer},
                {"relic_offer", flow.relic_offer},
                {"shop_stock", flow.shop_stock}};
}
} // namespace

Json RunAutopilot::play(RunFlow& flow, RunPolicy& policy, LevelPlayer& player, const Save& save,
                        int stop_after)
{
    auto saved = [&flow, &save]
    {
        flow.capture_pending();
        save(flow);
    };
    auto give_up = [&flow, &saved](const std::string& why)
    {
        Log::error(fmt::format("RunAutopilot: {}; the run is abandoned", why));
        flow.abandon();
        saved();
    };

    Json journal = Json::array();
    int decisions = 0;
    int made = 0;
    while (flow.step != RunFlow::Step::RESULTS && (stop_after <= 0 || made < stop_after))
    {
        // Levels count here too, unlike in `made`, so this bounds the loop as a whole.
        if (++decisions > MAX_DECISIONS)
        {
            give_up(fmt::format("no end after {} decisions", MAX_DECISIONS));
            break;
        }
        if (flow.step == RunFlow::Step::LEVEL)
        {
            std::optional<LevelSetup> setup = flow.level_setup();
            if (!setup)
            {
                give_up("the chosen level cannot be set up");
                break;
            }
            saved();
            LevelOutcome out = player.play(*setup,
                                           [&flow, &saved](int lives)
                                           {
                                               // A life that leaves lives is saved at once, as the game does.
                                               if (flow.on_life_lost(lives) && lives > 0)
                                                   saved();
                                           });
            // Tips and lives are provisional here: finish_level may settle them differently, so
            // both are overwritten from the flow before the entry is stored.
            Json entry = {{"level", setup->level.id}, {"node", setup->node_id},      {"curse", setup->curse},
                          {"cleared", out.cleared},   {"score", out.score},          {"tips", out.tips},
                          {"lives", out.lives},       {"best_chain", out.best_chain}};
            flow.finish_level(out);
            entry["tips"] = flow.last_level.value("tips", out.tips);
            entry["lives"] = flow.run.lives;
            journal.push_back(std::move(entry));
            saved();
            continue;
        }
        // Snapshot and step name are taken before decide, which changes the flow in place; the
        // journal then names the step the decision was made in.
        Json before = state_of(flow);
        std::string step = RunFlow::step_name(flow.step);
        std::string what = policy.decide(flow);
        if (what.empty() || state_of(flow) == before)
        {
            give_up(fmt::format("no decision goes through at step {}", step));
            break;
        }
        journal.push_back(Json{{"step", step}, {"decision", what}});
        ++made;
        saved();
    }
    return journal;
}
