/*
 * Builds a level for a test and drives it tick by tick. card, stat and boss_type change content or
 * setup and return the object for chaining; they belong before start, which hands both to a new
 * LevelSim. The other methods dereference _sim, so they need start first.
 */
#include "support/ScriptedLevel.hpp"

#include "sim/SimEvents.hpp"
#include "support/SimFixture.hpp"

ScriptedLevel::ScriptedLevel(const std::string& level_id)
    : content(SimFixture::content()), setup(SimFixture::setup(level_id))
{
}

ScriptedLevel& ScriptedLevel::card(const std::string& handler, Json params, int level)
{
    setup.handlers[handler] = Json{{"level", level}, {"params", std::move(params)}};
    return *this;
}

ScriptedLevel& ScriptedLevel::stat(const std::string& name, double value)
{
    setup.stats[name] = value;
    return *this;
}

ScriptedLevel& ScriptedLevel::boss_type(const std::string& id, Json boss, int segments, double speed)
{
    // Works on a copy of the giant, so fields not set here keep its values.
    Defs::GuestDef def = content.guests.at("giant");
    def.id = id;
    def.sprite = id;
    def.segments = segments;
    def.speed = speed;
    def.boss = std::move(boss);
    content.guests[id] = def;
    return *this;
}

LevelSim& ScriptedLevel::start(int total_guests)
{
    SpawnPlan plan;
    plan.total_guests = total_guests;
    _sim = std::make_unique<LevelSim>(content, setup, std::move(plan));
    return *_sim;
}

void ScriptedLevel::run(int ticks)
{
    for (int i = 0; i < ticks; ++i)
        _sim->step();
}

int ScriptedLevel::place(int lane, const std::string& type, const std::string& order, double x)
{
    return SimFixture::place(*_sim, lane, type, order, x).id;
}

GuestState* ScriptedLevel::guest(int id)
{
    // The pointer leads into the sim's own lanes, so writing through it changes the level; an
    // unknown id gives null.
    for (LaneState& lane : _sim->lanes)
        for (GuestState& g : lane.guests)
            if (g.id == id)
                return &g;
    return nullptr;
}

void ScriptedLevel::park(int lane)
{
    _sim->move_to(lane);
    // Waits for all three: not walking, in the lane, able to serve. After 120 steps it returns
    // even so.
    for (int i = 0; i < 120 && (_sim->walking || _sim->vela_lane != lane || !_sim->can_serve_now()); ++i)
        _sim->step();
}

int ScriptedLevel::shoot(const std::string& drink, int max_ticks)
{
    // This wait and the loop below each have their own budget: max_ticks 50 may step the sim 100
    // times.
    for (int i = 0; i < max_ticks && !_sim->can_serve_now(); ++i)
        _sim->step();
    _sim->serve(drink);
    int id = -1;
    for (int i = 0; i < max_ticks; ++i)
    {
        _sim->step();
        for (const SimEvent& e : _sim->events)
        {
            // The first serve without a card entry gives the id; serves made by cards are passed
            // over. From then on, even within the same tick, a hit, pop or spill with that id ends
            // the shot.
            if (id < 0 && e.is(SimEvents::SERVE) && !e.has("card"))
                id = e.get_int("id");
            else if (id >= 0 && e.get_int("id", -1) == id &&
                     (e.is(SimEvents::DRINK_HIT) || e.is(SimEvents::DRINK_POPPED) || e.is(SimEvents::SPILL)))
                return id;
        }
    }
    // Still -1 when no such serve was seen; otherwise the drink had not ended within the budget.
    return id;
}

std::vector<SimEvent> ScriptedLevel::of_type(const std::string& type) const
{
    return SimFixture::of_type(*_sim, type);
}

std::vector<SimEvent> ScriptedLevel::triggered(const std::string& handler) const
{
    std::vector<SimEvent> out;
    for (const SimEvent& e : of_type(SimEvents::UPGRADE_TRIGGERED))
        if (e.get_text("upgrade") == handler)
            out.push_back(e);
    return out;
}

std::vector<SimEvent> ScriptedLevel::card_serves(const std::string& handler) const
{
    std::vector<SimEvent> out;
    for (const SimEvent& e : of_type(SimEvents::SERVE))
        if (e.has("card") && e.get_text("card") == handler)
            out.push_back(e);
    return out;
}
