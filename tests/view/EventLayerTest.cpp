/*
 * Drives an EventLayer with hand-made simulation events over a fixture level and checks what it
 * would show: callouts, gust streaks, countdowns, dimming and the soundcheck row. Each tick steps
 * the level, hands over the events and then syncs, so callouts and countdowns run on simulation
 * time, while the dimming fade moves in animate(), on frame time. The last test leaves the fixture
 * and plays shipped levels with a bot inside a whole GameView, to check where the callout chip
 * lands.
 */
#include "view/EventLayer.hpp"

#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/BarkLayer.hpp"
#include "view/GameView.hpp"
#include "view/GuestFigure.hpp"
#include "view/LaneStage.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The layer over a running fixture level: the test hands it events and steps the level.
struct Layer
{
    Layer()
    {
        content = SimFixture::content();
        // Tuning, events and audio are filled in before bind(), so the layer meets the test's
        // values. The two dims sit in different tables, one in `events` and one in `event_rules`,
        // and the layer has to find both.
        content.tuning["presentation"] = {{"callout_s", 0.5}};
        content.events["power_saver"] = {{"id", "power_saver"}, {"dim", 0.5}};
        content.event_rules["blackout"] = {{"dim", 0.2}};
        content.audio = {{"countdown_beeps_s", 3}};
        sim = SimFixture::level();
        layer.play_sound = [this](const std::string& cue) { sounds.push_back(cue); };
        layer.bind(content, *sim);
    }
    // One tick: the level steps, the layer hears the given events, then ticks.
    void tick(const std::vector<SimEvent>& events = {})
    {
        sim->step();
        for (const SimEvent& e : events)
            layer.on_event(e);
        layer.sync(*sim);
    }
    // Ticks until `seconds` have passed; beeps are remembered with the plan time they came at.
    void run(double seconds)
    {
        // 60 ticks make a second. Rounding, rather than cutting off, keeps a product such as
        // 5.9999 from losing a tick.
        for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i)
        {
            const size_t before = sounds.size();
            tick();
            // A tick that plays several sounds adds one time only; a test that counts beeps
            // therefore counts ticks with sound.
            if (sounds.size() > before)
                beeps_at.push_back(sim->plan_time());
        }
    }

    // Members are built in this order: the stage needs the assets, and the layer needs both.
    AssetCache assets;
    GameContent content;
    LaneStage stage{SimFixture::content(), ShippedRoom::proj(), assets};
    std::unique_ptr<LevelSim> sim;
    // The text function wraps the key in angle brackets, so a test can see which key was looked up
    // and which characters the layer added itself.
    EventLayer layer{assets, stage, nullptr, [](const std::string& key) { return "<" + key + ">"; }};
    std::vector<std::string> sounds;
    std::vector<double> beeps_at;
};

SimEvent introduced(const char* kind, const char* id)
{
    return SimEvent(SimEvents::INTRODUCED).set("kind", kind).set("id", id);
}
} // namespace

TEST(EventLayer, CalloutsFollowOneAnotherWithATickBetweenAndNeverTwiceForOneBoss)
{
    Layer l;
    // Both arrive in one tick: the first shows at once and the second waits its turn.
    l.tick({introduced("guest", "giant"), introduced("event", "rush_hour")});
    EXPECT_EQ(l.layer.callout(), "<guest.giant.name>: <callout.guest.giant>");
    // The introducing tick already counts as the first of the 30, so the loop adds 29.
    int shown = 1;
    // 0.5 s each: 30 ticks on screen, one tick empty, then the next.
    for (; shown < 30; ++shown)
    {
        l.tick();
        ASSERT_EQ(l.layer.callout(), "<guest.giant.name>: <callout.guest.giant>") << shown;
    }
    l.tick();
    EXPECT_EQ(l.layer.callout(), "");
    l.tick();
    EXPECT_EQ(l.layer.callout(), "<callout.event.rush_hour>");
    // One second outlasts the second callout's 0.5 s, so the boss case starts with an empty screen
    // and queue.
    l.run(1.0);
    EXPECT_EQ(l.layer.callout(), "");

    // A boss introduced as a guest and announced as a boss gets one callout.
    l.tick({introduced("guest", "harbor_master"),
            SimEvent(SimEvents::BOSS_ARRIVED).set("guest_type", "harbor_master").set("id", 7)});
    EXPECT_EQ(l.layer.callout(), "<guest.harbor_master.name>: <callout.guest.harbor_master>");
    // The text alone would look right even if the boss had been added twice; the empty queue shows
    // that no second callout is waiting.
    EXPECT_TRUE(l.layer.queued().empty());
}

