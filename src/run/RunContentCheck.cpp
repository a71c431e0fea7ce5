/*
 * Goes through the loaded content of the run and collects a readable message for each rule that is
 * broken. RunContentCheck::run hands one error list to a Checker and calls its checks in turn;
 * they do not depend on each other, so a fault in one leaves the rest running and their order only
 * sets the order of the messages. The allowed names come from the code that uses them, such as
 * RunUpgrades, Relics, RewardRoller and RouteBuilder, so a new stat, handler or node kind needs no
 * second list here.
 */
#include "run/RunContentCheck.hpp"

#include "content/AssetName.hpp"
#include "content/CardExpr.hpp"
#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "run/Relics.hpp"
#include "run/RewardRoller.hpp"
#include "run/RouteBuilder.hpp"
#include "run/RunFlow.hpp"
#include "run/RunUpgrades.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <set>

namespace
{
bool listed(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Collects the kinds straight from the slot table, one entry per node, so "shift" comes up twice.
// Callers that report once per kind have to drop the repeats themselves.
std::vector<std::string> node_kinds()
{
    std::vector<std::string> kinds;
    for (const auto& slot : RouteBuilder::slot_table())
        for (const auto& node : slot)
            kinds.push_back(node.kind);
    return kinds;
}

// Holds references to the content and to the caller's error list, so both must outlive it. The
// checks share no other state.
class Checker
{
public:
    Checker(const GameContent& c, std::vector<std::string>& errors) : _c(c), _e(errors) {}

    void modifiers(const Json& list, const std::string& where)
    {
        // A record without modifiers is fine, so anything but a list is passed over in silence;
        // stats_and_sets reports a tier of the wrong kind itself before it calls this.
        if (!list.is_array())
            return;
        for (size_t i = 0; i < list.size(); ++i)
        {
            std::string stat = JsonRead::opt_string(list[i], "stat");
            std::string op = JsonRead::opt_string(list[i], "op");
            if (!RunUpgrades::is_known_stat(_c, stat))
                _e.push_back(fmt::format("{}: modifiers[{}]: unknown stat \"{}\"", where, i, stat));
            // The stat and the op are tested separately, so one entry with both wrong gives two
            // messages under the same index.
            if (op != "add" && op != "mul")
                _e.push_back(
                    fmt::format("{}: modifiers[{}]: op \"{}\" is neither add nor mul", where, i, op));
        }
    }

    void run_values(const Json& rec, const std::string& where, const std::vector<std::string>& keys)
    {
        for (const auto& [key, value] : JsonRead::opt_object(rec, "run").items())
        {
            // The name is tested before the value, so an unknown key is reported once, whatever it
            // holds.
            if (!listed(keys, key))
                _e.push_back(fmt::format("{}: run value \"{}\" is read by nothing", where, key));
            else if (!value.is_number())
                _e.push_back(fmt::format("{}: run value \"{}\" must be a number", where, key));
        }
    }

    // The card face evaluates these for every text it shows; a fault here is a hole in a card.
    void text_args(const Json& card, const std::string& where)
    {
        Json vars = CardExpr::card_vars(card);
        for (const auto& [name, expr] : JsonRead::opt_object(card, "text_args").items())
        {
            // get<std::string>() throws on any other kind of value. cards() therefore calls this
            // only after it has found every argument to be a string.
            CardExpr::Result r = CardExpr::eval(expr.get<std::string>(), vars);
            if (!r.value)
                _e.push_back(fmt::format("{}: text arg \"{}\": {}", where, name, r.error));
        }
    }

    // Card and relic ids name their icons' files.
    void plain_id(const std::string& id, const std::string& where)
    {
        if (!AssetName::safe_id(id))
            _e.push_back(fmt::format("{}: the id must be lower-case letters, digits, '_' or '-'", where));
    }

    void cards()
    {
        for (const std::string& id : _c.upgrade_ids)
        {
            const Json& card = GameContent::record(_c.upgrades, id);
            std::string where = fmt::format("upgrades.json: card \"{}\"", id);
            std::string rarity = JsonRead::opt_string(card, "rarity");
            if (!listed(RewardRoller::rarities(), rarity))
                _e.push_back(fmt::format("{}: unknown rarity \"{}\"", where, rarity));
            if (JsonRead::opt_int(card, "cap") < 1)
                _e.push_back(fmt::format("{}: cap must be at least 1", where));
            if (JsonRead::opt_int(card, "unlock_cost") < 0)
                _e.push_back(fmt::format("{}: negative unlock_cost", where));
            std::string set = JsonRead::opt_string(card, "set");
            // An empty set name counts as no set. For city and handler below, the key being there
            // is what counts, so an empty string in either is looked up like any other name and
            // reported.
            if (!set.empty() && !listed(_c.card_sets, set))
                _e.push_back(fmt::format("{}: unknown set \"{}\"", where, set));
            std::string city = JsonRead::opt_string(card, "city");
            if (JsonRead::has(card, "city") && !listed(RouteBuilder::cities(), city))
                _e.push_back(fmt::format("{}: unknown city \"{}\"", where, city));
            std::string handler = JsonRead::opt_string(card, "handler");
            if (JsonRead::has(card, "handler") && !listed(RunUpgrades::handler_ids(), handler))
                _e.push_back(fmt::format("{}: unknown handler \"{}\"", where, handler));
            modifiers(JsonRead::get(card, "modifiers"), where);
            run_values(card, where, RunUpgrades::card_run_keys());
            const Json& args = JsonRead::get(card, "text_args");
            // A card without text_args fails here too, since a missing key is no object; a card
            // with no arguments needs an empty one.
            bool args_ok = args.is_object();
            for (const auto& [name, expr] : JsonRead::opt_object(card, "text_args").items())
                args_ok = args_ok && expr.is_string();
            // Expressions are evaluated only when all of them are strings. One argument given as a
            // number brings the general message, and none of the card's expressions is tried.
            if (!args_ok)
                _e.push_back(fmt::format("{}: text_args must be an object of expression texts", where));
            else
                text_args(card, where);
            plain_id(id, where);
        }
    }

    void stats_and_sets()
    {
        for (const auto& [stat, value] : _c.stat_base)
            if (!RunUpgrades::is_known_stat(_c, stat))
                _e.push_back(fmt::format("upgrades.json: stat_base: unknown stat \"{}\"", stat));
        for (const auto& [set, tiers] : _c.set_bonus.items())
        {
            std::string where = fmt::format("upgrades.json: set_bonus \"{}\"", set);
            if (!listed(_c.card_sets, set))
                _e.push_back(fmt::format("{}: unknown set", where));
            // The loop runs over an empty object when the tiers are of the wrong kind, so nothing
            // is read from them; the message for that case follows after the loop.
            for (const auto& [tier, mods] :
                 tiers.is_object() ? tiers.items() : JsonRead::empty_object().items())
            {
                if (tier != "2" && tier != "3")
                    _e.push_back(fmt::format("{}: tier \"{}\" is neither 2 nor 3", where, tier));
                else if (!mods.is_array())
                    _e.push_back(fmt::format("{}: tier {} must be a list of modifiers", where, tier));
                // Runs even when the tier's name was refused, so mistakes in its modifiers show up
                // in the same pass. A tier that is not a list falls through without further
                // messages.
                modifiers(mods, fmt::format("{} tier {}", where, tier));
            }
            if (!tiers.is_object())
                _e.push_back(fmt::format("{}: must be an object", where));
        }
    }

    void relics()
    {
        for (const std::string& id : _c.relic_ids)
        {
            const Json& relic = GameContent::record(_c.relics, id);
            std::string where = fmt::format("upgrades.json: relic \"{}\"", id);
            plain_id(id, where);
            modifiers(JsonRead::get(relic, "modifiers"), where);
            run_values(relic, where, Relics::run_keys());
        }
    }

    void talents()
    {
        // The code refers to these talents by id, so each one must be in the data. The loop after
        // this one goes the other way and checks whatever talents the data holds.
        for (const char* id : ContentIds::Talents::ALL)
            if (!_c.talents.count(id))
                _e.push_back(fmt::format("talents.json: the talent \"{}\" is missing", id));
        for (const std::string& id : _c.talent_ids)
        {
            const Json& t = GameContent::record(_c.talents, id);
            std::string where = fmt::format("talents.json: talent \"{}\"", id);
            modifiers(JsonRead::get(t, "modifiers"), where);
            int tier = JsonRead::opt_int(t, "tier");
            std::string branch = JsonRead::opt_string(t, "branch");
            if (tier < 1)
                _e.push_back(fmt::format("{}: tier must be at least 1", where));
            // A talent of tier 1 or lower needs nothing beneath it, so a tier of 0 brings only the
            // message above. A tier 3 talent needs at least one tier 2 talent in its own branch;
            // one from another branch does not count.
            bool below = tier <= 1;
            for (const std::string& other : _c.talent_ids)
            {
                const Json& o = GameContent::record(_c.talents, other);
                below = below || (JsonRead::opt_string(o, "branch") == branch &&
                                  JsonRead::opt_int(o, "tier") == tier - 1);
            }
            if (!below)
                _e.push_back(fmt::format("{}: no tier {} talent in branch \"{}\" to unlock it", where,
                                         tier - 1, branch));
        }
    }

    void starter_packs()
    {
        bool free_pack = false;
        for (const std::string& id : _c.starter_pack_ids)
        {
            const Json& pack = GameContent::record(_c.starter_packs, id);
            std::string where = fmt::format("starter_packs.json: pack \"{}\"", id);
            // A cost of zero or less makes a pack free. One such pack among all of them is enough,
            // so the result is judged only after the loop.
            free_pack = free_pack || JsonRead::opt_int(pack, "unlock_cost") <= 0;
            for (const auto& [card, level] : JsonRead::opt_object(pack, "upgrades").items())
            {
                // An unknown card is caught first, because its level could not be held against a
                // cap. For a known card with a cap of 3, the levels 1 to 3 pass while 0 and 4 are
                // reported; a card without a cap allows level 1 only.
                const Json& rec = GameContent::record(_c.upgrades, card);
                if (rec.is_null())
                    _e.push_back(fmt::format("{}: unknown card \"{}\"", where, card));
                else if (JsonRead::as_int(level) < 1 ||
                         JsonRead::as_int(level) > JsonRead::opt_int(rec, "cap", 1))
                    _e.push_back(fmt::format("{}: card \"{}\" at level {} outside 1 to its cap", where, card,
                                             JsonRead::as_int(level)));
            }
            for (const auto& [city, n] : JsonRead::opt_object(pack, "cards_in_city").items())
                if (!listed(RouteBuilder::cities(), city))
                    _e.push_back(fmt::format("{}: cards_in_city: unknown city \"{}\"", where, city));
        }
        if (!free_pack)
            _e.push_back("starter_packs.json: no starter pack is free, so a new player could start no run");
    }

    void run_tuning()
    {
        const Json& run = JsonRead::get(_c.tuning, "run");
        std::vector<std::string> kinds = node_kinds();
        // "shift_late" is no node kind but the extra key RouteBuilder::build reads for a shift
        // outside R1, so it is let through by name.
        for (const auto& [kind, v] : JsonRead::opt_object(run, "risk").items())
            if (kind != "shift_late" && !listed(kinds, kind))
                _e.push_back(fmt::format("tuning.json: run.risk: unknown node kind \"{}\"", kind));
        for (const std::string& kind : JsonRead::opt_strings(run, "guaranteed_rare_nodes"))
            if (!listed(kinds, kind))
                _e.push_back(
                    fmt::format("tuning.json: run.guaranteed_rare_nodes: unknown node kind \"{}\"", kind));
        const Json& prices = JsonRead::opt_object(run, "prices");
        for (const char* key : {"common", "rare", "very_rare", "patch_up"})
            if (!JsonRead::get(prices, key).is_number())
                _e.push_back(fmt::format("tuning.json: run.prices: \"{}\" is missing", key));
        for (const char* weights : {"rarity_weights", "rarity_weights_rare_stock"})
        {
            const Json& w = JsonRead::opt_object(run, weights);
            double total = 0.0;
            for (const auto& [k, v] : w.items())
            {
                if (!listed(RewardRoller::rarities(), k))
                    _e.push_back(fmt::format("tuning.json: run.{}: unknown rarity \"{}\"", weights, k));
                // Negative weights count as zero, so they cannot cancel out good ones: weights of
                // 5 and -5 total 5, not 0. A table with nothing above zero ends at 0.0 and is
                // reported below, as it would leave no rarity to draw by weight.
                total += std::max(0.0, JsonRead::as_number(v));
            }
            if (!JsonRead::has(w, "rare") || !JsonRead::has(w, "very_rare") || total <= 0.0)
                _e.push_back(fmt::format(
                    "tuning.json: run.{} needs \"rare\" and \"very_rare\" and a positive total", weights));
        }
        // Without any relics in the content there is no offer to fill, so the setting is then not
        // asked for.
        if (!_c.relic_ids.empty() && JsonRead::opt_int(run, "relic_choices") < 1)
            _e.push_back("tuning.json: run.relic_choices must be at least 1, or the relic pick after a "
                         "finale offers nothing to take");
    }

    // A new profile owns no unlocks, so each limited offer must find enough free cards in its own
    // rarities; past them it fills from the others, which a player meets as a broken promise.
    void first_offers()
    {
        // Counts the cards a profile without unlocks can be offered in any city: no unlock cost,
        // no city of their own and one of the given rarities.
        auto free_cards = [this](const std::vector<std::string>& rarities)
        {
            int n = 0;
            for (const auto& [id, card] : _c.upgrades)
                if (JsonRead::opt_int(card, "unlock_cost") <= 0 &&
                    JsonRead::opt_string(card, "city").empty() &&
                    listed(rarities, JsonRead::opt_string(card, "rarity")))
                    ++n;
            return n;
        };
        // With 2 such cards and an offer of 3, the message gives both numbers; exactly 3 is
        // enough. Several rarities are counted together, so the offer may be filled from a mix of
        // them.
        auto report = [&](const std::vector<std::string>& rarities, int count, const std::string& offer)
        {
            const int n = free_cards(rarities);
            if (n < count)
                _e.push_back(
                    fmt::format("upgrades.json: a new profile has {} {} card{} without an unlock cost or a "
                                "city, but {} offers {}",
                                n, fmt::join(rarities, " or "), n == 1 ? "" : "s", offer, count));
        };
        const Json& run = JsonRead::get(_c.tuning, "run");
        const int reward_cards = JsonRead::opt_int(run, "reward_cards");
        std::set<std::string> seen;
        for (const std::string& kind : node_kinds())
        {
            std::vector<std::string> limit = RunFlow::rarity_limit(kind);
            // An empty limit means the kind may draw from all rarities, so there is nothing to
            // count. The set keeps a kind that stands in several slots from being reported more
            // than once.
            if (!limit.empty() && seen.insert(kind).second)
                report(limit, reward_cards, "the reward of a " + kind);
        }
        report({"common"}, JsonRead::opt_int(run, "house_special_cards"),
               "the house special's starting pick");
    }

    void route()
    {
        // A catalogue without the first city's route plays the sandbox route instead.
        if (JsonRead::opt_object(GameContent::record(_c.cities, ContentIds::Cities::CANAL), "route").empty())
            return;
        // Built without any replacement levels, so what is validated is the route of the cities
        // file itself. The curses are not drawn here, as validate does not look at them.
        RouteBuilder::Map map = RouteBuilder::build(_c);
        for (const std::string& m : RouteBuilder::validate(_c, map))
            _e.push_back("cities.json: route: " + m);
        bool hard_shift = false;
        for (const auto& city : map)
            for (const auto& slot : city)
                for (const RouteNode& node : slot)
                    hard_shift = hard_shift || node.kind == "hard_shift";
        // pick_curses passes over hard shifts when the list is empty, so nothing would show at run
        // time; the gap has to be reported here.
        if (hard_shift && JsonRead::opt_strings(JsonRead::get(_c.tuning, "run"), "curses").empty())
            _e.push_back("tuning.json: run.curses is empty, but every hard shift draws a curse from it");
    }

private:
    const GameContent& _c;
    std::vector<std::string>& _e;
};
} // namespace

std::vector<std::string> RunContentCheck::run(const GameContent& content)
{
    std::vector<std::string> errors;
    Checker check(content, errors);
    check.cards();
    check.stats_and_sets();
    check.relics();
    check.talents();
    check.starter_packs();
    check.run_tuning();
    check.first_offers();
    check.route();
    return errors;
}
