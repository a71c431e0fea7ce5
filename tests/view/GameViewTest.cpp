/*
 * Runs a GameView over small scripted levels and compares its stage, banners and callbacks with
 * the simulation it wraps. A test builds an arrival plan, starts it through Harness, puts action
 * names into the key sets and calls update, which runs one simulation tick and one frame per
 * round. The view owns the simulation, so the tests read lanes, events and lives back through
 * view.sim. Where a test has to look between the tick and the clearing of the keys, it calls
 * fixed_update itself. Nothing is drawn here; only the state behind the picture is checked.
 */
#include "view/GameView.hpp"
#include "content/GameContent.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/Hud.hpp"
#include "view/Proj.hpp"
#include "view/ViewPart.hpp"

#include <gtest/gtest.h>

#include <set>

namespace
{
// The total is summed from what each entry reports for the test catalogue, not from the number of
// entries, and an empty list gives a plan for 0 guests.
SpawnPlan plan_of(std::vector<SpawnEntry> entries)
{
    SpawnPlan plan;
    for (const SpawnEntry& e : entries)
        plan.total_guests += e.guests(SimFixture::content());
    // Moved only after the loop above has read the entries, since the parameter's contents are
    // gone afterwards.
    plan.entries = std::move(entries);
    return plan;
}

SpawnEntry guest_at(double time, int lane, const std::string& type, const std::string& order)
{
    SpawnEntry e;
    e.time = time;
    e.lane = lane;
    e.type = type;
    e.order = order;
    return e;
}

// A game view over the small test catalogue, with keys the test presses by hand.
struct Harness
{
    // Declared before the view, which is built from it: members are initialised in the order they
    // are declared.
    AssetCache assets;
    GameView view{SimFixture::content(), ShippedRoom::proj(), assets};
    // Actions reported as down until the test takes them out again, unlike the presses below,
    // which last for one tick.
    std::set<std::string> held;
    std::set<std::string> pressed;

    void start(std::unique_ptr<LevelSim> level)
    {
        view.start(std::move(level));
        hook_keys();
    }
    // Replaces the router's key queries with lookups in the two sets. The lambdas capture this, so
    // a Harness must stay where it is once started.
    void hook_keys()
    {
        view.input_router().is_pressed = [this](const std::string& a) { return held.count(a) > 0; };
        view.input_router().is_just_pressed = [this](const std::string& a) { return pressed.count(a) > 0; };
    }
    void update(int times = 1)
    {
        for (int i = 0; i < times; ++i)
        {
            view.fixed_update(view.sim->dt);
            // A press counts for a single tick: with update(3) only the first round sees it. Held
            // keys are left alone.
            pressed.clear();
            // The second argument is how far to draw between the last two ticks; 1.0 stands for
            // the newest one.
            view.frame_update(view.sim->dt, 1.0);
        }
    }
};
} // namespace

