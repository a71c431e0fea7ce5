/*
 * Feeds hand-made guest states to a GuestFigure and reads back what it would show: icon, markers,
 * animation, position and the rectangles it draws. The helpers paint a small atlas with known
 * pixels, wrap it in animations and return a figure that has already walked to its seat, so each
 * test starts from the same point. After a change to the state a test calls sync, which passes the
 * guest's state on, while animate moves the figure along its path. Blink::reduced is shared by the
 * whole program, so the test that sets it also sets it back.
 */
#include "view/GuestFigure.hpp"

#include "content/Palette.hpp"
#include "engine/AssetCache.hpp"
#include "engine/DrawList.hpp"
#include "sim/GuestState.hpp"
#include "view/Blink.hpp"
#include "view/GuestArt.hpp"
#include "view/LaneStage.hpp"

#include <gtest/gtest.h>

namespace
{
// An atlas of 2 x 2 frames of 10 x 20 display pixels at three texels each; every frame holds a
// block from row 4 to 15 and column 2 to 7, so its seat is at the block's bottom.
std::shared_ptr<Picture> atlas()
{
    // Sizes are in texels: with three texels to a pixel, two frames of 10 x 20 each way give 60 x
    // 120.
    const int s = AssetCache::ART_SCALE, w = 20 * s, h = 40 * s;
    std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
    for (int fy = 0; fy < 2; ++fy)
        for (int fx = 0; fx < 2; ++fx)
            for (int y = 4 * s; y < 16 * s; ++y)
                for (int x = 2 * s; x < 8 * s; ++x)
                {
                    // Row first, then column, at four bytes a texel. For frame (1, 1) with y = 12
                    // and x = 6 at scale 3 that is row 72, column 36, so byte (72 * 60 + 36) * 4 =
                    // 17424.
                    uint8_t* p = &rgba[((size_t(fy) * 20 * s + y) * w + fx * 10 * s + x) * 4];
                    p[0] = 200;
                    // The buffer starts at zero, so the texels outside the blocks stay transparent
                    // and a measurement by alpha finds just the block.
                    p[3] = 255;
                }
    auto pic = std::make_shared<Picture>(w, h, std::move(rgba));
    // Lets the frames below be given in display pixels, though the picture holds ART_SCALE times
    // as many texels each way.
    pic->set_display_size(20, 40);
    return pic;
}

std::shared_ptr<const FrameSet> frames(const std::vector<std::string>& names)
{
    auto pic = atlas();
    auto set = std::make_shared<FrameSet>();
    for (const std::string& name : names)
    {
        FrameSet::Animation a;
        a.fps = 10.0;
        // The two frames lie in different rows of the atlas, so the source's y tells which one is
        // drawn: 0 or 20. At 10 frames a second each lasts 0.1 s.
        a.frames = {{pic, {0, 0, 10, 20}, 1.0}, {pic, {10, 20, 10, 20}, 1.0}};
        set->animations[name] = a;
    }
    return set;
}

std::shared_ptr<const FrameSet> full_set()
{
    // Built on first use and shared by the tests, which is possible because they get it as const.
    static auto set = frames({"sit", "sip", "hit", "warning", "happy", "hop", "storm", "walk"});
    return set;
}

// GuestState keeps a pointer to its definition, so these are statics that outlive it. Only 0 picks
// the picky one; def(5) would still give a gain of 1.
Defs::GuestDef& def(int wrong_gain)
{
    static Defs::GuestDef plain, picky;
    plain.id = "plain";
    plain.wrong_gain = 1;
    picky.id = "picky";
    picky.wrong_gain = 0;
    return wrong_gain == 0 ? picky : plain;
}

GuestState guest()
{
    GuestState g;
    g.id = 7;
    g.def = &def(1);
    g.order = "ale";
    g.x = 400;
    g.max_segments = 3;
    return g;
}

// A figure set up and already seated.
GuestFigure seated_figure(AssetCache& assets, const GuestState& g,
                          std::shared_ptr<const FrameSet> set = full_set())
{
    GuestFigure f(assets);
    f.setup(g, set, false);
    // Walks in from the door at (600, 100) to the seat at (300, 120); the full second of animate
    // after it is enough to arrive.
    f.enter({600, 100}, {300, 120}, 1.0);
    f.animate(1.0);
    f.sync(g, 1.0 / 60.0, false, false);
    return f;
}
} // namespace

