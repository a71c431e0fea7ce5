/*
 * Damages a correct set of planner data in one way at a time and expects the plan check to report
 * that fault in words. Each test loads its own copy of the fixture, passes it to PlanCheck::run
 * and searches the returned lines. The undamaged fixture has to give no lines at all; without
 * that, a message found after a change would prove little.
 */
#include "sim/PlanCheck.hpp"

#include <gtest/gtest.h>

namespace
{
// Returned by value, so a test can alter its copy without affecting the next one.
GameContent fixture()
{
    GameContent c = GameContent::load_dirs({std::string(VELA_TEST_FIXTURES) + "/planner"});
    EXPECT_TRUE(c.errors.empty()) << c.errors[0];
    return c;
}

// Looks for part of a line, so a case need not spell out the whole message.
bool has_line(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& l : lines)
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += l + "\n";
    return out;
}
} // namespace

TEST(PlanCheck, CleanFixturePasses)
{
    GameContent c = fixture();
    // Comparing the joined text with an empty string makes a failure print the unexpected lines.
    EXPECT_EQ(joined(PlanCheck::run(c)), "");
}

TEST(PlanCheck, EveryMendedFaultBecomesADataError)
{
    struct Case
    {
        const char* name;
        // The changes are lambdas without captures, which is what lets them convert to this plain
        // function pointer.
        void (*change)(GameContent&);
        std::string line;
    };
    // Two cases rest on index limits. "L0+4" means lane 4 when L0 is 0, while four lanes end at 3.
    // "same_as:2" in spawns[1] points forward, and only spawn 0 comes before it.
    const std::vector<Case> cases = {
        {"no eligible pack",
         [](GameContent& c) {
             c.levels["canal_a"].pack_tags = {"canal", "t9"};
         },
         "level \"canal_a\": no eligible packs"},
        {"a mix that is all zero",
         [](GameContent& c) {
             // A weight of zero rules a type out, so this mix ends in the same message as having
             // no matching pack.
             c.levels["canal_a"].mix = {{"walker", 0.0}};
         },
         "level \"canal_a\": no eligible packs"},
        {"pack lane off the counter", [](GameContent& c) { c.packs[0].spawns[1].lane = "L0+4"; },
         "pack \"duo\": spawns[1]: lane \"L0+4\" leaves the 4 lanes"},
        {"reference outside the pack", [](GameContent& c) { c.packs[1].spawns[1].order = "same_as:2"; },
         "pack \"trio\": spawns[1]: order \"same_as:2\" names no earlier spawn of the pack"},
        {"unknown event",
         [](GameContent& c) {
             c.levels["canal_a"].events = {{{"id", "fireworks"}, {"at", 5}}};
         },
         "level \"canal_a\": plan (standard, seed 0000-0000): canal_a: unknown event fireworks"},
        {"event guests of no single type",
         [](GameContent& c)
         {
             c.levels["dome_a"].events = {{{"id", "rush_hour"}, {"at", 5}}};
             c.levels["dome_a"].mix = {{"fan", 1.0}, {"walker", 1.0}};
             // Giving both types of the mix a pair gap leaves no single type for the event to use.
             c.guests["fan"].pair_gap_px = 10.0;
             c.guests["walker"].pair_gap_px = 10.0;
         },
         "the mix has no single guest type for event guests"},
        {"departure guests closer than the lane gap",
         [](GameContent& c)
         {
             // The interval has to be at least the lane gap, and 0.5 is below 0.6.
             c.events["departure_call"]["interval_s"] = 0.5;
             c.levels["canal_a"].events = {{{"id", "departure_call"}, {"at", 5}}};
         },
         "level \"canal_a\": departure_call interval_s 0.5 is below the lane gap of 0.6"},
        {"a guest count the events alone overrun",
         [](GameContent& c)
         {
             // The event brings 6 guests of its own, so a count of 4 leaves 4 - 6 = -2 for the
             // packs.
             c.levels["canal_a"].guest_count = 4;
             c.levels["canal_a"].events = {{{"id", "rush_hour"}, {"at", 5}}};
         },
         "could not fill exactly -2 pack guests"},
    };
    for (const Case& k : cases)
    {
        GameContent c = fixture();
        k.change(c);
        // Other lines may appear beside the expected one, since one change can upset several
        // checks.
        std::vector<std::string> lines = PlanCheck::run(c);
        EXPECT_TRUE(has_line(lines, k.line)) << k.name << "\n" << joined(lines);
    }
}