TEST(GameView, EventsBuildTheStageAndSyncKeepsItInStep)
{
    Harness h;
    h.start(SimFixture::with_plan(SimFixture::setup(), plan_of({guest_at(0.1, 1, "quick", "ale")})));
    int lane = h.view.sim->vela_lane;
    // The guest was planned for lane 1, so the bartender has to start there for the serve below to
    // reach him without a move.
    ASSERT_EQ(lane, 1);
    // The tick limit turns a guest who fails to appear into a failed assertion instead of an
    // endless loop.
    while (h.view.stage.guest_count() == 0 && h.view.sim->tick < 600)
        h.update();
    ASSERT_EQ(h.view.stage.guest_count(), 1u);
    int guest_id = h.view.sim->lanes[1].guests.at(0).id;
    ASSERT_NE(h.view.stage.guest(guest_id), nullptr);

    h.pressed.insert("serve_1");
    h.update();
    ASSERT_EQ(h.view.stage.item_count(), 1u);
    EXPECT_EQ(h.view.stage.vela.current_pose(), "serve");
    // This refers into the simulation's own list, so only the id is taken from it before the next
    // tick; the positions below are looked up afresh.
    const DrinkState& drink = h.view.sim->lanes[1].drinks.at(0);
    const ItemView* item = h.view.stage.item(drink.id);
    ASSERT_NE(item, nullptr);
    // Items keep the last two ticks' positions and are drawn between them.
    h.update();
    EXPECT_DOUBLE_EQ(item->cur_x, h.view.sim->lanes[1].drinks.at(0).x);
    EXPECT_LT(item->prev_x, item->cur_x);
    // No time passes, only the blend changes. Positions are mixed along the lane before they are
    // projected: from 100 to 104, a blend of 0.5 would be drawn at top(1, 102).
    h.view.frame_update(0.0, 0.5);
    Vec2 drawn = h.view.stage.item_point(*item);
    Vec2 expect = ShippedRoom::proj().top(1, (item->prev_x + item->cur_x) / 2.0);
    EXPECT_NEAR(drawn.x, expect.x, 1e-9);
    EXPECT_NEAR(drawn.y, expect.y, 1e-9);

    // The drink reaches the guest: the drink goes, the guest's glass comes back and is caught.
    int hits = 0;
    for (int i = 0; i < 600 && h.view.sim->is_running(); ++i)
    {
        h.update();
        for (const SimEvent& e : h.view.sim->events)
            hits += e.is(SimEvents::DRINK_HIT) ? 1 : 0;
        // The stage must hold one item for each drink and glass in the lanes, checked on each tick
        // so that a leftover or missing item is reported on the tick where it arises.
        std::set<int> alive;
        for (const LaneState& l : h.view.sim->lanes)
        {
            for (const DrinkState& d : l.drinks)
                alive.insert(d.id);
            for (const GlassState& g : l.glasses)
                alive.insert(g.id);
        }
        ASSERT_EQ(h.view.stage.item_count(), alive.size()) << "tick " << h.view.sim->tick;
        // The press is put in after this round's update and so is read by the next one. It is
        // repeated while the glass is below 80.
        if (!h.view.sim->lanes[1].glasses.empty() && h.view.sim->lanes[1].glasses[0].x < 80.0)
            h.pressed.insert("catch_glass");
    }
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(h.view.sim->state, LevelSim::State::CLEARED);
    EXPECT_EQ(h.view.stage.item_count(), 0u);
}

TEST(GameView, PauseStopsTheStepAndHeldKeysAreNotNewPressesAfterIt)
{
    Harness h;
    h.start(SimFixture::level());
    int paused = 0;
    h.view.pause_requested = [&] { ++paused; };
    h.update(3);
    h.pressed.insert("pause");
    // Called directly rather than through update, so the press is not cleared and the second call
    // further down still finds "pause" pressed.
    h.view.fixed_update(h.view.sim->dt);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(h.view.sim->tick, 3);
    EXPECT_TRUE(h.view.paused());
    // While paused the fixed update does nothing at all.
    h.view.fixed_update(h.view.sim->dt);
    EXPECT_EQ(h.view.sim->tick, 3);

    // Pressed and held while the pause menu is up.
    h.held.insert("move_down");
    // Assigning the whole set also drops the old "pause", which would otherwise stop the view
    // again right after resume.
    h.pressed = {"move_down", "serve_1"};
    h.view.resume();
    h.update();
    // The tick from 3 to 4 shows that the game runs again, while the empty command log shows that
    // neither key from the menu reached it.
    EXPECT_EQ(h.view.sim->tick, 4);
    EXPECT_TRUE(h.view.sim->command_log.empty());
}

