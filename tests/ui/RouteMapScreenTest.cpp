/*
 * Drives the route map screen over a real run and checks what can be chosen, what is drawn and
 * what is announced. The fixture builds the services, starts a run and then shows the screen,
 * collecting the screens asked for and the city arrivals in lists. Tests first walk the run to a
 * city and slot, then call show(), then press tokens or the Go button and read the run's step and
 * choices. The last test renders each city to a headless window and measures the controls. State
 * that must outlast one screen lives in the run service, so show() can be called again on the same
 * run.
 */
#include "ui/RouteMapScreen.hpp"

#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/CachePictures.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/Label.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "services/Achievements.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "support/RunFixture.hpp"
#include "support/TempDir.hpp"
#include "ui/RouteLayout.hpp"
#include "ui/RoutePathLayer.hpp"

#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>

namespace
{
using Step = RunFlow::Step;

// A run in its first city on the real text tables, and the interface the route map is shown in.
struct Route
{
    // The options go to start_run as they are, so a test can ask for a starter pack. An empty
    // object starts a plain run.
    Route(const Json& opts = Json::object()) : ui(Theme::standard()), pictures(assets)
    {
        // Each service is built on the one before it: the achievements take the save system, and
        // the run service takes both.
        save = std::make_unique<SaveSystem>(dir.path() + "/user");
        achievements =
            std::make_unique<Achievements>(*save, RunFixture::content(), [] { return std::int64_t{1}; });
        runs = std::make_unique<RunState>(*save, *achievements, RunFixture::content(),
                                          [] { return "TEST-RUN1"; });
        // Registered before the run starts, so the request made by the start is recorded too.
        // Tests that count the entries rely on that first one.
        runs->on_screen_requested([this](const std::string& s) { screens.push_back(s); });
        runs->start_run(opts);
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        services.texts = &texts;
        services.pictures = &pictures;
        ui.set_pictures(&pictures);
        ui.set_window_size(1280, 720);
    }
    // Puts a new screen over the current run and brings it to its first frame. The update, the
    // layout and the frame run in that order, so tests can read rectangles and the marker's place
    // as soon as it returns.
    RouteMapScreen& show()
    {
        // On a second call the new screen is built while the old one still exists; the assignment
        // then destroys the old one. References from an earlier show() are dead after that.
        screen = std::make_unique<RouteMapScreen>(ui, services, *runs, &assets);
        // The screen asks this each time through the fixture, so a test may set touch before or
        // after show().
        screen->touch_last = [this] { return touch; };
        screen->on_city_arrival = [this](int city) { arrivals.push_back(city); };
        ui.update(1.0 / 60.0);
        ui.layout();
        screen->frame_update(1.0 / 60.0, 0.0);
        return *screen;
    }
    RunFlow& flow() { return *runs->flow; }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // screen goes before the interface, the pictures and the run service it was given, and the
    // folder goes after the save system that uses it. The constructor also needs assets to exist
    // before pictures.
    TempDir dir;
    std::unique_ptr<SaveSystem> save;
    std::unique_ptr<Achievements> achievements;
    std::unique_ptr<RunState> runs;
    Translations texts;
    UiRoot ui;
    AssetCache assets;
    CachePictures pictures;
    UiServices services;
    std::unique_ptr<RouteMapScreen> screen;
    std::vector<std::string> screens;
    std::vector<int> arrivals;
    bool touch = false;
};
} // namespace

TEST(RouteMapScreen, SlotZeroShowsTheWholeCityWithOnlyItsFirstTokenOpen)
{
    Route r;
    RouteMapScreen& s = r.show();
    const RunData& run = r.flow().run;
    ASSERT_EQ(s.tokens().size(), 8u) << "1 + 2 + 2 + 2 + 1 nodes";
    for (const auto& t : s.tokens())
    {
        // Slot 0 is the one slot open at the start, so being disabled and wearing a badge both
        // follow from the slot number alone.
        EXPECT_EQ(t.button->disabled, t.slot != 0) << t.node.id;
        EXPECT_EQ(t.badge != nullptr, t.slot != 0) << "future tokens carry the lock";
        Rect b = t.button->rect();
        EXPECT_DOUBLE_EQ(b.w, RouteLayout::TOKEN);
        EXPECT_GT(b.x, 0.0);
    }
    // The first token has the focus and the panel; the seed line is shown.
    EXPECT_EQ(r.ui.focused(), s.tokens().front().button);
    ASSERT_TRUE(s.picked());
    EXPECT_EQ(s.picked()->id, s.tokens().front().node.id);
    EXPECT_FALSE(s.go_button()->disabled);
    EXPECT_TRUE(s.shows_text("Seed " + run.seed_text));
    // The marker stands left of the first token.
    ASSERT_TRUE(s.marker());
    // Compares the marker's right edge with the token's left edge, so the two may not even touch.
    EXPECT_LT(s.marker()->rect().x + s.marker()->rect().w, s.tokens().front().button->rect().x);
    EXPECT_TRUE(r.arrivals.empty()) << "the first city is no arrival";
}

