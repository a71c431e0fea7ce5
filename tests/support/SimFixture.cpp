/*
 * Builds levels over one shared catalogue and steps them by hand. Every level overload ends in
 * with_plan, which hands the simulation the shared catalogue, the setup and the plan. Events are
 * read in two ways: run_until looks at what the simulation holds after each step, while of_type
 * searches the whole log, which setup switches on.
 */
#include "support/SimFixture.hpp"

#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "sim/SimRules.hpp"

SpawnPlan empty_plan(int total_guests);

const GameContent& SimFixture::content()
{
    // Loaded on the first call and then shared by every test in the binary, so it must stay const.
    static const GameContent loaded = load({std::string(VELA_TEST_FIXTURES) + "/sim"});
    return loaded;
}

GameContent SimFixture::load(const std::vector<std::string>& dirs)
{
    GameContent c;
    auto text = TextFile::read(ResourceRoot::data_dir() + "/tuning.json");
    // Without a readable tuning file the folders load over an empty object.
    c.tuning = text ? JsonRead::parse(*text) : Json::object();
    for (const std::string& dir : dirs)
        c.load_dir(dir);
    return c;
}

LevelSetup SimFixture::setup(const std::string& level_id)
{
    const Defs::LevelDef* def = content().level(level_id);
    // An unknown id gives a default level rather than a failure.
    LevelSetup s = LevelSetup::make(def ? *def : Defs::LevelDef{}, "standard", "TEST-0000", content().tuning);
    s.record_log = true;
    return s;
}

std::unique_ptr<LevelSim> SimFixture::level(const LevelSetup& s, int total_guests)
{
    SpawnPlan plan;
    plan.total_guests = total_guests;
    return with_plan(s, std::move(plan));
}

std::unique_ptr<LevelSim> SimFixture::level(const std::string& level_id, int total_guests)
{
    return level(setup(level_id), total_guests);
}

std::unique_ptr<LevelSim> SimFixture::with_plan(const LevelSetup& s, SpawnPlan plan)
{
    return std::make_unique<LevelSim>(content(), s, std::move(plan));
}

GuestState& SimFixture::place(LevelSim& sim, int lane, const std::string& type, const std::string& order,
                              double x)
{
    SpawnEntry e;
    e.lane = lane;
    e.type = type;
    e.order = order;
    sim.rules->spawn_entry(e);
    // The new guest is taken from the back of its lane; the reference lasts only until that lane's
    // list changes.
    GuestState& g = sim.lanes[static_cast<size_t>(lane)].guests.back();
    // A negative x, the default, keeps the position the guest rules chose.
    if (x >= 0.0)
        g.x = x;
    return g;
}

void SimFixture::run(LevelSim& sim, int ticks)
{
    for (int i = 0; i < ticks; ++i)
        sim.step();
}

int SimFixture::run_until(LevelSim& sim, const std::string& type, int max_ticks)
{
    for (int i = 0; i < max_ticks; ++i)
    {
        sim.step();
        for (const SimEvent& e : sim.events)
            if (e.is(type))
                return e.tick;
    }
    return -1;
}

std::vector<SimEvent> SimFixture::of_type(const LevelSim& sim, const std::string& type)
{
    std::vector<SimEvent> out;
    for (const SimEvent& e : sim.event_log)
        if (e.is(type))
            out.push_back(e);
    return out;
}

std::vector<std::string> SimFixture::types(const std::vector<SimEvent>& events)
{
    std::vector<std::string> out;
    for (const SimEvent& e : events)
        out.emplace_back(e.type);
    return out;
}
