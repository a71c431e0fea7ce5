#include "engine/InputMap.hpp"
#include "support/LogCapture.hpp"

#include <gtest/gtest.h>

TEST(InputMap, APressIsSeenUntilConsumedAndHeldUntilReleased)
{
    InputMap input;
    input.bind_defaults();
    input.inject("serve_2", true);
    input.inject("serve_2", false); // pressed and released within one frame
    EXPECT_TRUE(input.is_just_pressed("serve_2"));
    EXPECT_FALSE(input.is_pressed("serve_2"));
    input.consume_presses();
    EXPECT_FALSE(input.is_just_pressed("serve_2"));

    input.inject("move_down", true);
    input.consume_presses();
    EXPECT_TRUE(input.is_pressed("move_down"));
    EXPECT_FALSE(input.is_just_pressed("move_down"));
    input.release_all();
    EXPECT_FALSE(input.is_pressed("move_down"));
}

TEST(InputMap, UnknownNamesAreRefused)
{
    InputMap input;
    LogCapture log;
    EXPECT_TRUE(input.bind_key("pause", "Escape"));
    EXPECT_FALSE(input.bind_key("pause", "NoSuchKey"));
    EXPECT_FALSE(input.bind_button("pause", "zz"));
    EXPECT_FALSE(input.bind_axis("move_up", "lefty", 0));
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(InputMap::load_pad_mappings("/nonexistent/gamecontrollerdb.txt"), 0);
}
