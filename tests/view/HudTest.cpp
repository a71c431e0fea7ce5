/*
 * Checks the texts, meters, hearts, banners and tray of the Hud against a simulation whose fields
 * the tests write directly instead of playing to reach them. A test binds the Hud to a level,
 * changes score, lives, house move or events, and calls sync to have them picked up; animate then
 * passes real time for flashes and highlights. Timed banners count down in sync instead. The tests
 * share the English tables and the global Blink::reduced, which has to be put back after use. The
 * last test draws into a window and counts pixels.
 */
#include "view/Hud.hpp"

#include "content/Palette.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/Font.hpp"
#include "engine/HeadlessWindow.hpp"
#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"
#include "view/Blink.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using F = SimFixture;

// The game's own English tables, read once.
const Translations& texts()
{
    // A static, so the pointer handed to each Hud stays valid. Loading errors are not looked at
    // here; a table that failed to load would show up as wrong texts in the tests.
    static const Translations tables = []
    {
        Translations t;
        std::vector<std::string> errors;
        t.load_dir(ResourceRoot::data_dir() + "/text", errors);
        return t;
    }();
    return tables;
}

// Only these four values replace the fixture's; the defaults give three starting lives with room
// for two more.
std::unique_ptr<LevelSim> level(const std::string& difficulty = "standard", int arcade_target = 0,
                                int lives = 3, int max_lives = 5)
{
    LevelSetup s = F::setup();
    s.difficulty = difficulty;
    s.level.arcade_target = arcade_target;
    s.lives = lives;
    s.max_lives = max_lives;
    return F::level(s);
}

// One entry per heart slot, hidden ones included, so its length is the number of slots.
std::vector<bool> visible(const Hud& hud)
{
    std::vector<bool> out;
    for (const Hud::Life& l : hud.lives())
        out.push_back(l.visible);
    return out;
}

// Skips hidden slots, so a list of three with one true means two empty hearts on show, not two
// missing ones.
std::vector<bool> full(const Hud& hud)
{
    std::vector<bool> out;
    for (const Hud::Life& l : hud.lives())
        if (l.visible)
            out.push_back(l.full);
    return out;
}
} // namespace

TEST(Hud, TargetChipOnlyWhenTheDifficultyScoresAndTheLevelHasATarget)
{
    // The chip needs both a difficulty that scores and a target above zero. A difficulty that is
    // not known counts as one that does not score.
    struct Case
    {
        const char* difficulty;
        int target;
        bool shown;
    } cases[] = {
        {"standard", 500, true}, {"standard", 0, false}, {"relaxed", 500, false}, {"no_such", 500, false}};
    for (const Case& c : cases)
    {
        auto sim = level(c.difficulty, c.target);
        AssetCache assets;
        Hud hud(assets, nullptr, &texts());
        hud.bind(F::content(), *sim);
        EXPECT_EQ(hud.target_visible(), c.shown) << c.difficulty << " " << c.target;
    }
    auto sim = level("standard", 500);
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    EXPECT_EQ(hud.target_text(), "Target 500");
    EXPECT_EQ(hud.target_color(), Palette::color("amber_3"));
    // Written past the target of 500 without a tick; the sync after it is what brings the new
    // colour, mark and score text.
    sim->scoring->score = 1500;
    hud.sync(*sim);
    EXPECT_EQ(hud.target_color(), Palette::color("turquoise_3"));
    EXPECT_EQ(hud.target_text(), "\u2713 Target 500") << "reached is marked, not told by colour alone";
    EXPECT_EQ(hud.score_text(), "Score 1,500");
}

// Guests who stormed out are resolved but were never served, and the count says served.
TEST(Hud, GuestCountShowsTheGuestsServed)
{
    auto sim = level("standard", 0);
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    // The two counts differ on purpose, so showing the resolved guests would read 5 instead of 3.
    sim->resolved_guests = 5;
    sim->satisfied_guests = 3;
    hud.sync(*sim);
    EXPECT_EQ(hud.guests_text(), "Served 3/" + std::to_string(sim->plan.total_guests));
}

