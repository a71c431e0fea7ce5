#pragma once

#include "content/GameContent.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SpawnPlan.hpp"

#include <memory>
#include <string>
#include <vector>

// A small catalogue under tests/fixtures/sim and levels built from it with a plan the test gives,
// so rule tests step a level by hand without depending on shipped data or the plan builder.
class SimFixture
{
public:
    static const GameContent& content();
    // The shipped tuning, then each folder in turn; the fixture folders hold only their differences
    // from the shipped tuning (tuning_patch.json), so they cannot drift from it.
    static GameContent load(const std::vector<std::string>& dirs);
    static LevelSetup setup(const std::string& level_id = "fix_canal");
    // A level that will not clear on its own: the plan counts `total_guests` guests, none planned.
    static std::unique_ptr<LevelSim> level(const LevelSetup& setup, int total_guests = 1000);
    static std::unique_ptr<LevelSim> level(const std::string& level_id = "fix_canal",
                                           int total_guests = 1000);
    static std::unique_ptr<LevelSim> with_plan(const LevelSetup& setup, SpawnPlan plan);

    // Places a guest (or pair) through the guest rules, as the spawn runner would.
    static GuestState& place(LevelSim& sim, int lane, const std::string& type, const std::string& order,
                             double x = -1.0);

    static void run(LevelSim& sim, int ticks);
    // Steps until an event of `type` is emitted (returns its tick) or `max_ticks` pass (returns -1).
    static int run_until(LevelSim& sim, const std::string& type, int max_ticks = 2000);
    static std::vector<SimEvent> of_type(const LevelSim& sim, const std::string& type);
    static std::vector<std::string> types(const std::vector<SimEvent>& events);
};
