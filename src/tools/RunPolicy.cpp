/*
 * Turns the flow's current step into a list of options, each with a name, a closure that applies
 * it and a worth. The policy kind only settles which option is tried first: index 0, a random
 * index or the highest worth. From there the options are tried in turn until one reports success,
 * and its name goes back to the caller. Worths are hand-set weights on one rough scale, so they
 * matter only relative to the other options of the same step.
 */
#include "tools/RunPolicy.hpp"

#include "content/JsonRead.hpp"
#include "run/Relics.hpp"
#include "run/RunUpgrades.hpp"
#include "run/Shop.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/RngStreams.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <functional>

namespace
{
// One decision the policy may take: what it is called and how it is applied.
struct Option
{
    std::string name;
    std::function<bool()> apply;
    double value = 0.0;
};

// A missing or unknown rarity counts as the lowest, 1.0.
double rarity_value(const std::string& rarity)
{
    if (rarity == "very_rare")
        return 3.5;
    if (rarity == "rare")
        return 2.2;
    return 1.0;
}

// The lives a careful player wants to keep in hand before taking risks.
constexpr int SAFE_LIVES = 3;
} // namespace

std::optional<RunPolicy::Kind> RunPolicy::parse(const std::string& name)
{
    if (name == "first")
        return Kind::FIRST;
    if (name == "random")
        return Kind::RANDOM;
    if (name == "greedy")
        return Kind::GREEDY;
    return std::nullopt;
}

size_t RunPolicy::any(const RunFlow& flow, size_t n) const
{
    // With n at 0 the draw below would get an upper bound of -1, so short lists never reach it.
    if (_kind != Kind::RANDOM || n <= 1)
        return 0;
    // Keyed by the run as it stands, not by a count of draws in this process: a run continued from
    // its file then draws exactly what the uninterrupted run drew.
    Json record = flow.run.to_dict();
    // A run saved between choosing a level and starting it comes back to the route map with that
    // choice still written down; leaving it out of the key makes the same choice again.
    if (flow.step == RunFlow::Step::CHOOSE && record["choices"].is_object())
        record["choices"].erase(flow.run.choice_key());
    // The whole record is hashed, so any change to it gives another stream; the step name in the
    // key keeps two steps with an equal record apart.
    const std::uint64_t state = Fnv1a::hash(record.dump());
    Pcg32 rng = RngStreams::make(flow.run.seed_text, "policy",
                                 fmt::format("{}:{:016x}", RunFlow::step_name(flow.step), state));
    return static_cast<size_t>(rng.range_int(0, static_cast<std::int64_t>(n) - 1));
}

// Starts from the rarity and adds what the card brings to the run as it stands. A card of the
// lowest rarity with heal 1, no set and no reputation, offered at 2 lives in city index 1, is
// worth 1.0 + 1.5 - 0.1 = 2.4; at 3 lives the heal adds nothing and it drops to 0.9.
double RunPolicy::card_value(const RunFlow& flow, const std::string& card)
{
    const GameContent& c = flow.content();
    const Json& rec = GameContent::record(c.upgrades, card);
    const RunData& run = flow.run;
    double v = rarity_value(JsonRead::opt_string(rec, "rarity"));
    if (JsonRead::opt_bool(rec, "consumable"))
        v -= 0.5;
    // Cards of a set already started move it towards its bonuses.
    std::string set = JsonRead::opt_string(rec, "set");
    // Only a card not yet held gets this. A set counted at 2 adds 1.6, and from 3 on nothing more.
    if (!set.empty() && run.upgrade_level(card) == 0)
        for (const auto& [id, n] : RunUpgrades::set_counts(c, run.upgrades))
            if (id == set && n < 3)
                v += 0.8 * n;
    const Json& values = JsonRead::opt_object(rec, "run");
    if (run.lives < SAFE_LIVES)
        v += 1.5 * (JsonRead::opt_int(values, "heal") + JsonRead::opt_int(values, "max_lives"));
    else
        v += 0.5 * JsonRead::opt_int(values, "max_lives");
    v += 0.4 * JsonRead::opt_int(values, "rerolls_per_city");
    v += 0.05 * JsonRead::opt_int(values, "tips_per_level");
    const int reputation_pct = JsonRead::opt_int(values, "reputation_pct");
    v += 0.1 * reputation_pct;
    // Later cities leave fewer levels for a card to pay off in; reputation is paid at the end.
    if (reputation_pct <= 0)
        v -= 0.1 * run.city_index;
    return v;
}

