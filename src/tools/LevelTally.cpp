/*
 * Sorts simulation events into running totals. A serve records its drink id, and a later hit
 * counts only when that id is on record, so events have to arrive in the order they happened. The
 * ids are dropped between levels while the totals carry on.
 */
#include "tools/LevelTally.hpp"

#include "sim/SimEvents.hpp"

void LevelTally::add(const std::vector<SimEvent>& events)
{
    for (const SimEvent& e : events)
    {
        if (e.is(SimEvents::SERVE))
        {
            if (!e.get_bool("double") && !e.has("card"))
                _own_drinks.insert(e.get_int("id"));
        }
        else if (e.is(SimEvents::DRINK_HIT))
        {
            // A pass-through drink's later hits land on whoever stands behind; only its first is aimed.
            if (e.get_bool("pass_through") || _own_drinks.count(e.get_int("id")) == 0)
                continue;
            ++own_hits;
            own_wrong_hits += e.get_bool("match") ? 0 : 1;
        }
        else if (e.is(SimEvents::LIFE_LOST))
            ++lives_lost[std::string(e.get_text("reason"))];
        else if (e.is(SimEvents::DOUBLE_ORDER))
        {
            ++double_orders;
            double_orders_done += e.get_bool("done") ? 1 : 0;
        }
        else if (e.is(SimEvents::UPGRADE_TRIGGERED))
            ++triggered[std::string(e.get_text("upgrade"))];
    }
}

void LevelTally::end_level()
{
    _own_drinks.clear();
}

double LevelTally::wrong_share() const
{
    // The cast comes before the division: 3 wrong of 4 hits give 0.75, where int division would
    // give 0.
    return own_hits > 0 ? static_cast<double>(own_wrong_hits) / own_hits : 0.0;
}
