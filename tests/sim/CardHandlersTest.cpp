#include "sim/CardHandlers.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "sim/CardHandler.hpp"
#include "sim/LevelSim.hpp"
#include "sim/UpgradeEffects.hpp"
#include "support/SimFixture.hpp"

#include <gtest/gtest.h>

#include <set>

// The table and the upgrades file name the same cards: a handler no card names is dead, and a card
// whose handler is missing would do nothing in a level.
TEST(CardHandlers, TheTableAndTheShippedCardsNameTheSameRules)
{
    const std::vector<std::string>& ids = CardHandlers::ids();
    std::set<std::string> table(ids.begin(), ids.end());
    EXPECT_EQ(table.size(), ids.size()) << "an id is registered twice";

    std::set<std::string> named;
    for (const auto& [id, card] : GameContent::standard().upgrades)
        if (JsonRead::has(card, "handler"))
            named.insert(JsonRead::opt_string(card, "handler"));
    EXPECT_EQ(named, table);
}

// However the run came by its cards, their handlers are asked in the table's order, and a held card
// without a rule of its own gets no handler.
TEST(CardHandlers, HeldCardsAreMadeInTheTablesOrder)
{
    LevelSetup setup = SimFixture::setup();
    std::unique_ptr<LevelSim> sim = SimFixture::level(setup);
    std::map<std::string, Json> held;
    const std::vector<std::string>& ids = CardHandlers::ids();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        held[*it] = Json{{"level", 1}, {"params", Json::object()}};
    held["quick_hands"] = Json{{"level", 1}};

    std::vector<std::unique_ptr<CardHandler>> made = CardHandlers::make(*sim->effects, held);
    std::vector<std::string> order;
    for (const auto& card : made)
        order.push_back(card->id);
    EXPECT_EQ(order, ids);

    made.clear();
    held.erase(ids.front());
    made = CardHandlers::make(*sim->effects, held);
    ASSERT_EQ(made.size(), ids.size() - 1);
    EXPECT_EQ(made.front()->id, ids[1]);
}