TEST(GuestFigure, BlackoutHidesTheOrderUnlessRevealedOrAlwaysShown)
{
    AssetCache assets;
    // Without blackout the order shows anyway. Under blackout it takes the always-show setting or
    // a reveal timer above zero: 0.8 reveals, while 0.0 and an overrun -0.1 do not.
    struct Case
    {
        bool blackout;
        bool always_show;
        double reveal_s;
        bool shows_order;
    } cases[] = {
        {false, false, 0.0, true}, {true, false, 0.0, false},  {true, true, 0.0, true},
        {true, false, 0.8, true},  {true, false, -0.1, false},
    };
    for (const Case& c : cases)
    {
        GuestState g = guest();
        g.reveal_timer_s = c.reveal_s;
        GuestFigure f = seated_figure(assets, g);
        // The helper synced with the blackout off, so the case's own flags are applied by this
        // second call.
        f.sync(g, 1.0 / 60.0, c.blackout, c.always_show);
        EXPECT_EQ(f.shown_icon(),
                  c.shows_order ? "assets/art/generated/ui/icon_ale.png" : GuestFigure::UNKNOWN_ICON)
            << c.blackout << c.always_show << c.reveal_s;
    }
}

TEST(GuestFigure, OrderIconsFollowHighContrastAndUnknownDrinks)
{
    AssetCache assets;
    EXPECT_EQ(GuestFigure::order_icon(assets, "fizz", true), "assets/art/generated/ui/icon_fizz_hc.png");
    EXPECT_EQ(GuestFigure::order_icon(assets, "fizz", false), "assets/art/generated/ui/icon_fizz.png");
    EXPECT_EQ(GuestFigure::order_icon(assets, "no_such_drink", false), GuestFigure::UNKNOWN_ICON);
    // An id shaped like a path is no drink either and gets the same fallback as an unknown name.
    EXPECT_EQ(GuestFigure::order_icon(assets, "../ui/tip", false), GuestFigure::UNKNOWN_ICON);

    GuestState g = guest();
    GuestFigure f = seated_figure(assets, g);
    // The new icon has to show at once, without another sync.
    f.set_order("tonic");
    EXPECT_EQ(f.shown_icon(), "assets/art/generated/ui/icon_tonic.png");
}

TEST(GuestFigure, MarkersShowWhatMattersForPlay)
{
    AssetCache assets;
    GuestState g = guest();
    g.def = &def(0);
    g.pair_id = 12;
    g.badge = "fan_star";
    // Zero is a real value here, not "none": it brings up the ribbon, which a guest with this
    // field untouched does not have.
    g.double_order = 0;
    // More segments than there is room for: the pips shown stop at MAX_PIPS, while the filled ones
    // still count the 2 segments.
    g.max_segments = 11;
    g.segments = 2;
    GuestFigure f = seated_figure(assets, g);
    EXPECT_TRUE(f.shows_ring());
    EXPECT_TRUE(f.shows_link());
    EXPECT_TRUE(f.shows_ribbon());
    EXPECT_EQ(f.badge(), "fan_star");
    EXPECT_EQ(f.pips(), GuestFigure::MAX_PIPS);
    EXPECT_EQ(f.full_pips(), 2);

    // A marked cup wave guest without a fan badge still carries a mark.
    GuestState wave = guest();
    wave.marked = true;
    wave.wave = 1;
    f.setup(wave, full_set(), false);
    EXPECT_EQ(f.badge(), GuestFigure::MARKED_BADGE);

    // A pooled figure forgets the last guest's markers.
    GuestState next = guest();
    next.max_segments = 0;
    f.setup(next, full_set(), false);
    EXPECT_FALSE(f.shows_ring() || f.shows_link() || f.shows_ribbon());
    EXPECT_EQ(f.badge(), "");
    EXPECT_EQ(f.pips(), 0);
}

