#include "ui/InputGlyphs.hpp"

#include "content/GlyphSet.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureSource.hpp"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Device = InputMap::Device;

std::string glyph(const std::string& stem)
{
    return GlyphSet::path(stem);
}

// Pictures of a given display size, for the markup's measurements.
class SizedPictures : public PictureSource
{
public:
    // A path with no entry in sizes gives null, which lets a test reach the markup's fallback size
    // simply by leaving a glyph out.
    std::shared_ptr<Picture> picture(const std::string& path) override
    {
        auto it = sizes.find(path);
        if (it == sizes.end())
            return nullptr;
        // The picture is three times its display size each way at four bytes a pixel: for 16 that
        // is 48 x 48 x 4 = 9216 bytes, the same as 16 x 16 x 36.
        auto pic = std::make_shared<Picture>(it->second * 3, it->second * 3,
                                             std::vector<uint8_t>(size_t(it->second) * it->second * 36, 255));
        // Sets the display size apart from the pixel size, so markup built from the pixels would
        // say 48x48 and fail against the expected 16x16.
        pic->set_display_size(it->second, it->second);
        return pic;
    }
    std::map<std::string, int> sizes;
};
} // namespace

TEST(InputGlyphs, ActionsShowTheGlyphOfTheirFirstBindingOnTheDevice)
{
    InputMap input;
    input.bind_defaults();
    struct Case
    {
        const char* action;
        Device device;
        const char* stem;
    } cases[] = {
        {"serve_1", Device::KEYBOARD, "key_1"},
        {"catch_glass", Device::KEYBOARD, "key_space"},
        {"move_up", Device::KEYBOARD, "key_up"},
        {"pause", Device::KEYBOARD, "key_escape"},
        {"serve_2", Device::PAD, "pad_a"},
        {"serve_1", Device::PAD, "pad_x"},
        {"house_move", Device::PAD, "pad_lb"},
        {"pause", Device::PAD, "pad_start"},
        {"move_down", Device::PAD, "pad_dpad_down"},
        {"serve_1", Device::TOUCH, "touch_tap"},
        {"pause", Device::TOUCH, "touch_tap"},
        {"no_such_action", Device::KEYBOARD, "key_blank"},
        {"no_such_action", Device::PAD, "key_blank"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputGlyphs::path_for_action(input, c.action, c.device), glyph(c.stem)) << c.action;

    // A rebound key decides at once; keys and pad inputs never stand in for each other.
    input.set_inputs("serve_1", {InputMap::key_event("Q"), "button:3"});
    EXPECT_EQ(InputGlyphs::path_for_action(input, "serve_1", Device::KEYBOARD), glyph("key_q"));
    EXPECT_EQ(InputGlyphs::path_for_action(input, "serve_1", Device::PAD), glyph("pad_y"));
    // Only a pad input is left, so the keyboard lookup must end at the blank cap and not borrow
    // pad_y.
    input.set_inputs("serve_1", {"button:3"});
    EXPECT_EQ(InputGlyphs::path_for_action(input, "serve_1", Device::KEYBOARD), glyph("key_blank"));
}

TEST(InputGlyphs, PadInputsWithoutAGlyphArePassedOver)
{
    // 5 is the guide button, 15 the first extra button: neither is on the table.
    EXPECT_EQ(InputGlyphs::path_for_inputs({"button:5", "button:15"}, Device::PAD), glyph("key_blank"));
    // The search goes on past an input that has no glyph. Here button:5 is skipped and axis 1 in
    // its negative direction gives the stick picture.
    EXPECT_EQ(InputGlyphs::path_for_inputs({"button:5", "axis:1-"}, Device::PAD), glyph("pad_lstick_up"));
    // Order decides when several inputs have a glyph: the axis stands first and wins over
    // button:0.
    EXPECT_EQ(InputGlyphs::path_for_inputs({"axis:5+", "button:0"}, Device::PAD), glyph("pad_rt"));
}

TEST(InputGlyphs, KeysAreNamedByRoleOrByTheirOneCharacterName)
{
    // Left and right variants share one cap. The comma shows that a one-character name is not
    // enough by itself: it gets the blank cap, while Q and 7 have their own.
    struct Case
    {
        const char* key;
        const char* stem;
    } cases[] = {
        {"Space", "key_space"},
        {"Left Shift", "key_shift"},
        {"Right Shift", "key_shift"},
        {"Return", "key_enter"},
        {"Keypad Enter", "key_enter"},
        {"Right Ctrl", "key_ctrl"},
        {"Left Alt", "key_alt"},
        {"Escape", "key_escape"},
        {"Tab", "key_tab"},
        {"Backspace", "key_backspace"},
        {"Left", "key_left"},
        {"Q", "key_q"},
        {"7", "key_7"},
        {"F5", "key_blank"},
        {"Keypad 4", "key_blank"},
        {",", "key_blank"},
    };
    for (const Case& c : cases)
    {
        const std::string event = InputMap::key_event(c.key);
        // Stops here on a key name that gave no event, because substr(4) on an empty string would
        // throw. The four characters dropped below stand before the key's number, which stoi
        // reads.
        ASSERT_FALSE(event.empty()) << c.key;
        EXPECT_EQ(InputGlyphs::key_file(std::stoi(event.substr(4))), c.stem) << c.key;
    }
}

TEST(InputGlyphs, MarkupCarriesThePicturesOwnSize)
{
    SizedPictures pictures;
    // Only key_1 gets a size. The blank cap has no picture in this source, so its markup further
    // down uses 12x12.
    pictures.sizes[glyph("key_1")] = 16;
    InputMap input;
    input.bind_defaults();
    EXPECT_EQ(InputGlyphs::bbcode(&pictures, input, "serve_1", Device::KEYBOARD),
              "[img=16x16]" + glyph("key_1") + "[/img]");
    EXPECT_EQ(InputGlyphs::blank_key_name(input.inputs("serve_1"), Device::KEYBOARD), "") << "key_1 says it";
    // A blank cap says which key it stands for.
    input.set_inputs("serve_1", {InputMap::key_event("F5")});
    EXPECT_EQ(InputGlyphs::blank_key_name(input.inputs("serve_1"), Device::KEYBOARD), "F5");
    // The action holds only a keyboard key, so there is no name to give for the pad.
    EXPECT_EQ(InputGlyphs::blank_key_name(input.inputs("serve_1"), Device::PAD), "");
    EXPECT_EQ(InputGlyphs::bbcode(&pictures, input, "serve_1", Device::KEYBOARD),
              "[img=12x12]" + glyph("key_blank") + "[/img][color=amber_2]F5[/color]");
    // With no picture source at all the size is the same 12x12 as for a picture that was not
    // found.
    EXPECT_EQ(InputGlyphs::bbcode(nullptr, input, "serve_1", Device::TOUCH),
              "[img=12x12]" + glyph("touch_tap") + "[/img]");
}

TEST(InputGlyphs, NamedKeysAreTranslatedAndOtherKeysKeepTheirName)
{
    Translations texts;
    std::vector<std::string> errors;
    texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
    ASSERT_TRUE(errors.empty());
    // Danish first, because its words differ from the keys' own names, so a lookup that merely
    // passed the name through would fail.
    texts.set_language("da");
    EXPECT_EQ(InputGlyphs::input_text(&texts, InputMap::key_event("Space")), "Mellemrum");
    EXPECT_EQ(InputGlyphs::input_text(&texts, InputMap::key_event("Up")), "Pil op");
    EXPECT_EQ(InputGlyphs::input_text(&texts, InputMap::key_event("Q")), "Q");
    EXPECT_EQ(InputGlyphs::input_text(&texts, "button:0"), "Nederst") << "the south button by its place";
    EXPECT_EQ(InputGlyphs::input_text(&texts, "button:11"), "Pad op");
    texts.set_language("en");
    EXPECT_EQ(InputGlyphs::input_text(&texts, InputMap::key_event("Keypad Enter")), "Enter");
    EXPECT_EQ(InputGlyphs::input_text(&texts, "button:6"), "Start");
    // Without translations the key's own name is used, so callers may pass null.
    EXPECT_EQ(InputGlyphs::input_text(nullptr, InputMap::key_event("Space")), "Space");
}
