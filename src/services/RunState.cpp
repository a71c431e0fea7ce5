/*
 * Moves a run from start to end on behalf of the screens: an action is checked against the flow's
 * step, applied through the flow, Shop or Relics, saved, and in most cases answered with a screen
 * request. Changes to the run reach the disk and the profile credit through save(), so it comes
 * after the change and before the request. flow, _credit and _content belong together: start_run
 * and load_saved set _content first, because the flow and then the credit are built over it.
 * Listeners for screens, sounds and toasts are called directly, in the order they were added.
 */
#include "services/RunState.hpp"

#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "run/DailySeed.hpp"
#include "run/ProfileProgress.hpp"
#include "run/Relics.hpp"
#include "run/SeedCodec.hpp"
#include "run/Shop.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <random>

namespace
{
using Step = RunFlow::Step;

// Strips spaces and tabs from both ends; text made of nothing else becomes empty. For " AB12 " the
// first kept index is 1 and the last is 4, so 4 - 1 + 1 = 4 characters remain.
std::string blank_trimmed(const std::string& text)
{
    std::size_t a = text.find_first_not_of(" \t");
    return a == std::string::npos ? "" : text.substr(a, text.find_last_not_of(" \t") - a + 1);
}
} // namespace

const std::vector<std::string>& RunState::run_screens()
{
    static const std::vector<std::string> screens = {"route", "pre_level",  "tally",  "reward",
                                                     "shop",  "break_room", "results"};
    return screens;
}

// REWARD and RELIC share one screen, which has to look at the step to know which it shows. CHOOSE
// leaves the switch for the route screen, which is also the answer for a value outside the enum.
std::string RunState::screen_for_step(RunFlow::Step step)
{
    switch (step)
    {
    case Step::LEVEL:
        return "pre_level";
    case Step::REWARD:
    case Step::RELIC:
        return "reward";
    case Step::SHOP:
        return "shop";
    case Step::BREAK_ROOM:
        return "break_room";
    case Step::RESULTS:
        return "results";
    case Step::CHOOSE:
        break;
    }
    return "route";
}

// Only the argument values are translated here; the names stay as the placeholders to fill. An
// unlocked achievement passes "name" with the key of its title, so the toast shows the title in
// the current language.
std::string RunState::toast_text(const Translations& texts, const std::string& key,
                                 const TextArgs::Args& keyed_args)
{
    TextArgs::Args args;
    for (const auto& [name, arg_key] : keyed_args)
        args[name] = texts.tr(arg_key);
    return TextArgs::fill_text(texts.tr(key), args);
}

std::string RunState::random_seed()
{
    std::random_device device;
    // Each draw from the device gives an unsigned int, so two are joined: the first in the upper
    // half, the second in the lower. The cast must come before the shift, as shifting a 32-bit
    // value by 32 is undefined.
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    Pcg32 rng(seed);
    return SeedCodec::random_seed(rng);
}

RunState::RunState(SaveSystem& save, Achievements& achievements, const GameContent& catalogue, Seeds seeds,
                   std::unique_ptr<StoreClient> store)
    : _save(save), _achievements(achievements), _catalogue(catalogue), _content(&catalogue),
      _seeds(std::move(seeds)), _store(achievements, std::move(store)),
      _replays(std::filesystem::path(save.profile_path()).parent_path().string())
{
    _store.start();
    // Both callbacks walk _toast_listeners when they fire, not when they are registered, so a
    // listener added after construction still hears later toasts.
    _save.on_toast(
        [this](const std::string& key)
        {
            for (const Toast& listener : _toast_listeners)
                listener(key, {});
        });
    _achievements.on_unlocked(
        [this](const std::string& id)
        {
            for (const Toast& listener : _toast_listeners)
                listener("achievement.unlocked", {{"name", "achievement." + id + ".name"}});
        });
}

void RunState::on_screen_requested(ScreenRequested listener)
{
    _screen_listeners.push_back(std::move(listener));
}

void RunState::on_sound(Sound listener)
{
    _sound_listeners.push_back(std::move(listener));
}

void RunState::on_toast(Toast listener)
{
    _toast_listeners.push_back(std::move(listener));
}

void RunState::request(const std::string& screen)
{
    for (const ScreenRequested& listener : _screen_listeners)
        listener(screen);
}

// Does nothing without a flow. The step is read at the time of the call, so the flow must already
// have been moved on.
void RunState::request_step()
{
    if (flow)
        request(screen_for_step(flow->step));
}

