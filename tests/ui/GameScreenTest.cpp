#include "ui/GameScreen.hpp"
#include "content/GameContent.hpp"
#include "engine/AssetCache.hpp"
#include "engine/InputMap.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SpawnPlan.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
AssetCache assets;

void ticks(GameScreen& screen, int n)
{
    for (int i = 0; i < n; ++i)
        screen.fixed_update(1.0 / 60.0);
}
} // namespace

TEST(GameScreen, APauseHoldsTheLevelStillUntilItCloses)
{
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), assets, nullptr, nullptr, nullptr, nullptr,
                      SimFixture::level());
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
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), assets, nullptr, nullptr, nullptr, nullptr,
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
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), assets, nullptr, nullptr, nullptr, &ui,
                      SimFixture::level());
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

TEST(GameScreen, APauseFreezesEveryTimerOfTheLevelsLayers)
{
    // The shipped barks and effects over a real level, so bubbles, bursts and callouts all run.
    static const GameContent shipped = GameContent::standard();
    const Defs::LevelDef* def = shipped.level("canal_2a");
    ASSERT_TRUE(def);
    GameScreen screen(shipped, ShippedRoom::proj(), assets, nullptr, nullptr, nullptr, nullptr,
                      LevelSetup::make(*def, "standard", "K7Q2-M9XD", shipped.tuning), "reference");
    screen.fx_settings().shake = FxSettings::Shake::FULL;
    for (int i = 0; i < 60 * 12 && screen.barks().bubbles().empty(); ++i)
        ticks(screen, 1);
    ASSERT_FALSE(screen.barks().bubbles().empty());
    screen.events().queue_callout("callout.guest.giant");
    ticks(screen, 2);
    ASSERT_FALSE(screen.events().callout().empty());
    screen.bursts().burst("level_clear", {320, 180});
    screen.bursts().shake();
    ticks(screen, 1);
    ASSERT_TRUE(screen.bursts().shaking());

    auto snapshot = [&]
    {
        std::string s = std::to_string(screen.view().sim->tick) + " " + screen.events().callout();
        for (const auto& [id, b] : screen.barks().bubbles())
            s += " " + id + "@" + std::to_string(b.until);
        const Vec2 shake = screen.bursts().shake_offset();
        s += " shake " + std::to_string(shake.x) + "," + std::to_string(shake.y);
        for (const Vec2& p : (*screen.bursts().pool("level_clear"))[0]->positions())
            s += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        return s;
    };
    const std::string before = snapshot();
    ASSERT_TRUE(screen.open_pause());
    for (int i = 0; i < 180; ++i)
    {
        screen.fixed_update(1.0 / 60.0);
        screen.frame_update(1.0 / 60.0, 1.0);
    }
    EXPECT_EQ(snapshot(), before);
    screen.close_pause();
    ticks(screen, 1);
    EXPECT_NE(snapshot(), before);
}

TEST(GameScreen, TheHudsPauseButtonOpensThePauseMenuByTapOrClick)
{
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), assets, nullptr, nullptr, nullptr, nullptr,
                      SimFixture::level());
    screen.layout(1920, 1080);
    ticks(screen, 2);
    const Rect button = screen.hud().pause_button();
    // A tap beside the button does nothing; one on it pauses.
    screen.tap({(button.x - 20.0) * 3.0, (button.y + 2.0) * 3.0});
    EXPECT_FALSE(screen.paused());
    screen.tap({(button.x + button.w / 2.0) * 3.0, (button.y + button.h / 2.0) * 3.0});
    EXPECT_TRUE(screen.paused());
}

TEST(GameScreen, ATouchScreenShowsOnePauseButton)
{
    // Made while the last input was a touch (a player who tapped through the menus): the screen
    // learns whether the touch columns fit only when it is laid out.
    InputMap input;
    input.set_last_device(InputMap::Device::TOUCH);
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), assets, &input, nullptr, nullptr, nullptr,
                      SimFixture::level());
    struct Case
    {
        int w;
        int h;
    };
    for (const Case& c : {Case{1280, 800}, Case{1560, 720}, Case{1920, 1080}})
    {
        screen.layout(c.w, c.h);
        screen.frame_update(1.0 / 60.0, 0.0);
        ASSERT_TRUE(screen.touch().shown()) << c.w << "x" << c.h;
        EXPECT_FALSE(screen.hud().pause_visible()) << c.w << "x" << c.h;
    }
    // A key press brings the HUD's button back and takes the touch controls away.
    input.set_last_device(InputMap::Device::KEYBOARD);
    screen.frame_update(1.0 / 60.0, 0.0);
    EXPECT_FALSE(screen.touch().shown());
    EXPECT_TRUE(screen.hud().pause_visible());
}
