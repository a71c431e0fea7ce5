/*
 * Checks how the lane stage mirrors a simulation's guests and glasses, and how room folders and
 * their door are found on disk. The stage tests spawn figures or items under the ids the
 * simulation gave them, then call sync, which works out seats, highlights and removals from the
 * current simulation state. These tests never step the simulation, so nothing moves between two
 * syncs. Guests are drawn by recording figures, so a seat can be compared as a plain point. The
 * room and door test works from folders alone and builds no stage.
 */
#include "view/LaneStage.hpp"
#include "content/ResourceRoot.hpp"
#include "engine/DrawList.hpp"
#include "sim/GlassRules.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"
#include "support/SimFixture.hpp"
#include "support/TempDir.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
// A figure that only remembers where the stage seated it.
struct SeatRecorder : GuestView
{
    Vec2 seat{-1, -1};
    int seat_side = -1;
    void setup(const GuestState& g, std::shared_ptr<const FrameSet>, bool) override { id = g.id; }
    void enter(Vec2, Vec2 s, double) override { seat = s; }
    // Unlike enter, this also records the side, so a seat_side other than -1 shows that the stage
    // called hop_to on the figure.
    void hop_to(Vec2 s, double, int side_now) override
    {
        seat = s;
        seat_side = side_now;
    }
    void sync(const GuestState& g, double, bool, bool) override { cur_x = g.x; }
    void leave(Vec2, bool) override {}
    bool tick_fade(double) override { return true; }
    void on_hit() override {}
    void set_order(const std::string&) override {}
    void animate(double) override {}
    void draw(DrawList&, int) const override {}
};

// Members initialise in declaration order, so assets exists before stage is built with it and is
// destroyed after it.
struct Stage
{
    std::unique_ptr<LevelSim> sim = SimFixture::level();
    AssetCache assets;
    LaneStage stage{SimFixture::content(), ShippedRoom::proj(), assets};
    Stage()
    {
        // Set before any guest is spawned, because figure() relies on each guest having been made
        // here.
        stage.set_guest_factory([] { return std::make_unique<SeatRecorder>(); });
        stage.setup("fix_bar", sim->vela_lane);
    }
    // The cast is unchecked. It holds because the factory makes nothing but SeatRecorder, and id
    // must belong to a guest already spawned.
    SeatRecorder& figure(int id) { return *static_cast<SeatRecorder*>(stage.guest(id)); }
};
} // namespace

TEST(LaneStage, GuestsOnOneStoolSpreadToTheNeighbouringSeats)
{
    Stage s;
    const int lane = 2;
    // Sides are 0 and 1, so subtracting from 1 gives the opposite side; the same trick below turns
    // inner back into outer.
    int inner = 1 - ShippedRoom::proj().outer_side(lane);
    int stool = ShippedRoom::proj().stool_of(250.0);
    ASSERT_EQ(stool, 1);
    std::vector<int> ids;
    // Five guests at the same x are one more than the four distinct seats on offer, so the last
    // one has to share.
    for (int i = 0; i < 5; ++i)
    {
        GuestState& g = SimFixture::place(*s.sim, lane, "regular", "ale", 250.0);
        ids.push_back(g.id);
        s.stage.spawn_guest(g, false);
    }
    s.stage.sync(*s.sim, false);
    struct Seat
    {
        int side;
        int stool;
    };
    // In arrival order: its own stool, the next one up, the one below, across the counter, and when
    // every choice is taken, its own stool anyway.
    const Seat expected[] = {{inner, 1}, {inner, 2}, {inner, 0}, {1 - inner, 1}, {inner, 1}};
    for (size_t i = 0; i < ids.size(); ++i)
    {
        SeatRecorder& f = s.figure(ids[i]);
        EXPECT_EQ(f.seat, ShippedRoom::proj().seat(lane, expected[i].side, expected[i].stool)) << i;
        EXPECT_EQ(f.seat_side, expected[i].side) << i;
    }
}

