/*
 * Drives whole runs through the run service and checks what it leaves behind in memory, on disk
 * and on screen. Each decision goes to `RunState`, which moves the flow on, saves the run file and
 * asks for the next screen; the end of a run credits the profile and removes that file. Opening
 * the same folder again stands for a restarted game, which is how continuing, crashes and damaged
 * files are tested. The recurring rule is that a decision counts once, however often it is
 * reported or wherever the game was stopped.
 */
#include "services/RunState.hpp"
#include "content/JsonRead.hpp"
#include "content/TextFile.hpp"
#include "run/JsonStore.hpp"
#include "run/ProfileProgress.hpp"
#include "run/Shop.hpp"
#include "sim/LevelSim.hpp"
#include "sim/ReplayRecord.hpp"
#include "support/CrashFiles.hpp"
#include "support/FakeStoreClient.hpp"
#include "support/LogCapture.hpp"
#include "support/RunFixture.hpp"
#include "support/TempDir.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
namespace fs = std::filesystem;
using Step = RunFlow::Step;

// The three services of a game session over one user folder. `open` again is a restarted game.
struct Game
{
    TempDir dir;
    std::string user = dir.path() + "/user";
    std::unique_ptr<SaveSystem> save;
    std::unique_ptr<Achievements> achievements;
    std::unique_ptr<RunState> runs;
    std::vector<std::string> screens;
    std::vector<std::string> sounds;

    Game() { open(); }
    // Builds the services anew over the same folder, so only what reached the disk survives. Crash
    // tests pass their own file layer here.
    void open(StoreFiles& files = StoreFiles::system())
    {
        // Torn down in reverse order of building, because the run service is built on the other
        // two and the achievements on the save system.
        runs.reset();
        achievements.reset();
        save = std::make_unique<SaveSystem>(user, files);
        achievements =
            std::make_unique<Achievements>(*save, RunFixture::content(), [] { return std::int64_t{1}; });
        // The seed source, the clock and the credit date are all fixed, so two runs with the same
        // decisions can be compared field by field.
        runs = std::make_unique<RunState>(*save, *achievements, RunFixture::content(),
                                          [] { return "TEST-7890"; });
        runs->credit_date = [] { return std::string("2026-01-02 03:04:05"); };
        // The handlers belong to the new service and have to be attached at each opening. The
        // recorded screens and sounds are not cleared, so a test that wants only the later ones
        // clears them itself.
        runs->on_screen_requested([this](const std::string& s) { screens.push_back(s); });
        runs->on_sound([this](const std::string& s) { sounds.push_back(s); });
    }
    std::string run_path() const { return user + "/run.json"; }
    // Read from disk each time, not from the service, so a check on it proves that the save took
    // place.
    Json run_file() const { return JsonStore::load_file(run_path()).data; }
    Json profile_file() const { return JsonStore::load_file(user + "/profile.json").data; }
    int lifetime(const std::string& key) const
    {
        return JsonRead::opt_int(JsonRead::opt_object(profile_file(), "lifetime"), key);
    }
    std::string last_screen() const { return screens.empty() ? "" : screens.back(); }
    // Valid only while a run is held, because it dereferences an optional without asking.
    RunFlow& flow() { return *runs->flow; }
};

// A negative `lives` keeps the lives the level began with, so that 0 can still mean none left. The
// other figures are fixed to make totals predictable.
LevelOutcome outcome(const LevelSetup& setup, bool cleared, int lives = -1)
{
    LevelOutcome out;
    out.cleared = cleared;
    out.lives = lives < 0 ? setup.lives : lives;
    out.score = 100;
    out.tips = 10;
    out.guests_satisfied = 5;
    return out;
}

// Plays the level at hand through the service: cleared unless `cleared` says otherwise.
bool play_level(RunState& runs, bool cleared = true)
{
    // The setup is empty when the run does not stand at a level, and then there is nothing to
    // finish.
    std::optional<LevelSetup> setup = runs.level_setup();
    if (!setup)
        return false;
    return runs.finish_level(outcome(*setup, cleared), Json::array());
}