TEST(Hud, LivesShowStartingSlotsAndBonusLivesOnlyWhileHeld)
{
    auto sim = level("standard", 0, 3, 5);
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    // Five slots for the five possible lives, of which only the three starting ones show.
    EXPECT_EQ(visible(hud), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(full(hud), (std::vector<bool>{true, true, true}));

    // The fourth heart appears with the bonus life and vanishes when it is lost. The starting
    // three stay and turn empty, so 1 life reads as one full heart and two empty ones, and 0 as
    // three empty ones.
    struct Step
    {
        int lives;
        std::vector<bool> full;
    } steps[] = {{4, {true, true, true, true}},
                 {3, {true, true, true}},
                 {1, {true, false, false}},
                 {0, {false, false, false}}};
    for (const Step& s : steps)
    {
        sim->lives = s.lives;
        hud.sync(*sim);
        EXPECT_EQ(full(hud), s.full) << s.lives << " lives";
    }
}

TEST(Hud, ChainMeterStaysFiniteWhenTheCapLeavesNoRoom)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    // A cap of 1.0 with a chain of 6 is the edge case: the fill must still be a number from 0 to
    // 1, and the chip must still name the chain.
    sim->scoring->cap_override = 1.0;
    sim->scoring->chain = 6;
    hud.sync(*sim);
    EXPECT_TRUE(std::isfinite(hud.chain_fill()));
    EXPECT_GE(hud.chain_fill(), 0.0);
    EXPECT_LE(hud.chain_fill(), 1.0);
    EXPECT_NE(hud.chain_text().find("Chain 6"), std::string::npos);
}

TEST(Hud, HouseMeterNeverDividesByZeroAndStaysFullWhileActiveBeyondItsDuration)
{
    auto sim = level();
    ASSERT_TRUE(sim->house && !sim->house->id.empty());
    // A reference to the simulation's own house move, so the edits below are what the next sync
    // reads.
    HouseMove& h = *sim->house;
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    ASSERT_TRUE(hud.house_visible());
    const double duration = h.def.value("duration_s", 0.0);
    ASSERT_GT(duration, 0.0);

    // Longer than the duration, so the plain ratio would exceed one: with a duration of 8 s it
    // would be 10 / 8 = 1.25. The meter must stop at full.
    h.active_timer_s = duration + 2.0;
    hud.sync(*sim);
    EXPECT_DOUBLE_EQ(hud.house_fill(), 1.0);
    EXPECT_EQ(hud.house_color(), Palette::color("cyan"));

    // The move is still active here, so its remaining time would be divided by zero; the meter
    // shows empty instead.
    h.def["duration_s"] = 0.0;
    hud.sync(*sim);
    EXPECT_DOUBLE_EQ(hud.house_fill(), 0.0);

    h.active_timer_s = 0.0;
    // The other division, charge by required, with nothing on either side. Only a finite result is
    // asked for.
    h.required = 0.0;
    h.charge = 0.0;
    hud.sync(*sim);
    EXPECT_TRUE(std::isfinite(hud.house_fill()));

    // Keeps the ready meter's colour steady, so one fixed colour can be expected below.
    Blink::reduced = true;
    h.required = 10.0;
    // Charge equal to the requirement already counts as ready, which gives the full bar and the
    // coloured icon; 5 of 10 gives half a bar, another colour and a grey icon.
    h.charge = 10.0;
    hud.sync(*sim);
    EXPECT_DOUBLE_EQ(hud.house_fill(), 1.0);
    EXPECT_EQ(hud.house_color(), Palette::color("amber_2"));
    EXPECT_FALSE(hud.house_icon_grey());
    h.charge = 5.0;
    hud.sync(*sim);
    EXPECT_DOUBLE_EQ(hud.house_fill(), 0.5);
    EXPECT_EQ(hud.house_color(), Palette::color("turquoise_2"));
    EXPECT_TRUE(hud.house_icon_grey());
    Blink::reduced = false;

    // Compares channel by channel with a small tolerance, as a faded colour is the result of
    // arithmetic and need not match to the last bit.
    auto near = [](Color a, Color b)
    {
        return std::abs(a.r - b.r) < 1e-9 && std::abs(a.g - b.g) < 1e-9 && std::abs(a.b - b.b) < 1e-9 &&
               std::abs(a.a - b.a) < 1e-9;
    };
    hud.flash_meter();
    EXPECT_TRUE(near(hud.meter_background(), Palette::color("coral_1")));
    hud.animate(Hud::METER_FLASH_S);
    EXPECT_TRUE(near(hud.meter_background(), Color{1, 1, 1, 0.18}));
}

