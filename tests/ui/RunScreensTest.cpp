// The screens between levels, built headless over a real run service and the shipped tables, and
// used the way a player uses them: by the names the keyboard, pad and scripts reach.
#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "engine/Button.hpp"
#include "engine/Label.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "run/SeedCodec.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "services/TextArgs.hpp"
#include "sim/Pcg32.hpp"
#include "sim/SpawnDirector.hpp"
#include "support/TempDir.hpp"
#include "ui/BreakRoomScreen.hpp"
#include "ui/PreLevelScreen.hpp"
#include "ui/ResultsScreen.hpp"
#include "ui/RewardScreen.hpp"
#include "ui/ShopScreen.hpp"
#include "ui/TallyScreen.hpp"
#include "ui/VelaBubble.hpp"

#include <gtest/gtest.h>
#include <set>

namespace
{
using Step = RunFlow::Step;

// Built on first use and shared by the sessions, which only read it.
const GameContent& shipped()
{
    static const GameContent content = GameContent::standard();
    return content;
}

// One game session: the services over a fresh user folder, the shipped tables and an interface.
struct Session
{
    // The order matters: each service is given the ones declared above it, and destruction runs
    // from the last member to the first. Screens hold pointers and callbacks into the session, so
    // a test has to declare them after it.
    TempDir dir;
    SaveSystem save{dir.path() + "/user"};
    Achievements achievements{save, shipped(), [] { return std::int64_t{1}; }};
    RunState runs{save, achievements, shipped(),
                  []
                  {
                      // A generator with a fixed start in each call gives the same seed each time,
                      // so tests that name no seed are repeatable too.
                      Pcg32 rng(7);
                      return SeedCodec::random_seed(rng);
                  }};
    Translations texts;
    UiRoot ui{Theme::standard()};
    std::vector<std::string> screens;
    // The menu bursts the screens fired, with where.
    std::vector<std::pair<std::string, Vec2>> bursts;

    // The language is set here once, before a screen is built. No run is started: a test does that
    // itself, with the options it needs.
    explicit Session(const std::string& lang = "en")
    {
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        texts.set_language(lang);
        ui.set_window_size(1280, 720);
        runs.credit_date = [] { return std::string("2026-01-02 03:04:05"); };
        // In place before a run is started, so the requests the run service makes from the start
        // on are recorded in order.
        runs.on_screen_requested([this](const std::string& s) { screens.push_back(s); });
    }
    UiServices services()
    {
        UiServices s;
        s.texts = &texts;
        // Notes the effect and its place instead of drawing it. The function points back at this
        // session, so the session must outlive the screens that got it.
        s.burst = [this](const std::string& effect, Vec2 at) { bursts.emplace_back(effect, at); };
        return s;
    }
    // Builds a screen from the interface, the services and the run; further arguments go on to its
    // constructor. The controls are built and laid out, but the interface is not updated, so work
    // that waits for an update has not happened when this returns. The caller owns the screen.
    template <class T, class... A> std::unique_ptr<T> show(A&&... args)
    {
        auto screen = std::make_unique<T>(ui, services(), runs, std::forward<A>(args)...);
        screen->rebuild();
        ui.layout();
        return screen;
    }
    // Reads through the run service each time, so it follows the current run. The tests call it
    // after start_run.
    RunFlow& flow() { return *runs.flow; }
    // A new run stood at a supply stop, as the route's supply node would stand it.
    RunFlow& stand_at_shop()
    {
        runs.start_run(Json{{"difficulty", "standard"}});
        // The walk gives the run a real position on the route. The step is then switched by hand,
        // and Shop::open fills the stock that the switch alone would leave out.
        walk_to(Step::LEVEL);
        flow().step = Step::SHOP;
        Shop::open(flow());
        return flow();
    }
    // Takes the first node of each slot (levels played to a clear) until the step is reached.
    void walk_to(Step step)
    {
        // Does one step per turn through the run service. The guard of 40 ends the loop if the
        // wanted step is not met, so tests that depend on it check the step afterwards.
        for (int guard = 0; guard < 40 && flow().step != step; ++guard)
            switch (flow().step)
            {
            case Step::CHOOSE:
                runs.choose(flow().choices().front().id);
                break;
            case Step::LEVEL:
                finish(true);
                break;
            case Step::REWARD:
                runs.skip();
                break;
            case Step::RELIC:
                runs.pick_relic(flow().relic_offer.front());
                break;
            case Step::SHOP:
                runs.leave_shop();
                break;
            case Step::BREAK_ROOM:
                runs.break_room("tips");
                break;
            case Step::RESULTS:
                // The run is over and no step follows. A break would leave only the switch and let
                // the loop go on.
                return;
            }
    }
    // Reports the current level as played. A clear keeps the lives the level began with; a loss
    // reports none, which ends the run.
    void finish(bool cleared)
    {
        std::optional<LevelSetup> setup = runs.level_setup();
        // In a helper this leaves only the helper, not the test. It also requires the return type
        // to be void.
        ASSERT_TRUE(setup);
        LevelOutcome out;
        out.cleared = cleared;
        out.lives = cleared ? setup->lives : 0;
        out.score = 1234;
        out.tips = 10;
        out.guests_satisfied = 5;
        runs.finish_level(out, Json::array());
    }
};

// Null when no control has the name or when it is not a button. Tests use the null to say that a
// button is not shown.
Button* button(UiRoot& ui, const std::string& name)
{
    return dynamic_cast<Button*>(ui.find(name));
}

// Collects the label texts in the order of the walk. Visibility is not asked, so the text of a
// hidden label is included.
std::vector<std::string> texts_under(Control& c)
{
    std::vector<std::string> out;
    c.walk(
        [&](Control& each)
        {
            if (auto* l = dynamic_cast<Label*>(&each))
                out.push_back(l->text());
        });
    return out;
}

// Looks for a label whose whole text is equal; part of a longer line does not count.
bool shows(Control& c, const std::string& text)
{
    std::vector<std::string> all = texts_under(c);
    return std::find(all.begin(), all.end(), text) != all.end();
}
} // namespace

