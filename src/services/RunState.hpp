#pragma once

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "run/LevelOutcome.hpp"
#include "run/RunFlow.hpp"
#include "services/Achievements.hpp"
#include "services/ReplayShelf.hpp"
#include "services/RunCredit.hpp"
#include "services/SaveSystem.hpp"
#include "services/StoreLink.hpp"
#include "services/TextArgs.hpp"
#include "sim/LevelSetup.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LevelSim;

// The run service: owns the current run and is the one way screens change it. Every decision a
// screen reports is checked against the run's step (a second press of the same button, or a key and
// a pad button in one frame, finds the step moved on and is refused), applied, saved, and answered
// with the screen that belongs to the new step. It credits the profile after every level and once
// at a run's end. It knows no window: the host listens to its notifications.
//
// Made after the save and achievement services and gone before them (it listens to both).
class RunState
{
public:
    using ScreenRequested = std::function<void(const std::string& screen)>;
    using Sound = std::function<void(const std::string& sound)>;
    // A toast: its translation key, and arguments whose values are translation keys as well.
    using Toast = std::function<void(const std::string& key, const TextArgs::Args& keyed_args)>;
    using Seeds = std::function<std::string()>;

    // The tutorial overlay's last step (DONE); the tutorial runs below it.
    static constexpr int TUTORIAL_DONE = 6;

    // The screens of the run, on which cancel means "save and go to the main menu".
    static const std::vector<std::string>& run_screens();
    static std::string screen_for_step(RunFlow::Step step);
    // The toast's text in the current language.
    static std::string toast_text(const Translations& texts, const std::string& key,
                                  const TextArgs::Args& keyed_args);
    // A new seed code from a freshly randomised generator.
    static std::string random_seed();

    // Starts the store link on `store` (none: this build has no store binding) and logs which.
    RunState(SaveSystem& save, Achievements& achievements, const GameContent& catalogue,
             Seeds seeds = random_seed, std::unique_ptr<StoreClient> store = nullptr);
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    void on_screen_requested(ScreenRequested listener);
    void on_sound(Sound listener);
    void on_toast(Toast listener);

    // opts: "difficulty", "fresh_shift", "starter_pack", "seed" as typed.
    void start_run(const Json& opts);
    // False (and nothing requested) when there is no saved run that loads.
    bool continue_run();
    // Ends the current run as abandoned (credited) and starts one with the same options, new seed.
    void restart_run();
    // The saved run is ended as a lost run, credited, and its file removed.
    void discard_saved_run();
    // A run is loaded and has not ended.
    bool has_run() const;
    // The main menu's question: is there a saved run that will load? (Agrees with continue_run.)
    bool has_saved_run();

    bool choose(const std::string& node_id);
    // The setup of the level at hand, saved as in progress; none when the run is not at a level.
    std::optional<LevelSetup> level_setup();
    bool on_life_lost(int lives);
    // The game view's level end; refused while the level still runs or when the run is not at it.
    bool finish_level(const LevelSim& sim);
    bool finish_level(const LevelOutcome& outcome, const Json& event_log);
    bool after_tally();

    bool pick(const std::string& card);
    bool pick_relic(const std::string& id);
    bool skip();
    bool take_bonus_life();
    bool reroll();
    bool buy(const std::string& card);
    bool buy_patch_up();
    bool reroll_shop();
    bool leave_shop();
    bool break_room(const std::string& option);
    bool abandon();
    void save_now();

    bool tutorial_active() const;

    // The catalogue the current run plays (the sandbox one for a catalogue without routes).
    const GameContent& content() const { return *_content; }
    const StoreLink& store() const { return _store; }
    // The replays the archive keeps (the best and the last level of each run).
    const ReplayShelf& replays() const { return _replays; }

    // A tick of the run's level ran at this game speed (percent): a run with any of its play
    // below 100 is marked in the archive, whenever the player changed the setting.
    void played_at_speed(int pct);

    std::optional<RunFlow> flow;
    Json last_sim_summary = Json::object();
    int last_reputation = 0;
    Json last_opts = Json::object();
    Json last_results = Json::object();
    int tutorial_step = 0;
    int city_fx_shown = 0;
    int city_intro_shown = 0;
    // Kept in step with the settings by whoever owns them.
    bool auto_catch = false;
    std::string default_difficulty = ContentIds::Difficulties::STANDARD;
    // The local date the archive gets at a run's end.
    std::function<std::string()> credit_date = RunCredit::local_date;
    // Today in UTC (YYYY-MM-DD), whose daily seed the new-run screen offers.
    std::function<std::string()> utc_today = RunCredit::utc_date;

private:
    bool at(std::initializer_list<RunFlow::Step> steps) const;
    const GameContent& content_for_runs();
    bool load_saved();
    void begin_credit();
    void request(const std::string& screen);
    void request_step();
    void sound(const std::string& id);
    // Writes the run (the finished level credited first), then the profile when it changed; at the
    // run's end the end is credited once and the run file removed after the profile is saved.
    void save(const RunCredit::Level* finished = nullptr);
    // After a choice: the city sound on entering a new city, save, the step's screen.
    bool after_choice(bool accepted);

    SaveSystem& _save;
    Achievements& _achievements;
    const GameContent& _catalogue;
    const GameContent* _content;
    std::unique_ptr<GameContent> _sandbox;
    // Made for each run over the catalogue it plays.
    std::unique_ptr<RunCredit> _credit;
    Seeds _seeds;
    StoreLink _store;
    ReplayShelf _replays;
    std::vector<ScreenRequested> _screen_listeners;
    std::vector<Sound> _sound_listeners;
    std::vector<Toast> _toast_listeners;
};
