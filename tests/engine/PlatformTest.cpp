/*
 * Checks how covered screen edges change the layout: first the rectangle that a set of insets
 * leaves free, then the playfield fitted beside a notch. Both are calculated from plain numbers,
 * with no window opened.
 */
#include "engine/Platform.hpp"

#include "engine/Canvas.hpp"

#include <gtest/gtest.h>

TEST(Platform, TheSafeRectIsWhatNothingCovers)
{
    struct Case
    {
        // Left, top, right, bottom. {0, 30, 88, 20} leaves 1600 - 88 = 1512 by 720 - 30 - 20 =
        // 670. Negative insets count as zero, and one wider than the window leaves a width of zero
        // at its far edge.
        Platform::Insets in;
        Rect out;
    } cases[] = {
        {{}, {0, 0, 1600, 720}},
        {{88, 0, 0, 0}, {88, 0, 1512, 720}},
        {{0, 30, 88, 20}, {0, 30, 1512, 670}},
        {{-5, -5, -5, -5}, {0, 0, 1600, 720}},
        {{2000, 0, 0, 0}, {1600, 0, 0, 720}},
    };
    for (const Case& c : cases)
    {
        Rect r = Platform::safe_rect(1600, 720, c.in);
        EXPECT_EQ(r.x, c.out.x);
        EXPECT_EQ(r.y, c.out.y);
        EXPECT_EQ(r.w, c.out.w);
        EXPECT_EQ(r.h, c.out.h);
    }
}

TEST(Platform, ThePlayfieldFitsBesideANotch)
{
    // Nothing covered: the fit is the window's.
    Canvas::Fit plain = Canvas::fit(1920, 1080);
    Canvas::Fit same = Canvas::fit(1920, 1080, 0.0, {});
    EXPECT_EQ(plain.x, same.x);
    EXPECT_EQ(plain.scale, same.scale);
    // A 60-pixel notch on the left of a phone: the playfield shrinks to the rest and moves right.
    Canvas::Fit notched = Canvas::fit(2340, 1080, 80.0, {60, 0, 0, 0});
    Canvas::Fit free = Canvas::fit(2340 - 60, 1080, 80.0);
    EXPECT_EQ(notched.scale, free.scale);
    EXPECT_EQ(notched.x, free.x + 60);
    EXPECT_EQ(notched.y, free.y);
    Canvas::Fit none = Canvas::fit(100, 100, 0.0, {100, 0, 0, 0});
    EXPECT_EQ(none.scale, Canvas::fit(0, 0).scale) << "nothing left free: as a window of no size";
    EXPECT_EQ(none.x, Canvas::fit(0, 0).x);
}