TEST(TallyScreen, SourcesLineOnlyForSourcesThatScoredAndContinueHasTheFocus)
{
    Session s;
    // The tally reads the summary from the run service, so it can be filled by hand without
    // starting a run.
    s.runs.last_sim_summary =
        Json{{"score", 0},      {"parts", {{"drinks", 0}, {"glasses", 0}, {"guests", 0}, {"clear", 0}}},
             {"best_chain", 0}, {"tips", 0},
             {"lives", 0},      {"cleared", false}};
    auto tally = s.show<TallyScreen>();
    EXPECT_EQ(tally->top().find("sources"), nullptr);
    EXPECT_TRUE(shows(tally->top(), "Out of lives"));
    ASSERT_TRUE(button(s.ui, "Continue"));
    EXPECT_EQ(s.ui.focused(), button(s.ui, "Continue"));

    // Replaces just the parts; the rest of the summary stays as set above.
    s.runs.last_sim_summary["parts"] = {{"drinks", 1200}, {"glasses", 0}, {"guests", 300}, {"clear", 0}};
    // The new screen is built before the assignment destroys the old one. Pointers into the old
    // one must not be used after this.
    tally = s.show<TallyScreen>();
    auto* line = dynamic_cast<Label*>(tally->top().find("sources"));
    ASSERT_TRUE(line);
    // Glasses and clear are 0 and leave no gap in the line. The check also pins the thousands
    // comma and the three spaces between the sources.
    EXPECT_EQ(line->text(), "Drinks 1,200   Guests 300");
}

TEST(RewardScreen, RerollShowsTheRerollsLeftAndGoesAfterTheLast)
{
    Session s;
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    s.finish(true);
    ASSERT_EQ(s.flow().step, Step::REWARD);
    // Two rerolls let the loop below see both changes, from 2 to 1 and from 1 to 0.
    s.flow().run.rerolls_left = 2;
    auto reward = s.show<RewardScreen>();
    ASSERT_TRUE(button(s.ui, "Reroll"));
    // The first check ties the button to the text table and its argument, the second pins the
    // English words a player reads.
    EXPECT_EQ(button(s.ui, "Reroll")->text(), s.texts.tr("ui.reroll", {{"count", "2"}}));
    EXPECT_EQ(button(s.ui, "Reroll")->text(), "Reroll (2 left)");
    EXPECT_TRUE(button(s.ui, "Skip"));
    EXPECT_EQ(s.ui.focused(), s.ui.find("card_" + s.flow().offer.front()));
    for (int left : {1, 0})
    {
        // The press changes the run through the service, and the screen built next shows the new
        // count.
        ASSERT_TRUE(s.ui.press_named("Reroll"));
        EXPECT_EQ(s.flow().run.rerolls_left, left);
        // The run service asks for the reward screen again; the host builds it anew.
        EXPECT_EQ(s.screens.back(), "reward");
        reward = s.show<RewardScreen>();
    }
    // Here the button goes away at zero, while the shop keeps its own and disables it.
    EXPECT_EQ(button(s.ui, "Reroll"), nullptr);
    // A card pick goes through the run service and moves the run on.
    std::string card = s.flow().offer.front();
    ASSERT_TRUE(s.ui.press_named("card_" + card));
    EXPECT_EQ(s.flow().run.upgrade_level(card), 1);
    EXPECT_NE(s.flow().step, Step::REWARD);
}