TEST(RouteMapScreen, FutureTokensCannotBeChosenAndLeaveGoDisabled)
{
    Route r;
    RouteMapScreen& s = r.show();
    const std::string future = s.tokens().back().node.id;
    // Inspecting a closed token still fills the panel, so the player can read about it, but Go
    // stays disabled.
    s.inspect(future);
    ASSERT_TRUE(s.picked());
    EXPECT_TRUE(s.go_button()->disabled);
    // Both ways to choose are tried, the token itself and the Go button. Neither may move the run
    // out of CHOOSE.
    s.press_token(future);
    s.go_button()->press();
    EXPECT_EQ(r.flow().step, Step::CHOOSE);
    EXPECT_TRUE(r.screens.size() == 1u) << "only the route map itself was asked for";
}

TEST(RouteMapScreen, ACardInThePanelDisablesGoUntilATokenIsShown)
{
    // The starter pack puts an upgrade in the run from the start, which gives the panel an owned
    // card to press without playing a level.
    Route r(Json{{"starter_pack", "sturdy"}});
    RouteMapScreen& s = r.show();
    ASSERT_FALSE(r.flow().run.upgrades.empty());
    const std::string card = r.flow().run.upgrades.front().first;
    auto* owned = dynamic_cast<Button*>(r.ui.find("Owned_" + card));
    ASSERT_TRUE(owned);
    owned->press();
    EXPECT_EQ(s.shown_card(), card);
    // The panel shows a card or a token, not both: with a card shown there is no picked node, and
    // so nothing for Go to start.
    EXPECT_EQ(s.picked(), nullptr);
    EXPECT_TRUE(s.go_button()->disabled);
    s.go_button()->press();
    EXPECT_EQ(r.flow().step, Step::CHOOSE);
    // Inspecting a token takes the panel back from the card, and Go then leads into the level.
    s.inspect(s.tokens().front().node.id);
    EXPECT_FALSE(s.go_button()->disabled);
    s.go_button()->press();
    EXPECT_EQ(r.flow().step, Step::LEVEL);
}

TEST(RouteMapScreen, TouchArmsThenChoosesAndOtherDevicesChooseAtOnce)
{
    // On touch: tap A, tap B, tap B again chooses B.
    Route r;
    RunFixture::walk_to(r.flow(), 0, 1);
    r.touch = true;
    RouteMapScreen& s = r.show();
    std::vector<std::string> open;
    // Gathers the ids of the two nodes in slot 1, the slot that is open after the walk.
    for (const auto& t : s.tokens())
        if (t.slot == 1)
            open.push_back(t.node.id);
    ASSERT_EQ(open.size(), 2u);
    s.press_token(open[0]);
    EXPECT_EQ(s.armed(), open[0]);
    // A tap on another token moves the arming there and shows it in the panel. The first tap on A
    // is forgotten, so B needs a second tap of its own.
    s.press_token(open[1]);
    EXPECT_EQ(s.armed(), open[1]);
    EXPECT_EQ(s.picked()->id, open[1]);
    EXPECT_EQ(r.flow().step, Step::CHOOSE);
    s.press_token(open[1]);
    EXPECT_NE(r.flow().step, Step::CHOOSE);
    EXPECT_EQ(r.flow().run.choices.at("canal:1"), open[1]);

    // With keys, pad or mouse the first press chooses.
    Route k;
    RunFixture::walk_to(k.flow(), 0, 1);
    RouteMapScreen& keys = k.show();
    // The id comes from the first run. Both runs are given the same seed text and so hold the same
    // map, which makes the id valid here.
    keys.press_token(open[1]);
    EXPECT_EQ(k.flow().run.choices.at("canal:1"), open[1]);
}

TEST(RouteMapScreen, WalkedPathIsSolidAndTheWayAheadDashed)
{
    Route r;
    RunFixture::walk_to(r.flow(), 0, 1);
    RouteMapScreen& s = r.show();
    const auto* first = &s.tokens().front();
    ASSERT_TRUE(first->chosen);
    EXPECT_FALSE(first->button->focusable()) << "past tokens take no focus";
    ASSERT_NE(first->badge, nullptr) << "the chosen past token wears the check";
    // The marker now stands on the token chosen in slot 0.
    Rect m = s.marker()->rect();
    Rect b = first->button->rect();
    // The marker's picture starts 14 left of and 36 above the top centre of the token, the same
    // offsets RouteLayout::marker_origin gives.
    EXPECT_DOUBLE_EQ(m.x, b.x + b.w / 2 - 14);
    EXPECT_DOUBLE_EQ(m.y, b.y - 36);
    // Nothing of slot 1 is chosen yet: both lines out of the chosen token are still dashed.
    auto* path = dynamic_cast<RoutePathLayer*>(r.ui.find("RoutePath"));
    ASSERT_NE(path, nullptr);
    // Each node is joined to each node of the next slot. With 1, 2, 2, 2 and 1 nodes that makes
    // 1x2 + 2x2 + 2x2 + 2x1 = 12 lines.
    ASSERT_EQ(path->segments.size(), 2u + 4u + 4u + 2u);
    for (const auto& seg : path->segments)
        EXPECT_FALSE(seg.walked);

    // One slot on, the line between the two chosen tokens is walked, and only that one.
    Route on;
    RunFixture::walk_to(on.flow(), 0, 2);
    on.show();
    auto* walked = dynamic_cast<RoutePathLayer*>(on.ui.find("RoutePath"));
    ASSERT_NE(walked, nullptr);
    int solid = 0;
    for (const auto& seg : walked->segments)
        solid += seg.walked ? 1 : 0;
    EXPECT_EQ(solid, 1);
}