void RunState::sound(const std::string& id)
{
    for (const Sound& listener : _sound_listeners)
        listener(id);
}

// The fixture catalogue is built on first need and then kept, because _content and the objects
// built over it go on referring to it.
const GameContent& RunState::content_for_runs()
{
    if (_catalogue.has_routes())
        return _catalogue;
    if (!_sandbox)
        _sandbox = std::make_unique<GameContent>(GameContent::with_test_fixtures());
    return *_sandbox;
}

// Needs flow and _content to be set already: the flow is used without a check, and the credit is
// built over the catalogue the run plays.
void RunState::begin_credit()
{
    _credit = std::make_unique<RunCredit>(_save, _achievements, *_content);
    _credit->date = credit_date;
    _credit->begin(flow->run);
}

// False without a flow as well, so a caller that gets true may use flow without testing it again.
bool RunState::at(std::initializer_list<RunFlow::Step> steps) const
{
    return flow && std::find(steps.begin(), steps.end(), flow->step) != steps.end();
}

void RunState::save(const RunCredit::Level* finished)
{
    if (!flow)
        return;
    // The write of the run is handed in as a callback, which lets settle place it in its own order
    // with the credit. A true result means the run's end is being dealt with in this call.
    bool ending = _credit->settle(*flow, finished, [this](const RunData& run) { _save.save_run(run); });
    if (ending)
    {
        last_reputation = flow->reputation();
        last_results = _credit->last_results;
        // The archive entry the credit just made names the run's replays.
        Json& archive = _save.profile().archive;
        // The profile may hold an archive that is empty or of another shape, so the first entry is
        // touched only when it is really an object.
        if (archive.is_array() && !archive.empty() && archive[0].is_object())
        {
            _replays.read_only = _save.locked_out();
            Json names =
                _replays.run_ended(JsonRead::opt_string(archive[0], "date") + "_" + flow->run.seed_text);
            if (!names.empty())
            {
                // The replay names are known only after settle has finished, so the profile is
                // written once more to keep them. A run without replays skips that write.
                archive[0]["replays"] = names;
                _save.save_profile();
            }
            // Comes after the names are stored, so the archive that guides the pruning already
            // lists the replays of the run that just ended.
            _replays.prune(archive);
        }
    }
    // Only now, after the profile holds the credit: a run file that says "ended" is never
    // continued, so removing it earlier could lose nothing, but keeping it until here keeps the
    // last record for a crash in between.
    if (flow->run.ended)
        _save.clear_run();
}

// Keeps the lowest speed seen, with a missing value counting as 100: ticks at 90, 70 and 80 leave
// 70. Nothing is written here; the value goes to disk with the next save of the run.
void RunState::played_at_speed(int pct)
{
    if (pct >= 100 || !flow || !flow->run.level_in_progress)
        return;
    if (!flow->run.stats.is_object())
        flow->run.stats = Json::object();
    flow->run.stats[ProfileProgress::SLOWEST_SPEED_KEY] =
        std::min(pct, JsonRead::opt_int(flow->run.stats, ProfileProgress::SLOWEST_SPEED_KEY, 100));
}

void RunState::start_run(const Json& opts)
{
    // Chosen before anything else, since the flow, the credit and the "levels" option below all
    // depend on which catalogue is played.
    _content = &content_for_runs();
    Json o = opts.is_object() ? opts : Json::object();
    std::string typed = blank_trimmed(JsonRead::opt_string(o, "seed"));
    std::string seed = typed.empty() ? "" : SeedCodec::normalize(typed);
    if (!typed.empty() && seed.empty())
        Log::warn(fmt::format("RunState: \"{}\" is not a seed code; drawing a new one", typed));
    // "seeded" is true only for a typed code that normalize accepted. A blank field and a refused
    // code both end up with a drawn seed and false.
    o["seeded"] = !seed.empty();
    o["seed"] = seed.empty() ? _seeds() : seed;
    if (_content != &_catalogue)
        o["levels"] = GameContent::sandbox_route();

    // What restart_run will reuse. The seed, the daily mark and the sandbox levels are taken out,
    // so a restart draws its own seed, is no daily run, and has its levels settled again by the
    // catalogue.
    last_opts = o;
    last_opts.erase("seed");
    last_opts.erase("seeded");
    last_opts.erase(DailySeed::RUN_KEY);
    last_opts.erase("levels");

    bool fresh = JsonRead::opt_bool(o, "fresh_shift");
    flow = RunFlow::start(*_content, _save.profile().snapshot(fresh), o);
    // Set before run_started, so the shelf knows whether it may write before it does any work for
    // the new run.
    _replays.read_only = _save.locked_out();
    _replays.run_started();
    begin_credit();
    tutorial_step = 0;
    city_fx_shown = 0;
    city_intro_shown = 0;
    save();
    request_step();
}