TEST(ShopScreen, CardShortOfTipsIsDisabledWithTheShortfallAndPatchUpOnlyBelowFullLives)
{
    Session s;
    RunFlow& f = s.stand_at_shop();
    ASSERT_FALSE(f.shop_stock.empty());
    std::string first = f.shop_stock.front();
    int price = Shop::price(f, first);
    // Three below the price, so the shortfall in the text below must be 3 whatever the card costs.
    f.run.tips = price - 3;
    f.run.lives = f.run.max_lives;

    auto shop = s.show<ShopScreen>();
    Button* face = button(s.ui, "card_" + first);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->disabled);
    // The face puts the buy word, the price and the shortfall on one line, so the expected text is
    // joined the same way, with single spaces.
    std::string line =
        s.texts.tr("ui.buy") + " " + std::to_string(price) + " " + s.texts.tr("shop.short", {{"tips", "3"}});
    EXPECT_TRUE(shows(*face, line)) << line;
    // A disabled button refuses the press and the call returns false, so the card cannot be bought
    // by its name either.
    EXPECT_FALSE(s.ui.press_named("card_" + first));
    EXPECT_EQ(button(s.ui, "PatchUp"), nullptr);
    // The focus is never on a disabled face.
    ASSERT_TRUE(s.ui.focused());
    EXPECT_FALSE(dynamic_cast<Button*>(s.ui.focused())->disabled);

    // One life short and tips for everything: the patch-up shows, and a purchase rebuilds in place.
    f.run.lives = f.run.max_lives - 1;
    f.run.tips = 10000;
    // The first shop and its buttons are gone after this, face among them, so each button is
    // looked up by name from here on.
    shop = s.show<ShopScreen>();
    ASSERT_TRUE(button(s.ui, "PatchUp"));
    EXPECT_FALSE(button(s.ui, "card_" + first)->disabled);
    ASSERT_TRUE(s.ui.press_named("card_" + first));
    // An update with no time passing. The checks below look at the controls as they stand after
    // it: the bought card gone and the new balance shown.
    s.ui.update(0.0);
    EXPECT_EQ(f.run.upgrade_level(first), 1);
    EXPECT_EQ(button(s.ui, "card_" + first), nullptr);
    // The balance is 10000 less the price, formatted by the same function as other amounts.
    EXPECT_TRUE(shows(shop->top(), TextArgs::amount(10000 - price, "en")));
    // The stock is read after the purchase, so its front is a card still for sale and not the one
    // just bought.
    EXPECT_EQ(s.ui.focused(), s.ui.find("card_" + f.shop_stock.front()));
    ASSERT_TRUE(s.ui.press_named("PatchUp"));
    s.ui.update(0.0);
    EXPECT_EQ(f.run.lives, f.run.max_lives);
    EXPECT_EQ(button(s.ui, "PatchUp"), nullptr);
    // The visit's rerolls run out and the button stays, disabled.
    for (int i = 0; i < shipped().t_int("run", "shop_rerolls_per_visit"); ++i)
        ASSERT_TRUE(s.ui.press_named("RerollStock"));
    s.ui.update(0.0);
    ASSERT_TRUE(button(s.ui, "RerollStock"));
    EXPECT_TRUE(button(s.ui, "RerollStock")->disabled);
    ASSERT_TRUE(s.ui.press_named("Leave"));
    EXPECT_NE(f.step, Step::SHOP);
}