TEST(Hud, TimedBannersRunOnSimulationTimeAndUntimedOnesStay)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    hud.show_banner("game.out_of_lives", {}, 1.5);
    // Real time alone (a paused game) never takes a timed banner down.
    hud.animate(5.0);
    EXPECT_TRUE(hud.banner_visible());
    // The number of syncs that covers 1.5 s, rounded up: 90 at 60 ticks a second. The banner must
    // stand after 89 of them and be gone after the next.
    const int ticks = int(std::ceil(1.5 / sim->dt));
    for (int i = 0; i < ticks - 1; ++i)
        hud.sync(*sim);
    EXPECT_TRUE(hud.banner_visible());
    hud.sync(*sim);
    EXPECT_FALSE(hud.banner_visible());

    // A negative duration means no time limit, so 600 syncs leave the banner up.
    hud.show_banner("game.shift_clear", {}, -1.0);
    for (int i = 0; i < 600; ++i)
        hud.sync(*sim);
    EXPECT_TRUE(hud.banner_visible());
    EXPECT_EQ(hud.banner_text(), "Shift clear!");
    // Binding to a level takes down even an untimed banner, so one level's ending does not carry
    // over to the next.
    hud.bind(F::content(), *sim);
    EXPECT_FALSE(hud.banner_visible());
}

TEST(Hud, ServedDrinkLightsItsTraySlotBriefly)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    // The slot is the drink's place in the tray, counted from 0; a drink that is not on the tray
    // lights nothing and gives -1.
    struct Case
    {
        const char* drink;
        int slot;
    } cases[] = {{"fizz", 1}, {"ale", 0}, {"no_such", -1}};
    for (const Case& c : cases)
    {
        // The simulation is not stepped, so the last case's event would still be there and be read
        // again by sync.
        sim->events.clear();
        sim->events.push_back(SimEvent(SimEvents::SERVE).set("drink", c.drink).set("lane", 0));
        hud.sync(*sim);
        // Short enough that the highlight is still on; the full SERVE_HIGHLIGHT_S afterwards must
        // put it out.
        hud.animate(0.05);
        EXPECT_EQ(hud.tray.highlighted(), c.slot) << c.drink;
        hud.animate(Hud::SERVE_HIGHLIGHT_S);
        EXPECT_EQ(hud.tray.highlighted(), -1);
    }
}

TEST(Hud, ABrokenChainShowsOnItsChipForAMoment)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    for (const char* reason : {"up", "spill", "wrong_drink", "glass_missed", "life_lost"})
    {
        sim->events.clear();
        // The chain is 0 in each of these events, so the reason alone decides whether the chip
        // shows a break.
        sim->events.push_back(SimEvent(SimEvents::CHAIN_CHANGED).set("chain", 0).set("reason", reason));
        hud.sync(*sim);
        EXPECT_EQ(hud.chain_broken(), std::string(reason) != "up") << reason;
        hud.animate(Hud::CHAIN_BREAK_S);
        EXPECT_FALSE(hud.chain_broken()) << reason;
    }
}

TEST(Hud, TrayFollowsTheDeviceAndTheTutorial)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    // Set before bind, so the chips it builds already carry these made-up labels, which name both
    // the device and the action.
    hud.tray.glyph_for = [](const std::string& action, InputMap::Device d)
    { return (d == InputMap::Device::PAD ? "pad:" : "key:") + action; };
    hud.bind(F::content(), *sim);
    const auto& chips = hud.tray.chips();
    // One chip per drink and two more at the end for other keys.
    ASSERT_EQ(chips.size(), sim->content.drink_ids.size() + 2);
    EXPECT_EQ(chips[0].action, "serve_1");
    EXPECT_EQ(chips[0].glyph, "key:serve_1");

    auto shown = [&]
    {
        std::vector<bool> out;
        for (const HudTray::Chip& c : hud.tray.chips())
            out.push_back(c.visible);
        return out;
    };
    const std::vector<bool> all(chips.size(), true);
    std::vector<bool> drinks_only(chips.size(), true);
    // Only the last two chips go when the key chips are turned off; the drinks keep theirs.
    drinks_only[chips.size() - 1] = drinks_only[chips.size() - 2] = false;

    // Touch has no keys to name, so every chip is hidden; going back to a pad shows them again
    // with the pad's labels.
    hud.set_device(InputMap::Device::TOUCH);
    EXPECT_EQ(shown(), std::vector<bool>(chips.size(), false));
    hud.set_device(InputMap::Device::PAD);
    EXPECT_EQ(shown(), all);
    EXPECT_EQ(hud.tray.chips()[2].glyph, "pad:serve_3");
    hud.show_key_chips(false);
    EXPECT_EQ(shown(), drinks_only);
    hud.show_key_chips(true);
    EXPECT_EQ(shown(), all);
}