TEST(EventLayer, GustStreaksWarnThenBlowThenClear)
{
    Layer l;
    l.tick({SimEvent(SimEvents::EVENT_WARNING).set("event", "harbor_gust").set_ints("lanes", {1, 2})});
    EXPECT_EQ(l.layer.warned_gust(), (std::vector<int>{1, 2}));
    // Each phase draws into a new list, so the counts are not sums: two lanes with 3 streaks give
    // 6, and with 6 streaks give 12.
    DrawList warned;
    l.layer.draw(warned);
    EXPECT_EQ(warned.size(), 6u); // three thin streaks a lane
    l.tick({SimEvent(SimEvents::EVENT_START).set("event", "harbor_gust").set_ints("lanes", {1, 2})});
    EXPECT_TRUE(l.layer.warned_gust().empty());
    DrawList blowing;
    l.layer.draw(blowing);
    EXPECT_EQ(blowing.size(), 12u); // six thick ones
    // The end event names no lanes, so it has to clear the gust by its event id.
    l.tick({SimEvent(SimEvents::EVENT_END).set("event", "harbor_gust")});
    DrawList calm;
    l.layer.draw(calm);
    EXPECT_EQ(calm.size(), 0u);
}

TEST(EventLayer, ARushHourCountsDownOnAllLanesAndBeepsTheLastThreeSeconds)
{
    Layer l;
    // No lanes are given, which the layer reads as the whole bar: lanes 0 to 3.
    l.tick({SimEvent(SimEvents::EVENT_WARNING).set("event", "rush_hour").set("starts_in", 5.0)});
    ASSERT_EQ(l.layer.countdowns().size(), 1u);
    EXPECT_EQ(l.layer.countdowns()[0].lanes, (std::vector<int>{0, 1, 2, 3}));
    // `until` is a plan time, on the same clock as beeps_at. It is saved now because the countdown
    // is gone once the run below ends.
    const double start = l.layer.countdowns()[0].until;
    // One second longer than the countdown, so that a beep too many or a board left standing would
    // show.
    l.run(6.0);
    ASSERT_EQ(l.beeps_at.size(), 3u);
    // At 3, 2 and 1 seconds to go, each once.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(start - l.beeps_at[i], 3.0 - double(i), 1.0 / 60.0 + 1e-9) << i;
    // Dropped on simulation time, though nothing drew it.
    EXPECT_TRUE(l.layer.countdowns().empty());
}

TEST(EventLayer, ADepartureCallShowsItsBoardOnItsOwnLanesWithoutBeeps)
{
    Layer l;
    l.tick({SimEvent(SimEvents::EVENT_WARNING)
                .set("event", "departure_call")
                .set_ints("lanes", {3})
                .set("starts_in", 4.0)});
    ASSERT_EQ(l.layer.countdowns().size(), 1u);
    EXPECT_TRUE(l.layer.countdowns()[0].board);
    EXPECT_EQ(l.layer.countdowns()[0].lanes, (std::vector<int>{3}));
    // The 4 s countdown passes the marks at 3, 2 and 1 s, where a rush hour would beep, and must
    // stay silent.
    l.run(5.0);
    EXPECT_TRUE(l.sounds.empty());
    EXPECT_TRUE(l.layer.countdowns().empty());
}

