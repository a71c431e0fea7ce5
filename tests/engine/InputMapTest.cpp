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

TEST(InputMap, LabelsNameTheFirstBindingOfTheDeviceInUse)
{
    InputMap input;
    input.bind_defaults();
    struct Case
    {
        const char* action;
        InputMap::Device device;
        const char* label;
    } cases[] = {
        {"serve_1", InputMap::Device::KEYBOARD, "1"},    {"catch_glass", InputMap::Device::KEYBOARD, "Space"},
        {"serve_2", InputMap::Device::PAD, "A"},         {"house_move", InputMap::Device::PAD, "LB"},
        {"serve_1", InputMap::Device::TOUCH, ""},        {"no_such_action", InputMap::Device::KEYBOARD, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(input.label(c.action, c.device), c.label) << c.action;
}
