/*
 * Checks where speech bubbles go, first as plain geometry and then in played levels. The geometry
 * tests call BarkLayer::place() with a bubble size, the speaker's head, a lowest bottom edge,
 * boxes to avoid and the bubble's last spot. The level tests build a GameView with its layers, let
 * a bot play from a fixed seed, and after each tick compare the shown bubbles with order icons,
 * other bubbles or door countdowns. They also count what they saw, because a run without bubbles
 * would otherwise pass unnoticed.
 */
#include "view/BarkLayer.hpp"

#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvents.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/EventLayer.hpp"
#include "view/GameView.hpp"
#include "view/GuestFigure.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
// Loaded once and shared, as the level tests would otherwise read the content again.
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

// Only the first rectangle is shrunk, so the bubble has to be passed first. A bubble from 0 to 10
// counts as 1 to 9: a box starting at 9 is still clear of it, one starting at 8 overlaps.
bool overlaps(const Rect& a, const Rect& b)
{
    // As the placement counts it: the bubble shrunk by a pixel on every side.
    const Rect s{a.x + 1, a.y + 1, a.w - 2, a.h - 2};
    return std::min(s.x + s.w, b.x + b.w) > std::max(s.x, b.x) &&
           std::min(s.y + s.h, b.y + b.h) > std::max(s.y, b.y);
}
} // namespace

TEST(BarkLayer, BoundsThatCrossKeepTheBubbleBelowTheHudAndInsideTheLeftEdge)
{
    struct Case
    {
        const char* name;
        Vec2 size;
        Vec2 anchor;
        double lowest_bottom;
        Rect expected;
    };
    const double top = Layout::HUD_H + 1.0;
    // A bubble normally sits beside the head with its bottom at the head's height: a 20 high one
    // at 150 gets y = 130. Where bounds conflict, the HUD and the left edge win. The 200 high
    // bubble would need y = -80 to end at 120 but stays at the top bound, and the 700 wide one
    // starts at the margin and runs out on the right. At 30 the small one would get y = 10, so it
    // is pushed down.
    const std::vector<Case> cases = {
        {"taller than the room it has",
         {60, 200},
         {300, 150},
         120.0,
         {300 + BarkLayer::ICON_CLEAR, top, 60, 200}},
        {"wider than the playfield", {700, 20}, {300, 150}, 300.0, {BarkLayer::MARGIN, 130, 700, 20}},
        {"at the right edge it goes left",
         {80, 20},
         {630, 150},
         300.0,
         {630 - BarkLayer::ICON_CLEAR - 80, 130, 80, 20}},
        {"at the top it is held below the HUD",
         {80, 20},
         {200, 30},
         300.0,
         {200 + BarkLayer::ICON_CLEAR, top, 80, 20}},
    };
    for (const Case& c : cases)
    {
        // No boxes to avoid and no earlier spot, so the bounds alone decide.
        const Rect r = BarkLayer::place(c.size, c.anchor, c.lowest_bottom, {}, std::nullopt);
        EXPECT_EQ(r, c.expected) << c.name;
    }
}

TEST(BarkLayer, APlacedBubbleStepsAsideForOrderIconsAndOtherBubbles)
{
    const Vec2 size{60, 16};
    const Vec2 head{200, 150};
    // The spot taken when nothing is in the way; the icon below is laid over it on purpose.
    const Rect first = BarkLayer::place(size, head, 300.0, {}, std::nullopt);
    // An order icon where the first choice would go: the next free spot is taken instead.
    const Rect icon = BarkLayer::order_rect({first.x + 20, first.y + 8}, 1.35);
    const Rect moved = BarkLayer::place(size, head, 300.0, {icon}, std::nullopt);
    EXPECT_FALSE(overlaps(moved, icon));
    EXPECT_NE(moved, first);
    // Once placed it keeps its spot while that stays free, rather than jumping back and forth.
    const Rect kept = BarkLayer::place(size, head + Vec2{1, 0}, 300.0, {}, moved);
    // The icon is gone and the first choice is free again, yet the bubble stays. Only y is
    // compared, because the head moved one pixel sideways and x may follow it.
    EXPECT_EQ(kept.y, moved.y);
}