// One decision of a simple player at whatever step the run stands; false at the results.
bool decide(RunState& runs, int level_to_fail = 4)
{
    // Takes the first option at every step, so two walks from the same seed make the same
    // decisions. The answer of the service is passed on, so a refused decision also ends a loop
    // around this.
    RunFlow& f = *runs.flow;
    switch (f.step)
    {
    case Step::CHOOSE:
        return runs.choose(f.choices().front().id);
    case Step::LEVEL:
        // With the default of 4, three levels are cleared; at the fourth, 3 + 1 < 4 is false, so
        // it is lost and the run ends there.
        return play_level(runs, f.run.levels_cleared + 1 < level_to_fail);
    case Step::REWARD:
        // An offer can be empty, and `front` on an empty list is undefined, so the step is skipped
        // instead.
        return f.offer.empty() ? runs.skip() : runs.pick(f.offer.front());
    case Step::RELIC:
        return runs.pick_relic(f.relic_offer.front());
    case Step::SHOP:
        return runs.leave_shop();
    case Step::BREAK_ROOM:
        return runs.break_room(Shop::break_room_options(f).front());
    case Step::RESULTS:
        return false;
    }
    return false;
}
} // namespace

TEST(RunState, EveryDecisionIsSavedAndAnsweredWithItsScreen)
{
    Game g;
    // A seed of blanks counts as none: one is drawn, the run is not marked as seeded, and the
    // remembered options drop the entry.
    g.runs->start_run(Json{{"difficulty", "standard"}, {"seed", " "}});
    EXPECT_EQ(g.screens, std::vector<std::string>{"route"});
    EXPECT_EQ(g.flow().run.seed_text, "TEST-7890");
    EXPECT_FALSE(g.flow().run.seeded);
    EXPECT_EQ(g.runs->last_opts, (Json{{"difficulty", "standard"}}));
    ASSERT_TRUE(fs::exists(g.run_path()));

    // Copied, because the choice moves the run on and changes what can be chosen.
    std::string node = g.flow().choices().front().id;
    ASSERT_TRUE(g.runs->choose(node));
    EXPECT_EQ(g.last_screen(), "pre_level");
    EXPECT_EQ(g.sounds.back(), "route_select");
    EXPECT_EQ(JsonRead::opt_object(g.run_file(), "choices").size(), 1u);

    g.runs->auto_catch = true;
    std::optional<LevelSetup> setup = g.runs->level_setup();
    ASSERT_TRUE(setup.has_value());
    EXPECT_TRUE(setup->auto_catch);
    // Asking for the setup already saves the mark, before anything is played, so a game stopped
    // inside the level can be told apart.
    EXPECT_TRUE(JsonRead::opt_bool(g.run_file(), "level_in_progress"));

    ASSERT_TRUE(g.runs->finish_level(outcome(*setup, true), Json::array()));
    EXPECT_EQ(g.last_screen(), "tally");
    EXPECT_EQ(JsonRead::opt_int(g.runs->last_sim_summary, "score"), 100);
    EXPECT_EQ(g.lifetime("levels_played"), 1) << "the profile is saved after every level";
    EXPECT_FALSE(JsonRead::opt_bool(g.run_file(), "level_in_progress"));
    // The tally is only a screen. The run has already moved to its reward, both in memory and on
    // disk, so a stop during the tally loses nothing.
    EXPECT_EQ(JsonRead::opt_string(g.run_file()["pending"], "step"), "reward");

    ASSERT_TRUE(g.runs->after_tally());
    EXPECT_EQ(g.last_screen(), "reward");
    std::string card = g.flow().offer.front();
    ASSERT_TRUE(g.runs->pick(card));
    EXPECT_EQ(g.last_screen(), "route");
    EXPECT_EQ(g.sounds.back(), "upgrade_pick");
    EXPECT_EQ(g.flow().run.upgrade_level(card), 1);
    // The same level read back from the file, to show that the pick was saved and not just
    // applied.
    EXPECT_EQ(RunData::from_dict(g.run_file(), RunFixture::content())->upgrade_level(card), 1);

    // A continue in a restarted game comes back to the same step with the same record.
    Json before = g.flow().run.to_dict();
    // From here on only the files are left to go by.
    g.open();
    ASSERT_TRUE(g.runs->continue_run());
    EXPECT_EQ(g.last_screen(), "route");
    EXPECT_EQ(g.flow().run.to_dict(), before);
}

