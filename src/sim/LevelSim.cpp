/*
 * Runs a level from construction to clear or failure. build reads the tuning and creates the
 * components, which share this object and report through emit. Callers queue commands, then call
 * step, which counts timers down, applies due commands, moves the bartender, launches drinks,
 * advances the components and finally checks for the end. The events list holds what was emitted
 * since the last step began, so it has to be read before the next one. After dispose, step does
 * nothing more than clear that list.
 */
#include "sim/LevelSim.hpp"

#include "content/ContentIds.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "sim/BossRules.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/Fnv1a.hpp"
#include "sim/HouseMove.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "sim/SpawnDirector.hpp"
#include "sim/SpawnRunner.hpp"
#include "sim/UpgradeEffects.hpp"

#include <algorithm>

LevelSim::LevelSim(const GameContent& c, LevelSetup s) : content(c), setup(std::move(s)), tuning(c.tuning)
{
    build(std::nullopt);
}

LevelSim::LevelSim(const GameContent& c, LevelSetup s, SpawnPlan given_plan)
    : content(c), setup(std::move(s)), tuning(c.tuning)
{
    build(std::move(given_plan));
}

// Defined here because the unique_ptr members need complete component types to delete, and the
// header only declares them.
LevelSim::~LevelSim() = default;

// The order matters: the city's move must be in setup before the plan and the house move are made,
// and the plan must exist before EventRuntime receives its schedule.
void LevelSim::build(std::optional<SpawnPlan> given_plan)
{
    play = PlayTuning::read(content);
    // The floor of 1 prevents a division by zero; a rate of 60 gives ticks of 1/60 s.
    dt = 1.0 / std::max(1, play.tick_rate);
    lives = setup.lives;
    _cooldown_scale = setup.stat("serve_cooldown_scale", 1.0);
    _freeze_bonus_s = setup.stat("freeze_bonus_s");

    int lane_count = std::max(1, play.geo.lanes);
    lanes.resize(static_cast<size_t>(lane_count));
    for (int i = 0; i < lane_count; ++i)
        lanes[static_cast<size_t>(i)].index = i;

    const Json& bar_rec = GameContent::record(content.bars, setup.level.bar);
    if (bar_rec.is_object())
        bar = bar_rec;
    const Json& bonus_rec = GameContent::record(content.bonus_rules, setup.level.bonus_rule);
    if (bonus_rec.is_object())
        bonus = bonus_rec;
    _bar_drink_speed = JsonRead::opt_number(bar, "drink_speed", 1.0);

    const Json& city = GameContent::record(content.cities, setup.level.city);
    // The city's own move is only a default, so one named in the setup wins.
    if (setup.house_move.empty() && city.is_object())
        setup.house_move = JsonRead::opt_string(city, "house_move");

    // Scoring reports through emit, so its events get the same tick stamp and log entry as the
    // others.
    scoring = std::make_unique<Scoring>(tuning, [this](SimEvent e) { emit(std::move(e)); });
    scoring->cap_override = setup.stat("mult_cap", 0.0);
    scoring->halve_breaks = setup.stat_int("chain_halve_breaks");
    scoring->cap_bonus = setup.stat("mult_cap_bonus", 0.0);

    rules = std::make_unique<SimRules>(*this);
    vela_lane = std::clamp(play.geo.vela_start_lane, 0, lane_count - 1);
    vela_target = 0;
    walking = false;

    plan = given_plan ? std::move(*given_plan) : SpawnDirector::build(content, setup);

    bool known_move = content.house_moves.count(setup.house_move) > 0;
    house = std::make_unique<HouseMove>(*this, known_move ? setup.house_move : "", setup.house_charge);
    // The number passed by scoring becomes the amount scale, so a 5 adds five times the chain_up
    // amount. The callback uses house, hence it is set after house exists.
    scoring->on_chain_up = [this](int n) { house->add("chain_up", n); };

    spawner = std::make_unique<SpawnRunner>(*this);
    events_rt = std::make_unique<EventRuntime>(*this, plan.schedule);
    effects = std::make_unique<UpgradeEffects>(*this, setup.handlers);
    bosses = std::make_unique<BossRules>(*this);
}

const char* LevelSim::state_name(State s)
{
    switch (s)
    {
    case State::RUNNING:
        return "running";
    case State::CLEARED:
        return "cleared";
    case State::FAILED:
        return "failed";
    }
    return "running";
}

void LevelSim::command(SimCommand cmd)
{
    // Nothing happens until a step reaches the command's tick; the helpers below stamp the current
    // tick, so theirs apply in the next step.
    _queue.push_back(std::move(cmd));
}

void LevelSim::move_to(int lane)
{
    command({tick, SimCommand::MOVE, lane, ""});
}

