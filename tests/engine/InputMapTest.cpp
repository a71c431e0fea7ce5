/*
 * Drives InputMap without a real device: presses are injected by action name, bindings come from
 * text, and mapping files are written to a temporary directory. The first test separates the press
 * count, which consume_presses clears, from the held state, which lasts until a release. The
 * others check that names, lines and files that do not fit are turned away, reading the log where
 * a warning is expected.
 */
#include "engine/InputMap.hpp"
#include "content/FileCaps.hpp"
#include "support/LogCapture.hpp"
#include "support/TempDir.hpp"

#include <fmt/format.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(InputMap, APressIsSeenUntilConsumedAndHeldUntilReleased)
{
    InputMap input;
    input.bind_defaults();
    input.inject("serve_2", true);
    input.inject("serve_2", false); // pressed and released within one frame
    EXPECT_TRUE(input.is_just_pressed("serve_2"));
    EXPECT_FALSE(input.is_pressed("serve_2"));
    EXPECT_EQ(input.press_count("serve_2"), 1);
    input.inject("serve_2", true); // a second tap in the same frame counts on its own
    input.inject("serve_2", false);
    EXPECT_EQ(input.press_count("serve_2"), 2);
    EXPECT_EQ(input.press_count("serve_1"), 0);
    input.consume_presses();
    EXPECT_FALSE(input.is_just_pressed("serve_2"));
    EXPECT_EQ(input.press_count("serve_2"), 0);

    // Here the key stays down while its press is consumed. release_all then drops the held state
    // with no release event for that action.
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
    // One line for each refused bind; the accepted one logs nothing.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(InputMap::load_pad_mappings("/nonexistent/gamecontrollerdb.txt"), 0);
}

TEST(InputMap, PadMappingFileIsBoundedInBytesAndLines)
{
    TempDir dir;
    // Builds `count` mapping lines under a comment line. The running number fills 24 hex digits of
    // the 32-digit id, so each line names a different pad and counts as a new mapping instead of
    // replacing an earlier one. `from` starts the numbering, which keeps two batches in one file
    // apart.
    auto lines = [](size_t count, size_t from, const char* platform = "Linux")
    {
        std::string text = "# a player's own mappings\n";
        for (size_t i = 0; i < count; ++i)
            text += fmt::format("03000000{:024x},Test Pad {},a:b0,b:b1,x:b2,y:b3,platform:{},\n", from + i, i,
                                platform);
        return text;
    };
    const size_t CAP = FileCaps::PAD_MAPPING_LINES;
    struct Case
    {
        const char* name;
        std::string text;
        int added;
        const char* warning;
    };
    // The last case is one byte over the limit and holds nothing but '#', so it would add 0
    // mappings even if it were read: the warning is what proves the refusal.
    const Case cases[] = {
        {"within the caps", lines(3, 1), 3, nullptr},
        // Lines for another platform are SDL's to skip and do not count.
        {"more lines than the cap", lines(300, 90000, "Windows") + lines(CAP + 700, 100),
         static_cast<int>(CAP), "700 skipped"},
        {"more bytes than the cap", std::string(FileCaps::PAD_MAPPING_BYTES + 1, '#'), 0, "larger than 1 MB"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so a warning from one cannot satisfy the next.
        LogCapture log;
        EXPECT_EQ(InputMap::load_pad_mappings(dir.write(std::string(c.name) + ".txt", c.text)), c.added);
        if (c.warning)
        {
            EXPECT_TRUE(log.contains(c.warning)) << (log.lines.empty() ? "" : log.lines.back());
        }
    }

    LogCapture log;
    EXPECT_EQ(InputMap::load_pad_mappings(dir.path() + "/absent.txt"), 0);
    EXPECT_TRUE(log.lines.empty()) << "the file is optional";
    const std::string fifo = dir.path() + "/fifo.txt";
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The loader
    // has to notice the file type without waiting, or this test hangs.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(InputMap::load_pad_mappings(fifo), 0) << "a FIFO never blocks start-up";
    EXPECT_TRUE(log.contains("not a regular file"));
}

// Inputs as the settings file writes them go in and out unchanged, junk is left out, and every
// input reads as a player knows it.
TEST(InputMap, InputsAsTextRoundTripAndReadAsPlayersKnowThem)
{
    InputMap input;
    input.bind_defaults();
    // The order counts too: the first and last entries are checked here, and the whole list must
    // come back in the same order below.
    const std::vector<std::string> up = input.inputs("move_up");
    EXPECT_EQ(up.front(), InputMap::key_event("Up"));
    EXPECT_EQ(up.back(), "axis:1-");
    InputMap other;
    EXPECT_EQ(other.set_inputs("move_up", up), static_cast<int>(up.size()));
    EXPECT_EQ(other.inputs("move_up"), up);
    // The result counts the inputs that were accepted, one of six. "axis:1", for instance, lacks
    // the direction sign that "axis:1-" carries.
    EXPECT_EQ(other.set_inputs("pause", {"key:", "button:99", "axis:1", "mouse:1", "key:0", "button:6"}), 1);
    EXPECT_EQ(other.inputs("pause"), (std::vector<std::string>{"button:6"}));

    struct Case
    {
        std::string key;
        std::string label;
    };
    // Left and right keys share a label, so a label cannot be turned back into the input it came
    // from.
    for (const Case& c : std::vector<Case>{{"Left Shift", "Shift"},
                                           {"Right Shift", "Shift"},
                                           {"Right Ctrl", "Ctrl"},
                                           {"Left Alt", "Alt"},
                                           {"Keypad Enter", "Enter"},
                                           {"Return", "Enter"},
                                           {"Q", "Q"},
                                           {"Space", "Space"}})
        EXPECT_EQ(InputMap::event_label(InputMap::key_event(c.key)), c.label) << c.key;
    EXPECT_EQ(InputMap::event_label("button:0"), "A");
    EXPECT_EQ(InputMap::event_label("button:11"), "D-pad up");
    EXPECT_EQ(InputMap::event_label("button:9"), "LB");
    EXPECT_EQ(InputMap::event_label("junk"), "");

    for (const char* key : {"Left Shift", "Right Shift", "Left Ctrl", "Right Alt", "Left GUI", "CapsLock"})
        EXPECT_TRUE(InputMap::is_modifier(InputMap::key_event(key))) << key;
    EXPECT_FALSE(InputMap::is_modifier(InputMap::key_event("Q")));
    EXPECT_FALSE(InputMap::is_modifier("button:0"));
}