// Returns before touching flow, _content or _credit when no run loads, so a failed load leaves the
// current state as it was.
bool RunState::load_saved()
{
    const GameContent& content = content_for_runs();
    std::optional<RunData> run = _save.load_run(content);
    if (!run)
        return false;
    _content = &content;
    // Read ahead of the call below: the order in which arguments are evaluated is not fixed, and
    // the run is moved from in one of them.
    bool fresh = run->fresh_shift;
    flow = RunFlow::resume(*_content, _save.profile().snapshot(fresh), std::move(*run));
    // Rebuilt from the run itself, so restart_run works after a continue just as it does after a
    // start.
    last_opts = Json{{"difficulty", flow->run.difficulty},
                     {"fresh_shift", flow->run.fresh_shift},
                     {"starter_pack", flow->run.starter_pack}};
    begin_credit();
    return true;
}

bool RunState::continue_run()
{
    if (!load_saved())
        return false;
    // A run saved as a life brought it to 0 (the game stopped before the level's end): it failed.
    if (!flow->run.ended && flow->run.lives <= 0)
    {
        Log::info("RunState: the saved run has no lives left and ends as failed");
        flow->abandon();
        save();
    }
    request_step();
    return true;
}

// The old run is abandoned and saved first, because start_run replaces both the flow and the
// credit that would have settled it. With no earlier options, only the default difficulty is
// passed on.
void RunState::restart_run()
{
    if (has_run())
    {
        flow->abandon();
        save();
    }
    Json opts = last_opts.empty() ? Json{{"difficulty", default_difficulty}} : last_opts;
    start_run(opts);
}

// The saved run has to be loaded before it can be ended, as the credit works on a flow; this
// replaces any flow held so far. The file is cleared even when nothing loaded, so an unusable run
// does not linger.
void RunState::discard_saved_run()
{
    if (load_saved() && !flow->run.ended)
    {
        flow->abandon();
        save();
    }
    _save.clear_run();
    flow.reset();
    _credit.reset();
    _content = &_catalogue;
}

bool RunState::has_run() const
{
    return flow && !flow->run.ended;
}

// Asks with the same catalogue load_saved uses; with another one the menu could offer a run that
// then fails to load.
bool RunState::has_saved_run()
{
    return _save.has_run(content_for_runs());
}

// Shared ending of the choices that may move the step; flow must be set. A refused choice still
// saves and requests the step's screen, which brings a screen that fell behind back in line. The
// city sound needs slot 0 of a city after the first, so city 1, slot 0 plays it and city 0 does
// not.
bool RunState::after_choice(bool accepted)
{
    const RunData& run = flow->run;
    if (accepted && run.slot_index == 0 && run.city_index > 0 && !run.ended)
        sound("city_transition");
    save();
    request_step();
    return accepted;
}

bool RunState::choose(const std::string& node_id)
{
    if (!at({Step::CHOOSE}))
        return false;
    if (!flow->choose(node_id))
        return false;
    sound("route_select");
    save();
    request_step();
    return true;
}

// Asking for the setup also changes the run, which is why it is saved: finish_level later refuses
// a level that is not marked as in progress. auto_catch is laid over the flow's setup from the
// current setting.
std::optional<LevelSetup> RunState::level_setup()
{
    if (!at({Step::LEVEL}))
        return std::nullopt;
    std::optional<LevelSetup> setup = flow->level_setup();
    if (!setup)
        return std::nullopt;
    setup->auto_catch = auto_catch;
    save();
    return setup;
}

bool RunState::on_life_lost(int lives)
{
    if (!at({Step::LEVEL}) || !flow->on_life_lost(lives))
        return false;
    // Written at once, also when it was the last life: a game stopped now comes back to a run that
    // knows it has no lives left, and ends it.
    save();
    return true;
}