TEST(GameView, ABotPlaysInsteadOfThePlayerWhoCanStillPause)
{
    Harness h;
    h.start(SimFixture::level());
    std::vector<std::string> asked;
    bool pause = false;
    // Answers yes to whatever is asked and notes the name, so a player's key that is read would
    // show in the list.
    h.view.input_router().is_pressed = [&](const std::string& a)
    {
        asked.push_back(a);
        return true;
    };
    h.view.input_router().is_just_pressed = [&](const std::string& a)
    {
        asked.push_back(a);
        return a == "pause" ? pause : true;
    };
    int acted = 0;
    h.view.bot = [&](LevelSim& sim)
    {
        ++acted;
        sim.move_to(3);
    };
    int paused = 0;
    h.view.pause_requested = [&] { ++paused; };
    h.view.fixed_update(h.view.sim->dt);
    EXPECT_EQ(acted, 1);
    // Only the pause is read: every held key and press of the player is left alone.
    EXPECT_EQ(asked, std::vector<std::string>{"pause"});
    // The one command is the bot's own move.
    EXPECT_EQ(h.view.sim->command_log.size(), 1u);

    pause = true;
    // On a pause press the bot is not called either, so both its count and the tick stay as they
    // were.
    int tick = h.view.sim->tick;
    h.view.fixed_update(h.view.sim->dt);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(acted, 1);
    EXPECT_EQ(h.view.sim->tick, tick);
}

TEST(GameView, LevelFinishedIsSentOnceAfterTheOutroAndNoTickRunsMeanwhile)
{
    Harness h;
    // No guests at all: the level clears in its first tick.
    h.start(SimFixture::with_plan(SimFixture::setup(), plan_of({})));
    std::vector<SimEvent> seen;
    h.view.tick_events.push_back([&](const std::vector<SimEvent>& events)
                                 { seen.insert(seen.end(), events.begin(), events.end()); });
    int finished = 0;
    h.view.level_finished.push_back([&](const LevelSim&) { ++finished; });
    h.update();
    ASSERT_FALSE(h.view.sim->is_running());
    ASSERT_TRUE(h.view.finished());
    EXPECT_FALSE(seen.empty());
    // Adding 0.5 rounds to the nearest tick, so a product such as 89.9999 gives 90 and is not cut
    // to 89.
    int outro = static_cast<int>(GameView::OUTRO_S * 60.0 + 0.5);
    // The update that ended the level is not part of the outro: with 90 outro ticks the callback
    // comes on the 90th update after it.
    h.update(outro - 1);
    EXPECT_EQ(finished, 0);
    h.update();
    EXPECT_EQ(finished, 1);
    h.update(200);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(h.view.sim->tick, 1);
}

TEST(GameView, AGuestWhoStormsOutCostsALifeAndLeavesTheStage)
{
    Harness h;
    // The second guest is due at 60 s, beyond the 3000 ticks (50 s) of the loop, so the level
    // still has someone to wait for when the first one leaves.
    h.start(SimFixture::with_plan(SimFixture::setup(), plan_of({guest_at(0.0, 3, "quick", "fizz"),
                                                                guest_at(60.0, 0, "regular", "ale")})));
    std::vector<int> lives;
    h.view.life_lost.push_back([&](int left) { lives.push_back(left); });
    for (int i = 0; i < 3000 && lives.empty(); ++i)
        h.update();
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(lives[0], h.view.sim->lives);
    // A guest on the way out is no longer counted as a guest but as leaving, so the two counts
    // differ here.
    EXPECT_EQ(h.view.stage.guest_count(), 0u);
    EXPECT_EQ(h.view.stage.vela.current_pose(), "hurt");
    EXPECT_EQ(h.view.stage.leaving_count(), 1u);
    h.update(60); // the storm-out fades well within a second
    EXPECT_EQ(h.view.stage.leaving_count(), 0u);
}

TEST(GameView, ACardsDrinkSlidesWithoutTheBartendersServePose)
{
    Harness h;
    LevelSetup setup = SimFixture::setup();
    // The card serves every half second, and the test presses no key, so a serve in this level
    // comes from the card.
    setup.handlers["helper_bot"] = Json{{"level", 1}, {"params", {{"every_s", 0.5}}}};
    h.start(SimFixture::with_plan(
        setup, plan_of({guest_at(0.0, 3, "regular", "ale"), guest_at(60.0, 0, "regular", "ale")})));
    int card_serves = 0;
    for (int i = 0; i < 600 && card_serves == 0; ++i)
    {
        h.update();
        for (const SimEvent& e : h.view.sim->events)
            if (e.is(SimEvents::SERVE) && e.has("card"))
            {
                ++card_serves;
                EXPECT_NE(h.view.stage.item(e.get_int("id")), nullptr);
            }
    }
    ASSERT_EQ(card_serves, 1);
    EXPECT_EQ(h.view.stage.vela.current_pose(), "idle");
}

