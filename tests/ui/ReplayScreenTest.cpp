/*
 * Records a short bot-played game and checks that it can be loaded and played back to the same
 * end. A helper runs canal_1 for a limited number of ticks and turns the simulation and its setup
 * into a record. One test writes that record and altered copies to disk and compares the key that
 * loading returns. The other drives the screen with fixed updates through a pause and a change of
 * speed until it stops at the recorded tick and hash.
 */
#include "ui/ReplayScreen.hpp"
#include "content/GameContent.hpp"
#include "content/PlayTuning.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "support/TempDir.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
// Built on the first call and shared after that, so recording and replaying read the same tables.
const GameContent& content()
{
    static const GameContent c = GameContent::standard();
    return c;
}

// The first seconds of canal_1 played by the bot, recorded as the game records a level.
ReplayRecord recorded(int ticks)
{
    LevelSetup setup =
        LevelSetup::make(*content().level("canal_1"), "standard", "K7Q2-M9XD", content().tuning);
    // The simulation takes the setup on the next line, so the flag has to be set before it is
    // built.
    setup.record_log = true;
    LevelSim sim(content(), setup);
    BotPlayer bot(sim, "reference", RngStreams::make(setup.run_seed, "bot", setup.node_id));
    // Ends at the tick limit or with the level, whichever comes first, so a record may hold fewer
    // ticks than asked for.
    while (sim.is_running() && sim.tick < ticks)
    {
        bot.act();
        sim.step();
    }
    return ReplayRecord::of(sim, setup, ReplayRecord::STANDARD, "reference");
}
} // namespace

TEST(ReplayScreen, OnlyAReplayThatGivesTheRecordedGameIsShown)
{
    TempDir dir;
    ReplayRecord good = recorded(600);
    Json json = good.to_json();
    Json tampered = json;
    // The rest of the file stays intact: it parses and its content matches, which leaves the hash
    // as the one reason to turn it down.
    tampered["log_hash"] = "0123456789abcdef";
    Json fixtures = json;
    fixtures["content"] = ReplayRecord::FIXTURES;
    const std::pair<std::string, std::string> cases[] = {
        {dir.write("good.json", json.dump()), ""},
        {dir.write("tampered.json", tampered.dump()), "replay.mismatch"},
        {dir.write("fixtures.json", fixtures.dump()), "replay.other_content"},
        {dir.write("broken.json", "{ not json"), "replay.unreadable"},
        {dir.write("list.json", "[1, 2]"), "replay.unreadable"},
        {dir.path() + "/missing.json", "replay.unreadable"},
    };
    for (const auto& [path, want] : cases)
    {
        ReplayRecord out;
        EXPECT_EQ(ReplayScreen::load(path, content(), out), want) << path;
    }
}

TEST(ReplayScreen, PausedItHoldsStillAndFasterItStepsMoreTicksOfTheSameGame)
{
    AssetCache assets;
    UiRoot ui(Theme::standard());
    ReplayRecord record = recorded(600);
    ReplayScreen screen(ui, {content(), ShippedRoom::proj(), assets, nullptr, nullptr, {}}, record, "");
    const double step = 1.0 / 60.0;
    screen.fixed_update(step);
    ASSERT_EQ(screen.view().sim->tick, 1);
    screen.set_paused(true);
    screen.fixed_update(step);
    EXPECT_EQ(screen.view().sim->tick, 1);
    screen.set_paused(false);
    // At speed 4 one fixed update steps four ticks: 1 + 4 = 5.
    screen.set_speed(4);
    screen.fixed_update(step);
    EXPECT_EQ(screen.view().sim->tick, 5);
    screen.set_speed(3);
    EXPECT_EQ(screen.speed(), 4) << "only the offered speeds";
    // At most 595 ticks remain, about 149 updates at speed 4. The cap of 1000 makes a screen that
    // does not end fail the test instead of hanging it.
    for (int i = 0; i < 1000 && !screen.ended(); ++i)
        screen.fixed_update(step);
    EXPECT_TRUE(screen.ended());
    EXPECT_EQ(screen.view().sim->tick, record.ticks) << "it stops where the recording stopped";
    EXPECT_EQ(ReplayRecord::hash_text(screen.view().sim->log_hash()), record.log_hash);
}
