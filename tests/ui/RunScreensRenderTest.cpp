// The run screens rendered at both window sizes in both languages, filled with long names and big
// numbers: every text stays inside the window. With VELA_SHOT_DIR set the frames are written there
// to be looked at.
#include "content/ResourceRoot.hpp"
#include "engine/Button.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/Label.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/SeedCodec.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "sim/Pcg32.hpp"
#include "support/TempDir.hpp"
#include "ui/BreakRoomScreen.hpp"
#include "ui/PreLevelScreen.hpp"
#include "ui/ResultsScreen.hpp"
#include "ui/RewardScreen.hpp"
#include "ui/ShopScreen.hpp"
#include "ui/TallyScreen.hpp"

#include <cstdlib>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using Step = RunFlow::Step;

// Loads pictures straight from the resource folder. Paths are relative to that folder, and each
// call reads the file again, since nothing is kept here.
class Files : public PictureSource
{
public:
    std::shared_ptr<Picture> picture(const std::string& path) override
    {
        return Picture::load(ResourceRoot::path() + "/" + path);
    }
};

// Built once and shared by all stages, because it is only read.
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

// A run standing at a chosen place with much in it: cards with long names, big numbers.
struct Stage
{
    // Declared in the order of need: the save system lives in the folder, the achievements take
    // the save system and the run service takes both. Destruction runs the other way, so no
    // service outlives what it was given.
    TempDir dir;
    SaveSystem save{dir.path() + "/user"};
    Achievements achievements{save, shipped(), [] { return std::int64_t{1}; }};
    RunState runs{save, achievements, shipped(),
                  []
                  {
                      // The generator is made anew in each call with a fixed start, so each stage
                      // plays the same run and the frames can be compared between test runs.
                      Pcg32 rng(11);
                      return SeedCodec::random_seed(rng);
                  }};

    // Plays the run forward through the run service, as a player would, instead of writing the
    // city and slot by hand. The state at the end is then one that real play has built up,
    // upgrades and relics included.
    Stage()
    {
        runs.credit_date = [] { return std::string("2026-01-02 03:04:05"); };
        runs.start_run(Json{{"difficulty", "last_call"}});
        // To the level of the hard shift of the last city, the busiest briefing there is.
        RunFlow& f = *runs.flow;
        // Handles one step of the run per turn until the wanted level is reached. The guard of 60
        // ends the loop if a step does not move the run on.
        for (int guard = 0;
             guard < 60 && !(f.step == Step::LEVEL && f.run.city_index == 2 && f.run.slot_index == 3);
             ++guard)
        {
            if (f.step == Step::CHOOSE)
            {
                // The first open node is taken each time, which keeps the route the same for a
                // given seed.
                std::vector<RouteNode> nodes = f.choices();
                runs.choose(nodes.front().id);
            }
            else if (f.step == Step::LEVEL)
            {
                std::optional<LevelSetup> setup = runs.level_setup();
                LevelOutcome out;
                out.cleared = true;
                // Hands back the lives the level began with, so the run loses none on its way to
                // the last city.
                out.lives = setup->lives;
                out.score = 250000;
                out.tips = 40;
                out.guests_satisfied = 30;
                runs.finish_level(out, Json::array());
            }
            else if (f.step == Step::REWARD && !f.offer.empty())
                runs.pick(f.offer.front());
            else if (f.step == Step::REWARD)
                runs.skip();
            else if (f.step == Step::RELIC)
                runs.pick_relic(f.relic_offer.front());
            else if (f.step == Step::SHOP)
                runs.leave_shop();
            else if (f.step == Step::BREAK_ROOM)
                runs.break_room("tips");
        }
        // Set after the walk, since playing levels and leaving shops would change the tips again.
        f.run.tips = 99999;
        f.run.rerolls_left = 2;
    }
};

// One screen to render: a name for messages and file names, a step that puts the run in the right
// state, and a maker. Both functions receive the stage, so the maker reads what prepare has set.
struct Place
{
    std::string name;
    std::function<void(Stage&)> prepare;
    std::function<std::unique_ptr<RunScreen>(UiRoot&, UiServices, Stage&)> make;
};

// Fits the screens that take just the interface, the services and the run. Screens with further
// arguments have a maker of their own in places().
template <class T> std::unique_ptr<RunScreen> plain_make(UiRoot& ui, UiServices s, Stage& st)
{
    return std::make_unique<T>(ui, std::move(s), st.runs);
}

