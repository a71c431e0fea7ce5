/*
 * Walks the tutorial from its first step to its last by feeding it level events, and checks the
 * note shown, when it hides and when it moves on. The fixture supplies its own texts and glyph
 * lookup, so whole strings can be compared. Each tick hands over the events first and then syncs
 * the overlay with the level, at 60 ticks to a second. The overlay also switches the HUD tray's
 * key chips, which the tests find off while a note is showing and on again while it is hidden.
 */
#include "view/TutorialOverlay.hpp"

#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "view/Hud.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Step = TutorialOverlay::Step;

// The prefix of the glyph's file name; a device that is neither pad nor touch counts as the
// keyboard.
const char* device_name(InputMap::Device d)
{
    return d == InputMap::Device::PAD ? "pad" : d == InputMap::Device::TOUCH ? "tap" : "key";
}

// The overlay over a fixture level that is never stepped: the test plays the level's part by
// handing it events and placing guests. Texts come back as "key" plus the filled glyphs.
struct Lesson
{
    explicit Lesson(Step start = Step::MOVE, bool auto_catch = false)
    {
        LevelSetup setup = SimFixture::setup();
        // The level needs a house move, because the last note waits for its charge and the first
        // test reads sim->house.
        setup.house_move = "anchor_tray";
        setup.auto_catch = auto_catch;
        sim = SimFixture::level(setup);
        hud.bind(SimFixture::content(), *sim);
        overlay.setup(start, &hud);
        overlay.bind(SimFixture::content(), *sim);
    }
    // Events go in before the sync, so a step changed by an event is already in force when the
    // overlay looks at the level.
    void tick(const std::vector<SimEvent>& events = {})
    {
        for (const SimEvent& e : events)
            overlay.on_event(e);
        overlay.sync(*sim);
    }
    void run(double seconds)
    {
        // Rounding guards against a product that lands just under a whole number: 2.9 seconds must
        // give 174 ticks, not 173.
        for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i)
            tick();
    }
    std::string text() const { return overlay.markup(); }

    // Declared ahead of hud and overlay because members are built in order and both take this
    // cache in their initialisers.
    AssetCache assets;
    std::unique_ptr<LevelSim> sim;
    Hud hud{assets};
    TutorialOverlay overlay{
        assets, nullptr,
        [](const std::string& key, const TextTable::Args& args)
        {
            static const std::map<std::string, std::string> TEXTS = {
                {"tutorial.move", "move {up} {down}"},        {"tutorial.serve", "serve {a} {b} {c}"},
                {"tutorial.wrong", "wrong {wrong}"},          {"tutorial.correct", "correct {correct}"},
                {"tutorial.catch", "catch {catch}"},          {"tutorial.house", "house {house}"},
                {"tutorial.move.touch", "tap a counter {up}"}};
            // A key without a text here comes back as itself, which is why the tests expect plain
            // "tutorial.orders", "tutorial.danger" and "tutorial.catch_auto".
            auto it = TEXTS.find(key);
            return it == TEXTS.end() ? key : TextTable::fill(it->second, args);
        },
        [](const std::string& action, InputMap::Device d)
        { return std::string("[img=9x9]assets/glyph/") + device_name(d) + "_" + action + ".png[/img]"; }};
};

SimEvent hit(bool match)
{
    return SimEvent(SimEvents::DRINK_HIT).set("match", match).set("guest", 1);
}
} // namespace