TEST(BreakRoomScreen, NoLifeOptionAtFullLives)
{
    Session s;
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    // A reference into the run: changes made through it below are seen by the next screen that is
    // shown.
    RunFlow& f = s.flow();
    f.step = Step::BREAK_ROOM;
    f.run.lives = f.run.max_lives;
    auto room = s.show<BreakRoomScreen>();
    EXPECT_EQ(button(s.ui, "Option_life"), nullptr);
    ASSERT_TRUE(button(s.ui, "Option_tips"));
    // The whole line is pinned, payout included, so a change to that amount in the shipped tables
    // has to be made here too.
    EXPECT_EQ(button(s.ui, "Option_tips")->text(), "Count the tips: +60 tips");

    // A new screen is shown after the change, because the options depend on the lives at the time
    // it is built.
    f.run.lives = f.run.max_lives - 1;
    room = s.show<BreakRoomScreen>();
    ASSERT_TRUE(button(s.ui, "Option_life"));
    EXPECT_EQ(s.ui.focused(), button(s.ui, "Option_life"));
    ASSERT_TRUE(s.ui.press_named("Option_life"));
    // One life was missing, so a single rest brings the run back to its maximum.
    EXPECT_EQ(f.run.lives, f.run.max_lives);
    // The rest taken sparkles at its option.
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].first, "reward_pick");
}

TEST(PreLevelScreen, GuestCountComesFromTheLevelsOwnSetupAndLeavesTheRunAlone)
{
    Session s;
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    // A copy of the whole run as data. Asking for the guest count must leave each value in it as
    // it was, or merely looking at the briefing would change the game.
    Json before = s.flow().run.to_dict();
    int count = s.flow().guest_count();
    EXPECT_EQ(s.flow().run.to_dict(), before);
    EXPECT_GT(count, 0);

    bool started = false;
    // The callback writes to a local by reference. The screen is declared after that local and so
    // is destroyed first.
    auto pre = s.show<PreLevelScreen>([&] { started = true; });
    // Built from the count the run gave, so the briefing and the level's own setup have to agree.
    std::string goal = s.texts.tr(
        "prelevel.goal", {{"guests", std::to_string(count)}, {"lives", std::to_string(s.flow().run.lives)}});
    EXPECT_TRUE(shows(pre->top(), goal)) << goal;
    EXPECT_EQ(s.ui.focused(), button(s.ui, "Start"));
    ASSERT_TRUE(s.ui.press_named("Start"));
    // Start does nothing here but call back; the host decides what follows.
    EXPECT_TRUE(started);
}

TEST(PreLevelScreen, EventsRowListsEachEventOnceOrNone)
{
    struct Case
    {
        std::string level;
        std::vector<std::string> shown;
    };
    // From no events to two different ones. Whole lists are compared, so the order counts as well
    // as the ids.
    const Case cases[] = {
        {"canal_1", {}},
        {"dome_2b", {"double_order"}},
        {"dome_3b", {"blackout", "double_order"}},
    };
    for (const Case& c : cases)
    {
        const Defs::LevelDef* level = shipped().level(c.level);
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(PreLevelScreen::event_ids(shipped(), *level), c.shown) << c.level;
    }
}

TEST(ResultsScreen, SeededRunNeverShowsANewBestButTheBestRow)
{
    for (bool seeded : {false, true})
    {
        // A new user folder for each turn, so the first result does not become the best that the
        // second has to beat.
        Session s;
        Json opts{{"difficulty", "standard"}};
        if (seeded)
            opts["seed"] = "K7Q2-M9XD";
        s.runs.start_run(opts);
        s.walk_to(Step::LEVEL);
        // Loses the first level with no lives left, which takes the run straight to its results.
        s.finish(false);
        ASSERT_EQ(s.flow().step, Step::RESULTS);
        auto results = s.show<ResultsScreen>(&s.save, &s.achievements, ResultsScreen::Actions{});
        // With nothing saved before, the unseeded run sets a new best. The seeded one may not
        // claim it and shows the row with the best so far instead, so exactly one of the two is
        // present each time.
        EXPECT_EQ(results->top().find("new_best") != nullptr, !seeded) << seeded;
        EXPECT_EQ(results->top().find("row_best") != nullptr, seeded) << seeded;
        EXPECT_TRUE(shows(results->top(), "Run over"));
        EXPECT_TRUE(shows(results->top(), "Seed: " + s.flow().run.seed_text));
        EXPECT_EQ(s.ui.focused(), button(s.ui, "NewRun"));
    }
}