TEST(BarkLayer, BubblesNeverCoverAnOrderOrEachOtherInCrowdedLevels)
{
    // The shipped barks and levels, played by the bot on its slow profile so guests pile up.
    for (const char* level : {"canal_2a", "neon_2a", "dome_3b"})
    {
        const Defs::LevelDef* def = shipped().level(level);
        ASSERT_TRUE(def) << level;
        AssetCache assets;
        GameView view(shipped(), ShippedRoom::proj(), assets);
        // The factory and the figures it makes use the assets by reference, so assets is declared
        // before the view and outlives it.
        view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
        // Returns the key itself in place of a translation, so the test needs no text tables.
        BarkLayer barks(view.stage, nullptr, [](const std::string& key) { return key; });
        view.add_part(barks);
        view.start(LevelSetup::make(*def, "standard", "K7Q2-M9XD", shipped().tuning));
        // The same seed text feeds the level and the bot, so each run plays out alike and a
        // failing tick can be found again.
        BotPlayer bot(*view.sim, "slow", RngStreams::make("K7Q2-M9XD", "bot", level));
        view.bot = [&bot](LevelSim&) { bot.act(); };
        // These count different things: checked the ticks with at least one shown bubble, most the
        // highest number shown in one tick, and waited each hidden bubble once per tick.
        int checked = 0, most = 0, waited = 0;
        // At most 60 * 90 = 5400 ticks, fewer if the level ends sooner.
        for (int tick = 0; tick < 60 * 90 && !view.finished(); ++tick)
        {
            // The simulation moves first and the frame places the bubbles after it, so the
            // rectangles read below belong to this tick.
            view.fixed_update(view.sim->dt);
            view.frame_update(view.sim->dt, 1.0);
            const std::vector<Rect> icons = barks.order_rects();
            std::vector<Rect> placed;
            for (const auto& [id, b] : barks.bubbles())
            {
                ASSERT_TRUE(b.placed) << level;
                // A bubble that found no room is kept but not shown. It covers nothing, so it is
                // counted and left out of the comparisons.
                if (!b.shown)
                {
                    ++waited;
                    continue;
                }
                EXPECT_GE(b.rect.y, Layout::HUD_H + 1.0 - 1e-9) << level << " " << id;
                EXPECT_GE(b.rect.x, 0.0) << level << " " << id;
                EXPECT_LE(b.rect.x + b.rect.w, double(Layout::PLAYFIELD_W)) << level << " " << id;
                for (const Rect& icon : icons)
                    ASSERT_FALSE(overlaps(b.rect, icon))
                        << level << " tick " << tick << ": " << id << " over an order";
                // Compared only with the bubbles already passed in this tick, so each pair is
                // tested once.
                for (const Rect& other : placed)
                    ASSERT_FALSE(overlaps(b.rect, other))
                        << level << " tick " << tick << ": " << id << " over a bubble";
                placed.push_back(b.rect);
            }
            checked += placed.empty() ? 0 : 1;
            most = std::max<int>(most, int(placed.size()));
        }
        // The sweep really saw crowded moments.
        EXPECT_GT(checked, 200) << level;
        EXPECT_GE(most, 2) << level;
        // Waiting unseen is the way out of a tight spot, not the rule.
        EXPECT_LT(waited, checked / 4) << level;
    }
}

TEST(BarkLayer, BubblesKeepClearOfTheCountdownsAtTheDoors)
{
    // A rush hour counts down at every door and a departure call at its own; guests talk there.
    for (const char* level : {"neon_2b", "canal_3a"})
    {
        const Defs::LevelDef* def = shipped().level(level);
        ASSERT_TRUE(def) << level;
        AssetCache assets;
        GameView view(shipped(), ShippedRoom::proj(), assets);
        view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
        EventLayer events(assets, view.stage, nullptr, [](const std::string& key) { return key; });
        BarkLayer barks(view.stage, nullptr, [](const std::string& key) { return key; });
        // A function and not a list, because the countdowns change as the level runs and the layer
        // needs the current boxes.
        barks.also_avoid = [&events] { return events.countdown_rects(); };
        view.add_part(events);
        view.add_part(barks);
        view.start(LevelSetup::make(*def, "standard", "K7Q2-M9XD", shipped().tuning));
        BotPlayer bot(*view.sim, "reference", RngStreams::make("K7Q2-M9XD", "bot", level));
        view.bot = [&bot](LevelSim&) { bot.act(); };
        int checked = 0;
        for (int tick = 0; tick < 60 * 45 && !view.finished(); ++tick)
        {
            view.fixed_update(view.sim->dt);
            view.frame_update(view.sim->dt, 1.0);
            const std::vector<Rect> counts = events.countdown_rects();
            for (const auto& [id, b] : barks.bubbles())
                if (b.shown)
                    for (const Rect& c : counts)
                    {
                        ASSERT_FALSE(overlaps(b.rect, c)) << level << " tick " << tick << ": " << id;
                        // Counts pairs of a shown bubble and a countdown. At least one is needed
                        // per level, or the two were never on screen together and the test showed
                        // nothing.
                        ++checked;
                    }
        }
        EXPECT_GT(checked, 0) << level;
    }
}
