#pragma once

#include "content/GameContent.hpp"
#include "run/RunFlow.hpp"

#include <string>

// The small run catalogue of tests/fixtures/run and a few ways into a run over it.
class RunFixture
{
public:
    static const GameContent& content();
    static RunFlow start(const Json& opts = Json::object(), const Json& profile = Json::object());
    // Everything a decision may change: the record and the flow's own fields.
    static Json state(const RunFlow& flow);
    // Takes the given node of the current slot, and plays it to a clear when it is a level.
    static void clear(RunFlow& flow, const std::string& node_id, int tips = 10);
    // Walks the run from the route map to the given city and slot, taking the first node each time.
    static void walk_to(RunFlow& flow, int city, int slot);
};