TEST(RunScreens, EveryTextOfEachScreenIsTranslatedInDanish)
{
    Session s("da");
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    // An empty function is enough, since Start is not pressed in this test.
    auto pre = s.show<PreLevelScreen>(std::function<void()>{});
    s.finish(true);
    // The earlier screens stay alive while the next are built, so all three can be read in one
    // loop at the end.
    auto tally = s.show<TallyScreen>();
    auto reward = s.show<RewardScreen>();
    for (RunScreen* screen : std::initializer_list<RunScreen*>{pre.get(), tally.get(), reward.get()})
        for (const std::string& text : texts_under(screen->top()))
            EXPECT_FALSE(text.find("ui.") == 0 || text.find("prelevel.") == 0 || text.find("bark.") == 0 ||
                         text.find("node.") == 0)
                << text;
    // The loop above would also pass with English texts. This line proves that the Danish table is
    // the one in use.
    EXPECT_TRUE(shows(tally->top(), "Aftenens regnskab"));
}

namespace
{
// Every control the keyboard and pad can reach from the focus by the four directions.
std::set<Control*> reachable(UiRoot& ui)
{
    // A search over the controls: each one found is tried in all four directions, and wherever the
    // focus lands is put on the list. A control already seen is dropped, which is what ends the
    // search.
    std::set<Control*> seen;
    std::vector<Control*> todo = {ui.focused()};
    while (!todo.empty())
    {
        Control* at = todo.back();
        todo.pop_back();
        // Skips an empty focus as well as a control already seen, so an interface without focus
        // gives an empty set.
        if (!at || !seen.insert(at).second)
            continue;
        for (Control::Dir d : {Control::Dir::LEFT, Control::Dir::RIGHT, Control::Dir::UP, Control::Dir::DOWN})
        {
            // Put back before each direction, because navigate has moved the focus. Without this
            // the four directions would be tried from different controls.
            ui.set_focus(at);
            ui.navigate(d);
            todo.push_back(ui.focused());
        }
    }
    return seen;
}
} // namespace

TEST(RunScreens, KeysAndPadReachEveryEnabledControlAndNoDisabledOne)
{
    Session s;
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    s.finish(true);
    // A reroll left and the bonus life on offer give the screen its extra controls, three besides
    // the cards in the count below.
    s.flow().run.rerolls_left = 1;
    s.flow().offer_bonus_life = true;
    auto reward = s.show<RewardScreen>();
    std::vector<Control*> all = s.ui.focusables();
    EXPECT_EQ(all.size(), s.flow().offer.size() + 3);
    std::set<Control*> got = reachable(s.ui);
    // Equal sets check both ways: no control is out of reach, and the keys lead to none that is
    // not on the list.
    EXPECT_EQ(got, std::set<Control*>(all.begin(), all.end()));
    // Removed before the shop is built, so that its controls are not among the focusables counted
    // next.
    reward.reset();
    s.ui.update(0.0);

    RunFlow& f = s.flow();
    f.step = Step::SHOP;
    Shop::open(f);
    f.run.lives = f.run.max_lives - 1;
    // Exactly the price of the last card, so any dearer card is disabled and the search has faces
    // it must step over.
    f.run.tips = Shop::price(f, f.shop_stock.back());
    auto shop = s.show<ShopScreen>();
    all = s.ui.focusables();
    got = reachable(s.ui);
    EXPECT_EQ(got, std::set<Control*>(all.begin(), all.end()));
    // The two sets could agree and still both hold a disabled button, so each one is checked by
    // itself.
    for (Control* c : got)
        EXPECT_FALSE(dynamic_cast<Button*>(c) && dynamic_cast<Button*>(c)->disabled) << c->name;
}