// Reward and relic share a screen, so seven steps lead to six different ones. A level leads to its
// pre-level screen, so a continued run waits there before any play.
TEST(RunState, StepToScreenTable)
{
    const std::pair<Step, const char*> table[] = {{Step::CHOOSE, "route"},   {Step::LEVEL, "pre_level"},
                                                  {Step::REWARD, "reward"},  {Step::RELIC, "reward"},
                                                  {Step::SHOP, "shop"},      {Step::BREAK_ROOM, "break_room"},
                                                  {Step::RESULTS, "results"}};
    for (const auto& [step, screen] : table)
        EXPECT_EQ(RunState::screen_for_step(step), screen) << RunFlow::step_name(step);
    EXPECT_EQ(RunState::run_screens().size(), 7u);
}

// Reports every action a second time, at the step where it was valid and at later ones. A refusal
// has to leave the screens, the files and the profile as they were.
TEST(RunState, DoublePressesNeverAdvanceOrCreditTwice)
{
    Game g;
    g.runs->start_run(Json{{"seed", "abcd-2345"}});
    EXPECT_TRUE(g.flow().run.seeded);
    std::string node = g.flow().choices().front().id;
    ASSERT_TRUE(g.runs->choose(node));
    EXPECT_FALSE(g.runs->choose(node)) << "the second press finds the run at its level";

    std::optional<LevelSetup> setup = g.runs->level_setup();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(g.runs->finish_level(outcome(*setup, true), Json::array()));
    // The game view reporting the end twice (key and pad in one frame): one tally, one credit.
    std::size_t screens = g.screens.size();
    EXPECT_FALSE(g.runs->finish_level(outcome(*setup, true), Json::array()));
    EXPECT_EQ(g.screens.size(), screens);
    EXPECT_EQ(g.lifetime("levels_played"), 1);
    EXPECT_EQ(g.flow().run.levels_cleared, 1);

    // Picked without passing the tally first, which works because the flow already stands at the
    // reward.
    std::string card = g.flow().offer.front();
    Json saved = g.run_file();
    ASSERT_TRUE(g.runs->pick(card));
    screens = g.screens.size();
    // Taken right after the pick, as the measure for all the refused calls below.
    Json after = g.run_file();
    EXPECT_FALSE(g.runs->pick(card));
    EXPECT_FALSE(g.runs->skip());
    EXPECT_FALSE(g.runs->reroll());
    EXPECT_FALSE(g.runs->leave_shop());
    EXPECT_FALSE(g.runs->finish_level(outcome(*setup, true), Json::array()));
    EXPECT_FALSE(g.runs->level_setup().has_value());
    EXPECT_EQ(g.screens.size(), screens) << "a refused press requests no screen";
    EXPECT_EQ(g.run_file(), after);
    // Makes sure the comparison above means something: the valid pick did change the file, so a
    // second one would have shown.
    EXPECT_NE(saved, after);
    EXPECT_EQ(g.flow().run.upgrade_level(card), 1);

    // The end of the run happens once, however it is reported.
    ASSERT_TRUE(g.runs->abandon());
    EXPECT_EQ(g.last_screen(), "results");
    EXPECT_FALSE(g.runs->abandon());
    EXPECT_FALSE(g.runs->finish_level(outcome(*setup, false), Json::array()));
    // Saving after the end must neither credit the run again nor bring its file back.
    g.runs->save_now();
    EXPECT_EQ(g.lifetime("runs"), 1);
    EXPECT_EQ(JsonRead::opt_array(g.profile_file(), "archive").size(), 1u);
    EXPECT_FALSE(fs::exists(g.run_path())) << "an ended run leaves no run file";
    EXPECT_FALSE(g.runs->has_run());
    EXPECT_TRUE(g.runs->flow.has_value()) << "the results screen still reads the ended run";
}

