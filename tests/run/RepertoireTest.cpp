/*
 * Checks the shop that sells cards, starter packs, talents and cosmetics for reputation.
 * Repertoire::items lists what has a price, cost_of and status judge a single id, and buy changes
 * the profile; the toggles then switch owned talents and cosmetics on or off. Ids are looked up
 * without their kind, so they must be unique across all four catalogues, which the data check at
 * the end enforces. All tests use one small catalogue, and the first also compares prices in the
 * standard content.
 */
#include "run/Repertoire.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// free_card has no unlock cost and house_basics has a cost of 0, so neither is for sale. The
// service branch has three tiers for the prerequisite tests, and two cosmetics share the kind
// bar_trim so that one can replace the other.
GameContent shop()
{
    GameContent c;
    // Files the record under its id and appends the id to the list. The list carries the catalogue
    // order that the tests compare.
    auto add = [](GameContent::Records& recs, std::vector<std::string>& ids, Json rec)
    {
        std::string id = rec["id"];
        recs[id] = rec;
        ids.push_back(id);
    };
    add(c.upgrades, c.upgrade_ids, {{"id", "free_card"}, {"rarity", "common"}, {"cap", 3}});
    add(c.upgrades, c.upgrade_ids,
        {{"id", "helper_bot"}, {"rarity", "rare"}, {"cap", 1}, {"unlock_cost", 120}});
    add(c.starter_packs, c.starter_pack_ids, {{"id", "house_basics"}, {"unlock_cost", 0}});
    add(c.starter_packs, c.starter_pack_ids, {{"id", "scout"}, {"unlock_cost", 150}});
    add(c.talents, c.talent_ids, {{"id", "t1"}, {"cost", 40}, {"branch", "service"}, {"tier", 1}});
    add(c.talents, c.talent_ids, {{"id", "t2"}, {"cost", 90}, {"branch", "service"}, {"tier", 2}});
    add(c.talents, c.talent_ids, {{"id", "t3"}, {"cost", 150}, {"branch", "service"}, {"tier", 3}});
    add(c.talents, c.talent_ids, {{"id", "g1"}, {"cost", 60}, {"branch", "glass"}, {"tier", 1}});
    add(c.cosmetics, c.cosmetic_ids, {{"id", "brass_trim"}, {"cost", 40}, {"kind", "bar_trim"}});
    add(c.cosmetics, c.cosmetic_ids, {{"id", "neon_trim"}, {"cost", 90}, {"kind", "bar_trim"}});
    add(c.cosmetics, c.cosmetic_ids, {{"id", "oak_top"}, {"cost", 50}, {"kind", "counter_top"}});
    return c;
}
} // namespace

TEST(Repertoire, ItemsInKindAndCatalogueOrder)
{
    const GameContent c = shop();
    std::vector<std::string> ids;
    for (const Repertoire::Item& item : Repertoire::items(c))
        ids.push_back(item.kind + ":" + item.id);
    // Cards come first, then packs, talents and cosmetics, each in the order added. Talents aren't
    // sorted by tier: g1 is tier 1 but follows t3.
    EXPECT_EQ(ids, (std::vector<std::string>{"card:helper_bot", "pack:scout", "talent:t1", "talent:t2",
                                             "talent:t3", "talent:g1", "cosmetic:brass_trim",
                                             "cosmetic:neon_trim", "cosmetic:oak_top"}));
    // A result of -1 means not for sale. It can't be mistaken for a price, and it covers both a
    // missing cost and a cost of 0.
    EXPECT_EQ(Repertoire::cost_of(c, "free_card"), -1);
    EXPECT_EQ(Repertoire::cost_of(c, "house_basics"), -1);
    EXPECT_EQ(Repertoire::cost_of(c, "scout"), 150);
    const GameContent standard = GameContent::standard();
    // cost_of finds an item by id alone, so an id sold twice at different prices would disagree
    // with one of its listings here.
    for (const GameContent* content : {&c, &standard})
        for (const Repertoire::Item& item : Repertoire::items(*content))
            EXPECT_EQ(Repertoire::cost_of(*content, item.id), item.cost) << item.id;
    ProfileData p;
    p.reputation = 1000;
    // The balance of 1000 would cover any price in the fixture, so these refusals come from the
    // ids not being for sale.
    EXPECT_FALSE(Repertoire::buy(p, c, "free_card"));
    EXPECT_FALSE(Repertoire::buy(p, c, "nonsense"));
    EXPECT_EQ(p.reputation, 1000);
    // A pack without a price is available from the start, while a priced one joins the list once
    // bought.
    EXPECT_EQ(Repertoire::starter_packs(p, c), std::vector<std::string>{"house_basics"});
    EXPECT_TRUE(Repertoire::buy(p, c, "scout"));
    EXPECT_EQ(Repertoire::starter_packs(p, c), (std::vector<std::string>{"house_basics", "scout"}));
}

