#include "ui/RouteLayout.hpp"

#include <gtest/gtest.h>

TEST(RouteLayout, TokenCentresTable)
{
    constexpr double T = RouteLayout::TOKEN;
    struct Case
    {
        const char* name;
        double w, h;
        int slots, slot, k, in_slot;
        Vec2 expected;
    };
    const Case cases[] = {
        // The divisor is at least 1: a lone slot keeps its token on the left.
        {"one slot", 600, 300, 1, 0, 0, 1, {1.8 * T, 150 - 8}},
        {"first of five", 600, 300, 5, 0, 0, 1, {1.8 * T, 150 - 8}},
        {"last of five", 600, 300, 5, 4, 0, 1, {600 - 1.2 * T, 150 - 8}},
        // Odd slots sit 8 lower; the first of two goes up by 0.22 h, the second down.
        {"first of two, odd slot", 600, 300, 5, 1, 0, 2, {1.8 * T + (600 - 3.0 * T) / 4, 150 - 66 + 8}},
        {"second of two, odd slot", 600, 300, 5, 1, 1, 2, {1.8 * T + (600 - 3.0 * T) / 4, 150 + 66 + 8}},
        {"second of two, even slot", 600, 300, 5, 2, 1, 2, {1.8 * T + (600 - 3.0 * T) / 2, 150 + 66 - 8}},
    };
    for (const Case& c : cases)
    {
        Vec2 at = RouteLayout::token_centre(c.w, c.h, c.slots, c.slot, c.k, c.in_slot);
        EXPECT_DOUBLE_EQ(at.x, c.expected.x) << c.name;
        EXPECT_DOUBLE_EQ(at.y, c.expected.y) << c.name;
    }
}

TEST(RouteLayout, MarkerStandsLeftOfSlotZeroThenOnTheChosenToken)
{
    constexpr double T = RouteLayout::TOKEN;
    // Nothing chosen yet: left of the first slot, a little below the middle.
    Vec2 start = RouteLayout::marker_anchor(300, std::nullopt);
    EXPECT_DOUBLE_EQ(start.x, 0.45 * T);
    EXPECT_DOUBLE_EQ(start.y, 150 + 0.4 * T);
    // On the top centre of the token chosen before; the picture 14 left of and 36 above that.
    Vec2 on = RouteLayout::marker_anchor(300, Vec2{200, 100});
    EXPECT_EQ(on, (Vec2{200, 100 - T / 2}));
    EXPECT_EQ(RouteLayout::marker_origin(on), (Vec2{186, 100 - T / 2 - 36}));
}