TEST(TutorialOverlay, TheSevenStepsFollowWhatThePlayerDoes)
{
    Lesson l;
    EXPECT_EQ(l.overlay.step(), Step::MOVE);
    EXPECT_EQ(
        l.text(),
        "move [img=9x9]assets/glyph/key_move_up.png[/img] [img=9x9]assets/glyph/key_move_down.png[/img]");
    EXPECT_FALSE(l.hud.tray.key_chips_allowed);

    l.tick({SimEvent(SimEvents::VELA_MOVED).set("lane", 2)});
    EXPECT_EQ(l.overlay.step(), Step::SERVE);
    // rfind with position 0 tests for a prefix, so only the first of the three serve glyphs is
    // checked.
    EXPECT_EQ(l.text().rfind("serve [img=9x9]assets/glyph/key_serve_1.png[/img]", 0), 0u);

    l.tick({SimEvent(SimEvents::SERVE).set("drink", "ale")});
    EXPECT_EQ(l.overlay.step(), Step::ORDERS);
    EXPECT_EQ(l.text(), "tutorial.orders");

    // A wrong drink explains itself; a further hit restarts the feedback's time.
    l.tick({hit(false)});
    // The fixture catalogue has no commuter: the wrong gain reads 0 rather than failing.
    EXPECT_EQ(l.text(), "wrong 0");
    l.run(1.0);
    l.tick({hit(true)});
    EXPECT_EQ(l.text(), "correct 1");
    // Counted from the second hit: 84 ticks later the feedback still holds the step, and 12 more
    // end it, so it lasts between roughly 1.4 and 1.6 seconds.
    l.run(1.4);
    EXPECT_EQ(l.overlay.step(), Step::ORDERS);
    l.run(0.2);
    EXPECT_EQ(l.overlay.step(), Step::CATCH);

    // Hidden until a glass is on its way back; the HUD's key chips return meanwhile.
    EXPECT_FALSE(l.overlay.visible());
    EXPECT_TRUE(l.hud.tray.key_chips_allowed);
    l.tick({SimEvent(SimEvents::GLASS_LAUNCHED).set("lane", 1)});
    EXPECT_EQ(l.text(), "catch [img=9x9]assets/glyph/key_catch_glass.png[/img]");
    EXPECT_FALSE(l.hud.tray.key_chips_allowed);
    // The danger note waits for calm lanes.
    GuestState& near = SimFixture::place(*l.sim, 0, "regular", "ale", 120.0);
    l.tick({SimEvent(SimEvents::GLASS_CAUGHT).set("lane", 1)});
    EXPECT_EQ(l.overlay.step(), Step::DANGER);
    l.run(1.0);
    EXPECT_FALSE(l.overlay.visible());
    // This writes through the reference into the level. With the guest at 120 the note stayed
    // hidden; at 500 the lanes count as calm.
    near.x = 500.0;
    l.tick();
    EXPECT_EQ(l.text(), "tutorial.danger");
    // The second spent hidden does not use up the note's time. It runs from when the note appears:
    // 174 ticks leave it standing and 12 more finish it.
    l.run(2.9);
    EXPECT_EQ(l.overlay.step(), Step::DANGER);
    l.run(0.2);
    EXPECT_EQ(l.overlay.step(), Step::HOUSE);

    // The house note waits for a charged move.
    ASSERT_TRUE(l.sim->house);
    EXPECT_FALSE(l.overlay.visible());
    // Charging the move directly spares the test from playing for it; the next sync picks the
    // change up from the level.
    l.sim->house->charge = l.sim->house->required;
    l.tick();
    EXPECT_EQ(l.text(), "house [img=9x9]assets/glyph/key_house_move.png[/img]");
    l.tick({SimEvent(SimEvents::HOUSE_USED).set("move", "anchor_tray")});
    EXPECT_EQ(l.overlay.step(), Step::DONE);
    EXPECT_FALSE(l.overlay.visible());
    EXPECT_TRUE(l.hud.tray.key_chips_allowed);
}

TEST(TutorialOverlay, GlyphsFollowTheDeviceInUse)
{
    Lesson l;
    l.overlay.set_device(InputMap::Device::PAD);
    // The text changes at once, with no tick between set_device() and the check.
    EXPECT_NE(l.text().find("assets/glyph/pad_move_up.png"), std::string::npos);
    l.overlay.set_device(InputMap::Device::TOUCH);
    EXPECT_NE(l.text().find("assets/glyph/tap_move_up.png"), std::string::npos);
    EXPECT_EQ(l.text().find("pad_"), std::string::npos);
    // A touch screen has no up and down keys: its note says what to tap instead.
    EXPECT_EQ(l.text().rfind("tap a counter ", 0), 0u);
    l.overlay.set_device(InputMap::Device::KEYBOARD);
    EXPECT_EQ(l.text().rfind("move ", 0), 0u);
}

TEST(TutorialOverlay, ALaterLevelGoesOnWhereTheLastOneStopped)
{
    Lesson serve(Step::SERVE);
    EXPECT_EQ(serve.text().rfind("serve [img=", 0), 0u);

    Lesson automatic(Step::CATCH, true);
    EXPECT_FALSE(automatic.overlay.visible());
    // With automatic catching the same event brings up a different text, since there is no key to
    // name.
    automatic.tick({SimEvent(SimEvents::GLASS_LAUNCHED).set("lane", 0)});
    EXPECT_EQ(automatic.text(), "tutorial.catch_auto");
    automatic.tick({SimEvent(SimEvents::GLASS_CAUGHT).set("lane", 0).set("auto", true)});
    EXPECT_EQ(automatic.overlay.step(), Step::DANGER);

    Lesson done(Step::DONE);
    EXPECT_FALSE(done.overlay.visible());
    // A late event must not restart a finished tutorial.
    done.tick({SimEvent(SimEvents::HOUSE_USED)});
    EXPECT_EQ(done.overlay.step(), Step::DONE);
}