// Most entries set the run's step by hand instead of playing there. The stage stands at a level,
// so whatever the step would normally have filled in, such as an offer or a stock, has to be
// filled in as well.
std::vector<Place> places()
{
    return {
        {"pre_level", [](Stage&) {},
         [](UiRoot& ui, UiServices s, Stage& st) -> std::unique_ptr<RunScreen>
         { return std::make_unique<PreLevelScreen>(ui, std::move(s), st.runs, [] {}); }},
        {"tally",
         [](Stage& st)
         {
             // The parts add up to the score, as they would after a level: 654321 + 123456 +
             // 345678 + 111112 = 1234567.
             st.runs.last_sim_summary = Json{
                 {"score", 1234567},
                 {"parts", {{"drinks", 654321}, {"glasses", 123456}, {"guests", 345678}, {"clear", 111112}}},
                 {"best_chain", 188},
                 {"tips", 1240},
                 {"lives", 5},
                 {"cleared", true}};
         },
         plain_make<TallyScreen>},
        {"reward",
         [](Stage& st)
         {
             st.runs.flow->step = Step::REWARD;
             // Four cards picked by id, so the width of the row does not depend on what the run
             // would have drawn.
             st.runs.flow->offer = {"house_record", "emergency_rations", "quick_hands", "wide_tray"};
             st.runs.flow->offer_bonus_life = true;
         },
         plain_make<RewardScreen>},
        {"relic",
         [](Stage& st)
         {
             st.runs.flow->step = Step::RELIC;
             // Takes the first three relics of the shipped tables, which must therefore hold at
             // least three.
             st.runs.flow->relic_offer = {shipped().relic_ids.begin(), shipped().relic_ids.begin() + 3};
         },
         plain_make<RewardScreen>},
        {"shop",
         [](Stage& st)
         {
             RunFlow& f = *st.runs.flow;
             f.step = Step::SHOP;
             // Fills the stock, so it has to come before the price of the first card is asked for
             // below.
             Shop::open(f);
             // One life short, because the shop offers its patch-up only below full lives.
             f.run.lives = f.run.max_lives - 1;
             // Exactly the price of the first card: that one can be bought, while a dearer one
             // shows its shortfall. Both kinds of face can then be in one frame.
             f.run.tips = Shop::price(f, f.shop_stock.front());
         },
         plain_make<ShopScreen>},
        {"break_room",
         [](Stage& st)
         {
             st.runs.flow->step = Step::BREAK_ROOM;
             // At full lives the option to win one back is left out, so one is taken away to get
             // the longer list.
             st.runs.flow->run.lives = st.runs.flow->run.max_lives - 1;
         },
         plain_make<BreakRoomScreen>},
        {"results",
         [](Stage& st)
         {
             st.runs.flow->run.won = true;
             st.runs.flow->run.score = 9876543;
             st.runs.last_reputation = 12345;
             // Fills the lists by hand: five affordable unlocks here and five earned achievements
             // below, for a crowded page.
             st.runs.last_results = Json{
                 {"new_best", false},
                 {"affordable", {"tap_crew", "steady_hands", "starlight_top", "house_pro", "calm_presence"}}};
             st.achievements.earned_this_run = {"FIRST_SHIFT", "SERVICE_CHAIN", "RUSH_HOUR_CLEAR",
                                                "CANAL_CLEAR", "PERFECT_SOUNDCHECK"};
         },
         [](UiRoot& ui, UiServices s, Stage& st) -> std::unique_ptr<RunScreen>
         {
             return std::make_unique<ResultsScreen>(ui, std::move(s), st.runs, &st.save, &st.achievements,
                                                    ResultsScreen::Actions{});
         }},
    };
}
} // namespace

TEST(RunScreens, RenderedWithLongNamesAndBigNumbersEveryTextStaysInTheWindow)
{
    // Declared outside the loops because each interface and its services keep a pointer to it.
    Files files;
    for (const Place& place : places())
        for (const char* lang : {"en", "da"})
            for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
            {
                // A new stage for each of the 28 combinations, seven places in two languages at
                // two sizes, since prepare changes the run.
                Stage stage;
                place.prepare(stage);
                Translations texts;
                std::vector<std::string> errors;
                texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
                texts.set_language(lang);
                HeadlessWindow hw(w, h);
                ASSERT_TRUE(hw.ok()) << hw.error;
                UiRoot root(Theme::standard());
                root.set_pictures(&files);
                root.set_window_size(w, h);
                UiServices s;
                s.texts = &texts;
                s.pictures = &files;
                // Declared after the root, the texts and the stage, so the screen is destroyed
                // before the things it was built from.
                std::unique_ptr<RunScreen> screen = place.make(root, s, stage);
                // The run's state and the language are in place by now, so the controls are built
                // from them. The update and the render then follow in the order of a normal frame.
                screen->rebuild();
                root.update(0.0);
                root.render(*hw.canvas, {0, 0, 0, 1});
                // The frame is read back even when it is not saved, so a render that gives no
                // picture fails here.
                auto shot = hw.canvas->read_window();
                ASSERT_TRUE(shot);
                if (const char* dir = std::getenv("VELA_SHOT_DIR"))
                    PngWriter::write(fmt::format("{}/{}_{}_{}x{}.png", dir, place.name, lang, w, h), *shot);
                Vec2 size = root.logical_size();
                // Counts the controls that were measured. Without the check below, a screen that
                // built nothing would pass, as there would be nothing outside the window.
                int labels = 0;
                screen->top().walk(
                    [&](Control& c)
                    {
                        // Labels and buttons carry the texts; other controls, such as backgrounds,
                        // may reach past the edge.
                        if (!dynamic_cast<Label*>(&c) && !dynamic_cast<Button*>(&c))
                            return;
                        ++labels;
                        Rect r = c.rect();
                        // The half unit on the right and bottom edges allows for rounding in the
                        // layout.
                        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= size.x + 0.5 &&
                                    r.y + r.h <= size.y + 0.5)
                            << place.name << " " << lang << " " << w << "x" << h << " \"" << c.name
                            << "\" at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
                    });
                EXPECT_GT(labels, 3) << place.name;
            }
}