// Two kinds of refusal are told apart. A bad choice that belongs to the current step asks for the
// same screen again, so the player can choose anew; an action of some other step is ignored
// without any screen.
TEST(RunState, RefusedChoiceAtItsStepShowsTheSameScreenAgain)
{
    Game g;
    g.runs->start_run(Json::object());
    ASSERT_TRUE(g.runs->choose(g.flow().choices().front().id));
    ASSERT_TRUE(play_level(*g.runs));
    g.screens.clear();
    LogCapture log;
    EXPECT_FALSE(g.runs->pick("not_offered"));
    EXPECT_FALSE(g.runs->take_bonus_life()) << "no bonus life on a plain level's reward";
    EXPECT_EQ(g.screens, (std::vector<std::string>{"reward", "reward"}));
    EXPECT_EQ(g.flow().step, Step::REWARD);
    // Buying belongs to the shop and choosing a node to the route, so at a reward both are ignored
    // and the count stays at 2.
    EXPECT_FALSE(g.runs->buy("anything"));
    EXPECT_FALSE(g.runs->choose("nowhere"));
    EXPECT_EQ(g.screens.size(), 2u);
}

TEST(RunState, LivesLostAreSavedAtOnceAndARunWithNoneLeftEndsOnContinue)
{
    Game g;
    g.runs->start_run(Json::object());
    int lives = g.flow().run.lives;
    // The test loses one life and then needs at least one left to play on with.
    ASSERT_GE(lives, 2);
    ASSERT_TRUE(g.runs->choose(g.flow().choices().front().id));
    ASSERT_TRUE(g.runs->level_setup());
    // The argument is the number of lives left, not the number lost. That is why the same report
    // arriving twice can be recognized and refused.
    ASSERT_TRUE(g.runs->on_life_lost(lives - 1));
    EXPECT_FALSE(g.runs->on_life_lost(lives - 1)) << "the same loss reported again";
    EXPECT_EQ(JsonRead::opt_int(g.run_file(), "lives"), lives - 1);

    // The game stops inside the level: it comes back on the pre-level screen, the life still lost.
    g.open();
    ASSERT_TRUE(g.runs->continue_run());
    EXPECT_EQ(g.last_screen(), "pre_level");
    EXPECT_EQ(g.flow().run.lives, lives - 1);

    // The level starts over, but with the reduced count, so stopping the game does not win a life
    // back.
    std::optional<LevelSetup> setup = g.runs->level_setup();
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->lives, lives - 1);
    ASSERT_TRUE(g.runs->on_life_lost(0));
    EXPECT_EQ(JsonRead::opt_int(g.run_file(), "lives"), 0) << "the last life is saved as 0";
    // Having no lives does not end the run by itself; that is left to the end of the level, or to
    // the continue below.
    EXPECT_FALSE(JsonRead::opt_bool(g.run_file(), "ended"));

    // Stopped before the level's end: the continued run fails at once, credited once.
    g.open();
    // The list carries on across openings, so it is emptied to see only what the continue asks
    // for.
    g.screens.clear();
    // Still answers true, as there was a run to load, although it goes straight to the results.
    ASSERT_TRUE(g.runs->continue_run());
    EXPECT_EQ(g.screens, std::vector<std::string>{"results"});
    EXPECT_TRUE(g.flow().run.ended);
    EXPECT_FALSE(g.flow().run.won);
    EXPECT_FALSE(g.runs->has_run());
    EXPECT_FALSE(fs::exists(g.run_path()));
    EXPECT_EQ(g.lifetime("runs"), 1);
    g.open();
    EXPECT_FALSE(g.runs->continue_run());
    EXPECT_EQ(g.lifetime("runs"), 1);
}

// The menu's question and the continue itself must agree on every kind of file, or the player
// would be offered a run that cannot be opened.
TEST(RunState, ContinueIsOfferedExactlyForRunsThatLoad)
{
    RunFlow good = RunFixture::start();
    Json valid = good.run.to_dict();
    // A record that loads. The faulty records below start as copies of it, so what they change is
    // what makes them fail.
    valid["version"] = 1;
    Json ended = valid;
    ended["ended"] = true;
    Json unknown_card = valid;
    unknown_card["upgrades"] = Json{{"no_such_card", 1}};
    Json escaping = valid;
    escaping["relics"] = Json::array({"../../../etc/passwd"});
    Json newer = valid;
    // A later version is turned down whatever else the file holds, here with a map that is not
    // even of the right type.
    newer["version"] = 99;
    newer["map"] = "something this build cannot read";
    const std::pair<const char*, std::string> files[] = {
        {"missing", ""},
        {"valid", valid.dump()},
        {"ended", ended.dump()},
        {"not json", "{cut off"},
        {"fails the run check", unknown_card.dump()},
        {"an id that would leave the folder", escaping.dump()},
        {"newer version", newer.dump()},
        {"not an object", "[1, 2]"},
    };
    for (const auto& [what, text] : files)
    {
        bool offered = false;
        bool continued = false;
        // Each question gets a game and folder of its own, so nothing the first does to a damaged
        // file can affect the second.
        for (int pass = 0; pass < 2; ++pass)
        {
            Game g;
            // The row without text writes no file at all. The others are written after the
            // services are open, so the run file has to be read when asked for, not at start-up.
            if (!text.empty())
                TextFile::write(g.run_path(), text);
            if (pass == 0)
                offered = g.runs->has_saved_run();
            else
                continued = g.runs->continue_run();
        }
        EXPECT_EQ(offered, continued) << what;
        EXPECT_EQ(continued, std::string(what) == "valid") << what;
    }
}

