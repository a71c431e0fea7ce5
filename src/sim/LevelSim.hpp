#pragma once

#include "content/GameContent.hpp"
#include "content/PlayTuning.hpp"
#include "sim/LaneState.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/SimCommand.hpp"
#include "sim/SimEvent.hpp"
#include "sim/SpawnPlan.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BossRules;
class EventRuntime;
class HouseMove;
class Scoring;
class SimRules;
class SpawnRunner;
class UpgradeEffects;

// One level, played in fixed ticks from queued commands and reported as events. It owns every
// component of the level and runs them in one fixed order each tick, so the same catalogue, setup
// and commands always give the same event log.
class LevelSim
{
public:
    enum class State
    {
        RUNNING,
        CLEARED,
        FAILED
    };

    LevelSim(const GameContent& content, LevelSetup setup);
    // A level played from a plan made elsewhere (tests, tools) instead of the spawn director's.
    LevelSim(const GameContent& content, LevelSetup setup, SpawnPlan given_plan);
    ~LevelSim();
    LevelSim(const LevelSim&) = delete;
    LevelSim& operator=(const LevelSim&) = delete;

    void step();
    void command(SimCommand cmd);
    void move_to(int lane);
    void serve(const std::string& drink_id);
    void catch_glass();
    void use_house_move();
    // Automatic catching from the next tick on, as a command so a replay does the same.
    void set_auto_catch(bool on);

    bool is_running() const { return state == State::RUNNING; }
    bool can_serve_now() const { return serve_cooldown_s <= 0.0 && lane_settle_s <= 0.0 && !walking; }
    int heading() const { return walking ? vela_target : vela_lane; }
    double plan_time() const;
    int next_id() { return ++_last_id; }
    void emit(SimEvent event);
    // The drink launched, or nullptr for a drink the catalogue lacks.
    DrinkState* launch_bonus_drink(const std::string& drink_id, int lane, const std::string& source,
                                   double x = -1.0);
    void lose_life(const GuestState& guest);
    void lose_life_for(const std::string& reason, int lane);
    // Hash of the text event log; equal logs give equal hashes.
    std::uint64_t log_hash() const;
    // The log's text form: one JSON object per line, each written when its event was emitted.
    const std::string& log_text() const { return _log_text; }
    void dispose();

    static const char* state_name(State state);

    const GameContent& content;
    LevelSetup setup;
    const Json& tuning;
    // Geometry and timing, read once when the level is built.
    PlayTuning play;
    SpawnPlan plan;
    std::vector<LaneState> lanes;
    std::unique_ptr<Scoring> scoring;
    std::unique_ptr<SimRules> rules;
    std::unique_ptr<SpawnRunner> spawner;
    std::unique_ptr<HouseMove> house;
    std::unique_ptr<EventRuntime> events_rt;
    std::unique_ptr<UpgradeEffects> effects;
    std::unique_ptr<BossRules> bosses;
    Json bar = Json::object();
    Json bonus = Json::object();
    State state = State::RUNNING;
    int tick = 0;
    double dt = 1.0 / 60.0;
    double time = 0.0;
    int lives = 3;
    int vela_lane = 0;
    int vela_target = 0;
    bool walking = false;
    double lane_step_s = 0.0;
    double serve_cooldown_s = 0.0;
    double lane_settle_s = 0.0;
    std::string buffered_drink;
    double buffer_timer_s = 0.0;
    double invuln_timer_s = 0.0;
    double freeze_timer_s = 0.0;
    int resolved_guests = 0;
    int satisfied_guests = 0; // the resolved guests who were served, not those who stormed out
    int lives_lost = 0;
    int score_before_clear_bonus = 0;
    int watchdog_hits = 0;
    int peak_guests = 0;
    int peak_drinks = 0;
    int peak_glasses = 0;
    std::vector<SimCommand> command_log;
    std::vector<SimEvent> events;
    std::vector<SimEvent> event_log;

private:
    struct PendingDrink
    {
        std::string drink;
        int lane = 0;
        double delay_s = 0.0;
    };

    void build(std::optional<SpawnPlan> given_plan);
    void update_timers();
    void apply_commands();
    void apply(const SimCommand& cmd);
    void set_target(int lane);
    void step_bartender();
    void request_serve(const std::string& drink_id);
    void serve_now(const std::string& drink_id, int lane);
    DrinkState make_drink(const Defs::DrinkDef& def, int lane, double x, bool bonus);
    DrinkState& add_drink(DrinkState drink);
    DrinkState& launch_drink(const Defs::DrinkDef& def, int lane, bool second, bool double_tap);
    void tick_pending_drinks();
    void track_peaks();
    void end_check();
    void take_life(int lane, int guest_id, const std::string& reason);

    std::vector<SimCommand> _queue;
    std::vector<PendingDrink> _pending;
    int _last_id = 1;
    double _cooldown_scale = 1.0;
    double _freeze_bonus_s = 0.0;
    double _bar_drink_speed = 1.0;
    std::string _log_text;
};