TEST(GameView, ATargetMissedOnTheLastTickIsSeenBeforeTheEndsBanner)
{
    // No guests: the level ends in its first tick, short of its target, with lives to spare.
    Harness h;
    AssetCache assets;
    Hud hud(assets);
    h.view.add_part(hud);
    // The Hud was given no translation table, so its banner text reads as the bare key, which is
    // what the checks compare.
    h.start(SimFixture::with_plan(SimFixture::setup("fix_target"), SpawnPlan{}));
    h.update();
    ASSERT_FALSE(h.view.sim->is_running());
    ASSERT_EQ(SimFixture::of_type(*h.view.sim, SimEvents::TARGET_MISSED).size(), 1u);
    EXPECT_EQ(hud.banner_text(), "game.target_missed");
    // Half the outro later the end's banner follows it.
    h.update(int(GameView::OUTRO_S / 2.0 * 60.0) + 1);
    EXPECT_TRUE(hud.banner_visible());
    EXPECT_NE(hud.banner_text(), "game.target_missed");
}

TEST(GameView, TheSoundHearsEveryEventBeforeAnyPart)
{
    struct Listener : ViewPart
    {
        std::vector<std::string>* heard = nullptr;
        void on_event(const SimEvent& e) override { heard->push_back("part " + std::string(e.type)); }
    };
    Harness h;
    std::vector<std::string> heard;
    Listener part;
    // Set before the level starts, because on_event writes through this pointer without a check.
    part.heard = &heard;
    h.view.add_part(part);
    h.view.sound = [&](const SimEvent& e) { heard.push_back("sound " + std::string(e.type)); };
    h.start(SimFixture::with_plan(SimFixture::setup(), plan_of({guest_at(0.0, 1, "quick", "ale")})));
    h.update(5);
    ASSERT_GE(heard.size(), 2u);
    // The list must alternate event by event, such as "sound x", "part x", not hold the sounds
    // first and the parts later. Cutting six characters removes "sound " and leaves the type to
    // compare.
    for (size_t i = 0; i + 1 < heard.size(); i += 2)
    {
        EXPECT_EQ(heard[i].substr(0, 6), "sound ");
        EXPECT_EQ(heard[i + 1], "part " + heard[i].substr(6));
    }
}

// The order board's preview is shown at the lane's door from the moment the card announces it
// until the guest walks in, and on no other lane.
TEST(GameView, AnOrderPreviewShowsAtItsLanesDoorUntilTheGuestArrives)
{
    Harness h;
    LevelSetup setup = SimFixture::setup();
    setup.stats["order_preview_s"] = 2.0;
    h.start(SimFixture::with_plan(
        setup, plan_of({guest_at(3.0, 2, "regular", "ale"), guest_at(60.0, 0, "regular", "ale")})));
    bool shown = false;
    // At 60 ticks a second this waits up to 4 s, which covers the whole time before the guest's
    // arrival at 3 s.
    for (int i = 0; i < 240 && !shown; ++i)
    {
        h.update();
        shown = h.view.stage.lanes[2].preview_timer_s > 0.0;
    }
    ASSERT_TRUE(shown);
    EXPECT_NE(h.view.stage.lanes[2].preview_icon, nullptr);
    EXPECT_EQ(h.view.stage.lanes[1].preview_timer_s, 0.0);
    // The loop stopped on the first tick that showed the preview, so most of its 2 seconds must
    // still be left.
    EXPECT_GT(h.view.stage.lanes[2].preview_timer_s, 1.5);
    // Two and a half seconds more, longer than the preview's full 2 seconds.
    h.update(150);
    EXPECT_EQ(h.view.stage.lanes[2].preview_timer_s, 0.0) << "gone once the guest is in";
}