// LEVEL and RESULTS yield an empty text, which RunAutopilot takes as a failed decision, so it
// plays levels itself and never asks here for them.
std::string RunPolicy::decide(RunFlow& flow)
{
    switch (flow.step)
    {
    case RunFlow::Step::CHOOSE:
        return choose_node(flow);
    case RunFlow::Step::REWARD:
        return reward(flow);
    case RunFlow::Step::SHOP:
        return shop(flow);
    case RunFlow::Step::BREAK_ROOM:
        return break_room(flow);
    case RunFlow::Step::RELIC:
        return relic(flow);
    case RunFlow::Step::LEVEL:
    case RunFlow::Step::RESULTS:
        break;
    }
    return "";
}

namespace
{
// Applies the first option that goes through, starting at `from` and wrapping around.
std::string take(std::vector<Option>& options, size_t from)
{
    // With three options and `from` at 2 the order is 2, 0, 1. An apply that returns false must
    // leave the rest still worth trying, since the next one runs on the same flow.
    for (size_t i = 0; i < options.size(); ++i)
    {
        Option& o = options[(from + i) % options.size()];
        if (o.apply())
            return o.name;
    }
    return "";
}

// Ties keep the earliest option, so list order matters. An empty list also gives 0, which is no
// valid index; callers check for that or always add an option.
size_t best(const std::vector<Option>& options)
{
    size_t at = 0;
    for (size_t i = 1; i < options.size(); ++i)
        if (options[i].value > options[at].value)
            at = i;
    return at;
}
} // namespace

std::string RunPolicy::choose_node(RunFlow& flow)
{
    const RunData& run = flow.run;
    const Json& prices = flow.content().t("run", "prices");
    std::vector<Option> options;
    for (const RouteNode& node : flow.choices())
    {
        // The id is copied into the closure, so it doesn't depend on the node or on the list of
        // choices once the flow moves on.
        Option o{"choose " + node.id, [&flow, id = node.id] { return flow.choose(id); }};
        if (node.kind == "supply_stop")
        {
            int common = JsonRead::opt_int(prices, "common");
            // Without the price of a common card the stop is worth less than nothing, yet it stays
            // in the list as a fallback.
            o.value = run.tips >= common ? 2.0 : -1.0;
            // Enough for a patch-up and a card beats the free life of the break room.
            if (run.lives < SAFE_LIVES && run.tips >= common + JsonRead::opt_int(prices, "patch_up"))
                o.value += 1.0;
        }
        else if (node.kind == "break_room")
            o.value = run.lives < run.max_lives && run.lives < SAFE_LIVES ? 2.5 : 0.0;
        else
        {
            double reward = node.kind == "hard_shift" ? 3.0 : node.kind == "bonus" ? 2.5 : 1.0;
            if (node.kind == "bonus" && run.lives < run.max_lives)
                reward += 1.0;
            // The fewer lives, the more a node's risk weighs. A hard shift of risk 2 at 2 lives is
            // worth 3.0 - 1.2 * 2 = 0.6, and with the fragile curse 3.0 - 1.2 - 2.4 = -0.6. On the
            // last life the curse costs nothing extra.
            double care = run.lives <= 1 ? 2.0 : run.lives == 2 ? 1.2 : 0.6;
            if (node.curse == "fragile" && run.lives > 1)
                reward -= care;
            o.value = reward - care * node.risk;
        }
        options.push_back(std::move(o));
    }
    if (options.empty())
        return "";
    return take(options, _kind == Kind::GREEDY ? best(options) : any(flow, options.size()));
}