TEST(GuestFigure, AnimationFollowsTheGuestAndSatisfactionHidesTheBubble)
{
    AssetCache assets;
    GuestState g = guest();
    GuestFigure f = seated_figure(assets, g);
    EXPECT_EQ(f.animation(), "sit");
    EXPECT_TRUE(f.seated());

    g.warned = true;
    f.sync(g, 1.0 / 60.0, false, false);
    EXPECT_EQ(f.animation(), "warning");
    // The states are piled up without clearing the earlier ones, which shows the precedence: sip
    // over warning, hit over sip, and at the end happy over the sip still running.
    g.sip_timer_s = 0.5;
    f.sync(g, 1.0 / 60.0, false, false);
    EXPECT_EQ(f.animation(), "sip");
    f.on_hit();
    f.sync(g, 1.0 / 60.0, false, false);
    EXPECT_EQ(f.animation(), "hit");
    // The first call gives the hit time to run out. The second passes no time, so the result does
    // not depend on whether a sync picks the animation before or after it counts down.
    f.sync(g, 0.2, false, false);
    f.sync(g, 0.0, false, false);
    EXPECT_EQ(f.animation(), "sip");

    g.satisfied = true;
    f.sync(g, 1.0 / 60.0, false, false);
    EXPECT_EQ(f.animation(), "happy");
    EXPECT_FALSE(f.bubble_visible());
    EXPECT_FALSE(f.warning_visible());
}

TEST(GuestFigure, MissingAnimationsPlayWalkAndAreMeasuredOnIt)
{
    AssetCache assets;
    auto walk_only = frames({"walk"});
    // The set lacks "sit", which a seated guest would play, so both the figure and the height
    // measurement have to fall back to "walk".
    GuestFigure f = seated_figure(assets, guest(), walk_only);
    EXPECT_EQ(f.animation(), "walk");
    EXPECT_DOUBLE_EQ(GuestArt::figure_height(assets, walk_only, "sit"), 16.0);
}

TEST(GuestFigure, WarningSquareIsSteadyCoralWithReducedFlashing)
{
    AssetCache assets;
    Blink::reduced = true;
    GuestState g = guest();
    g.warned = true;
    GuestFigure f = seated_figure(assets, g);
    // Checked over several ticks in a row, since a blinking square could pass a single look.
    for (int i = 0; i < 5; ++i)
    {
        f.sync(g, 1.0 / 60.0, false, false);
        EXPECT_TRUE(f.warning_visible());
        EXPECT_EQ(f.warning_color(), Palette::color("coral_2"));
    }
    Blink::reduced = false;
}

TEST(GuestFigure, HopsOnlyWhenTheSeatChanges)
{
    AssetCache assets;
    GuestFigure f = seated_figure(assets, guest());
    // Less than half a pixel from the seat at (300, 120), which counts as the same seat; the 20
    // pixels of the next call do not.
    f.hop_to({300.3, 120.2}, 1.0, 0);
    EXPECT_FALSE(f.hopping());
    f.hop_to({280, 120}, 1.0, 0);
    EXPECT_TRUE(f.hopping());
    f.animate(GuestFigure::HOP_S / 2);
    // Half way through a one-arc hop: at the top of the arc, half way along.
    EXPECT_NEAR(f.position().x, 290.0, 1e-9);
    // Screen y grows downwards, so the top of the arc is a subtraction from the seats' shared
    // height of 120.
    EXPECT_NEAR(f.position().y, 120.0 - GuestFigure::HOP_ARC, 1e-9);
    // Half a hop is left and a whole one is given, so the figure must stop exactly on the seat and
    // not run past it.
    f.animate(GuestFigure::HOP_S);
    EXPECT_EQ(f.position(), (Vec2{280, 120}));
    EXPECT_FALSE(f.hopping());
}