void LevelSim::serve(const std::string& drink_id)
{
    command({tick, SimCommand::SERVE, 0, drink_id});
}

void LevelSim::catch_glass()
{
    command({tick, SimCommand::CATCH, 0, ""});
}

void LevelSim::use_house_move()
{
    command({tick, SimCommand::HOUSE, 0, ""});
}

void LevelSim::set_auto_catch(bool on)
{
    command({tick, SimCommand::AUTO_CATCH, 0, "", on});
}

double LevelSim::plan_time() const
{
    return spawner ? spawner->plan_time : 0.0;
}

void LevelSim::emit(SimEvent event)
{
    // The stamp is set here, so whatever tick the sender filled in is replaced.
    event.tick = tick;
    if (setup.record_log)
    {
        // Written now, so a shared record that changes later never rewrites what happened.
        event.append_line(_log_text);
        event_log.push_back(event);
    }
    events.push_back(std::move(event));
}

std::uint64_t LevelSim::log_hash() const
{
    // The text grows only while setup.record_log is on, so comparing hashes tells something only
    // for recorded levels.
    return Fnv1a::hash(_log_text);
}

void LevelSim::step()
{
    // Cleared before the state test, so a finished level doesn't report its last events again.
    events.clear();
    if (state != State::RUNNING || !rules)
        return;
    if (tick == 0)
    {
        for (const std::string& id : {JsonRead::opt_string(bar, "rule"), setup.level.bonus_rule})
            if (!id.empty() && !setup.has_seen(id))
                emit(SimEvent(SimEvents::INTRODUCED).set("kind", "rule").set("id", id));
    }
    // Timers go before commands, so a cooldown that ends in this tick already allows a serve in
    // it.
    update_timers();
    apply_commands();
    step_bartender();
    if (!buffered_drink.empty() && can_serve_now())
    {
        // The buffer is emptied before serving, and the explicit clear is needed because a
        // moved-from string has no guaranteed content.
        std::string drink = std::move(buffered_drink);
        buffered_drink.clear();
        serve_now(drink, vela_lane);
    }
    // Runs after the serves, so a second drink queued in this tick already counts this tick
    // against its delay.
    tick_pending_drinks();
    spawner->advance(dt);
    events_rt->tick(spawner->plan_time);
    spawner->spawn_due();
    rules->update_guests();
    rules->update_drinks();
    rules->update_glasses();
    house->tick(dt);
    effects->tick(dt);
    bosses->tick(dt);
    track_peaks();
    // Comes last so that it judges lives and resolved guests after every component has had its
    // turn.
    end_check();
    ++tick;
    // Computed from the tick count rather than summed, so rounding errors don't pile up.
    time = tick * dt;
}

void LevelSim::update_timers()
{
    for (double* t : {&serve_cooldown_s, &lane_settle_s, &lane_step_s, &invuln_timer_s, &freeze_timer_s})
        *t = SimRules::tick_down(*t, dt);
    // The wait is counted only while the bartender stands still, so a drink ordered during a long
    // walk doesn't expire on the way.
    if (!buffered_drink.empty() && !walking)
    {
        buffer_timer_s = SimRules::tick_down(buffer_timer_s, dt);
        if (buffer_timer_s <= 0.0)
        {
            emit(SimEvent(SimEvents::SERVE_DROPPED).set("drink", buffered_drink));
            buffered_drink.clear();
            buffer_timer_s = 0.0;
        }
    }
}

void LevelSim::apply_commands()
{
    if (_queue.empty())
        return;
    std::vector<SimCommand> later;
    std::vector<SimCommand> due;
    for (SimCommand& cmd : _queue)
        (cmd.tick <= tick ? due : later).push_back(std::move(cmd));
    // The queue is replaced before anything is applied, so a command queued meanwhile waits for a
    // later step and can't disturb the loop. Both lists keep the order in which commands were
    // queued.
    _queue = std::move(later);
    for (SimCommand& cmd : due)
    {
        if (setup.record_log)
        {
            command_log.push_back(cmd);
            // Logs the tick at which the command took effect, not the one requested, so replaying
            // the log repeats the real timing.
            command_log.back().tick = tick;
        }
        apply(cmd);
    }
}

void LevelSim::apply(const SimCommand& cmd)
{
    if (cmd.type == SimCommand::MOVE)
        set_target(cmd.lane);
    else if (cmd.type == SimCommand::SERVE)
        request_serve(cmd.drink);
    else if (cmd.type == SimCommand::CATCH)
        rules->catch_glass(false);
    else if (cmd.type == SimCommand::HOUSE)
        house->try_use();
    else if (cmd.type == SimCommand::AUTO_CATCH)
        setup.auto_catch = cmd.on;
    else if (setup.record_log)
        Log::warn(fmt::format("LevelSim: unknown command type \"{}\" at tick {}", cmd.type, tick));
}

