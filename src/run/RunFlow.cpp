/*
 * Moves a run from step to step: a node of the current slot is chosen, its level, shop or break
 * room is handled, a reward may follow, and advance() goes on to the next slot or city until end()
 * sets the results. A run begins in start() or comes back through resume(), and choose() decides
 * which step follows. For a level, level_setup() must come before on_life_lost() and
 * finish_level(), because it sets the level_in_progress flag both demand. Actions that do not fit
 * the current step return false and leave the run as it is. Random offers are drawn from the run's
 * seed and position, so the same state gives the same stream.
 */
#include "run/RunFlow.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/DailySeed.hpp"
#include "run/Relics.hpp"
#include "run/RewardRoller.hpp"
#include "run/RunCheckpoint.hpp"
#include "run/RunUpgrades.hpp"
#include "run/Shop.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SpawnDirector.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace
{
bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

const char* RunFlow::step_name(Step step)
{
    switch (step)
    {
    case Step::CHOOSE:
        return "choose";
    case Step::LEVEL:
        return "level";
    case Step::REWARD:
        return "reward";
    case Step::SHOP:
        return "shop";
    case Step::BREAK_ROOM:
        return "break_room";
    case Step::RESULTS:
        return "results";
    case Step::RELIC:
        return "relic";
    }
    // Reached only by a value outside the enum, since every case above returns.
    return "";
}

const Json& RunFlow::run_tuning(const std::string& key) const
{
    return content().t("run", key);
}

const Json& RunFlow::starter() const
{
    return GameContent::record(content().starter_packs, run.starter_pack);
}

// Builds a new run from the options and the profile. Difficulty and starter pack are checked
// first, because lives, tips and cards below are read from their records; an unknown one is logged
// and replaced instead of stopping the run.
RunFlow RunFlow::start(const GameContent& content, const Json& profile, const Json& opts)
{
    RunFlow flow(content);
    flow.profile = profile.is_object() ? profile : Json::object();
    RunData& r = flow.run;
    r.seed_text = JsonRead::opt_string(opts, "seed");
    r.seeded = JsonRead::opt_bool(opts, "seeded");
    r.difficulty = JsonRead::opt_string(opts, "difficulty", ContentIds::Difficulties::STANDARD);
    if (!JsonRead::get(content.t("", "profiles"), r.difficulty).is_object())
    {
        Log::warn(fmt::format("RunFlow: unknown difficulty \"{}\", playing \"standard\"", r.difficulty));
        r.difficulty = ContentIds::Difficulties::STANDARD;
    }
    r.fresh_shift = JsonRead::opt_bool(opts, "fresh_shift");
    r.starter_pack = JsonRead::opt_string(opts, "starter_pack");
    if (!r.starter_pack.empty() && !content.starter_packs.count(r.starter_pack))
    {
        Log::warn(fmt::format("RunFlow: unknown starter pack \"{}\", starting without one", r.starter_pack));
        r.starter_pack.clear();
    }
    // Only the day whose code this run really plays: an option is no proof of a daily run.
    const std::string daily = JsonRead::opt_string(opts, DailySeed::RUN_KEY);
    if (DailySeed::is_daily(daily, r.seed_text))
        r.stats[DailySeed::RUN_KEY] = daily;
    r.snapshot = Json::object();
    // Talents are copied into the run, and has_talent() reads this copy, so later changes to the
    // profile do not alter a run under way. A fresh shift stores an empty object, which switches
    // every talent off.
    r.snapshot["talents"] = r.fresh_shift ? Json::object() : JsonRead::opt_object(flow.profile, "talents");
    r.snapshot["seen"] = JsonRead::opt_object(flow.profile, "seen");
    r.snapshot["first_run"] = JsonRead::opt_bool(flow.profile, "first_run");

    r.map = RouteBuilder::build(content, JsonRead::opt_object(opts, "levels"));
    RouteBuilder::pick_curses(content, r.map, r.seed_text);

    const Json& pack = flow.starter();
    // A profile without "lives" counts as 3 and the pack adds its own: 3 plus 1 gives 4. The sum
    // is made in double, so two large ints cannot overflow before the clamp.
    const Json& prof = JsonRead::get(content.t("", "profiles"), r.difficulty);
    // Held inside what a saved run may hold, whatever the data says, so the run can always be saved.
    r.lives = std::clamp(JsonRead::to_int(static_cast<double>(JsonRead::opt_int(prof, "lives", 3)) +
                                          JsonRead::opt_int(pack, "lives")),
                         1, RunData::MAX_LIVES);
    r.tips = RunData::add_counter(0, JsonRead::opt_int(pack, "tips"));
    // Cards the content does not know and levels of 0 or less are passed over, and a level above
    // the card's cap is cut: level 3 with a cap of 2 gives 2. This has to precede
    // rerolls_per_city() below, which counts the cards held.
    for (const auto& [card, level] : JsonRead::opt_object(pack, "upgrades").items())
        if (content.upgrades.count(card) && JsonRead::as_int(level) > 0)
            r.set_upgrade_level(card, std::min(JsonRead::as_int(level),
                                               JsonRead::opt_int(content.upgrades.at(card), "cap", 1)));
    // The lower bound is the starting lives, so max_lives cannot fall below them even with a
    // negative bonus. Lives were clamped to MAX_LIVES above, which keeps the bounds in valid
    // order.
    r.max_lives =
        std::clamp(JsonRead::to_int(static_cast<double>(r.lives) + content.t_int("lives", "max_bonus")),
                   r.lives, RunData::MAX_LIVES);
    r.rerolls_left = std::clamp(flow.rerolls_per_city(), 0, RunData::MAX_REROLLS);

    // This talent opens the run with a pick of common cards before the first node is chosen.
    // start_pick marks it, so that pick() and skip() finish it through end_start_pick() and no
    // slot of the route is used up.
    if (flow.has_talent(ContentIds::Talents::HOUSE_SPECIAL))
    {
        flow.start_pick = true;
        Pcg32 rng = RngStreams::make(r.seed_text, "rewards", "start");
        flow.offer = RewardRoller::roll(content, r, JsonRead::get(flow.profile, "unlocked"),
                                        flow.content().t_int("run", "house_special_cards"), false,
                                        flow.weights(), rng, {"common"});
        flow.step = Step::REWARD;
    }
    return flow;
}

RunFlow RunFlow::resume(const GameContent& content, const Json& profile, RunData run)
{
    RunFlow flow(content);
    flow.profile = profile.is_object() ? profile : Json::object();
    flow.run = std::move(run);
    // Needs the run in place first, as it works on the whole flow.
    flow.restore_pending();
    return flow;
}

std::vector<RouteNode> RunFlow::choices() const
{
    if (step != Step::CHOOSE)
        return {};
    return run.current_slot();
}

bool RunFlow::choose(const std::string& node_id)
{
    const RouteNode* node = nullptr;
    if (step == Step::CHOOSE)
        for (const RouteNode& n : run.current_slot())
            if (n.id == node_id)
                node = &n;
    // A level node whose level is missing would leave the run stuck at a level it cannot set up.
    bool playable =
        node && (node->kind == "supply_stop" || node->kind == "break_room" || content().level(node->level));
    if (!playable)
    {
        Log::error(fmt::format("RunFlow: {} is not a choice now", node_id));
        return false;
    }
    // Stored before the node is opened, so the run already holds the choice when Shop::open()
    // takes over the flow.
    run.choices[run.choice_key()] = node->id;
    if (node->kind == "supply_stop")
        Shop::open(*this);
    else if (node->kind == "break_room")
        step = Step::BREAK_ROOM;
    else
        step = Step::LEVEL;
    return true;
}

// Starts the chosen level: planned_setup() only works out the setup, and this method records that
// the level is under way. A borrowed life is taken from the setup and not from run.lives, so
// asking again does not take a second one.
std::optional<LevelSetup> RunFlow::level_setup()
{
    std::optional<LevelSetup> setup = planned_setup();
    if (!setup)
        return std::nullopt;
    _fragile_loan = setup->fragile_taken;
    run.last_level_id = setup->level.id;
    run.level_in_progress = true;
    return setup;
}

// Counts from the same plan the level would use, but without marking the level as started. Outside
// the level step the answer is 0.
int RunFlow::guest_count() const
{
    std::optional<LevelSetup> setup = planned_setup();
    if (!setup)
        return 0;
    // The level reports its own plan's faults when it is played; a count before it stays quiet.
    setup->report_errors = false;
    return SpawnDirector::build(content(), *setup).total_guests;
}

std::optional<LevelSetup> RunFlow::planned_setup() const
{
    const RouteNode* node = run.chosen_node();
    const Defs::LevelDef* level = node ? content().level(node->level) : nullptr;
    if (step != Step::LEVEL || !level)
        return std::nullopt;
    LevelSetup setup = LevelSetup::make(*level, run.difficulty, run.seed_text, content().tuning);
    setup.node_id = node->id;
    setup.lives = run.lives;
    setup.max_lives = run.max_lives;
    setup.curse = node->curse;
    // The fragile curse lends one life to the level; the run gets it back at the end.
    if (node->curse == "fragile" && run.lives > 1)
    {
        // With 3 lives the level starts with 2 while run.lives stays 3. A run on its last life
        // lends nothing, since the level would otherwise begin with 0.
        setup.lives -= 1;
        setup.fragile_taken = true;
    }

    setup.house_move = JsonRead::opt_string(GameContent::record(content().cities, run.city()), "house_move");
    const Json& pack = starter();
    if (JsonRead::get(pack, "house_charge_scale").is_number())
        setup.house_charge_scale = JsonRead::opt_number(pack, "house_charge_scale", 1.0);
    // The level starts with at least a share of the charge the house move needs. A charge of 200
    // scaled by 0.5 needs 100; a minimum of 25 percent gives 25, and a run already holding 40
    // keeps its 40. Pack and relic minimums do not add up, the higher one counts.
    double required =
        JsonRead::opt_number(GameContent::record(content().house_moves, setup.house_move), "charge") *
        setup.house_charge_scale;
    double min_pct = std::max(JsonRead::opt_number(pack, "house_charge_min_pct"),
                              static_cast<double>(Relics::value(content(), run, "house_start_pct")));
    setup.house_charge = std::max(run.house_charge, required * min_pct / 100.0);

    // Talent and relic modifiers are joined in one array, talents first, so that stats_for() gets
    // them together with the cards.
    Json extra = talent_modifiers();
    for (const Json& mod : Relics::modifiers(content(), run))
        extra.push_back(mod);
    setup.stats = RunUpgrades::stats_for(content(), run.upgrades, extra);
    setup.handlers = RunUpgrades::handlers_for(content(), run.upgrades, run.consumed);
    for (const auto& [card, lvl] : run.upgrades)
        setup.shelf.push_back("upg_" + card);
    for (const std::string& relic : run.relics)
        setup.shelf.push_back("relic_" + relic);
    // Holds only in the first two slots of the first city, and only when the snapshot marks a
    // first run.
    setup.tutorial_speed =
        JsonRead::opt_bool(run.snapshot, "first_run") && run.city_index == 0 && run.slot_index <= 1;
    setup.seen_all = JsonRead::opt_bool(profile, "seen_all");
    setup.seen.clear();
    // Only the ids count here; the values stored beside them are ignored.
    for (const auto& [id, v] : JsonRead::opt_object(run.snapshot, "seen").items())
        setup.seen[id] = true;
    setup.record_log = true;
    return setup;
}

// Takes the lives left in the level and brings the run's own count down to match while the level
// is still being played. A negative count, or one that would not lower the run's lives, is
// refused.
bool RunFlow::on_life_lost(int lives)
{
    if (step != Step::LEVEL || !run.level_in_progress)
        return false;
    // The run's own lives: the level's plus the life the curse only lent it, which is gone with the
    // run when the level runs out. Only the level's losses count as lost, each once: a repeated
    // report of the same loss changes nothing.
    const int loan = _fragile_loan ? 1 : 0;
    // With 3 lives and one lent, the level starts at 2. A report of 1 gives held 2 and one loss (3
    // - 1 - 1); the same report again finds held equal to run.lives and is refused. A report of 0
    // drops the lent life too, so held is 0.
    int held = lives > 0 ? lives + loan : 0;
    if (lives < 0 || held >= run.lives)
        return false;
    // Must be counted before run.lives is overwritten, because the loss is the difference from the
    // old value.
    run.lives_lost = RunData::add_counter(run.lives_lost, std::max(0, run.lives - loan - lives));
    run.lives = held;
    return true;
}

// Books the level's result once: clearing level_in_progress makes a second call return false.
// Score, charge and guests count for a failed level too, while tips, the returned life and the
// reward need a cleared one.
bool RunFlow::finish_level(const LevelOutcome& outcome)
{
    const RouteNode* chosen = run.chosen_node();
    if (step != Step::LEVEL || !run.level_in_progress || !chosen)
        return false;
    // A copy, because the run is changed below while the node is still needed.
    RouteNode node = *chosen;
    int loan = _fragile_loan ? 1 : 0;
    int lives = std::clamp(outcome.lives, 0, run.max_lives);
    // Losses the level did not report one by one are counted here, once.
    int expected = run.lives - loan;
    // With 3 lives, one lent, and an outcome of 1, the expected 2 shows one unreported loss. Had
    // on_life_lost() already reported it, run.lives would be 2, the expected count 1, and nothing
    // would be added.
    if (lives < expected)
        run.lives_lost = RunData::add_counter(run.lives_lost, expected - lives);
    run.level_in_progress = false;
    run.lives = lives;
    run.score = RunData::add_counter(run.score, std::max(0, outcome.score));
    run.house_charge = std::max(0.0, outcome.house_charge);
    run.guests_satisfied = RunData::add_counter(run.guests_satisfied, std::max(0, outcome.guests_satisfied));
    // Every consumable card held is marked at the end of a level, cleared or not. The marks reach
    // handlers_for() when the next level is set up.
    for (const auto& [card, level] : run.upgrades)
        if (JsonRead::opt_bool(GameContent::record(content().upgrades, card), "consumable"))
            run.consumed[card] = true;

    // A summary of this level. Lives and tips are first entered as the level reported them and
    // replaced further down, once the lent life and the bonuses are settled.
    last_level = Json::object();
    last_level["node"] = node.id;
    last_level["score"] = outcome.score;
    last_level["best_chain"] = outcome.best_chain;
    last_level["parts"] = outcome.parts;
    last_level["tips"] = outcome.tips;
    last_level["lives"] = lives;
    last_level["cleared"] = outcome.cleared;

    // An outcome marked cleared but with no lives left still counts as a loss.
    if (!outcome.cleared || lives <= 0)
    {
        last_level["cleared"] = false;
        end(false);
        return true;
    }
    // The lent life returns only after the check for failure, so it cannot rescue a run whose
    // level ran out of lives. Finishing with 1 gives the run 2, within max_lives.
    if (loan)
    {
        run.lives = std::min(run.max_lives, run.lives + 1);
        last_level["lives"] = run.lives;
    }
    _fragile_loan = false;
    run.levels_cleared += 1;
    // The flat bonus of the cards is added before the relic percentage: 10 tips plus 2, raised by
    // 25 percent, give 15. The result is rounded and cannot be negative.
    double tips = (outcome.tips + RunUpgrades::run_value(content(), run.upgrades, "tips_per_level")) *
                  (1.0 + Relics::value(content(), run, "tips_pct") / 100.0);
    int gained = std::max(0, JsonRead::to_int(std::round(tips)));
    run.tips = RunData::add_counter(run.tips, gained);
    last_level["tips"] = gained;

    if (node.kind == ContentIds::NodeKinds::FINALE)
    {
        run.finales_cleared += 1;
        if (run.city_index >= static_cast<int>(RouteBuilder::cities().size()) - 1)
        {
            end(true);
            return true;
        }
        // When this returns true the flow stops here and no card reward is rolled.
        if (Relics::open(*this))
            return true;
    }
    offer_reward(node);
    return true;
}

// Rolls the card offer for a finished node; reroll() comes through here as well, so both follow
// the same rules for count and rarity.
void RunFlow::offer_reward(const RouteNode& node)
{
    int count = content().t_int("run", "reward_cards");
    // Applies to the first cleared level only. The count of cleared levels does not change on a
    // reroll, so a rerolled offer keeps the extra cards.
    if (run.levels_cleared == 1 && has_talent(ContentIds::Talents::WIDER_MENU))
        count += content().t_int("run", "wider_menu_cards");
    count += JsonRead::opt_int(JsonRead::opt_object(starter(), "cards_in_city"), run.city());
    count += Relics::value(content(), run, "reward_cards");

    bool guaranteed = false;
    const Json& rare_nodes = run_tuning("guaranteed_rare_nodes");
    if (rare_nodes.is_array())
        for (const Json& k : rare_nodes)
            guaranteed = guaranteed || (k.is_string() && k.get<std::string>() == node.kind);
    std::vector<std::string> only = rarity_limit(node.kind);
    // The bonus life belongs to this one reward; any other offer clears it.
    offer_bonus_life = node.kind == "bonus";

    // The rerolls left are part of the stream's name: going from 2 to 1 changes the suffix from
    // ":2" to ":1" and so picks another stream, while the same count at the same node names the
    // same one.
    Pcg32 stream = rng("rewards", ":" + std::to_string(run.rerolls_left));
    offer = RewardRoller::roll(content(), run, JsonRead::get(profile, "unlocked"), count, guaranteed,
                               weights(), stream, only);
    relic_offer.clear();
    step = Step::REWARD;
}

std::vector<std::string> RunFlow::rarity_limit(const std::string& kind)
{
    if (kind == "bonus")
        return {"rare", "very_rare"};
    if (kind == "hard_shift")
        return {"very_rare"};
    return {};
}

// The talent swaps the whole weight table instead of adjusting single entries. If the tuning entry
// is no object, the map stays empty.
std::map<std::string, double> RunFlow::weights() const
{
    std::map<std::string, double> out;
    const Json& w = run_tuning(has_talent(ContentIds::Talents::RARE_STOCK) ? "rarity_weights_rare_stock"
                                                                           : "rarity_weights");
    if (w.is_object())
        for (const auto& [k, v] : w.items())
            out[k] = JsonRead::as_number(v);
    return out;
}

bool RunFlow::pick(const std::string& card)
{
    if (step != Step::REWARD || !contains(offer, card))
        return false;
    add_card(card);
    // The starting pick leaves slot_index alone, so the first slot is still to be played; a normal
    // pick closes its slot.
    if (start_pick)
        end_start_pick();
    else
        advance();
    return true;
}

// Skipping a normal reward pays tips and closes the slot. Skipping the starting pick pays nothing.
bool RunFlow::skip()
{
    if (step != Step::REWARD)
        return false;
    if (start_pick)
    {
        end_start_pick();
        return true;
    }
    run.tips = RunData::add_counter(run.tips, content().t_int("tips", "skip_reward"));
    return advance();
}

// Takes the life in place of a card, as advance() clears the offer. It is refused at full lives,
// so the reward cannot be spent for no gain.
bool RunFlow::take_bonus_life()
{
    if (step != Step::REWARD || start_pick || !offer_bonus_life || run.lives >= run.max_lives)
        return false;
    run.lives = std::min(run.max_lives, run.lives + content().t_int("run", "bonus_life"));
    return advance();
}

bool RunFlow::reroll()
{
    const RouteNode* node = run.chosen_node();
    if (step != Step::REWARD || start_pick || run.rerolls_left <= 0 || !node)
        return false;
    // Must come before offer_reward(), which names its random stream after this count; with the
    // old count it would ask for the same stream again.
    run.rerolls_left -= 1;
    offer_reward(*node);
    return true;
}

// Raises the card by one level and applies its "run" values at once, on every level gained. A card
// without a record changes nothing.
void RunFlow::add_card(const std::string& card)
{
    const Json& rec = GameContent::record(content().upgrades, card);
    if (rec.is_null())
        return;
    run.set_upgrade_level(card, run.upgrade_level(card) + 1);
    const Json& values = JsonRead::opt_object(rec, "run");
    RunData::add_lives_and_rerolls(run, values);
}

// Closes the current slot, drops what was on offer and returns to the choice of a node.
bool RunFlow::advance()
{
    // The house special's starting pick is no slot of the route: it ends by a pick or a skip.
    if ((step != Step::REWARD && step != Step::SHOP && step != Step::BREAK_ROOM) || start_pick)
        return false;
    offer.clear();
    offer_bonus_life = false;
    shop_stock.clear();
    shop_rerolls = 0;
    run.slot_index += 1;
    // Past the last slot the next city begins at slot 0. House charge does not carry over, and the
    // reroll count is set afresh, so unused rerolls are not added to it. The city index stops at
    // the last city to stay a valid index.
    if (run.slot_index >= static_cast<int>(RouteBuilder::slot_table().size()))
    {
        run.slot_index = 0;
        run.city_index = std::min(run.city_index + 1, static_cast<int>(RouteBuilder::cities().size()) - 1);
        run.house_charge = 0.0;
        run.rerolls_left = rerolls_per_city();
    }
    step = Step::CHOOSE;
    return true;
}

void RunFlow::end_start_pick()
{
    start_pick = false;
    offer.clear();
    offer_bonus_life = false;
    step = Step::CHOOSE;
}

bool RunFlow::abandon()
{
    if (run.ended)
        return false;
    end(false);
    return true;
}

// The single way into the results, for a win, a loss or an abandoned run. It clears open offers
// and the level flag, so calls such as pick() or finish_level() are refused afterwards.
void RunFlow::end(bool won)
{
    run.won = won;
    run.ended = true;
    run.level_in_progress = false;
    _fragile_loan = false;
    offer.clear();
    relic_offer.clear();
    shop_stock.clear();
    offer_bonus_life = false;
    start_pick = false;
    step = Step::RESULTS;
}

Json RunFlow::reputation_parts() const
{
    const Json& rep = run_tuning("reputation");
    int per_level = JsonRead::opt_int(rep, "per_level");
    int per_finale = JsonRead::opt_int(rep, "per_finale");
    int win = run.won ? JsonRead::opt_int(rep, "win") : 0;
    // Whole groups of 25 only: 60 guests make 2 groups, so a value of 3 gives 6.
    int guests = JsonRead::opt_int(rep, "per_25_guests") * (run.guests_satisfied / 25);
    double factor =
        JsonRead::opt_number(JsonRead::get(content().t("", "profiles"), run.difficulty), "reputation", 1.0);
    double loyalty = 1.0 + RunUpgrades::run_value(content(), run.upgrades, "reputation_pct") / 100.0;
    // Five levels at 10, one finale at 20, no win and 6 for guests make 76; a factor of 1.5 and a
    // loyalty of 1.1 turn that into 125.4, rounded to 125.
    double total =
        (run.levels_cleared * per_level + run.finales_cleared * per_finale + win + guests) * factor * loyalty;
    Json parts = Json::object();
    parts["levels"] = run.levels_cleared;
    parts["per_level"] = per_level;
    parts["finales"] = run.finales_cleared;
    parts["per_finale"] = per_finale;
    parts["win"] = win;
    parts["guests"] = guests;
    parts["factor"] = factor;
    parts["loyalty"] = loyalty;
    parts["total"] = static_cast<int>(std::round(total));
    return parts;
}

// Reads the total from the breakdown, so the two cannot disagree.
int RunFlow::reputation() const
{
    return JsonRead::opt_int(reputation_parts(), "total");
}

// A talent counts by its id being present in the snapshot; the value stored with it is not looked
// at.
bool RunFlow::has_talent(const std::string& id) const
{
    return JsonRead::has(JsonRead::get(run.snapshot, "talents"), id);
}

Json RunFlow::talent_modifiers() const
{
    Json mods = Json::array();
    for (const auto& [id, v] : JsonRead::opt_object(run.snapshot, "talents").items())
        for (const Json& mod : JsonRead::opt_array(GameContent::record(content().talents, id), "modifiers"))
            mods.push_back(mod);
    return mods;
}

// Used at the start of a run and on entering a new city, from the cards held at that time.
int RunFlow::rerolls_per_city() const
{
    int n = RunUpgrades::run_value(content(), run.upgrades, "rerolls_per_city");
    if (has_talent(ContentIds::Talents::SECOND_LOOK))
        n += content().t_int("run", "second_look_rerolls");
    return n;
}

// The stream depends on the seed, the stream's name and the chosen node's id, or the city when no
// node is chosen. Changing how this key is put together would change the offers of existing seeds.
Pcg32 RunFlow::rng(const std::string& stream, const std::string& suffix) const
{
    const RouteNode* node = run.chosen_node();
    return RngStreams::make(run.seed_text, stream, (node ? node->id : run.city()) + suffix);
}

void RunFlow::capture_pending()
{
    RunCheckpoint::capture(*this);
}

// Called by resume(); start() does without it because it sets the step and the offer itself.
void RunFlow::restore_pending()
{
    RunCheckpoint::restore(*this);
}
