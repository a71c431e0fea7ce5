/*
 * Checks the mapping from flat simulation positions to points and scales in the room picture, the
 * reverse lookup from a point to a lane, and the centring of the playfield. Most tests parse a
 * small hand-made geometry whose round numbers let each expected value be worked out by hand. The
 * refusal test damages fresh copies of that geometry one at a time, and another test loads the
 * shipped file and checks its general shape instead of exact points.
 */
#include "view/Proj.hpp"
#include "content/GameContent.hpp"
#include "view/Layout.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace
{
Json spot(double x, double y, double px_per_m = 40.0)
{
    return Json{{"p", Json::array({x, y})}, {"px_per_m", px_per_m}};
}

// Four straight counters 100 px apart at the bartender's end, rising 200 px toward the door.
Json geometry()
{
    // For lane 0 the top runs (100, 300), (150, 200), (200, 100) at 40, 30 and 20 px per metre;
    // each further lane is the same shape 100 px to the right. Many expected numbers in the tests
    // below come from these, so a change here means working them out again.
    Json lanes = Json::array();
    for (int lane = 0; lane < 4; ++lane)
    {
        double x = 100.0 + lane * 100.0;
        Json top = Json::array();
        Json near = spot(x, 300.0, 40.0);
        // Only the two end points carry an "x". The middle one takes its place from even spacing,
        // which puts it at 320 between 0 and 640.
        near["x"] = 0;
        Json mid = spot(x + 50.0, 200.0, 30.0);
        Json far = spot(x + 100.0, 100.0, 20.0);
        far["x"] = 640;
        top.push_back(near);
        top.push_back(mid);
        top.push_back(far);
        Json left = Json::array();
        Json right = Json::array();
        // Each stool sits 20 px right of and 40 px above the one before, following the slope of
        // the counter. The left row starts 10 px left of and 10 px above the near end, the right
        // row 10 px right of and below it.
        for (int s = 0; s < 5; ++s)
        {
            left.push_back(spot(x - 10.0 + s * 20.0, 290.0 - s * 40.0, 40.0 - s * 4.0));
            right.push_back(spot(x + 10.0 + s * 20.0, 310.0 - s * 40.0, 44.0 - s * 4.0));
        }
        lanes.push_back(Json{{"top", top},
                             {"stools", {{"left", left}, {"right", right}}},
                             {"outer", lane % 2 == 0 ? "left" : "right"},
                             {"vela", spot(x - 20.0, 330.0, 48.0)}});
    }
    return Json{{"lanes", lanes}, {"door", {{"p", Json::array({420, 80})}}}};
}

Proj make(const Json& doc = geometry())
{
    std::vector<std::string> errors;
    auto proj = Proj::parse(doc, "geometry.json", 64.0, 616.0, errors);
    EXPECT_TRUE(proj.has_value());
    // The streamed errors.front() is evaluated only when the expectation fails, that is when there
    // is an entry to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return *proj;
}
} // namespace

TEST(Proj, CounterTopBlendsBetweenEvenlySpacedPointsAndSticksToTheEnds)
{
    Proj proj = make();
    struct Case
    {
        int lane;
        double x;
        Vec2 point;
        double scale;
    };
    // Scales are px_per_m divided by 40. Lane 1 at x = 160 is halfway between (200, 300) at 40 and
    // (250, 200) at 30, which gives (225, 250) and 35 / 40 = 0.875.
    const Case cases[] = {
        {0, 0.0, {100, 300}, 1.0},     {0, -50.0, {100, 300}, 1.0}, // before the first point: the first point
        {0, 900.0, {200, 100}, 0.5},                                // beyond the last: the last
        {1, 320.0, {250, 200}, 0.75},  // exactly the middle point, whatever its own "x" says
        {1, 160.0, {225, 250}, 0.875}, // halfway to it
        {-3, 0.0, {100, 300}, 1.0},    // lanes outside 0 … 3 are clamped
        {9, 640.0, {500, 100}, 0.5},
    };
    for (const Case& c : cases)
    {
        Vec2 p = proj.top(c.lane, c.x);
        EXPECT_DOUBLE_EQ(p.x, c.point.x) << c.lane << " @ " << c.x;
        EXPECT_DOUBLE_EQ(p.y, c.point.y) << c.lane << " @ " << c.x;
        EXPECT_DOUBLE_EQ(proj.top_scale(c.lane, c.x), c.scale) << c.lane << " @ " << c.x;
    }
    // A flat height below the counter line moves down by the local scale.
    Vec2 below = proj.point(1, 320.0, Layout::COUNTER_Y + 20.0);
    // The offset is purely vertical: x stays on the counter line, and 20 flat units become 15 px
    // at scale 0.75.
    EXPECT_DOUBLE_EQ(below.x, 250.0);
    EXPECT_DOUBLE_EQ(below.y, 200.0 + 20.0 * 0.75);
    // The scale of a lane asked for without a position is that of its counter top at x = 300.
    EXPECT_DOUBLE_EQ(proj.scale(1), proj.top_scale(1, 300.0));
}