void LevelSim::set_target(int lane)
{
    // With 4 lanes, a request for lane 9 becomes lane 3. Asking for the current lane cancels a
    // walk.
    vela_target = std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1);
    walking = vela_target != vela_lane;
}

void LevelSim::step_bartender()
{
    if (!walking || lane_step_s > 0.0)
        return;
    // One lane per step, then lane_step_s holds back the next. From lane 0 to lane 2 this emits
    // two VELA_MOVED events, and each step restarts the settle time that blocks serving.
    vela_lane += vela_target > vela_lane ? 1 : -1;
    walking = vela_lane != vela_target;
    lane_step_s = play.timing.lane_step_s;
    lane_settle_s = play.timing.lane_settle_s;
    emit(SimEvent(SimEvents::VELA_MOVED).set("lane", vela_lane));
}

void LevelSim::request_serve(const std::string& drink_id)
{
    if (!content.drink(drink_id))
        return;
    if (can_serve_now())
    {
        serve_now(drink_id, vela_lane);
        return;
    }
    // Only one drink is remembered: a newer request replaces the older one without SERVE_DROPPED
    // and restarts the wait.
    buffered_drink = drink_id;
    buffer_timer_s = play.timing.serve_buffer_s;
    emit(SimEvent(SimEvents::SERVE_BUFFERED).set("drink", drink_id));
}

void LevelSim::serve_now(const std::string& drink_id, int lane)
{
    const Defs::DrinkDef* def = content.drink(drink_id);
    if (!def)
        return;
    serve_cooldown_s = play.timing.serve_cooldown_s * _cooldown_scale;
    bool doubled = house->consume_double_serve();
    launch_drink(*def, lane, false, doubled);
    effects->on_serve(drink_id, lane);
    // The lane is stored with the order, so the second drink follows the first even if the
    // bartender has moved by then.
    if (doubled)
        _pending.push_back({drink_id, lane, JsonRead::opt_number(house->def, "second_drink_delay_s")});
}

DrinkState LevelSim::make_drink(const Defs::DrinkDef& def, int lane, double x, bool bonus)
{
    DrinkState d;
    d.id = next_id();
    // Keeps a pointer, so def must outlive the drink; callers here pass catalogue entries.
    d.def = &def;
    d.lane = lane;
    d.x = x;
    // Three factors multiply: a drink speed of 200, a bar factor of 1.1 and a stat of 1.2 give
    // 264.
    d.base_speed = def.speed * _bar_drink_speed * setup.stat("drink_speed_scale." + def.id, 1.0);
    d.speed = d.base_speed;
    d.bonus = bonus;
    return d;
}

DrinkState& LevelSim::add_drink(DrinkState drink)
{
    std::vector<DrinkState>& list = lanes[static_cast<size_t>(drink.lane)].drinks;
    list.push_back(std::move(drink));
    // The reference points into the lane's vector, so a later drink added to that lane may
    // invalidate it.
    return list.back();
}

DrinkState& LevelSim::launch_drink(const Defs::DrinkDef& def, int lane, bool second, bool double_tap)
{
    // The second drink of a double serve is marked as bonus, just like the ones from
    // launch_bonus_drink.
    DrinkState d = make_drink(def, lane, play.geo.drink_spawn_x, second);
    emit(SimEvent(SimEvents::SERVE)
             .set("drink", def.id)
             .set("lane", lane)
             .set("id", d.id)
             .set("double", second)
             .set("double_tap", double_tap));
    return add_drink(std::move(d));
}

DrinkState* LevelSim::launch_bonus_drink(const std::string& drink_id, int lane, const std::string& source,
                                         double x)
{
    const Defs::DrinkDef* def = content.drink(drink_id);
    if (!def)
        return nullptr;
    lane = std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1);
    // A negative x, the default, stands for the normal spawn point.
    DrinkState d = make_drink(*def, lane, x >= 0.0 ? x : play.geo.drink_spawn_x, true);
    emit(SimEvent(SimEvents::SERVE)
             .set("drink", def->id)
             .set("lane", lane)
             .set("id", d.id)
             .set("double", false)
             .set("double_tap", false)
             .set("card", source)
             .set("x", d.x));
    return &add_drink(std::move(d));
}

void LevelSim::tick_pending_drinks()
{
    // Walks backwards so that erasing an entry doesn't shift those still to visit. When two fall
    // due together, the later one launches first.
    for (size_t n = _pending.size(); n-- > 0;)
    {
        _pending[n].delay_s = SimRules::tick_down(_pending[n].delay_s, dt);
        if (_pending[n].delay_s > 0.0)
            continue;
        PendingDrink p = std::move(_pending[n]);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(n));
        if (const Defs::DrinkDef* def = content.drink(p.drink))
            launch_drink(*def, p.lane, true, true);
    }
}

