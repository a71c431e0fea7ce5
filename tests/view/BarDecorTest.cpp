/*
 * Checks that a level with the cup event draws one decoration across the bar, and that setting up
 * a level without it draws none.
 */
#include "view/BarDecor.hpp"

#include <gtest/gtest.h>

TEST(BarDecor, CupNightsHangTheBuntingAndTheNextLevelTakesItDown)
{
    AssetCache assets;
    BarDecor decor(assets, 32.0);
    Defs::LevelDef cup;
    cup.events = {Json{{"id", "blackout"}}, Json{{"id", "nebula_cup"}, {"teams", {"orbiters", "comets"}}}};
    Defs::LevelDef plain;
    plain.events = {Json{{"id", "blackout"}}};

    decor.setup(cup);
    DrawList list;
    decor.draw(list);
    ASSERT_EQ(list.size(), 1u);
    const DrawList::Item* item = list.sorted().front();
    EXPECT_EQ(item->layer, BarDecor::LAYER);
    EXPECT_DOUBLE_EQ(item->dst.x, 0.0);
    EXPECT_DOUBLE_EQ(item->dst.y, 32.0);
    EXPECT_DOUBLE_EQ(item->dst.w, 640.0);

    decor.setup(plain);
    // Emptied first, so anything in the list could only come from the second draw.
    list.clear();
    decor.draw(list);
    EXPECT_TRUE(list.empty());
}
