#include "sim/SpawnDirector.hpp"

SpawnPlan SpawnDirector::build(const GameContent& content, const LevelSetup& setup)
{
    SpawnPlan plan;
    plan.schedule = EventSchedule::build(content, setup);
    return plan;
}
