/*
 * Plays one whole level with a bot at several loop speeds and checks that speed changes only how
 * many real frames it takes, not what happens in it. The hook runs one bot action and one
 * simulation step per tick, so the outcome depends on the tick count alone.
 */
#include "content/GameContent.hpp"
#include "engine/FrameLoop.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"

#include <gtest/gtest.h>

namespace
{
struct Played
{
    std::uint64_t hash = 0;
    int64_t ticks = 0;
    int frames = 0;
};

// A level played by the bot through the frame loop at 60 frames a second of real time.
Played play(double speed)
{
    static const GameContent content = GameContent::standard();
    LevelSetup setup = LevelSetup::make(*content.level("canal_1"), "standard", "K7Q2-M9XD", content.tuning);
    setup.record_log = true;
    LevelSim sim(content, setup);
    // The bot's random stream comes from the run seed and node, so it is the same in each play.
    BotPlayer bot(sim, "reference", RngStreams::make(setup.run_seed, "bot", setup.node_id));
    FrameLoop::Hooks hooks;
    hooks.fixed_update = [&](double step_s)
    {
        EXPECT_DOUBLE_EQ(step_s, 1.0 / content.t_num("", "tick_rate", 60.0))
            << "a tick is a tick at any speed";
        // One frame can run more than one tick, and the level may end in the first of them.
        if (!sim.is_running())
            return;
        bot.act();
        sim.step();
    };
    FrameLoop loop(content.t_num("", "tick_rate", 60.0), hooks);
    loop.set_speed(speed);
    Played out;
    // The frame limit ends the loop even if the level never finishes.
    for (double now = 0.0; sim.is_running() && out.frames < 200'000; now += 1.0 / 60.0, ++out.frames)
        loop.frame_at(now);
    out.hash = sim.log_hash();
    out.ticks = sim.tick;
    return out;
}
} // namespace

TEST(FrameLoopSpeed, ASlowerGameIsTheSameGameTickForTick)
{
    Played full = play(1.0);
    ASSERT_GT(full.ticks, 0);
    // At 0.8, a level of 6000 frames should take about 7500, give or take 120.
    for (double speed : {0.9, 0.8, 0.7})
    {
        Played slow = play(speed);
        EXPECT_EQ(slow.hash, full.hash) << speed;
        EXPECT_EQ(slow.ticks, full.ticks) << speed;
        // Fewer ticks in each real second: the same level takes longer to play.
        EXPECT_NEAR(slow.frames, full.frames / speed, full.frames * 0.02) << speed;
    }
}

TEST(FrameLoopSpeed, SpeedStaysWithinItsRange)
{
    FrameLoop loop(60.0, {});
    const std::pair<double, double> cases[] = {
        {0.7, 0.7}, {1.5, 1.0}, {0.1, FrameLoop::MIN_SPEED}, {-2, FrameLoop::MIN_SPEED}};
    for (const auto& [asked, got] : cases)
    {
        loop.set_speed(asked);
        EXPECT_DOUBLE_EQ(loop.speed(), got) << asked;
    }
}
