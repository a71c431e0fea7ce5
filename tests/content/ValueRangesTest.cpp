/*
 * Feeds out-of-range numbers to the clamp, which works on parsed JSON in place: it puts a
 * permitted value where the bad one was, adds one error and returns false. The first test does
 * this on small documents, one bad number each. The second goes through the content loader, first
 * with the shipped data alone and then with an overlay folder on top. The lane range here, 1 to 8,
 * is wider than the 1 to 4 the tuning schema accepts.
 */
#include "content/ValueRanges.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

TEST(ValueRanges, NumbersThatWouldNeverEndAreReportedAndHeldAtTheirBound)
{
    struct Case
    {
        // Selects which ranges apply, and "levels" shows it need not be a file name. The name
        // printed in the errors is the separate "t.json" argument.
        const char* file;
        const char* text;
        // Only a part of the message, searched for inside it.
        const char* says;
        std::vector<std::string> path; // where the held value is
        double held;
    };
    const std::vector<Case> cases = {
        {"tuning.json",
         R"({"geometry": {"lanes": 1000000000}})",
         "t.json: \"geometry.lanes\" = 1000000000 is out of range (a whole number from 1 to 8)",
         {"geometry", "lanes"},
         8},
        {"tuning.json", R"({"tick_rate": 1000000000})", "\"tick_rate\" = 1000000000", {"tick_rate"}, 1000},
        {"tuning.json",
         R"({"profiles": {"tough": {"lives": 120}}})",
         "\"profiles.tough.lives\" = 120",
         {"profiles", "tough", "lives"},
         30},
        {"events.json",
         R"({"events": [{"id": "cup", "waves": 1000000000}]})",
         "t.json: events[0] \"cup\": \"waves\" = 1000000000",
         {"events", "0", "waves"},
         100},
        {"events.json",
         R"({"events": [{"id": "cup", "wave_guests": -4}]})",
         "events[0] \"cup\": \"wave_guests\" = -4",
         {"events", "0", "wave_guests"},
         0},
        {"events.json",
         R"({"soundcheck": {"length": 1000000000}})",
         "\"soundcheck.length\"",
         {"soundcheck", "length"},
         32},
        {"guests.json",
         R"({"guests": [{"id": "g", "segments": 2.5}]})",
         "guests[0] \"g\": \"segments\" = 2.5",
         {"guests", "0", "segments"},
         2},
        {"upgrades.json",
         R"({"upgrades": [{"id": "c", "cap": 500}]})",
         "upgrades[0] \"c\": \"cap\" = 500",
         {"upgrades", "0", "cap"},
         ValueRanges::MAX_CARD_LEVEL},
        {"levels", R"({"id": "l", "guest_count": 1e12})", "\"guest_count\"", {"guest_count"}, 1000},
        // A number no row names still has the default range.
        {"bars.json",
         R"({"bars": [{"id": "b", "new_knob": -1e9}]})",
         "bars[0] \"b\": \"new_knob\"",
         {"bars", "0", "new_knob"},
         -ValueRanges::MAX_MAGNITUDE},
    };
    for (const Case& k : cases)
    {
        Json doc = JsonRead::parse(k.text);
        std::vector<std::string> errors;
        EXPECT_FALSE(ValueRanges::clamp(doc, k.file, "t.json", errors)) << k.text;
        ASSERT_EQ(errors.size(), 1u) << k.text;
        EXPECT_NE(errors[0].find(k.says), std::string::npos) << errors[0];
        // Follows the path through the changed document: {"events", "0", "waves"} takes the key
        // "events", then element 0 because that value is an array, then the key "waves".
        const Json* v = &doc;
        for (const std::string& key : k.path)
            v = v->is_array() ? &(*v)[std::stoul(key)] : &(*v)[key];
        // Reading as double lets whole and fractional results share one comparison; 2.5 segments,
        // for instance, must have become 2.
        EXPECT_DOUBLE_EQ(v->get<double>(), k.held) << k.text;
    }
}

TEST(ValueRanges, ShippedDataIsInsideEveryRangeAndALoadedOverlayIsHeld)
{
    LogCapture log;
    GameContent shipped = GameContent::standard();
    EXPECT_EQ(fmt::format("{}", fmt::join(shipped.errors, "\n")), "");

    // A mod's tuning: the game that loads it plays four lanes, never a billion.
    TempDir dir;
    dir.write("tuning.json", R"({"tick_rate": 60, "geometry": {"lanes": 1000000000}})");
    GameContent modded = GameContent::load_dirs({ResourceRoot::data_dir(), dir.path()});
    // The overlay's tick rate of 60 is within range, so the lane count is the only error.
    ASSERT_EQ(modded.errors.size(), 1u);
    EXPECT_NE(modded.errors[0].find(dir.path() + "/tuning.json: \"geometry.lanes\""), std::string::npos);
    EXPECT_EQ(modded.t_int("geometry", "lanes"), 8);
}