TEST(Hud, LifeLostFlashIsFainterAndSlowerWithReducedFlashing)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    hud.flash_life_lost();
    EXPECT_DOUBLE_EQ(hud.flash_alpha(), Hud::FLASH_ALPHA);
    hud.animate(0.1);
    // Losing 0.2 in 0.1 s is a rate of 2 a second. The reduced flash below loses 0.1 in 0.25 s,
    // which is 0.4 a second.
    EXPECT_NEAR(hud.flash_alpha(), Hud::FLASH_ALPHA - 0.2, 1e-9);
    // Much longer than the flash needs, so this checks that the alpha stops at zero and does not
    // go negative.
    hud.animate(1.0);
    EXPECT_DOUBLE_EQ(hud.flash_alpha(), 0.0);

    Blink::reduced = true;
    hud.flash_life_lost();
    EXPECT_DOUBLE_EQ(hud.flash_alpha(), Hud::FLASH_ALPHA_REDUCED);
    hud.animate(0.25);
    EXPECT_NEAR(hud.flash_alpha(), Hud::FLASH_ALPHA_REDUCED - 0.1, 1e-9);
    Blink::reduced = false;
}

TEST(Hud, BannersFromTheGameViewReadAsTextWithTheirArguments)
{
    auto sim = level();
    AssetCache assets;
    Hud hud(assets, nullptr, &texts());
    hud.bind(F::content(), *sim);
    // The name and team arguments hold translation keys that must be looked up before they go into
    // the sentence, while upper and suffix change the finished text.
    struct Case
    {
        const char* key;
        Json args;
        const char* shown;
    } cases[] = {
        {"boss.banner", Json{{"name", "guest.stage_diva.name"}}, "The Stage Diva walks in!"},
        {"event.rush_hour.name", Json{{"upper", true}}, "RUSH HOUR"},
        {"team.wave", Json{{"team", "team.comets"}}, "Comets wave incoming"},
        {"upgrade.joker_round.name", Json{{"suffix", "!"}}, "Joker round!"},
    };
    for (const Case& c : cases)
    {
        hud.show_banner(c.key, c.args, 1.0);
        EXPECT_EQ(hud.banner_text(), c.shown);
    }
    hud.flash("lives");
    EXPECT_GT(hud.flash_alpha(), 0.0);
}

TEST(Hud, DrawnFrameShowsReadableTextAndTheHearts)
{
    HeadlessWindow window(1280, 720);
    ASSERT_TRUE(window.ok()) << window.error;
    AssetCache assets;
    auto font = Font::load(Font::default_path());
    ASSERT_TRUE(font);
    auto sim = level();
    Hud hud(assets, font.get(), &texts());
    hud.bind(F::content(), *sim);
    // The layout is half the window's size, so one layout unit covers two window pixels and the
    // pixel boxes below are in doubled coordinates.
    hud.layout({0, 0}, {640, 360});
    DrawList list;
    hud.draw(list);
    window.canvas->draw(list, Palette::color("indigo_1"));
    auto shot = window.canvas->read_window();
    ASSERT_TRUE(shot);
    // Returns a pointer to the pixel's red byte without a bounds check, so callers must stay
    // inside the shot.
    auto px = [&](int x, int y) { return &shot->rgba()[(size_t(y) * shot->width() + x) * 4]; };

    // The score's letters: light strokes with the dark chip between them, not solid boxes.
    int light = 0, total = 0;
    // The box holds 20 rows of 60 pixels, 1200 in all, so between 60 and 400 of them must be
    // light. Fewer would mean no text, more would mean filled blocks.
    for (int y = 16; y < 36; ++y)
        for (int x = 20; x < 80; ++x, ++total)
            light += px(x, y)[0] > 200 && px(x, y)[1] > 200 ? 1 : 0;
    EXPECT_GT(light, total / 20);
    EXPECT_LT(light, total / 3);

    // Three full hearts somewhere along the top row.
    const Color heart = Palette::color("coral_1");
    // Counts exact matches of the heart colour, so blended edge pixels are left out; the limit of
    // 60 allows for 20 solid pixels per heart.
    int hearts = 0;
    for (int y = 12; y < 44; ++y)
        for (int x = 0; x < 1280; ++x)
            hearts +=
                px(x, y)[0] == heart.r8() && px(x, y)[1] == heart.g8() && px(x, y)[2] == heart.b8() ? 1 : 0;
    EXPECT_GT(hearts, 3 * 20);
}
