/*
 * Runs a level as a chain per tick: input or bot, one simulation step, the events to observers and
 * reactions, then the stage and the parts read the new state. Reactions come before that sync, so
 * a figure or glass created by an event is already on the stage when positions are read. Once the
 * level stops running, the same fixed updates only count down the outro and then report the end
 * once.
 */
#include "view/GameView.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/PlayTuning.hpp"
#include "content/TextFile.hpp"
#include "engine/DrawList.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/UpgradeEffects.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"
#include "view/ViewPart.hpp"

#include <algorithm>
#include <cmath>

GameView::GameView(const GameContent& content, const Proj& proj, AssetCache& assets, const InputMap* input)
    : stage(content, proj, assets), _content(content), _proj(proj), _input(input),
      _router(std::make_unique<InputRouter>(JsonRead::opt_object(content.tuning, "timing"), input))
{
}

GameView::~GameView()
{
    if (sim)
        sim->dispose();
}

void GameView::add_part(ViewPart& part)
{
    // Only the pointer is kept, so the part must live as long as the view uses it. A part added in
    // mid-level is bound at once; one added earlier is bound by start().
    _parts.push_back(&part);
    if (sim)
        part.bind(_content, *sim);
}

void GameView::start(const LevelSetup& setup)
{
    // The old level goes first: its components hold references back into it.
    if (sim)
        sim->dispose();
    // Emptied before the new level is built, so the other start() finds nothing to dispose of
    // twice. The setup must therefore not be a reference into the running level.
    sim.reset();
    start(std::make_unique<LevelSim>(_content, setup));
}

void GameView::start(std::unique_ptr<LevelSim> level)
{
    _finished = false;
    _finish_sent = false;
    _paused = false;
    stage.clear();
    if (sim)
        sim->dispose();
    sim = std::move(level);
    // Each start drops the bot, so an owner that wants one sets it after starting.
    bot = nullptr;
    // A new router carries no key state over from the last level. References taken from
    // input_router() before this end here.
    _router = std::make_unique<InputRouter>(JsonRead::opt_object(_content.tuning, "timing"), _input);
    // A null level leaves the stage cleared and the parts unbound to anything new; fixed_update
    // then returns at once.
    if (!sim)
        return;

    std::string dir = LaneStage::room_dir(sim->setup.level.bar);
    _room = LaneStage::room_layer(dir + "/room.png", true);
    _backdrop = LaneStage::room_layer(dir + "/backdrop.png", false);
    stage.setup(sim->setup.level.bar, sim->vela_lane);
    stage.show_shelf(sim->setup.shelf);
    stage.show_helper(sim->effects ? sim->effects->bot_lane : -1);
    stage.dark = sim->setup.curse == "dark";
    for (ViewPart* part : _parts)
        part->bind(_content, *sim);
}

void GameView::set_high_contrast(bool on)
{
    if (on == _high_contrast)
        return;
    // Kept here as well as in the stage, because guests spawned and orders previewed later take
    // the setting from this flag.
    _high_contrast = on;
    stage.set_high_contrast(on);
}

void GameView::wear(const Json& equipped)
{
    stage.wear(equipped, _room);
}

void GameView::resume()
{
    _paused = false;
    _router->reset();
}

void GameView::layout(Vec2 origin, Vec2 window_size)
{
    for (ViewPart* part : _parts)
        part->layout(origin, window_size);
}

void GameView::fixed_update(double dt)
{
    // No part is synced during a pause, which is what holds tick-driven effects still.
    if (!sim || _paused)
        return;
    if (_finished)
    {
        // Counted in whole ticks, so the outro is exactly as long on every machine.
        if (_outro_ticks > 0)
            --_outro_ticks;
        for (ViewPart* part : _parts)
            part->outro(*sim);
        if (_outro_ticks <= 0 && !_finish_sent)
        {
            // Set before the calls: if an observer starts another level, start() clears this flag,
            // and setting it afterwards would swallow that level's end.
            _finish_sent = true;
            for (auto& observer : level_finished)
                observer(*sim);
        }
        return;
    }
    // With a bot at play only the pause key is read, so the player's other keys do not mix with
    // its moves. A pause request skips this tick's step altogether.
    if (bot ? _router->poll_pause_only() : _router->poll(*sim, sim->dt))
    {
        // Set before the callback, so an owner that resumes at once is not paused again.
        _paused = true;
        if (pause_requested)
            pause_requested();
        return;
    }
    if (bot)
        bot(*sim);

    sim->step();
    // Cleared between the step and the reactions, so at the end check it speaks of this tick's
    // events alone.
    _target_missed_now = false;
    for (auto& observer : tick_events)
        observer(sim->events);
    for (const SimEvent& e : sim->events)
        handle(e);
    stage.sync(*sim, always_show_orders);
    for (ViewPart* part : _parts)
        part->sync(*sim);

    if (!sim->is_running())
    {
        _finished = true;
        // At a dt of 1/60 s this gives 90 ticks. The lower bound on dt avoids a division by zero,
        // and a very long dt still leaves one outro tick.
        _outro_ticks = std::max(1, static_cast<int>(std::lround(OUTRO_S / std::max(dt, 1e-6))));
        const char* end = sim->state == LevelSim::State::CLEARED ? "game.shift_clear" : "game.out_of_lives";
        // A target missed on the last tick keeps its banner: the end's comes after it, not over it.
        if (_target_missed_now)
        {
            // The two banners share the outro, 0.75 s each, and replace the longer one that
            // handle() has just asked for.
            banner("game.target_missed", Json::object(), OUTRO_S / 2.0);
            banner(end, Json::object(), OUTRO_S / 2.0, true);
        }
        else
            banner(end, Json::object(), OUTRO_S);
    }
}