namespace
{
// Strict comparisons: boxes that only share an edge do not overlap. One from 0 to 10 and one
// starting at 10 give 10 < 10, which is false.
bool overlap(const Rect& a, const Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Vela's menu lines: one of hers for the situation in the barks, filled into "ui.vela_says".
std::set<std::string> vela_lines(const Translations& texts, const std::string& situation)
{
    // Builds each line in the language of the given table, so the same check works for English and
    // Danish. The bark's own text is translated first and then put into the frame around it.
    std::set<std::string> out;
    for (const Json& rec : shipped().barks["barks"])
        if (rec["speaker"] == "vela" && rec["situation"] == situation)
            out.insert(texts.tr("ui.vela_says", {{"line", texts.tr(rec["key"].get<std::string>())}}));
    return out;
}
} // namespace

TEST(RewardScreen, VelaSpeaksInABubbleThatCoversNoControlAndAPickBurstsAtItsCard)
{
    std::string first_line;
    // English comes twice, with a session in Danish between, so the second English line can be
    // compared with the first.
    for (const char* lang : {"en", "da", "en"})
    {
        Session s(lang);
        // The seed is fixed, which makes the sessions play the same run; the line she says has to
        // follow from it.
        s.runs.start_run(Json{{"difficulty", "standard"}, {"seed", "K7Q2-M9XD"}});
        s.walk_to(Step::LEVEL);
        s.finish(true);
        ASSERT_EQ(s.flow().step, Step::REWARD);
        auto reward = s.show<RewardScreen>();
        auto* bubble = dynamic_cast<VelaBubble*>(reward->top().find("bark"));
        ASSERT_TRUE(bubble) << lang;
        const std::string line = bubble->label().text();
        EXPECT_TRUE(vela_lines(s.texts, "upgrade_pick").count(line)) << line;
        // The same run gives the same line.
        if (std::string(lang) == "en")
        {
            // The first English turn only stores its line, and the check after it holds by itself.
            // The comparison counts on the last turn.
            if (first_line.empty())
                first_line = line;
            EXPECT_EQ(line, first_line);
        }
        for (Control* c : s.ui.focusables())
            EXPECT_FALSE(overlap(bubble->rect(), c->rect())) << c->name;

        const std::string card = s.flow().offer.front();
        // The rectangle is copied before the press, since the pick moves the run on and the card's
        // control need not stay.
        const Rect face = s.ui.find("card_" + card)->rect();
        ASSERT_TRUE(s.ui.press_named("card_" + card));
        ASSERT_EQ(s.bursts.size(), 1u);
        EXPECT_EQ(s.bursts[0].first, "reward_pick");
        // The burst may be anywhere on the card; its exact point is left open.
        EXPECT_TRUE(face.contains(s.bursts[0].second.x, s.bursts[0].second.y));
    }
}

TEST(ResultsScreen, VelaSaysHerEndLineAndANewBestBurstsOnceAtItsLine)
{
    Session s;
    s.runs.start_run(Json{{"difficulty", "standard"}});
    s.walk_to(Step::LEVEL);
    s.finish(false);
    ASSERT_EQ(s.flow().step, Step::RESULTS);
    // Makes sure of the starting point: without a new best in the results there would be no burst
    // to wait for.
    ASSERT_TRUE(JsonRead::opt_bool(s.runs.last_results, "new_best"));
    auto results = s.show<ResultsScreen>(&s.save, &s.achievements, ResultsScreen::Actions{});
    auto* bubble = dynamic_cast<VelaBubble*>(results->top().find("bark"));
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(vela_lines(s.texts, "defeat").count(bubble->label().text())) << bubble->label().text();
    // The burst waits for the line's place.
    EXPECT_TRUE(s.bursts.empty());
    // The first update after show(), and the moment the burst is due. By then the new best line
    // has its rectangle, and the burst must lie inside it.
    s.ui.update(0.0);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].first, "new_best");
    EXPECT_TRUE(results->top().find("new_best")->rect().contains(s.bursts[0].second.x, s.bursts[0].second.y));
    // Built again (a change of language): no second celebration.
    results->rebuild();
    s.ui.update(0.0);
    EXPECT_EQ(s.bursts.size(), 1u);
}

TEST(ShopScreen, APurchaseBurstsAtTheCardBought)
{
    Session s;
    RunFlow& f = s.stand_at_shop();
    ASSERT_FALSE(f.shop_stock.empty());
    const std::string card = f.shop_stock.front();
    // Just enough for this card, which also shows that a price equal to the tips can be paid.
    f.run.tips = Shop::price(f, card);
    auto shop = s.show<ShopScreen>();
    // Copied before the press, because a bought card's button disappears from the shop and its
    // place could not be asked for afterwards.
    const Rect face = s.ui.find("card_" + card)->rect();
    ASSERT_TRUE(s.ui.press_named("card_" + card));
    EXPECT_EQ(f.run.upgrade_level(card), 1);
    ASSERT_EQ(s.bursts.size(), 1u);
    EXPECT_EQ(s.bursts[0].first, "shop_buy");
    EXPECT_TRUE(face.contains(s.bursts[0].second.x, s.bursts[0].second.y));
}