TEST(Repertoire, TalentTiersLookOnlyOneTierDown)
{
    GameContent c = shop();
    ProfileData p;
    p.reputation = 100;
    EXPECT_EQ(Repertoire::prerequisite(c, "t3"), "t2");
    EXPECT_EQ(Repertoire::prerequisite(c, "t1"), "");
    EXPECT_EQ(Repertoire::prerequisite(c, "brass_trim"), "");
    // The balance of 100 covers the cost of 90, so the missing t1 is what blocks the purchase;
    // locked is reported even when the money is there.
    EXPECT_EQ(Repertoire::status(p, c, "t2"), "locked");
    EXPECT_FALSE(Repertoire::buy(p, c, "t2"));
    p.unlocked["t2"] = true; // owned without its tier-1 sibling
    // With t2 owned the tier rule is met, although t1 is still missing. What remains is the price,
    // 150 against a balance of 100.
    EXPECT_EQ(Repertoire::status(p, c, "t3"), "expensive");
    p.reputation = 150;
    EXPECT_EQ(Repertoire::status(p, c, "t3"), "ok");
    EXPECT_TRUE(Repertoire::buy(p, c, "t3"));
    EXPECT_EQ(p.reputation, 0);
    EXPECT_EQ(p.talents_on["t3"], true) << "a bought talent is on at once";
    EXPECT_EQ(Repertoire::status(p, c, "t3"), "owned");

    Repertoire::toggle_talent(p, "t3");
    // Switching off erases the key instead of storing false, which is why the snapshot's talents
    // come out empty below.
    EXPECT_FALSE(p.talents_on.contains("t3"));
    EXPECT_TRUE(p.unlocked.contains("t3")) << "switching off keeps it owned";
    EXPECT_TRUE(p.snapshot(false)["talents"].empty());
    Repertoire::toggle_talent(p, "g1");
    EXPECT_FALSE(p.talents_on.contains("g1")) << "a talent not owned cannot be switched on";
}

TEST(Repertoire, CosmeticsOnePerKind)
{
    GameContent c = shop();
    ProfileData p;
    p.reputation = 500;
    Repertoire::toggle_cosmetic(p, c, "brass_trim");
    EXPECT_TRUE(p.cosmetics.empty()) << "not owned";
    ASSERT_TRUE(Repertoire::buy(p, c, "brass_trim"));
    ASSERT_TRUE(Repertoire::buy(p, c, "neon_trim"));
    ASSERT_TRUE(Repertoire::buy(p, c, "t1"));
    Repertoire::toggle_cosmetic(p, c, "t1");
    EXPECT_TRUE(p.cosmetics.empty()) << "a talent is not worn";
    Repertoire::toggle_cosmetic(p, c, "brass_trim");
    // Worn cosmetics are keyed by kind, so neon_trim overwrites brass_trim in the bar_trim slot.
    Repertoire::toggle_cosmetic(p, c, "neon_trim");
    EXPECT_EQ(p.cosmetics, (Json{{"bar_trim", "neon_trim"}}));
    // Toggling the item already worn clears its slot.
    Repertoire::toggle_cosmetic(p, c, "neon_trim");
    EXPECT_TRUE(p.cosmetics.empty());
}

TEST(Repertoire, NewlyAffordableLiesBetweenTheBalances)
{
    GameContent c = shop();
    ProfileData p;
    p.unlocked["t1"] = true;
    // 90 before, 120 after: 120 and 90 < cost <= 120 only; owned t1 (40) and 90-cost items excluded.
    EXPECT_EQ(Repertoire::newly_affordable(p, c, 90, 120), std::vector<std::string>{"helper_bot"});
    // When the balance hasn't moved, no cost can lie above the old value and within the new one.
    EXPECT_TRUE(Repertoire::newly_affordable(p, c, 90, 90).empty());
}

TEST(Repertoire, DataCheckOfWhatIsSold)
{
    GameContent c = shop();
    // The fixture has no outfit, and its colours name no entries: both are reported.
    std::vector<std::string> errors = Repertoire::check(c);
    // Captures errors by reference, so after the second check below it searches the new messages.
    auto mentions = [&](const std::string& part)
    {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("no cosmetic of kind \"vela_outfit\""));
    EXPECT_TRUE(mentions("cosmetic \"brass_trim\": needs \"palette\" -> \"trim\""));

    // Each change aims at one rule: brass_trim gets a known colour, neon_trim an unknown one, and
    // suit supplies the missing outfit kind. hat has a kind that isn't known, and t1 reuses the id
    // of a talent.
    c.cosmetics["brass_trim"]["palette"] = {{"trim", "amber_2"}};
    c.cosmetics["neon_trim"]["palette"] = {{"trim", "not_a_colour"}};
    c.cosmetics["oak_top"]["recolor"] = {{"top", "amber_0"}};
    c.cosmetics["suit"] = {
        {"id", "suit"}, {"cost", 10}, {"kind", "vela_outfit"}, {"recolor", {{"coral_1", "ink"}}}};
    c.cosmetics["hat"] = {{"id", "hat"}, {"cost", 10}, {"kind", "hat"}};
    c.cosmetics["t1"] = {
        {"id", "t1"}, {"cost", 10}, {"kind", "vela_outfit"}, {"recolor", {{"coral_1", "ink"}}}};
    // The new records need their ids in the list too, keeping map and list in step as shop() does.
    c.cosmetic_ids.insert(c.cosmetic_ids.end(), {"suit", "hat", "t1"});
    errors = Repertoire::check(c);
    EXPECT_FALSE(mentions("brass_trim"));
    EXPECT_TRUE(mentions("cosmetic \"neon_trim\": needs \"palette\" -> \"trim\""));
    EXPECT_TRUE(mentions("cosmetic \"hat\": unknown kind \"hat\""));
    EXPECT_TRUE(mentions("the id \"t1\" is sold twice"));
    EXPECT_FALSE(mentions("no cosmetic of kind"));
}