TEST(RunState, RestartAndDiscardRecordTheOldRunAsLost)
{
    Game g;
    g.runs->start_run(Json{{"difficulty", "standard"}, {"starter_pack", "sturdy"}, {"seed", "ABCD-2345"}});
    ASSERT_TRUE(g.runs->choose(g.flow().choices().front().id));
    // Ends the run under way as a lost one and starts another from the same options, which is why
    // the starter pack carries over. The typed seed does not.
    g.runs->restart_run();
    EXPECT_EQ(g.lifetime("runs"), 1);
    EXPECT_EQ(g.flow().run.starter_pack, "sturdy");
    EXPECT_EQ(g.flow().run.seed_text, "TEST-7890") << "a restart draws a new seed";
    EXPECT_FALSE(g.flow().run.seeded);
    EXPECT_EQ(g.last_screen(), "route");
    EXPECT_TRUE(fs::exists(g.run_path()));

    g.open();
    // Works from the saved file alone: the run was not continued after the restart, yet it is
    // credited, which makes two.
    g.runs->discard_saved_run();
    EXPECT_EQ(g.lifetime("runs"), 2);
    EXPECT_FALSE(fs::exists(g.run_path()));
    EXPECT_FALSE(g.runs->flow.has_value());
    g.runs->discard_saved_run();
    EXPECT_EQ(g.lifetime("runs"), 2) << "nothing left to discard";
}

TEST(RunState, TutorialRunsInTheFirstTwoSlotsOfAFirstRun)
{
    Game g;
    EXPECT_FALSE(g.runs->tutorial_active()) << "no run";
    g.runs->start_run(Json::object());
    EXPECT_TRUE(g.runs->tutorial_active()) << "a fresh profile's first run";
    g.runs->tutorial_step = RunState::TUTORIAL_DONE;
    EXPECT_FALSE(g.runs->tutorial_active());
    g.runs->tutorial_step = 0;
    // Slots count from 0, so 2 is the third one and the first beyond the tutorial.
    g.flow().run.slot_index = 2;
    EXPECT_FALSE(g.runs->tutorial_active());
    g.save->profile().tutorial_done = true;
    // The step is still 0 and the run is new, so only the profile's flag can keep the tutorial
    // away.
    g.runs->start_run(Json::object());
    EXPECT_FALSE(g.runs->tutorial_active());
}

TEST(RunState, ToastsForSavesAndAchievements)
{
    Game g;
    std::vector<std::pair<std::string, TextArgs::Args>> toasts;
    g.runs->on_toast(
        [&](const std::string& key, const TextArgs::Args& args) {
            toasts.push_back({key, args});
        });
    g.achievements->unlock("FIRST_SHIFT");
    // A repeated unlock brings no second toast.
    g.achievements->unlock("FIRST_SHIFT");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, "achievement.unlocked");
    // The argument is itself a text key, not the finished name.
    EXPECT_EQ(toasts[0].second, (TextArgs::Args{{"name", "achievement.FIRST_SHIFT.name"}}));

    TextFile::write(g.run_path(), "{cut");
    // The backup is damaged too, so neither file can supply a run. The question is then answered
    // with no, and the player is told.
    TextFile::write(g.run_path() + ".bak", "{cut too");
    EXPECT_FALSE(g.runs->has_saved_run());
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1].first, "save.reset_corrupt");
}