TEST(RouteMapScreen, ArrivingInANewCityIsAnnouncedOnce)
{
    Route r;
    RunFixture::walk_to(r.flow(), 1, 0);
    ASSERT_EQ(r.flow().run.city_index, 1);
    r.show();
    EXPECT_EQ(r.arrivals, std::vector<int>{1});
    // The run service remembers the city already announced. The next show() makes a new screen,
    // which could not know this by itself.
    EXPECT_EQ(r.runs->city_fx_shown, 1);
    // Coming back to the same slot plays nothing again.
    r.show();
    EXPECT_EQ(r.arrivals, std::vector<int>{1});
}

// The map of each city drawn at both window sizes in both languages: every text inside the window,
// no token's name over another's or under the panel. With VELA_SHOT_DIR set the frames are written
// there to be looked at.
TEST(RouteMapScreen, EachCityReadsAtAGlanceAtBothSizesInBothLanguages)
{
    for (int city = 0; city < 3; ++city)
        for (const char* lang : {"en", "da"})
            for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
            {
                // Each of the 12 combinations gets its own run and interface, so nothing carries
                // over from one language or size to the next.
                Route r;
                RunFixture::walk_to(r.flow(), city, 2);
                r.texts.set_language(lang);
                // Replaces the fixture's 1280x720. Size and language are both set before show(),
                // so the screen is built with them.
                r.ui.set_window_size(w, h);
                HeadlessWindow hw(w, h);
                ASSERT_TRUE(hw.ok()) << hw.error;
                RouteMapScreen& screen = r.show();
                r.ui.layout();
                std::string where = fmt::format("city {} {} {}x{}", city, lang, w, h);
                r.ui.render(*hw.canvas, {0, 0, 0, 1});
                // The frame is written before the checks below, so there is a picture to look at
                // when one of them fails.
                if (const char* dir = std::getenv("VELA_SHOT_DIR"))
                    if (auto shot = hw.canvas->read_window())
                        PngWriter::write(fmt::format("{}/route_city{}_{}_{}x{}.png", dir, city, lang, w, h),
                                         *shot);
                // Rectangles are compared with the logical size, which need not be the window's
                // size in pixels.
                Vec2 size = r.ui.logical_size();
                r.ui.base().walk(
                    [&](Control& c)
                    {
                        if (!c.visible || (!dynamic_cast<Label*>(&c) && !dynamic_cast<Button*>(&c)))
                            return;
                        Rect b = c.rect();
                        // Half a unit of slack on the right and bottom edges lets rounding in the
                        // layout pass.
                        EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.w <= size.x + 0.5 &&
                                    b.y + b.h <= size.y + 0.5)
                            << where << " \"" << c.name << "\" at " << b.x << "," << b.y << " " << b.w << "x"
                            << b.h;
                    });
                // The Go button stands for the panel here: its left edge is the line that no
                // token's name may cross.
                const Control* panel = r.ui.base().find("Go");
                ASSERT_NE(panel, nullptr);
                const auto& tokens = screen.tokens();
                ASSERT_FALSE(tokens.empty()) << where;
                for (size_t i = 0; i < tokens.size(); ++i)
                {
                    ASSERT_TRUE(tokens[i].name) << where;
                    Rect a = tokens[i].name->rect();
                    EXPECT_LE(a.x + a.w, panel->rect().x)
                        << where << " " << tokens[i].node.id << " under the panel";
                    // Starting at i + 1 compares each pair once and no name with itself.
                    for (size_t j = i + 1; j < tokens.size(); ++j)
                    {
                        Rect b = tokens[j].name->rect();
                        // Two boxes are apart when one ends at or before the start of the other on
                        // either axis. Touching counts as apart: a box from 10 to 30 and one
                        // starting at 30 pass.
                        bool apart =
                            a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                        EXPECT_TRUE(apart)
                            << where << " " << tokens[i].node.id << " over " << tokens[j].node.id;
                    }
                }
            }
}
