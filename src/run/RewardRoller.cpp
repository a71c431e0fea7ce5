/*
 * Draws the cards offered as a reward. For each slot roll() chooses a rarity by weight, adjusts it
 * for the guarantee and the limit, and picks one of the cards eligible() lets through. Cards
 * already in the offer are passed back as the exclusion list, so none repeats. The draws share one
 * stream, so changing their number or order changes later results for the same seed.
 */
#include "run/RewardRoller.hpp"

#include "content/JsonRead.hpp"
#include "sim/RngStreams.hpp"

#include <algorithm>

namespace
{
bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}
} // namespace

const std::vector<std::string>& RewardRoller::rarities()
{
    static const std::vector<std::string> list = {"common", "rare", "very_rare"};
    return list;
}

std::vector<std::string> RewardRoller::eligible(const GameContent& content, const RunData& run,
                                                const Json& unlocked, const std::string& rarity,
                                                const std::vector<std::string>& exclude)
{
    std::vector<std::string> out;
    for (const std::string& id : content.upgrade_ids)
    {
        const Json& card = GameContent::record(content.upgrades, id);
        if (JsonRead::opt_string(card, "rarity") != rarity || contains(exclude, id))
            continue;
        // Only cards with a positive unlock cost need an entry in `unlocked`.
        if (JsonRead::opt_int(card, "unlock_cost") > 0 && !JsonRead::has(unlocked, id))
            continue;
        // A card stays eligible below its cap: with a cap of 3, level 2 passes and level 3 does
        // not. A true consumed entry blocks it at any level.
        auto used = run.consumed.find(id);
        if (run.upgrade_level(id) >= JsonRead::opt_int(card, "cap", 1) ||
            (used != run.consumed.end() && used->second))
            continue;
        std::string city = JsonRead::opt_string(card, "city");
        // City cards appear only in their own city, until its finale counts as cleared: with
        // city_index 1, finales_cleared of 1 passes and 2 does not.
        if (!city.empty() && (city != run.city() || run.finales_cleared > run.city_index))
            continue;
        out.push_back(id);
    }
    return out;
}

std::vector<std::string> RewardRoller::roll(const GameContent& content, const RunData& run,
                                            const Json& unlocked, int count, bool guaranteed_rare,
                                            const std::map<std::string, double>& weights, Pcg32& stream,
                                            const std::vector<std::string>& only)
{
    std::vector<std::string> offer;
    auto weight = [&weights](const char* rarity)
    {
        auto it = weights.find(rarity);
        return it == weights.end() ? 0.0 : it->second;
    };
    for (int i = 0; i < count; ++i)
    {
        std::string rarity = RngStreams::pick_weighted(stream, weights);
        if (rarity.empty())
            rarity = "common";
        // Only the first slot carries the guarantee, and it draws again only when the first result
        // was common.
        bool guaranteed = guaranteed_rare && i == 0;
        if (guaranteed && rarity == "common")
        {
            std::string again = RngStreams::pick_weighted(
                stream, {{"rare", weight("rare")}, {"very_rare", weight("very_rare")}});
            if (!again.empty())
                rarity = again;
        }
        // A rarity outside the limit is replaced by one drawn from `only` by index, without regard
        // to the weights.
        if (!only.empty() && !contains(only, rarity))
            rarity =
                only[static_cast<size_t>(stream.range_int(0, static_cast<std::int64_t>(only.size()) - 1))];

        std::vector<std::string> pool = eligible(content, run, unlocked, rarity, offer);
        static const std::vector<std::string> rare_first = {"very_rare", "rare", "common"};
        // Takes effect only while the pool is empty, and stays inside the limit when one is set.
        for (const std::string& other : guaranteed ? rare_first : rarities())
        {
            if (!pool.empty())
                break;
            if (only.empty() || contains(only, other))
                pool = eligible(content, run, unlocked, other, offer);
        }
        // A limit narrows an offer but never empties it: with nothing left inside it, the rarest
        // cards outside come first when the offer promised a rare one, else the commons.
        for (const std::string& other : guaranteed_rare ? rare_first : rarities())
        {
            if (!pool.empty())
                break;
            if (!only.empty() && !contains(only, other))
                pool = eligible(content, run, unlocked, other, offer);
        }
        // Every listed rarity has been tried by now, so later slots would fail as well; the offer
        // may end up shorter than `count`.
        if (pool.empty())
            break;
        offer.push_back(
            pool[static_cast<size_t>(stream.range_int(0, static_cast<std::int64_t>(pool.size()) - 1))]);
    }
    return offer;
}
