/*
 * Runs the supply stop and the break room on the caller's RunFlow, which holds all the state:
 * step, stock, reroll count, tips, lives and cards. open starts a visit, after which buying and
 * rerolling may repeat until leave advances the run. A break room takes one choice, because
 * break_room advances by itself.
 */
#include "run/Shop.hpp"

#include "content/JsonRead.hpp"
#include "run/RewardRoller.hpp"
#include "run/RunFlow.hpp"
#include "run/RunUpgrades.hpp"

#include <algorithm>
#include <fmt/format.h>

// The reroll count names the random stream: the first stock uses no suffix, the second reroll
// ":2". The count must therefore be set before this call, as open and reroll both do.
void Shop::roll_stock(RunFlow& flow)
{
    std::string suffix = flow.shop_rerolls > 0 ? fmt::format(":{}", flow.shop_rerolls) : std::string();
    Pcg32 stream = flow.rng("shop", suffix);
    flow.shop_stock =
        RewardRoller::roll(flow.content(), flow.run, JsonRead::get(flow.profile, "unlocked"),
                           flow.content().t_int("run", "shop_cards"), false, flow.weights(), stream);
}

void Shop::open(RunFlow& flow)
{
    flow.shop_rerolls = 0;
    roll_stock(flow);
    flow.step = RunFlow::Step::SHOP;
}

int Shop::price(const RunFlow& flow, const std::string& card)
{
    std::string rarity = JsonRead::opt_string(GameContent::record(flow.content().upgrades, card), "rarity");
    return JsonRead::opt_int(flow.content().t("run", "prices"), rarity);
}

bool Shop::buy(RunFlow& flow, const std::string& card)
{
    auto it = std::find(flow.shop_stock.begin(), flow.shop_stock.end(), card);
    // Tips equal to the price are enough. Buying removes one matching slot, so a card cannot be
    // bought again from the same slot.
    if (flow.step != RunFlow::Step::SHOP || it == flow.shop_stock.end() || flow.run.tips < price(flow, card))
        return false;
    flow.run.tips -= price(flow, card);
    flow.shop_stock.erase(it);
    flow.add_card(card);
    return true;
}

bool Shop::patch_up_available(const RunFlow& flow)
{
    return flow.run.lives < flow.run.max_lives;
}

bool Shop::buy_patch_up(RunFlow& flow)
{
    int cost = JsonRead::opt_int(flow.content().t("run", "prices"), "patch_up");
    if (flow.step != RunFlow::Step::SHOP || !patch_up_available(flow) || flow.run.tips < cost)
        return false;
    flow.run.tips -= cost;
    flow.run.lives += 1;
    return true;
}

bool Shop::reroll(RunFlow& flow)
{
    int cost = flow.content().t_int("run", "shop_reroll_price");
    // The limit holds per visit because open sets the counter back to 0.
    if (flow.step != RunFlow::Step::SHOP ||
        flow.shop_rerolls >= flow.content().t_int("run", "shop_rerolls_per_visit") || flow.run.tips < cost)
        return false;
    flow.run.tips -= cost;
    flow.shop_rerolls += 1;
    roll_stock(flow);
    return true;
}

bool Shop::leave(RunFlow& flow)
{
    if (flow.step != RunFlow::Step::SHOP)
        return false;
    return flow.advance();
}

// Away from the break room the list is empty, which is what makes break_room refuse. At the step
// it always ends with "tips", so a player with full lives and no card to raise still has a choice.
std::vector<std::string> Shop::break_room_options(const RunFlow& flow)
{
    std::vector<std::string> options;
    if (flow.step != RunFlow::Step::BREAK_ROOM)
        return options;
    if (flow.run.lives < flow.run.max_lives)
        options.push_back("life");
    for (const auto& [card, level] : flow.run.upgrades)
    {
        int cap = JsonRead::opt_int(GameContent::record(flow.content().upgrades, card), "cap", 1);
        // A card with cap 3 is offered at level 2 but no longer at level 3.
        if (RunUpgrades::is_stackable(flow.content(), card) && level < cap)
            options.push_back("upgrade:" + card);
    }
    options.push_back("tips");
    return options;
}

// Checks the option against a freshly built list, so the step, life and cap rules live only in
// break_room_options.
bool Shop::break_room(RunFlow& flow, const std::string& option)
{
    std::vector<std::string> options = break_room_options(flow);
    if (std::find(options.begin(), options.end(), option) == options.end())
        return false;
    if (option == "life")
        flow.run.lives += 1;
    else if (option == "tips")
        flow.run.tips = RunData::add_counter(flow.run.tips, flow.content().t_int("run", "break_room_tips"));
    else
        flow.add_card(option.substr(std::string("upgrade:").size()));
    return flow.advance();
}
