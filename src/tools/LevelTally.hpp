#pragma once

#include "sim/SimEvent.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

// What a level's events tell about how it was played, added up over many plays: the hits of the
// drinks the player served (second drinks and card drinks are not theirs to aim), how many were
// wrong, the lives lost by reason and how often each card rule fired. Fed one tick's events at a time, so
// nothing is logged.
class LevelTally
{
public:
    void add(const std::vector<SimEvent>& events);
    // Done with one level: its drink ids may come again in the next.
    void end_level();

    // Wrong hits among the player's own first hits, 0 when there were none.
    double wrong_share() const;

    int own_hits = 0;
    int own_wrong_hits = 0;
    std::map<std::string, int> lives_lost; // reason -> lives
    std::map<std::string, int> triggered;  // card rule -> times it fired
    int double_orders = 0;                 // double orders judged, and those made
    int double_orders_done = 0;

private:
    std::set<int> _own_drinks;
};