TEST(Proj, StoolsSeatsSidesAndTheBartender)
{
    Proj proj = make();
    struct Case
    {
        double x;
        int stool;
    };
    // The range 64 to 616 is cut into five slices of 110.4. A boundary belongs to the slice after
    // it, so 174.4 is already stool 1, while 616 and beyond are held at stool 4 and anything below
    // 64 at stool 0.
    const Case cases[] = {{64.0, 0}, {0.0, 0}, {174.4, 1}, {340.0, 2}, {615.9, 4}, {616.0, 4}, {2000.0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(proj.stool_of(c.x), c.stool) << c.x;

    // Lane 2 starts at x = 300, so its right stool 3 is at 300 + 10 + 60 = 370 and 310 - 120 =
    // 190.
    EXPECT_EQ(proj.seat(2, Proj::RIGHT, 3), (Vec2{370, 190}));
    EXPECT_DOUBLE_EQ(proj.seat_scale(2, Proj::LEFT, 1), 36.0 / 40.0);
    EXPECT_EQ(proj.seat(2, Proj::RIGHT, 7), proj.seat(2, Proj::RIGHT, 4)); // stool clamped
    EXPECT_EQ(proj.seat(2, Proj::LEFT, -1), proj.seat(2, Proj::LEFT, 0));
    EXPECT_EQ(proj.outer_side(0), Proj::LEFT);
    EXPECT_EQ(proj.outer_side(1), Proj::RIGHT);
    EXPECT_EQ(proj.vela(3), (Vec2{380, 330}));
    // 48 px per metre over the base of 40.
    EXPECT_DOUBLE_EQ(proj.vela_scale(3), 1.2);
    EXPECT_EQ(proj.door(), (Vec2{420, 80}));
}

TEST(Proj, LaneUnderAPoint)
{
    Proj proj = make();
    struct Case
    {
        Vec2 point;
        int lane;
    };
    // Neighbouring counters are 100 px apart at any height. At y = 190 counter 1 has moved 55 px
    // right of its near end, to x = 255. At y = 300 counter 0 is at x = 100, so 40 is 60 px away
    // and counts, but 39 is 61 px away and does not. Its far end is at y = 100, so 69 is 31 px
    // above and misses, while 71 is 29 px above and hits.
    const Case cases[] = {
        {{100, 300}, 0},                   // on the near end of counter 0
        {{255, 190}, 1},                   // along counter 1
        {{455, 150}, 3},  {{150, 300}, 0}, // halfway between two counters: the lower index
        {{161, 300}, 1},  {{40, 300}, 0},  // exactly 0.6 × the spacing away still counts
        {{39, 300}, -1},                   // further to the side of every counter
        {{700, 200}, -1}, {{200, 69}, -1}, // above the far end of counter 0 by more than 30 px
        {{200, 71}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(proj.lane_at(c.point), c.lane) << c.point.x << "," << c.point.y;
}

TEST(Proj, BadGeometryIsRefusedWithItsPlaceNamed)
{
    struct Case
    {
        const char* name;
        // Takes the document by reference so that a case can edit one field or, as the last one
        // does, replace the whole document.
        std::function<void(Json&)> spoil;
        const char* message;
    };
    // Each message is a fragment looked for in the first error, so the wording around it may
    // change but the named place may not.
    const Case cases[] = {
        {"three lanes", [](Json& g) { g["lanes"].erase(3); }, "at least 4 lanes"},
        {"one top point", [](Json& g) { g["lanes"][2]["top"] = Json::array({g["lanes"][2]["top"][0]}); },
         "lanes[2].top needs at least two points"},
        {"equal ends", [](Json& g) { g["lanes"][1]["top"][2]["x"] = 0; }, "lanes[1].top: the first and last"},
        {"no end x", [](Json& g) { g["lanes"][1]["top"][0].erase("x"); }, "need an \"x\""},
        {"four stools", [](Json& g) { g["lanes"][0]["stools"]["right"].erase(4); },
         "lanes[0].stools.right needs 5 stools"},
        {"zero scale", [](Json& g) { g["lanes"][3]["stools"]["left"][2]["px_per_m"] = 0; },
         "lanes[3].stools.left[2]: \"px_per_m\" must be a number above 0"},
        {"bad point", [](Json& g) { g["lanes"][0]["top"][1]["p"] = Json::array({1}); },
         "lanes[0].top[1]: \"p\""},
        {"bad outer", [](Json& g) { g["lanes"][0]["outer"] = "up"; }, "lanes[0].outer"},
        {"no bartender", [](Json& g) { g["lanes"][0].erase("vela"); }, "lanes[0].vela"},
        {"no door", [](Json& g) { g.erase("door"); }, "door.p"},
        {"not an object", [](Json& g) { g = Json::array(); }, "\"lanes\""},
    };
    for (const Case& c : cases)
    {
        // A fresh copy for each case keeps one case's damage out of the next.
        Json doc = geometry();
        c.spoil(doc);
        std::vector<std::string> errors;
        EXPECT_FALSE(Proj::parse(doc, "room.json", 64.0, 616.0, errors).has_value()) << c.name;
        // front() on an empty vector is undefined, so this has to stop the test instead of just
        // noting the failure.
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_NE(errors.front().find("room.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.message), std::string::npos) << c.name << ": " << errors.front();
    }

    std::vector<std::string> errors;
    // The geometry is good here; the refusal comes from the range running backwards, 616 to 64.
    EXPECT_FALSE(Proj::parse(geometry(), "room.json", 616.0, 64.0, errors).has_value());
    EXPECT_FALSE(Proj::load("/nonexistent/geometry.json", 64.0, 616.0, errors).has_value());
    // The vector is shared with the call before, so back() picks the newest entry, the one from
    // load.
    EXPECT_NE(errors.back().find("room geometry missing"), std::string::npos);
}

TEST(Proj, TheShippedRoomGeometryLoadsAndRunsIntoTheRoom)
{
    GameContent content = GameContent::standard();
    std::vector<std::string> errors;
    // The range comes from the game content, so the file is tested against the same numbers the
    // content holds, not the 64 and 616 written out above.
    auto proj = Proj::load(Proj::default_path(), content.t_num("geometry", "danger_x"),
                           content.t_num("geometry", "guest_entry_x"), errors);
    ASSERT_TRUE(proj.has_value()) << errors.front();
    for (int lane = 0; lane < Proj::LANES; ++lane)
    {
        // Counters recede: the door's end is higher in the picture and smaller than the bartender's.
        EXPECT_LT(proj->top(lane, 640).y, proj->top(lane, 0).y) << lane;
        EXPECT_LT(proj->top_scale(lane, 640), proj->top_scale(lane, 0)) << lane;
        // A round trip: the point halfway along a counter must be found again as that same lane.
        EXPECT_EQ(proj->lane_at(proj->top(lane, 320)), lane);
        // Picture y grows downward, so this keeps the inner seats from lying 200 px or more above
        // the counter's near end.
        for (int stool = 0; stool < Proj::STOOLS; ++stool)
            EXPECT_GT(proj->seat(lane, 1 - proj->outer_side(lane), stool).y, proj->top(lane, 0).y - 200.0);
    }
}

TEST(Layout, PlayfieldOriginCentresOnWholePixels)
{
    // Half of what is left around a 640 by 360 playfield: (960 - 640) / 2 = 160 and (540 - 360) /
    // 2 = 90. Odd leftovers drop the half pixel, so 363 gives 1, not 1.5.
    EXPECT_EQ(Layout::playfield_origin({960, 540}), (Vec2{160, 90}));
    EXPECT_EQ(Layout::playfield_origin({641, 361}), (Vec2{0, 0}));
    EXPECT_EQ(Layout::playfield_origin({640, 360}), (Vec2{0, 0}));
    EXPECT_EQ(Layout::playfield_origin({1000, 363}), (Vec2{180, 1}));
}