// The game killed between any two steps of any save of a whole run, then started again: the run
// continues from what was last saved, ends the same way, and is never credited twice.
TEST(RunState, AKillAtAnySaveStepLosesAtMostTheUnsavedDecision)
{
    // The test has two parts. One undisturbed run gives the expected archive entry, the level
    // count and the number of file steps; then the run is repeated once for each of those steps,
    // cut off there and continued.
    Json reference_entry;
    int reference_levels = 0;
    int total_steps = 0;
    {
        Game g;
        CrashFiles counting;
        counting.real_sync = false;
        g.open(counting);
        g.runs->start_run(Json::object());
        // Plays until the results, where `decide` answers false.
        while (decide(*g.runs))
        {
        }
        ASSERT_TRUE(g.flow().run.ended);
        reference_entry = JsonRead::opt_array(g.profile_file(), "archive")[0];
        // Removed here and from each later entry, so that only the run itself is compared.
        reference_entry.erase("date");
        reference_levels = g.lifetime("levels_played");
        total_steps = static_cast<int>(counting.steps.size());
    }
    // Guards the loop below, which would prove little if hardly any step were counted.
    ASSERT_GT(total_steps, 50);

    for (int limit = 0; limit < total_steps; ++limit)
    {
        LogCapture log; // the dead process's failed writes
        Game g;
        CrashFiles after;
        // Declared outside the inner block because the reopened services go on using it after that
        // block ends.
        after.real_sync = false;
        {
            CrashFiles files;
            files.real_sync = false;
            files.limit = limit;
            // Odd limits also tear the write: limit 4 stops cleanly, limit 5 leaves a partial one.
            files.tear_write = limit % 2 == 1;
            g.open(files);
            g.runs->start_run(Json::object());
            // Stops as soon as the process counts as dead, since later decisions could not have
            // happened. The cap of 200 keeps a run that makes no progress from looping for ever.
            for (int i = 0; i < 200 && !files.dead && decide(*g.runs); ++i)
            {
            }
            // Replaces the services while `files` still exists, as the old ones were working
            // through it.
            g.open(after); // the restart
        }
        // Nothing to continue means killed before the first save, or after the run's end.
        if (g.runs->continue_run())
            for (int i = 0; i < 200 && decide(*g.runs); ++i)
            {
            }
        int runs = g.lifetime("runs");
        // None is allowed too: a kill before the first save leaves no run to credit.
        EXPECT_LE(runs, 1) << "limit " << limit;
        // A level repeated after a kill must not be counted a second time.
        EXPECT_LE(g.lifetime("levels_played"), reference_levels) << "limit " << limit;
        // Only a credited run has an archive entry. It has to match the undisturbed one
        // completely, whichever step was cut off.
        if (runs == 1)
        {
            Json entry = JsonRead::opt_array(g.profile_file(), "archive")[0];
            entry.erase("date");
            EXPECT_EQ(entry, reference_entry) << "limit " << limit;
        }
        // One broken step is enough to look into, so the remaining limits are not tried.
        if (HasFailure())
            break;
    }
}

TEST(RunState, InstallsTheStoreLinkAtStartUp)
{
    Game g;
    EXPECT_FALSE(g.runs->store().active()) << "no binding in this build";
    auto client = std::make_unique<FakeStoreClient>();
    // Kept because the client is moved into the service next; the reference is good only as long
    // as that service lives.
    FakeStoreClient& store = *client;
    // Has to exist before the service is built, as the line looked for below is logged by its
    // constructor.
    LogCapture log;
    RunState with_store(
        *g.save, *g.achievements, RunFixture::content(), [] { return "TEST-7890"; }, std::move(client));
    EXPECT_TRUE(with_store.store().active());
    EXPECT_TRUE(log.contains("Steam: client started"));
    // Goes through the shared achievements object, not the new service, to show that building the
    // service put the store behind it.
    g.achievements->unlock("FIRST_SHIFT");
    EXPECT_EQ(store.achieved.count("FIRST_SHIFT"), 1u);
}