TEST(GuestFigure, StormingOutFadesBeforeTheDoorAndACalmExitReachesIt)
{
    AssetCache assets;
    const Vec2 door{600, 100};
    for (bool storm : {true, false})
    {
        GuestFigure f = seated_figure(assets, guest());
        f.leave(door, storm);
        EXPECT_FALSE(f.bubble_visible());
        EXPECT_EQ(f.animation(), storm ? "storm" : "hop");
        // A sixteenth is exact in binary, so adding it up brings no rounding error. The end can
        // only be seen at a whole step, hence the tolerance of one step below.
        const double step = 1.0 / 16.0;
        double t = 0.0;
        bool gone = false;
        while (!gone && t < 2.0)
        {
            f.animate(step);
            gone = f.tick_fade(step);
            t += step;
        }
        EXPECT_NEAR(t, storm ? GuestFigure::FADE_S : GuestFigure::ENTER_S, step) << storm;
        EXPECT_DOUBLE_EQ(f.alpha(), 0.0);
        // The seat is at 300 and the door at 600, so a smaller x means that the figure faded on
        // the way.
        if (storm)
            EXPECT_LT(f.position().x, door.x);
        else
            EXPECT_EQ(f.position(), door);
    }
}

TEST(GuestFigure, LegsCutIsTakenFromTheFrameBeingDrawn)
{
    AssetCache assets;
    GuestFigure f = seated_figure(assets, guest());
    // The block's bottom (row 15.67) is the seat; the cut lies 4 pixels above it.
    EXPECT_NEAR(f.cut_row(), 47.0 / 3.0 - GuestFigure::LEGS_CUT_PX, 1e-9);
    for (int frame = 0; frame < 2; ++frame)
    {
        DrawList list;
        f.draw(list, LaneStage::LAYER_INNER_GUESTS);
        std::vector<const DrawList::Item*> body;
        // Leaves out the bubble and its icon, which lie from ICON_Z upwards, and keeps the two
        // parts of the body.
        for (const DrawList::Item* item : list.sorted())
            if (item->layer < LaneStage::LAYER_INNER_GUESTS + GuestFigure::ICON_Z)
                body.push_back(item);
        ASSERT_EQ(body.size(), 2u);
        // The legs go one layer below the counters so that the counter covers them. They are found
        // by layer, not by their place in the list.
        const DrawList::Item* legs = body[0]->layer == LaneStage::LAYER_COUNTERS - 1 ? body[0] : body[1];
        const DrawList::Item* upper = legs == body[0] ? body[1] : body[0];
        const double frame_top = frame == 0 ? 0.0 : 20.0;
        EXPECT_DOUBLE_EQ(upper->src.y, frame_top);
        EXPECT_NEAR(upper->src.h, f.cut_row(), 1e-9);
        // The legs start in the source exactly where the upper part ends, so the two halves join
        // without a gap or an overlap.
        EXPECT_NEAR(legs->src.y, frame_top + f.cut_row(), 1e-9);
        f.animate(0.1); // next frame of "sit", in the atlas's second row
    }
    // Behind the counter the figure is drawn whole.
    DrawList behind;
    f.draw(behind, 2);
    EXPECT_EQ(behind.sorted().front()->src.h, 20.0);

    // A pooled figure measures its new guest's set.
    auto tall = std::make_shared<FrameSet>();
    // There is no picture to measure, so the bottom of the 30 pixel frame serves as the seat and
    // the cut is counted from there.
    tall->animations["walk"].frames = {{nullptr, {0, 0, 10, 30}, 1.0}};
    f.setup(guest(), tall, false);
    EXPECT_DOUBLE_EQ(f.cut_row(), 30.0 - GuestFigure::LEGS_CUT_PX);
}

TEST(GuestArt, PaintedDotsAndRingsHoldThreeTexelsPerPixel)
{
    auto dot = GuestArt::dot({1, 0, 0, 1});
    EXPECT_EQ(dot->width(), 18);
    EXPECT_DOUBLE_EQ(dot->display_w(), 6.0);
    // The index is row times width plus column, times four bytes; adding 3, as in the next line,
    // reads alpha instead of red.
    EXPECT_EQ(dot->rgba()[(9 * 18 + 9) * 4], 255);   // fill at the centre
    EXPECT_EQ(dot->rgba()[(0 * 18 + 0) * 4 + 3], 0); // clear corner
    auto ring = GuestArt::ring(20, {1, 1, 0, 1});
    EXPECT_EQ(ring->width(), 60);
    EXPECT_DOUBLE_EQ(ring->display_w(), 20.0);
    EXPECT_EQ(ring->rgba()[(30 * 60 + 30) * 4 + 3], 0); // hollow middle
}