TEST(EventLayer, DimmingFadesAtItsRateAndComesBack)
{
    Layer l;
    l.tick({SimEvent(SimEvents::EVENT_START).set("event", "blackout")});
    EXPECT_DOUBLE_EQ(l.layer.target_brightness(), 0.2);
    // From 1.0 down to 0.6 in 0.2 s is a rate of 2 a second.
    l.layer.animate(0.2);
    EXPECT_NEAR(l.layer.brightness(), 0.6, 1e-9);
    // A full second at that rate would overshoot by far, so the fade has to stop at its target of
    // 0.2.
    l.layer.animate(1.0);
    EXPECT_DOUBLE_EQ(l.layer.brightness(), 0.2);
    DrawList dim;
    l.layer.draw(dim);
    // The dark is one overlay whose alpha is what the brightness lacks: 1 - 0.2 = 0.8.
    ASSERT_EQ(dim.size(), 1u);
    EXPECT_NEAR(dim.sorted()[0]->color.a, 0.8, 1e-9);
    l.tick({SimEvent(SimEvents::EVENT_END).set("event", "blackout")});
    l.layer.animate(1.0);
    EXPECT_DOUBLE_EQ(l.layer.brightness(), 1.0);
    // A pause passes no frame time: the fade holds.
    l.tick({SimEvent(SimEvents::EVENT_START).set("event", "power_saver")});
    l.layer.animate(0.0);
    EXPECT_DOUBLE_EQ(l.layer.brightness(), 1.0);
}

TEST(EventLayer, TheSoundcheckRowFollowsTheStepsAndHidesOnTimeout)
{
    Layer l;
    const Json data = {{"sequence", {"ale", "tonic", "fizz"}}};
    l.tick({SimEvent(SimEvents::EVENT_START).set("event", "soundcheck").set_data("data", &data)});
    EXPECT_TRUE(l.layer.soundcheck_visible());
    EXPECT_EQ(l.layer.soundcheck(), (std::vector<std::string>{"ale", "tonic", "fizz"}));
    l.tick({SimEvent(SimEvents::SOUNDCHECK).set("result", "step").set("step", 2)});
    EXPECT_EQ(l.layer.soundcheck_step(), 2);
    // A timeout hides the row and also sets the step back to 0, so that the next soundcheck does
    // not begin at step 2.
    l.tick({SimEvent(SimEvents::SOUNDCHECK).set("result", "timeout")});
    EXPECT_FALSE(l.layer.soundcheck_visible());
    EXPECT_EQ(l.layer.soundcheck_step(), 0);
}

TEST(EventLayer, ACalloutNeverCoversAnOrderIcon)
{
    // A guest being introduced stands at the door with its order up, which in the shipped rooms is
    // right under the middle of the HUD strip: the chip must make room.
    const GameContent content = GameContent::standard();
    for (const char* level : {"canal_1", "neon_2a", "dome_3b"})
    {
        const Defs::LevelDef* def = content.level(level);
        ASSERT_TRUE(def) << level;
        // Declared before the view and the layer, and so destroyed after them: the view, the layer
        // and the guest factory refer to it.
        AssetCache assets;
        GameView view(content, ShippedRoom::proj(), assets);
        view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
        // As long as a guest's introduction.
        EventLayer layer(assets, view.stage, nullptr,
                         [](const std::string&)
                         { return std::string("Commuter: in a hurry, orders and goes"); });
        view.add_part(layer);
        view.start(LevelSetup::make(*def, "standard", "K7Q2-M9XD", content.tuning));
        // The bot needs the running simulation, which it takes from the view after start().
        BotPlayer bot(*view.sim, "slow", RngStreams::make("K7Q2-M9XD", "bot", level));
        view.bot = [&bot](LevelSim&) { bot.act(); };
        int covered_checks = 0;
        // At most 40 s of play, less if the level finishes first.
        for (int tick = 0; tick < 60 * 40 && !view.finished(); ++tick)
        {
            // A callout up all the time, a new one as soon as the last has gone.
            if (layer.callout().empty())
                layer.queue_callout("callout.test." + std::to_string(tick));
            view.fixed_update(view.sim->dt);
            // Between two callouts there is a tick with none, and then there is no chip to
            // compare.
            if (layer.callout().empty())
                continue;
            const Rect chip = layer.callout_chip();
            for (const Rect& icon : BarkLayer::order_rects(view.stage))
            {
                // Strict comparisons: a chip that only touches the edge of an icon does not
                // overlap it.
                const bool overlap = chip.x < icon.x + icon.w && icon.x < chip.x + chip.w &&
                                     chip.y < icon.y + icon.h && icon.y < chip.y + chip.h;
                EXPECT_FALSE(overlap) << level << " tick " << tick;
                ++covered_checks;
            }
        }
        // Without this the test would pass on a level where no icon was ever up together with a
        // chip.
        EXPECT_GT(covered_checks, 0) << level;
    }
}
