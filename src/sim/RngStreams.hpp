#pragma once

#include "sim/Pcg32.hpp"

#include <map>
#include <string>

// Named random streams: each use gets a fresh generator keyed by run seed, stream name and node id,
// so drawing more for one purpose never shifts another.
class RngStreams
{
public:
    static Pcg32 make(const std::string& run_seed, const std::string& stream, const std::string& node_id);
    static std::string key(const std::string& run_seed, const std::string& stream,
                           const std::string& node_id);

    // A key chosen with probability proportional to its weight; "" (and no draw) when no weight is
    // positive. Keys are walked sorted (whole numbers numerically) so map order never matters.
    static std::string pick_weighted(Pcg32& rng, const std::map<std::string, double>& weights);
};
