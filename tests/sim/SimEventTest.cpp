/*
 * Checks that an event written as a log line parses back to the same object that to_json builds,
 * and that its fields can be read by key. Events are built by chained set calls, then go through
 * append_line and JsonRead::parse; the samples cover quotes, a backslash, a line break, a list and
 * nested data.
 */
#include "sim/SimEvent.hpp"

#include "content/JsonRead.hpp"
#include "sim/SimEvents.hpp"

#include <gtest/gtest.h>

TEST(SimEvent, LogLineReadsBackAsTheKeyedObject)
{
    Json data = {{"team", "comets"}, {"gust", 1.5}};
    std::vector<SimEvent> events;
    events.push_back(SimEvent(SimEvents::GUEST_SPAWNED)
                         .set("id", 7)
                         .set("order", "ale")
                         .set("x", 616.0)
                         .set("pair", -1)
                         .set("badge", "say \"hi\"\\\n")
                         .set("marked", true));
    events.push_back(SimEvent(SimEvents::EVENT_WARNING)
                         .set("event", "gusts")
                         .set_ints("lanes", {0, 3})
                         .set("starts_in", 0.1)
                         .set_data("data", &data));
    events.push_back(SimEvent(SimEvents::LEVEL_FAILED));
    events.back().tick = 12345;
    for (const SimEvent& e : events)
    {
        std::string line;
        e.append_line(line);
        ASSERT_EQ(line.back(), '\n');
        Json back = JsonRead::parse(line);
        EXPECT_EQ(back, e.to_json()) << line;
        // Keys in the order they were set, after type and tick.
        EXPECT_EQ(back.begin().key(), "type") << line;
    }
    std::string line;
    events[0].append_line(line);
    EXPECT_NE(line.find("\"x\":616.0"), std::string::npos) << line; // a real stays a real
    EXPECT_EQ(events[0].get_text("badge"), "say \"hi\"\\\n");
    EXPECT_EQ(events[1].get_ints("lanes"), (std::vector<int>{0, 3}));
    // Asking for a list under a key that holds text gives an empty list, not an error.
    EXPECT_TRUE(events[1].get_ints("event").empty());
    EXPECT_EQ(events[1].get_data("data")["team"], "comets");
}

TEST(SimEvent, SettingAKeyAgainReplacesItsValue)
{
    SimEvent e(SimEvents::SERVE);
    e.set("drink", "ale").set("lane", 1).set("drink", "fizz").set("lane", 2.5);
    EXPECT_EQ(e.get_text("drink"), "fizz");
    EXPECT_DOUBLE_EQ(e.get_num("lane"), 2.5);
    // Four keys remain: type, tick, drink and lane. A repeated set adds none, even where lane
    // turns from a whole number into a real.
    EXPECT_EQ(e.to_json().size(), 4u);
}
