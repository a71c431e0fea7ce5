/*
 * Runs small hand-made spawn plans through Fairness::check and compares the complaints word for
 * word. The cases sit on both sides of the three limits: the gap on a lane, the crowd on a lane,
 * and the number of lanes used at once. Injected arrivals count for the first limit but not for
 * the other two.
 */
#include "sim/Fairness.hpp"

#include <gtest/gtest.h>

namespace
{
const Json RULES = Json::parse(R"({"lane_min_gap_s": 0.6, "lane_window_s": 4.0, "lane_window_max": 3,
                                   "cross_window_s": 1.0, "cross_window_max_lanes": 2})");

struct Arrival
{
    double time;
    int lane;
    bool injected = false;
};

// Keeps the arrivals in the order given; the test sorts them before the check.
SpawnPlan plan_of(std::initializer_list<Arrival> arrivals)
{
    SpawnPlan plan;
    for (const Arrival& a : arrivals)
    {
        SpawnPlan::Entry e;
        e.time = a.time;
        e.lane = a.lane;
        e.injected = a.injected;
        e.type = "walker";
        plan.entries.push_back(e);
    }
    return plan;
}
} // namespace

TEST(Fairness, CasesAtTheLimits)
{
    struct Case
    {
        const char* name;
        SpawnPlan plan;
        std::vector<std::string> expected;
    };
    // The lane window leaves out its far end, so 0 and 4.0 do not share one, while the cross
    // window includes it, so 0 and 1.0 do. In the last case lane 0 has four arrivals within 2.4 s,
    // but two are injected, which leaves two against a limit of 3.
    const std::vector<Case> cases = {
        {"apart by the gap less a rounding crumb passes", plan_of({{0.0, 0}, {0.59995, 0}}), {}},
        {"closer by a millisecond fails",
         plan_of({{0.0, 0}, {0.599, 0}}),
         {"lane 0: 0.00s and 0.60s are closer than 0.6s"}},
        {"other lanes may be close", plan_of({{0.0, 0}, {0.1, 1}}), {}},
        {"four on one lane inside the window",
         plan_of({{0.0, 0}, {1.0, 0}, {2.0, 0}, {3.0, 0}}),
         {"lane 0: 4 spawns within 4s from 0.00s"}},
        {"one exactly a lane window later is outside every test",
         plan_of({{0.0, 0}, {1.0, 0}, {2.0, 0}, {4.0, 0}}),
         {}},
        {"exactly the cross window later still counts",
         plan_of({{0.0, 0}, {0.5, 1}, {1.0, 2}}),
         {"3 lanes within 1.0s from 0.00s"}},
        {"just past the cross window does not", plan_of({{0.0, 0}, {0.5, 1}, {1.01, 2}}), {}},
        {"an injected arrival too close on a lane is still reported",
         plan_of({{0.0, 1}, {0.3, 1, true}}),
         {"lane 1: 0.00s and 0.30s are closer than 0.6s"}},
        {"injected arrivals never crowd a lane or the cross set",
         plan_of({{0.0, 0}, {0.8, 0, true}, {1.6, 0, true}, {2.4, 0}, {0.5, 1, true}, {0.6, 2, true}}),
         {}},
    };
    for (const Case& c : cases)
    {
        SpawnPlan plan = c.plan;
        // The last case lists its arrivals out of time order.
        std::stable_sort(plan.entries.begin(), plan.entries.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        EXPECT_EQ(Fairness::check(plan, RULES), c.expected) << c.name;
    }
}