bool RunState::finish_level(const LevelSim& sim)
{
    if (sim.is_running())
    {
        Log::error("RunState: a level that still runs cannot finish");
        return false;
    }
    Json log = Json::array();
    for (const SimEvent& e : sim.event_log)
        log.push_back(e.to_json());
    // Shelved before the level is closed: closing the last level ends the run, and the run's end
    // hands its replays to the archive.
    if (at({Step::LEVEL}) && flow->run.level_in_progress)
    {
        // Refreshed at each level's end, because the user folder may have become locked since the
        // run started.
        _replays.read_only = _save.locked_out();
        // Comparing addresses is enough to tell the two catalogues apart, as _content points
        // either at the given one or at the sandbox.
        const char* catalogue = _content == &_catalogue ? ReplayRecord::STANDARD : ReplayRecord::FIXTURES;
        _replays.level_finished(ReplayRecord::of(sim, sim.setup, catalogue, ""),
                                sim.scoring ? sim.scoring->score : 0);
    }
    return finish_level(LevelOutcome::of(sim), log);
}

bool RunState::finish_level(const LevelOutcome& outcome, const Json& event_log)
{
    if (!at({Step::LEVEL}) || !flow->run.level_in_progress)
        return false;
    // The level is looked up before the flow is asked to finish, so an unknown level is refused
    // while the run is still unchanged.
    const RouteNode* node = flow->run.chosen_node();
    const Defs::LevelDef* level = node ? _content->level(node->level) : nullptr;
    if (!level || !flow->finish_level(outcome))
        return false;
    last_sim_summary = flow->last_level;
    RunCredit::Level finished{event_log, *level, outcome.cleared, outcome.lives};
    save(&finished);
    // Named directly because the tally is no step of the flow, which has already moved on;
    // after_tally then requests the screen for the step it reached.
    request("tally");
    return true;
}

// LEVEL and CHOOSE are refused, so a late press on the tally cannot reopen the pre-level or route
// screen.
bool RunState::after_tally()
{
    if (!flow || flow->step == Step::LEVEL || flow->step == Step::CHOOSE)
        return false;
    request_step();
    return true;
}

// The pick sound is sent before after_choice, so it comes ahead of a possible city sound.
bool RunState::pick(const std::string& card)
{
    if (!at({Step::REWARD}))
        return false;
    bool picked = flow->pick(card);
    if (picked)
        sound("upgrade_pick");
    return after_choice(picked);
}

bool RunState::pick_relic(const std::string& id)
{
    if (!at({Step::RELIC}))
        return false;
    bool picked = Relics::pick(*flow, id);
    if (picked)
        sound("upgrade_pick");
    return after_choice(picked);
}

bool RunState::skip()
{
    if (!at({Step::REWARD}))
        return false;
    return after_choice(flow->skip());
}

bool RunState::take_bonus_life()
{
    if (!at({Step::REWARD}))
        return false;
    return after_choice(flow->take_bonus_life());
}

// The step stays the same, so after_choice is not used; the reward screen is requested again to
// show the new offer.
bool RunState::reroll()
{
    if (!at({Step::REWARD}) || !flow->reroll())
        return false;
    save();
    request("reward");
    return true;
}

// Requests no screen: the player stays in the shop until leave_shop, and the caller refreshes its
// view from the result.
bool RunState::buy(const std::string& card)
{
    if (!at({Step::SHOP}) || !Shop::buy(*flow, card))
        return false;
    sound("shop_buy");
    save();
    return true;
}

bool RunState::buy_patch_up()
{
    if (!at({Step::SHOP}) || !Shop::buy_patch_up(*flow))
        return false;
    sound("shop_buy");
    save();
    return true;
}

bool RunState::reroll_shop()
{
    if (!at({Step::SHOP}) || !Shop::reroll(*flow))
        return false;
    save();
    return true;
}

bool RunState::leave_shop()
{
    if (!at({Step::SHOP}))
        return false;
    return after_choice(Shop::leave(*flow));
}

bool RunState::break_room(const std::string& option)
{
    if (!at({Step::BREAK_ROOM}))
        return false;
    return after_choice(Shop::break_room(*flow, option));
}

bool RunState::abandon()
{
    if (!has_run() || !flow->abandon())
        return false;
    save();
    request("results");
    return true;
}

// An ended run is left alone, since the call that ended it has already saved and credited it.
void RunState::save_now()
{
    if (has_run())
        save();
}

// Covers slots 0 and 1 of the first city, while tutorial_step is 0 to 5. "first_run" comes from
// the snapshot held by the run, so profile changes made during the run do not cut the tutorial
// short.
bool RunState::tutorial_active() const
{
    if (!flow)
        return false;
    const RunData& run = flow->run;
    return JsonRead::opt_bool(run.snapshot, "first_run") && run.city_index == 0 && run.slot_index <= 1 &&
           tutorial_step < TUTORIAL_DONE;
}
