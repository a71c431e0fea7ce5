#include "ui/GameScreen.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SpawnPlan.hpp"
#include "support/SimFixture.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
const Proj& room()
{
    static const Proj proj = []
    {
        std::vector<std::string> errors;
        return *Proj::load(Proj::default_path(), 64.0, 616.0, errors);
    }();
    return proj;
}

AssetCache assets;

void ticks(GameScreen& screen, int n)
{
    for (int i = 0; i < n; ++i)
        screen.fixed_update(1.0 / 60.0);
}
} // namespace

TEST(GameScreen, APauseHoldsTheLevelStillUntilItCloses)
{
    GameScreen screen(SimFixture::content(), room(), assets, nullptr, nullptr, nullptr, nullptr, SimFixture::level());
    ticks(screen, 10);
    ASSERT_TRUE(screen.level_running());
    int tick = screen.view().sim->tick;
    EXPECT_TRUE(screen.open_pause());
    EXPECT_FALSE(screen.open_pause());
    EXPECT_FALSE(screen.level_running());
    ticks(screen, 30);
    EXPECT_EQ(screen.view().sim->tick, tick);
    // Cancel closes the pause menu, and the level goes on.
    EXPECT_TRUE(screen.cancel());
    EXPECT_FALSE(screen.cancel());
    ticks(screen, 5);
    EXPECT_EQ(screen.view().sim->tick, tick + 5);
}

TEST(GameScreen, NoPauseDuringTheOutroSoTheResultAlwaysReachesTheRun)
{
    // No guests at all: the level clears in its first tick and its outro begins.
    SpawnPlan empty;
    GameScreen screen(SimFixture::content(), room(), assets, nullptr, nullptr, nullptr, nullptr,
                      SimFixture::with_plan(SimFixture::setup(), empty));
    int finished = 0;
    screen.level_finished = [&](const LevelSim& sim)
    {
        ++finished;
        EXPECT_EQ(sim.state, LevelSim::State::CLEARED);
    };
    ticks(screen, 1);
    ASSERT_FALSE(screen.view().sim->is_running());
    EXPECT_FALSE(screen.level_running());
    // Focus loss, the back request and the pause key all end here during the outro.
    EXPECT_FALSE(screen.open_pause());
    EXPECT_FALSE(screen.paused());
    ticks(screen, static_cast<int>(GameView::OUTRO_S * 60.0 + 0.5) + 10);
    EXPECT_EQ(finished, 1);
}

TEST(GameScreen, ThePauseMenuAsksBeforeRestartingAndLeavesThePauseFirst)
{
    UiRoot ui(Theme::standard());
    GameScreen screen(SimFixture::content(), room(), assets, nullptr, nullptr, nullptr, &ui, SimFixture::level());
    std::vector<std::string> heard;
    screen.restart_requested = [&] { heard.push_back(screen.paused() ? "restart while paused" : "restart"); };
    screen.main_menu_requested = [&] { heard.push_back(screen.paused() ? "menu while paused" : "menu"); };
    ASSERT_TRUE(screen.open_pause());
    // Abandon has no listener here: it is shown but cannot be chosen.
    EXPECT_EQ(screen.elements(), (std::vector<std::string>{"Resume", "Restart", "MainMenu"}));

    ASSERT_TRUE(screen.focus("Restart"));
    ASSERT_TRUE(screen.press_focused());
    EXPECT_TRUE(screen.shows_text("Restart the run? This one counts as lost."));
    // A hasty confirm press lands on "no".
    ASSERT_TRUE(screen.press_focused());
    EXPECT_TRUE(screen.paused());
    EXPECT_TRUE(heard.empty());
    // Cancel during the question only answers it.
    screen.focus("Restart");
    screen.press_focused();
    EXPECT_TRUE(screen.cancel());
    EXPECT_TRUE(screen.paused());
    EXPECT_TRUE(screen.shows_text("Resume"));

    screen.focus("Restart");
    screen.press_focused();
    ASSERT_TRUE(screen.focus("Yes"));
    screen.press_focused();
    EXPECT_FALSE(screen.paused());
    EXPECT_EQ(heard, (std::vector<std::string>{"restart"}));

    ASSERT_TRUE(screen.open_pause());
    ASSERT_TRUE(screen.focus("MainMenu"));
    screen.press_focused();
    EXPECT_EQ(heard, (std::vector<std::string>{"restart", "menu"}));
}