void GameView::frame_update(double frame_s, double fraction)
{
    stage.interpolate(fraction, frame_s);
    for (ViewPart* part : _parts)
        part->animate(frame_s);
}

void GameView::draw(DrawList& list) const
{
    if (_backdrop)
        list.picture_at(LAYER_BACKDROP, *_backdrop, {-160.0, -60.0});
    if (_room)
        list.picture_at(LAYER_ROOM, *_room, {0.0, 0.0});
    stage.draw(list);
    for (const ViewPart* part : _parts)
        part->draw(list);
}

void GameView::banner(const std::string& key, const Json& args, double seconds, bool queued)
{
    for (ViewPart* part : _parts)
        if (queued)
            part->queue_banner(key, args, seconds);
        else
            part->show_banner(key, args, seconds);
}

void GameView::flash(const std::string& what)
{
    for (ViewPart* part : _parts)
        part->flash(what);
}

void GameView::effect(const std::string& name, Vec2 at)
{
    for (ViewPart* part : _parts)
        part->play_effect(name, at);
}

// Needs a level. The pointer leads into the level's own lanes, so use it within the tick and do
// not store it. A lane out of range skips the quick search, and null means that no lane holds the
// id.
const GuestState* GameView::find_guest(int id, int lane) const
{
    // The event names the lane; a guest that changed lanes since is still found in the others.
    if (lane >= 0 && lane < static_cast<int>(sim->lanes.size()))
        for (const GuestState& g : sim->lanes[static_cast<size_t>(lane)].guests)
            if (g.id == id)
                return &g;
    for (const LaneState& l : sim->lanes)
        for (const GuestState& g : l.guests)
            if (g.id == id)
                return &g;
    return nullptr;
}