void LevelSim::lose_life(const GuestState& guest)
{
    take_life(guest.lane, guest.id, "guest");
}

void LevelSim::lose_life_for(const std::string& reason, int lane)
{
    // The tuning number works as a switch: above zero the reason costs one life, whatever its
    // size, and otherwise nothing happens.
    if (content.t_opt("lives", "per_" + reason, 0.0) > 0.0)
        take_life(lane, -1, reason);
}

void LevelSim::take_life(int lane, int guest_id, const std::string& reason)
{
    // Losses during the grace time are dropped entirely, with no event and no chain break, so two
    // guests getting through together cost one life.
    if (invuln_timer_s > 0.0)
        return;
    --lives;
    ++lives_lost;
    invuln_timer_s = play.timing.invuln_s;
    freeze_timer_s = play.timing.freeze_s + _freeze_bonus_s;
    scoring->chain_break("life_lost");
    emit(SimEvent(SimEvents::LIFE_LOST)
             .set("lives", lives)
             .set("lane", lane)
             .set("guest", guest_id)
             .set("reason", reason));
}

void LevelSim::track_peaks()
{
    int guests = 0, drinks = 0, glasses = 0;
    for (const LaneState& lane : lanes)
    {
        guests += static_cast<int>(lane.guests.size());
        drinks += static_cast<int>(lane.drinks.size());
        // Counts tip coins too, unlike glass_count.
        glasses += static_cast<int>(lane.glasses.size());
    }
    peak_guests = std::max(peak_guests, guests);
    peak_drinks = std::max(peak_drinks, drinks);
    peak_glasses = std::max(peak_glasses, glasses);
}

void LevelSim::end_check()
{
    bool fail = lives <= 0;
    // Both tests are needed: the spawner may be done while guests are still on the counter.
    if (!fail && spawner->done() && resolved_guests >= plan.total_guests)
    {
        int collected = 0;
        for (LaneState& lane : lanes)
        {
            collected += lane.glass_count();
            // Removes coins as well, though collected counted only glasses.
            lane.glasses.clear();
        }
        // Saved before the clear points are added; the target below is compared with this same
        // score.
        score_before_clear_bonus = scoring->score;
        const Json& profile = JsonRead::get(JsonRead::get(tuning, "profiles"), setup.difficulty);
        int target = setup.level.arcade_target;
        if (JsonRead::opt_bool(profile, "score_target") && target > 0 && scoring->score < target)
        {
            // Taken directly instead of through take_life, so the grace time can't cancel it. With
            // lives left the level still clears.
            --lives;
            ++lives_lost;
            emit(SimEvent(SimEvents::TARGET_MISSED).set("target", target).set("lives", lives));
            emit(SimEvent(SimEvents::LIFE_LOST)
                     .set("lives", lives)
                     .set("lane", -1)
                     .set("guest", -1)
                     .set("reason", "target"));
            fail = lives <= 0;
        }
        if (!fail)
        {
            double per_life = content.t_int("score", "per_life");
            // Uses the lives left after a missed target: 500 for the clear and 100 per life with 2
            // lives give 700.
            scoring->add_points(JsonRead::to_int(content.t_int("score", "level_clear") + per_life * lives),
                                false, "clear");
            scoring->add_tips(content.t_int("tips", "level_clear"), "level_clear");
            if (!bonus.empty())
                scoring->add_tips(JsonRead::opt_int(bonus, "tips"), "bonus_clear");
            bool has_cup = std::any_of(plan.schedule.instances.begin(), plan.schedule.instances.end(),
                                       [](const EventSchedule::Instance& i)
                                       { return i.id == ContentIds::Events::NEBULA_CUP; });
            state = State::CLEARED;
            emit(SimEvent(SimEvents::LEVEL_CLEARED)
                     .set("score", scoring->score)
                     .set("glasses_collected", collected)
                     .set("crowd_favorite", has_cup && events_rt->crowd_favorite()));
            return;
        }
    }
    // Reached with no lives on entry or after the target took the last one; a clear has already
    // returned.
    if (fail)
    {
        state = State::FAILED;
        emit(SimEvent(SimEvents::LEVEL_FAILED));
    }
}

// Releases the components in the reverse of their build order, so each goes before those created
// ahead of it. A second call finds null pointers and empty lists and changes nothing.
void LevelSim::dispose()
{
    bosses.reset();
    effects.reset();
    events_rt.reset();
    spawner.reset();
    house.reset();
    rules.reset();
    scoring.reset();
    _queue.clear();
    _pending.clear();
}