TEST(RunState, ARunsEndKeepsTheReplaysOfItsBestAndLastLevelAndTheyPlayBackAlike)
{
    // Real levels: the shipped catalogue.
    static const GameContent content = GameContent::standard();
    TempDir dir;
    SaveSystem save(dir.path());
    Achievements achievements(save, content, [] { return std::int64_t{1}; });
    RunState runs(save, achievements, content, [] { return "TEST-7890"; });
    runs.start_run(Json{{"difficulty", "standard"}});
    // Nobody serves: the first level is lost, and with it the run.
    ASSERT_TRUE(runs.choose(runs.flow->choices().front().id));
    std::optional<LevelSetup> setup = runs.level_setup();
    ASSERT_TRUE(setup.has_value());
    LevelSim sim(runs.content(), *setup);
    // The cap turns a level that never ends into a failed check instead of a hanging test.
    for (int i = 0; i < 200'000 && sim.is_running(); ++i)
        sim.step();
    ASSERT_FALSE(sim.is_running());
    // Hands over the simulation itself instead of a prepared outcome, as the replay has to come
    // from a level that was really played.
    ASSERT_TRUE(runs.finish_level(sim));
    ASSERT_TRUE(runs.flow->run.ended);

    Json entry = JsonStore::load_file(dir.path() + "/profile.json").data["archive"][0];
    const Json& replays = JsonRead::opt_object(entry, "replays");
    // The run had just one level, so both entries describe the same game, but each still gets its
    // own file.
    ASSERT_EQ(replays.size(), 2u) << entry.dump();
    for (const char* key : {"best", "last"})
    {
        std::string path = runs.replays().path_of(JsonRead::opt_string(replays, key));
        std::string text;
        ASSERT_EQ(TextFile::read_file(path, text, 4 << 20), 0) << path;
        ReplayRecord record;
        std::string error;
        ASSERT_TRUE(ReplayRecord::from_json(JsonRead::parse(text), content, record, error)) << error;
        // Simulates the recorded level again and compares the hash of the new log with the stored
        // one.
        EXPECT_EQ(ReplayRecord::hash_text(record.play_back(content)->log_hash()), record.log_hash);
        // Ties the record to the level played above. Without this, a replay of some other game
        // would pass as long as it agreed with itself.
        EXPECT_EQ(record.log_hash, ReplayRecord::hash_text(sim.log_hash()));
    }
}

TEST(RunState, ARunPlayedSlowerAnywhereIsMarkedWithItsSlowestSpeed)
{
    Game g;
    // Must not create a run or fail when there is none.
    g.runs->played_at_speed(70);
    EXPECT_FALSE(g.runs->flow) << "no run, nothing to mark";
    g.runs->start_run(Json{{"difficulty", "standard"}});
    // Outside a level (the route map, the pre-level screen) nothing is played.
    g.runs->played_at_speed(70);
    ASSERT_TRUE(g.runs->choose(g.flow().choices().front().id));
    // The run stands at its level but has not started it, so this 70 is not counted either. As the
    // lowest value in the test, it would show up below if it were.
    g.runs->played_at_speed(70);
    ASSERT_TRUE(g.runs->level_setup());
    ASSERT_TRUE(g.flow().run.level_in_progress);
    // The setting changed during the level, down and back up: the slowest stays.
    for (int pct : {100, 90, 80, 100})
        g.runs->played_at_speed(pct);
    // Of 100, 90, 80 and 100 the lowest is kept, so going back to full speed does not wipe the
    // mark.
    EXPECT_EQ(JsonRead::opt_int(g.flow().run.stats, ProfileProgress::SLOWEST_SPEED_KEY), 80);
    // Lost at once: the run ends and its archive entry says how slow it went.
    ASSERT_TRUE(play_level(*g.runs, false));
    // `play_level` asked for the setup a second time, which a level in progress allows and which
    // leaves the mark in place.
    ASSERT_TRUE(g.flow().run.ended);
    Json entry = g.profile_file()["archive"][0];
    EXPECT_EQ(JsonRead::opt_int(entry, "game_speed_pct"), 80) << entry.dump();

    // A run at full speed all along carries no mark.
    g.runs->start_run(Json{{"difficulty", "standard"}});
    ASSERT_TRUE(g.runs->choose(g.flow().choices().front().id));
    g.runs->played_at_speed(100);
    ASSERT_TRUE(play_level(*g.runs, false));
    // The newest run comes first in the archive, so this is the second run, and it has not taken
    // over the 80 of the one before. At full speed the entry is left out altogether, not written
    // as 100.
    EXPECT_FALSE(g.profile_file()["archive"][0].contains("game_speed_pct"));
}