// Order matters: sound, then the parts, then the view's own reaction, of which at most one branch
// runs. Fields absent from the event fall back to id -1 and lane 0.
void GameView::handle(const SimEvent& e)
{
    if (sound)
        sound(e);
    for (ViewPart* part : _parts)
        part->on_event(e);

    using E = SimEvents;
    const PlayTuning::Geometry geo = sim ? sim->play.geo : PlayTuning::read(_content).geo;
    int id = e.get_int("id", -1);
    int lane = e.get_int("lane", 0);

    if (e.is(E::GUEST_SPAWNED))
    {
        // The guest may already be gone (spawned and resolved in one tick): nothing to show then.
        if (const GuestState* g = find_guest(id, lane))
            stage.spawn_guest(*g, _high_contrast);
    }
    else if (e.is(E::GUEST_EXITED))
        stage.drop_guest(id, false);
    else if (e.is(E::GUEST_STORMED_OUT))
        stage.drop_guest(id, true);
    else if (e.is(E::SERVE))
    {
        std::string drink(e.get_text("drink"));
        stage.spawn_item(id, lane, "drink_" + drink, e.get_num("x", geo.drink_spawn_x), true);
        if (!e.has("card"))
            stage.vela.pose("serve", 0.12);
    }
    else if (e.is(E::GLASS_LAUNCHED))
    {
        std::string drink(e.get_text("drink"));
        // A coin wins over a named drink. Otherwise a drink "mint" gives "glass_mint", and no
        // drink gives "glass_empty".
        std::string look = e.get_bool("coin") ? "coin" : drink.empty() ? "glass_empty" : "glass_" + drink;
        stage.spawn_item(id, lane, look, e.get_num("x"), false);
    }
    else if (e.is(E::BOSS_ARRIVED))
    {
        std::string type(e.get_text("guest_type"));
        banner("boss.banner", Json{{"name", "guest." + type + ".name"}}, 2.5);
    }
    else if (e.is(E::ORDER_CHANGED))
    {
        // A guest that came and went within one tick has no figure, so there may be nothing to
        // change.
        if (GuestView* view = stage.guest(id))
            view->set_order(std::string(e.get_text("order")));
    }
    else if (e.is(E::GUEST_LANE_CHANGED))
        stage.move_guest(id, lane);
    else if (e.is(E::GLASS_ROLLED))
        stage.move_item(id, lane, e.get_num("x"));
    else if (e.is(E::UPGRADE_TRIGGERED))
    {
        if (e.get_text("upgrade") == ContentIds::Cards::JOKER_ROUND)
            banner("upgrade.joker_round.name", Json{{"suffix", "!"}}, 1.5);
    }
    else if (e.is(E::DRINK_HIT))
    {
        // Here "id" is not the guest's; "guest" is. The splash lands at the figure's x of the last
        // sync, as this tick's sync follows the events.
        int guest_id = e.get_int("guest", -1);
        if (GuestView* view = stage.guest(guest_id))
        {
            view->on_hit();
            effect("splash", stage.point(view->lane, view->cur_x, Layout::COUNTER_Y));
        }
    }
    else if (e.is(E::DRINK_POPPED))
        stage.drop_item(id);
    else if (e.is(E::SPILL))
    {
        stage.drop_item(id);
        effect("spill", stage.point(lane, geo.counter_end_x, Layout::COUNTER_Y));
    }
    else if (e.is(E::GLASS_CAUGHT))
    {
        stage.drop_item(id);
        stage.vela.pose("catch", 0.12);
    }
    else if (e.is(E::GLASS_MISSED))
    {
        stage.drop_item(id);
        effect("shatter", stage.point(lane, geo.glass_miss_x, Layout::COUNTER_Y));
    }
    else if (e.is(E::VELA_MOVED))
        stage.place_vela(lane, false);
    else if (e.is(E::TARGET_MISSED))
    {
        // Remembered for the end check in fixed_update, which splits the outro if the level also
        // ends in this tick.
        _target_missed_now = true;
        banner("game.target_missed", Json::object(), 2.5);
    }
    else if (e.is(E::LIFE_LOST))
    {
        stage.vela.pose("hurt", 0.5);
        std::string reason(e.get_text("reason"));
        // Only these two reasons have a text, such as "game.life_spill"; for others the pose and
        // the flash must do.
        if (reason == "spill" || reason == "glass_missed")
            banner("game.life_" + reason, Json::object(), 1.6);
        flash("lives");
        int lives = e.get_int("lives", sim->lives);
        for (auto& observer : life_lost)
            observer(lives);
    }
    else if (e.is(E::ORDER_PREVIEW))
        stage.preview_order(lane, std::string(e.get_text("order")), e.get_num("in", 0.0), _high_contrast);
    else if (e.is(E::GUEST_TELEGRAPH))
    {
        // The lane is used as an index below, so it is checked first. An unknown guest type sets
        // the timer to 0.
        if (lane >= 0 && lane < static_cast<int>(stage.lanes.size()))
        {
            const Defs::GuestDef* def = _content.guest(std::string(e.get_text("guest_type")));
            stage.lanes[static_cast<size_t>(lane)].telegraph_timer_s = def ? def->telegraph_s : 0.0;
        }
    }
    else if (e.is(E::EVENT_WARNING))
        banner("event." + std::string(e.get_text("event")) + ".name", Json{{"upper", true}},
               e.get_num("starts_in", 1.5));
    else if (e.is(E::TEAM_WAVE_WARNING))
    {
        double warning_s = JsonRead::opt_number(
            GameContent::record(_content.events, ContentIds::Events::NEBULA_CUP), "warning_s", 2.0);
        banner("team.wave", Json{{"team", "team." + std::string(e.get_text("team"))}}, warning_s);
    }
    else if (e.is(E::SOUNDCHECK))
    {
        if (e.get_text("result") == "done")
            banner("soundcheck.done", Json::object(), 1.5);
    }
    else if (e.is(E::DOUBLE_ORDER))
    {
        if (e.get_bool("done"))
            banner("double_order.done", Json::object(), 1.5);
    }
    else if (e.is(E::HOUSE_NOT_READY))
        flash("house_meter");
    else if (e.is(E::HOUSE_USED))
    {
        banner("house." + std::string(e.get_text("move")) + ".name", Json{{"upper", true}}, 1.0);
        stage.vela.pose("house", 0.4);
    }
    else if (e.is(E::LEVEL_CLEARED))
    {
        // The outro does not sync the stage, so items left here would stay on the counters until
        // the next level.
        stage.drop_all_items();
        stage.vela.pose("happy", 1.5);
    }
}
