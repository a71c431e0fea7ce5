/*
 * Compares each arrival with those that follow it and returns one text per broken spacing rule.
 * The entries must be sorted by time, because the inner loop stops at the first one outside the
 * window.
 */
#include "sim/Fairness.hpp"

#include "content/JsonRead.hpp"

#include <fmt/format.h>
#include <set>

std::vector<std::string> Fairness::check(const SpawnPlan& plan, const Json& rules)
{
    const double min_gap_s = JsonRead::opt_number(rules, "lane_min_gap_s");
    const double window_s = JsonRead::opt_number(rules, "lane_window_s");
    const int window_max = JsonRead::opt_int(rules, "lane_window_max");
    const double cross_s = JsonRead::opt_number(rules, "cross_window_s");
    const int cross_max = JsonRead::opt_int(rules, "cross_window_max_lanes");

    std::vector<std::string> out;
    const std::vector<SpawnPlan::Entry>& entries = plan.entries;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const SpawnPlan::Entry& a = entries[i];
        int same_lane = 1;
        // A set, so several arrivals on one lane count as one lane.
        std::set<int> lanes{a.lane};
        for (size_t j = i + 1; j < entries.size(); ++j)
        {
            const SpawnPlan::Entry& b = entries[j];
            double dt = b.time - a.time;
            // Also bounds the other two checks: a minimum gap or cross window longer than window_s
            // would not be fully tested.
            if (dt >= window_s)
                break;
            // A small tolerance so arrivals planned exactly one minimum gap apart never fail on rounding.
            if (b.lane == a.lane && dt < min_gap_s - 0.0001)
                out.push_back(fmt::format("lane {}: {:.2f}s and {:.2f}s are closer than {:.1f}s", a.lane,
                                          a.time, b.time, min_gap_s));
            // Event guests must keep the minimum gap but do not count toward the crowding limits.
            if (a.injected || b.injected)
                continue;
            if (b.lane == a.lane)
                ++same_lane;
            if (dt <= cross_s)
                lanes.insert(b.lane);
        }
        if (a.injected)
            continue;
        // With a limit of 3, a fourth arrival less than window_s after the first is reported.
        if (same_lane > window_max)
            out.push_back(fmt::format("lane {}: {} spawns within {:.0f}s from {:.2f}s", a.lane, same_lane,
                                      window_s, a.time));
        if (static_cast<int>(lanes.size()) > cross_max)
            out.push_back(fmt::format("{} lanes within {:.1f}s from {:.2f}s", lanes.size(), cross_s, a.time));
    }
    return out;
}