TEST(LaneStage, OnlyGlassesInTheBartendersWindowAreHighlightedAndNoneInTheDark)
{
    Stage s;
    int lane = s.sim->vela_lane;
    int other = (lane + 1) % 4;
    auto window = s.sim->rules->glasses->window(lane);
    double inside = (window.first + window.second) / 2.0;
    // The launch order matters below: here[0] is the glass in the middle of the window, here[1]
    // the one 100 beyond its end.
    s.sim->rules->glasses->launch(lane, inside);
    s.sim->rules->glasses->launch(other, inside);
    s.sim->rules->glasses->launch(lane, window.second + 100.0);
    const auto& here = s.sim->lanes[lane].glasses;
    const auto& there = s.sim->lanes[other].glasses;
    // Stops the test before the indexing below if a launch did not add its glass.
    ASSERT_EQ(here.size(), 2u);
    ASSERT_EQ(there.size(), 1u);
    for (const GlassState& g : here)
        s.stage.spawn_item(g.id, lane, "glass_empty", g.x, false);
    s.stage.spawn_item(there[0].id, other, "glass_empty", there[0].x, false);

    s.stage.sync(*s.sim, false);
    EXPECT_TRUE(s.stage.item(here[0].id)->catchable);
    EXPECT_DOUBLE_EQ(s.stage.item(here[0].id)->self_scale, 1.18);
    EXPECT_FALSE(s.stage.item(here[1].id)->catchable);
    EXPECT_FALSE(s.stage.item(there[0].id)->catchable);

    s.stage.dark = true;
    // Changing dark is followed by a sync, since that is where catchable and the scale are worked
    // out again.
    s.stage.sync(*s.sim, false);
    EXPECT_FALSE(s.stage.item(here[0].id)->catchable);
    EXPECT_DOUBLE_EQ(s.stage.item(here[0].id)->self_scale, 1.0);
    // No catch marks either: in the dark the counters draw fewer things.
    DrawList dark_list;
    s.stage.draw(dark_list);
    s.stage.dark = false;
    s.stage.sync(*s.sim, false);
    DrawList lit_list;
    s.stage.draw(lit_list);
    // The same three glasses are on the stage for both lists, so the difference leaves the marks:
    // 8 entries. The sizes are unsigned, so a longer dark list would wrap to a huge number and
    // still fail.
    EXPECT_EQ(lit_list.size() - dark_list.size(), 2u * 4u);

    // Glasses cleared without an event (the end of a level, the watchdog) leave at the next sync.
    for (LaneState& l : s.sim->lanes)
        l.glasses.clear();
    s.stage.sync(*s.sim, false);
    EXPECT_EQ(s.stage.item_count(), 0u);
}

TEST(LaneStage, RoomsFallBackToTheDefaultAndADoorIsOptional)
{
    std::string rooms = ResourceRoot::assets_dir() + "/art/generated/room/";
    EXPECT_EQ(LaneStage::room_dir("ferry_bar"), rooms + "ferry_bar");
    // Simply appended, "../room" would lead back to the room folder itself and
    // "default/../ferry_bar" to a real bar. Both must still give the default, so a path that
    // exists is not enough.
    for (const char* bar : {"no_such_bar", "", "..", "../room", "default/../ferry_bar"})
        EXPECT_EQ(LaneStage::room_dir(bar), rooms + "default") << bar;

    TempDir dir;
    AssetCache assets;
    DoorView door;
    // An empty folder gives no door. The calls after the failed load must do no harm and add
    // nothing to the list.
    EXPECT_FALSE(door.load(assets, dir.path()));
    EXPECT_FALSE(door.present());
    door.someone_passes();
    door.animate(1.0);
    DrawList list;
    door.draw(list, 1);
    EXPECT_TRUE(list.empty());

    EXPECT_TRUE(door.load(assets, rooms + "default"));
    door.someone_passes();
    // Ten steps after someone passes, the door is away from frame 0; forty more with nobody
    // passing bring it back.
    for (int i = 0; i < 10; ++i)
        door.animate(DoorView::STEP_S);
    EXPECT_GT(door.frame(), 0);
    for (int i = 0; i < 40; ++i)
        door.animate(DoorView::STEP_S);
    EXPECT_EQ(door.frame(), 0);
}
