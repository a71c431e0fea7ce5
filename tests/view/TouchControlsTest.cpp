/*
 * Places the touch controls at given window sizes, then checks where the buttons land and what
 * each finger does. The fixture connects a level, a router and the controls, and lays the buttons
 * out in view units, which are window pixels divided by the canvas scale. Touches enter through
 * handle() as a position, a finger id and a down flag, plus a separate paused argument. Accepted
 * presses come out as JSON commands in the router's touch_queue, and the tests read them back from
 * there.
 */
#include "view/TouchControls.hpp"

#include "engine/AssetCache.hpp"
#include "engine/Canvas.hpp"
#include "sim/LevelSim.hpp"
#include "support/SimFixture.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "view/InputRouter.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

namespace
{
// One cache serves the whole test program: it is built on the first call and lives until exit, so
// it outlasts the controls that are built with it.
AssetCache& assets()
{
    static AssetCache cache;
    return cache;
}

// Keep a Placed where it was built: controls.router holds the address of this object's own router,
// so moving the fixture would leave that pointer aimed at the old one.
struct Placed
{
    TouchControls controls{assets(), ShippedRoom::proj(),
                           TouchControls::read_tuning(SimFixture::content().tuning)};
    std::unique_ptr<LevelSim> sim = SimFixture::level();
    InputRouter router{Json::object()};

