/*
 * Checks the rule that ties the lane count to the start lane. Each case copies the shipped tuning,
 * swaps in two values under "geometry", and compares what the schema check reports.
 */
#include "content/TuningSchema.hpp"

#include "content/GameContent.hpp"

#include <gtest/gtest.h>

#include <functional>

// The counters a level may have are the ones the room is drawn for, and the bartender starts on one.
TEST(TuningSchema, LanesAreWhatTheRoomIsDrawnFor)
{
    const Json shipped = GameContent::standard().tuning;
    // The shipped tuning must pass first: every case is a copy of it, so a fault already there
    // would add to each error count.
    ASSERT_TRUE(TuningSchema::check(shipped, "tuning.json").empty());

    struct Case
    {
        const char* name;
        Json lanes;
        Json start;
        const char* error; // "" when the tuning is fine
    };
    const std::vector<Case> cases = {
        {"one lane", 1, 0, ""},
        {"every drawn lane", 4, 3, ""},
        {"no lanes", 0, 0, "\"geometry.lanes\" must be a whole number from 1 to 4"},
        {"more than the room", 5, 1, "\"geometry.lanes\" must be a whole number from 1 to 4"},
        {"half a lane", 2.5, 1, "\"geometry.lanes\" must be a whole number from 1 to 4"},
        {"start past the last lane", 3, 3, "\"geometry.vela_start_lane\" must be a lane, from 0 to 2"},
        {"start before the first", 4, -1, "\"geometry.vela_start_lane\" must be a lane, from 0 to 3"},
    };
    for (const Case& c : cases)
    {
        Json t = shipped;
        t["geometry"]["lanes"] = c.lanes;
        t["geometry"]["vela_start_lane"] = c.start;
        std::vector<std::string> errors = TuningSchema::check(t, "tuning.json");
        if (!*c.error)
        {
            // The streamed message is evaluated only when the expectation fails, so errors[0] is
            // not read from an empty list.
            EXPECT_TRUE(errors.empty()) << c.name << ": " << errors[0];
            continue;
        }
        // With 0 lanes no start lane can be valid either, yet only the lane count is reported.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0], std::string("tuning.json: ") + c.error) << c.name;
    }
}
