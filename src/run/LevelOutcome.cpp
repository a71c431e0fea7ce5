/*
 * Copies the end figures of a level into a plain record that no longer needs the simulation. The
 * scoring object must exist, since it is read without a check.
 */
#include "run/LevelOutcome.hpp"

#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"

LevelOutcome LevelOutcome::of(const LevelSim& sim)
{
    LevelOutcome out;
    out.cleared = sim.state == LevelSim::State::CLEARED;
    out.lives = sim.lives;
    out.score = sim.scoring->score;
    out.tips = sim.scoring->tips;
    out.best_chain = sim.scoring->best_chain;
    for (const auto& [source, points] : sim.scoring->parts)
        out.parts[source] = points;
    // A level without a house reports a charge of 0.
    out.house_charge = sim.house ? sim.house->charge : 0.0;
    for (const SimEvent& e : sim.event_log)
        if (e.is(SimEvents::GUEST_SATISFIED))
            ++out.guests_satisfied;
    return out;
}