    // The level's view at a window size, as the level screen lays it out with room for the buttons.
    Placed(int w, int h, TouchControls::Options options = {})
    {
        controls.bind(SimFixture::content(), *sim);
        controls.router = &router;
        controls.touch_device = true;
        controls.set_options(options);
        // The fit is told the narrowest button column it must leave, so the scale already allows
        // for the buttons. At a scale of 3, for example, 2340 x 1080 pixels would give a view of
        // 780 x 360.
        Canvas::Fit fit = Canvas::fit(w, h, controls.tuning().min_column);
        Vec2 view = {w / fit.scale, h / fit.scale};
        controls.layout(Layout::playfield_origin(view), view);
    }
    // The result is in playfield coordinates, like the button rectangles, so a button in the left
    // column has a negative x.
    Vec2 centre(int index) const
    {
        const Rect& r = controls.buttons()[static_cast<size_t>(index)].rect;
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};
} // namespace

// At phone-like sizes, either hand: every button fits beside the playfield and none covers a lane.
TEST(TouchControls, ButtonsStayBesideTheLanesAtPhoneSizes)
{
    for (auto [w, h] : {std::pair{2340, 1080}, std::pair{1280, 800}, std::pair{1920, 1080}})
        for (bool left : {false, true})
        {
            SCOPED_TRACE(testing::Message() << w << "x" << h << (left ? " left-handed" : ""));
            Placed p(w, h, {left, false});
            // Asserted rather than expected, since the rectangle checks below mean nothing when
            // the buttons are not laid out and shown.
            ASSERT_TRUE(p.controls.fits());
            ASSERT_TRUE(p.controls.shown());
            for (const TouchButton& b : p.controls.buttons())
            {
                if (!b.visible)
                    continue;
                // Rectangles are measured from the playfield's left edge. A left column must end
                // at 0 or before and a right one start at PLAYFIELD_W or after; touching the edge
                // still counts as beside.
                EXPECT_TRUE(b.rect.x + b.rect.w <= 0.0 || b.rect.x >= Layout::PLAYFIELD_W)
                    << "a button over the playfield at x " << b.rect.x;
                EXPECT_GE(b.rect.y, 0.0);
                EXPECT_LE(b.rect.y + b.rect.h, Layout::PLAYFIELD_H);
            }
            bool drinks_right = p.controls.buttons()[TouchControls::DRINK_1].rect.x >= Layout::PLAYFIELD_W;
            bool tools_right = p.controls.buttons()[TouchControls::CATCH].rect.x >= Layout::PLAYFIELD_W;
            EXPECT_EQ(drinks_right, !left);
            EXPECT_NE(drinks_right, tools_right);
            // Three drinks centred on the lanes, one gap apart.
            const auto& b = p.controls.buttons();
            EXPECT_EQ(b[TouchControls::DRINK_2].rect.y - b[TouchControls::DRINK_1].rect.y,
                      b[TouchControls::DRINK_1].rect.h + p.controls.tuning().gap);
        }
}

TEST(TouchControls, LargeButtonsFallBackAndHideWhenNothingFits)
{
    // 1280 x 800 with room made for the normal column only: large buttons do not fit.
    Placed p(1280, 800, {false, true});
    EXPECT_TRUE(p.controls.large_fallback());
    EXPECT_TRUE(p.controls.fits());
    // The fallback shows in the width itself: the button gets the normal size instead of the large
    // one that was asked for.
    EXPECT_EQ(p.controls.buttons()[TouchControls::DRINK_1].rect.w, p.controls.tuning().button_normal);

    // A desktop window with no room beside the playfield: hidden.
    TouchControls bare(assets(), ShippedRoom::proj(), p.controls.tuning());
    // With the touch flag set, the lack of room is what hides the buttons, not the kind of device.
    bare.touch_device = true;
    bare.layout({0, 0}, {640, 360});
    EXPECT_FALSE(bare.fits());
    EXPECT_FALSE(bare.shown());
    EXPECT_FALSE(bare.handle({{10, 10}, 1, true}, false)) << "hidden buttons take no touch";
}

TEST(TouchControls, FingersHoldButtonsAndPressOnce)
{
    Placed p(2340, 1080);
    // Fingers 1 and 2 are now down together. Their ids, not their positions, tie the later lifts
    // to the buttons they hold.
    ASSERT_TRUE(p.controls.handle({p.centre(TouchControls::DRINK_1), 1, true}, false));
    ASSERT_TRUE(p.controls.handle({p.centre(TouchControls::DRINK_3), 2, true}, false));
    ASSERT_EQ(p.router.touch_queue.size(), 2u);
    // Commands count drinks from zero, so DRINK_1 queues serve 0 and DRINK_3 queues serve 2.
    EXPECT_EQ(p.router.touch_queue[0], (Json{{"serve", 0}}));
    EXPECT_EQ(p.router.touch_queue[1], (Json{{"serve", 2}}));
    EXPECT_TRUE(p.controls.buttons()[TouchControls::DRINK_1].down);
    // The lift arrives at 0, 0, far from the button, and still releases it. A finger that slid
    // away must not leave its button held.
    EXPECT_TRUE(p.controls.handle({{0, 0}, 1, false}, false));
    EXPECT_FALSE(p.controls.buttons()[TouchControls::DRINK_1].down) << "lifting one releases only its button";
    EXPECT_TRUE(p.controls.buttons()[TouchControls::DRINK_3].down);
    EXPECT_FALSE(p.controls.handle({{0, 0}, 7, false}, false)) << "a finger that held nothing";

    // While paused presses are ignored, lifts still release.
    EXPECT_FALSE(p.controls.handle({p.centre(TouchControls::CATCH), 3, true}, true));
    EXPECT_TRUE(p.controls.handle({{0, 0}, 2, false}, true));
    EXPECT_FALSE(p.controls.buttons()[TouchControls::DRINK_3].down);
    // Still the two serves from the start: neither the paused press nor the lifts added a command.
    EXPECT_EQ(p.router.touch_queue.size(), 2u);

    EXPECT_TRUE(p.controls.handle({p.centre(TouchControls::PAUSE), 4, true}, false));
    EXPECT_EQ(p.router.touch_queue.back(), (Json{{"pause", true}}));
}

TEST(TouchControls, LaneTapsMoveAndOtherTapsPassOn)
{
    Placed p(2340, 1080);
    for (int lane = 0; lane < 4; ++lane)
    {
        Vec2 on = ShippedRoom::proj().top(lane, 200.0);
        // Each lane gets its own finger id, 10 to 13, because none of these fingers is lifted
        // before the next one lands.
        ASSERT_TRUE(p.controls.handle({on, 10 + lane, true}, false)) << lane;
        EXPECT_EQ(p.router.touch_queue.back(), (Json{{"move", lane}}));
    }
    // The length is compared because the last entry would look the same if a further move to lane
    // 3 were queued.
    size_t before = p.router.touch_queue.size();
    EXPECT_FALSE(p.controls.handle({{320, 2}, 20, true}, false)) << "the ceiling is no lane";
    EXPECT_EQ(p.router.touch_queue.size(), before);
}

// A notch on one side of a landscape phone: the playfield moves over into what is left free, and
// no button sits under the notch or over a lane, whichever hand the drinks are on.
TEST(TouchControls, ButtonsKeepClearOfANotch)
{
    // Four cases: either hand, with 132 pixels taken on the left, or 132 on the right together
    // with 40 at the bottom.
    for (bool left : {false, true})
        for (Platform::Insets notch : {Platform::Insets{132, 0, 0, 0}, Platform::Insets{0, 0, 132, 40}})
        {
            SCOPED_TRACE(testing::Message()
                         << (left ? "left-handed " : "") << notch.left << "," << notch.right);
            const int w = 2340, h = 1080;
            Placed p(w, h, {left, false});
            // Placed has already laid the buttons out for a window without a notch; this fit and
            // the layout() call below replace that.
            Canvas::Fit fit = Canvas::fit(w, h, p.controls.tuning().min_column, notch);
            ASSERT_GT(fit.scale, 0.0);
            EXPECT_GE(fit.x, notch.left) << "the playfield leaves the notch free";
            EXPECT_LE(fit.x + fit.w, w - notch.right);
            Vec2 view = {w / fit.scale, h / fit.scale};
            // Insets come in window pixels while the layout works in view units, so they are
            // divided by the same scale; at a scale of 3, 132 pixels would become 44. They are set
            // before layout() runs again.
            p.controls.safe_insets = {notch.left / fit.scale, notch.top / fit.scale, notch.right / fit.scale,
                                      notch.bottom / fit.scale};
            const Vec2 origin = Layout::playfield_origin(view, p.controls.safe_insets);
            // Compared in window pixels, with a tolerance of fit.scale, which is one view unit.
            EXPECT_NEAR(origin.x * fit.scale, fit.x, fit.scale)
                << "the view's playfield is where the canvas draws it";
            p.controls.layout(origin, view);
            ASSERT_TRUE(p.controls.shown());
            const Rect safe = p.controls.safe_rect(origin, view);
            for (const TouchButton& b : p.controls.buttons())
            {
                if (!b.visible)
                    continue;
                // The tiny margin absorbs rounding from dividing by the scale, so a button flush
                // with the safe edge still passes.
                EXPECT_GE(b.rect.x, safe.x - 1e-9) << "under the notch";
                EXPECT_LE(b.rect.x + b.rect.w, safe.x + safe.w + 1e-9) << "under the notch";
                EXPECT_TRUE(b.rect.x + b.rect.w <= 0.0 || b.rect.x >= Layout::PLAYFIELD_W)
                    << "over the lanes";
            }
        }
}