std::string RunPolicy::reward(RunFlow& flow)
{
    std::vector<Option> options;
    for (const std::string& card : flow.offer)
        options.push_back(
            {"pick " + card, [&flow, card] { return flow.pick(card); }, card_value(flow, card)});
    if (flow.offer_bonus_life && flow.run.lives < flow.run.max_lives)
        options.push_back({"take bonus life", [&flow] { return flow.take_bonus_life(); },
                           flow.run.lives < SAFE_LIVES ? 4.0 : 1.5});
    if (_kind == Kind::RANDOM && flow.run.rerolls_left > 0 && !flow.start_pick)
        options.push_back({"reroll", [&flow] { return flow.reroll(); }});
    if (_kind == Kind::GREEDY && flow.run.rerolls_left > 0 && !flow.start_pick)
    {
        // Only a poor offer is worth a reroll.
        double top = options.empty() ? 0.0 : options[best(options)].value;
        // Every option so far is below 1.5 here and skip is worth 0.5, so at 1.6 the reroll is the
        // one tried first.
        if (top < 1.5)
            options.push_back({"reroll", [&flow] { return flow.reroll(); }, 1.6});
    }
    // Added unconditionally, so the list is never empty and there is a way on when nothing is
    // offered.
    options.push_back({"skip", [&flow] { return flow.skip(); }, 0.5});
    return take(options, _kind == Kind::GREEDY ? best(options) : any(flow, options.size()));
}

std::string RunPolicy::shop(RunFlow& flow)
{
    const RunData& run = flow.run;
    const Json& prices = flow.content().t("run", "prices");
    std::vector<Option> options;
    // Leaving stands first with worth 0, the bar a purchase has to clear: a card worth 1.0 at a
    // price of 120 comes to -0.2 and is left on the shelf.
    options.push_back({"leave", [&flow] { return Shop::leave(flow); }, 0.0});
    if (_kind == Kind::FIRST)
        return take(options, 0);
    for (const std::string& card : flow.shop_stock)
        if (run.tips >= Shop::price(flow, card))
            options.push_back({"buy " + card, [&flow, card] { return Shop::buy(flow, card); },
                               card_value(flow, card) - 0.01 * Shop::price(flow, card)});
    if (Shop::patch_up_available(flow) && run.tips >= JsonRead::opt_int(prices, "patch_up"))
        options.push_back(
            {"patch up", [&flow] { return Shop::buy_patch_up(flow); }, run.lives < SAFE_LIVES ? 5.0 : 0.3});
    // No price check here: if the reroll returns false, `take` wraps around to leaving, the first
    // option.
    if (_kind == Kind::RANDOM)
        options.push_back({"reroll stock", [&flow] { return Shop::reroll(flow); }});
    // With the stock bought out and tips to spare, fresh stock beats leaving with them.
    if (_kind == Kind::GREEDY &&
        run.tips >= flow.content().t_int("run", "shop_reroll_price") + JsonRead::opt_int(prices, "rare"))
        options.push_back({"reroll stock", [&flow] { return Shop::reroll(flow); }, 0.05});
    return take(options, _kind == Kind::GREEDY ? best(options) : any(flow, options.size()));
}

std::string RunPolicy::break_room(RunFlow& flow)
{
    std::vector<Option> options;
    for (const std::string& option : Shop::break_room_options(flow))
    {
        double value = 1.0;
        if (option == "life")
            value = flow.run.lives < SAFE_LIVES ? 5.0 : 1.2;
        else if (option.rfind("upgrade:", 0) == 0)
            value = card_value(flow, option.substr(8)) + 0.5;
        options.push_back({option, [&flow, option] { return Shop::break_room(flow, option); }, value});
    }
    if (options.empty())
        return "";
    return take(options, _kind == Kind::GREEDY ? best(options) : any(flow, options.size()));
}

std::string RunPolicy::relic(RunFlow& flow)
{
    std::vector<Option> options;
    for (const std::string& id : flow.relic_offer)
    {
        const Json& rec = GameContent::record(flow.content().relics, id);
        const Json& values = JsonRead::opt_object(rec, "run");
        // The divisors bring percentages onto the scale of lives: 20 in tips_pct or 40 in
        // house_start_pct weighs as much as one max life. They are floating point, so smaller
        // percentages still count.
        double value = 1.5 * JsonRead::opt_int(values, "reward_cards") +
                       JsonRead::opt_int(values, "max_lives") + JsonRead::opt_int(values, "heal") +
                       JsonRead::opt_int(values, "tips_pct") / 20.0 +
                       JsonRead::opt_int(values, "house_start_pct") / 40.0 +
                       0.5 * static_cast<double>(JsonRead::opt_array(rec, "modifiers").size());
        options.push_back({"relic " + id, [&flow, id] { return Relics::pick(flow, id); }, value});
    }
    if (options.empty())
        return "";
    return take(options, _kind == Kind::GREEDY ? best(options) : any(flow, options.size()));
}
