/*
 * Builds small control trees under a UiRoot and drives them by calling update, text, navigate and
 * accept directly, in place of a window and real input. Time moves only through update, which runs
 * the tweens. The tests keep the references that add returns and read the state of the controls
 * after each step. The markup and picture placement tests need no tree, as they call static
 * functions and look at the results.
 */
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/Label.hpp"
#include "engine/LineEdit.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureRect.hpp"
#include "engine/RichText.hpp"
#include "engine/Slider.hpp"
#include "engine/Switch.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(UiControls, TweensBobAndStepOpacityOnFrameTimeAndEndWithTheirControl)
{
    UiRoot root(Theme::standard());
    auto& b = root.base().add<Button>("Bob");
    // The bob swings around the offset the control already has: 2 + 3 = 5 at its peak, and 2 again
    // after half a period.
    b.visual_offset = {0, 2};
    root.tweens().bob(b, {0, 3}, 2.0);
    auto& f = root.base().add<Button>("Fade");
    bool done = false;
    // Each pair is a target opacity and the seconds to reach it. The last step takes no time, so
    // it is taken in the same update that completes the second one, and the callback runs then.
    root.tweens().fade(f, {{0.0, 0.5}, {1.0, 0.5}, {0.25, 0.0}}, false, [&] { done = true; });
    // Down to 0 over 0.5 s, up to 1 over 0.5 s, then a jump to 0.25.
    root.update(0.5); // a quarter of the bob's period: at its peak
    EXPECT_NEAR(b.visual_offset.y, 5.0, 1e-9);
    EXPECT_NEAR(f.opacity, 0.0, 1e-9);
    root.update(0.25);
    // 0.75 s in all: half way through the second step, from 0 to 1.
    EXPECT_NEAR(f.opacity, 0.5, 1e-9);
    EXPECT_FALSE(done);
    root.update(0.25);
    EXPECT_NEAR(b.visual_offset.y, 2.0, 1e-9);
    EXPECT_NEAR(f.opacity, 0.25, 1e-9);
    EXPECT_TRUE(done);
    root.update(0.5);
    EXPECT_NEAR(f.opacity, 0.25, 1e-9) << "a finished fade leaves the opacity alone";
    EXPECT_EQ(b.rect().y, root.base().children()[0]->rect().y) << "the bob never moves the layout";
    // A looping fade of zero length must not hang the frame; a freed control ends its tween.
    root.tweens().fade(f, {{1.0, 0.0}}, true);
    // A loop of zero length uses up no frame time, so code that repeats steps until the time is
    // spent would never return.
    root.update(0.1);
    b.queue_free();
    root.update(0.1);
    // Nothing is left: the bob went with its control, and the zero-length loop is not kept either.
    EXPECT_EQ(root.tweens().size(), 0u);
}

TEST(UiControls, LineEditTakesTypedTextSafely)
{
    UiRoot root(Theme::standard());
    auto& e = root.base().add<LineEdit>("", "hint");
    e.max_chars = 6;
    root.update(0.0);
    ASSERT_TRUE(root.set_focus(&e));
    struct Step
    {
        // The literals below break off after \x1b because a hex escape takes in all hex digits
        // that follow: written in one piece, "\x1bBackspace" would swallow the B, a and c.
        const char* input; // "\x1b" + key name for editing keys
        const char* expect;
    };
    // The steps build on one another, so their order matters. "Æble" is 4 characters in 5 bytes;
    // with a cap of 6 there is room for "gr", and the rest of "grød" is dropped.
    const Step steps[] = {
        {"Æb", "Æb"},
        {"le\n\t\x07", "Æble"}, // controls are refused
        {"\xff\xfe", "Æble"},   // broken UTF-8 is dropped, not shown as garbage
        {"grød", "Æblegr"},     // the cap counts characters, not bytes
        {"\x1b"
         "Backspace",
         "Æbleg"},
        {"\x1b"
         "Home",
         "Æbleg"},
        {"\x1b"
         "Delete",
         "bleg"}, // a two-byte letter goes whole
        {"\x1b"
         "End",
         "bleg"},
        {"ø", "blegø"},
    };
    for (const Step& s : steps)
    {
        root.text(s.input);
        EXPECT_EQ(e.text(), s.expect) << s.input;
    }
    root.navigate(Control::Dir::LEFT);
    EXPECT_EQ(root.focused(), &e) << "left moves the caret, not the focus";
    // The caret is a byte position. "blegø" is 6 bytes long, and one move left steps over both
    // bytes of the ø to 4.
    EXPECT_EQ(e.caret(), std::string("bleg").size());
    std::string submitted;
    e.on_submit = [&](const std::string& t) { submitted = t; };
    // Submits the whole text, although the caret is no longer at its end.
    root.accept();
    EXPECT_EQ(submitted, "blegø");
}

TEST(UiControls, RichTextMarkupParsesPicturesColoursAndRefusesTheRest)
{
    struct Case
    {
        const char* markup;
        const char* plain;
        std::vector<std::string> pictures; // "" for a picture refused
    };
    // Two kinds of refusal. A path that is absolute or climbs out of its folder uses up the tag
    // but leaves a picture with no path. A size out of range, a missing end tag or an unknown
    // colour leaves the markup standing as ordinary text.
    const Case cases[] = {
        {"Tip [img=12x12]assets/art/generated/ui/tip.png[/img] now",
         "Tip  now",
         {"assets/art/generated/ui/tip.png"}},
        {"[img=12x12]../../etc/passwd[/img]", "", {""}},
        {"[img=12x12]/abs/tip.png[/img]", "", {""}},
        {"[img=0x12]assets/a.png[/img]", "[img=0x12]assets/a.png[/img]", {}},
        {"[img=99999x2]assets/a.png[/img]", "[img=99999x2]assets/a.png[/img]", {}},
        {"[img=12x12]assets/a.png", "[img=12x12]assets/a.png", {}},
        {"[color=amber_2]gold[/color] and [color=nope]x[/color]", "gold and [color=nope]x[/color]", {}},
        {"two\nlines", "two\nlines", {}},
    };
    for (const Case& c : cases)
    {
        auto runs = RichText::parse(c.markup);
        std::vector<std::string> pics;
        std::string plain;
        for (const auto& r : runs)
        {
            // A refused picture keeps its size, so the size, not the path, tells a picture from
            // text; testing the path would lose the "" entries.
            if (r.size.x > 0)
                pics.push_back(r.picture);
            plain += r.newline ? "\n" : r.text;
        }
        EXPECT_EQ(plain, c.plain) << c.markup;
        EXPECT_EQ(pics, c.pictures) << c.markup;
    }
}

TEST(UiControls, PictureRectCoverCropsAndFitLetterboxes)
{
    Picture wide(200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
    Rect src;
    Rect dst;
    // Cover takes the larger of the scales 100/200 and 100/100, which is 1. A 100-pixel width of
    // the picture is then visible, starting at (200 - 100) / 2 = 50.
    PictureRect::place(wide, PictureRect::Mode::COVER, {0, 0, 100, 100}, src, dst);
    EXPECT_EQ(dst, (Rect{0, 0, 100, 100}));
    EXPECT_EQ(src, (Rect{50, 0, 100, 100})) << "the middle square of the picture";
    // Fit takes the smaller scale, 0.5, giving 100 by 50, centred with (100 - 50) / 2 = 25 above
    // it.
    PictureRect::place(wide, PictureRect::Mode::FIT, {0, 0, 100, 100}, src, dst);
    EXPECT_EQ(src, (Rect{0, 0, 200, 100}));
    EXPECT_EQ(dst, (Rect{0, 25, 100, 50}));
}

TEST(UiControls, SliderStepsAndSwitchTogglesThroughThePressHook)
{
    UiRoot root(Theme::standard());
    auto& col = root.base().add<VBox>();
    // Lowest value, highest value and step; the slider starts at the lowest.
    auto& s = col.add<Slider>(0.0, 1.0, 0.25);
    auto& sw = col.add<Switch>("Music", false);
    root.update(0.0);
    std::vector<double> values;
    s.on_changed = [&](double v) { values.push_back(v); };
    root.set_focus(&s);
    for (int i = 0; i < 6; ++i)
        root.navigate(Control::Dir::RIGHT);
    root.navigate(Control::Dir::LEFT);
    // Seven moves but five values: four steps reach 1.0, and the two further presses change
    // nothing and so are not reported. They do not pass the focus on either.
    EXPECT_EQ(values, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 0.75}));
    EXPECT_EQ(root.focused(), &s);
    // A NaN gets through an ordinary clamp, as its comparisons are all false, so the setter has to
    // keep the old value on its own account.
    s.set_value(std::nan(""));
    EXPECT_EQ(s.value(), 0.75);

    int hooked = 0;
    // The hook receives presses of buttons in general, so the address picks out the switch, which
    // is itself a Button.
    root.on_button_pressed([&](Button& b) { hooked += &b == &sw; });
    bool heard = false;
    sw.on_toggled = [&](bool on) { heard = on; };
    root.set_focus(&sw);
    root.accept();
    EXPECT_TRUE(sw.pressed);
    EXPECT_TRUE(heard);
    EXPECT_EQ(hooked, 1);
}

TEST(UiControls, TextsWithASourceTranslateAgainOnALanguageChange)
{
    // Declared before the root and therefore destroyed after it: the text sources of both controls
    // refer to it.
    Translations texts;
    std::vector<std::string> errors;
    texts.table("en").add_file("en", R"({"ui.back": "Back"})", errors);
    texts.table("da").add_file("da", R"({"ui.back": "Tilbage"})", errors);
    UiRoot root(Theme::standard());
    auto& col = root.base().add<VBox>();
    auto& l = col.add<Label>();
    // Stores a function instead of a string, so the text can be asked for again when the language
    // changes.
    l.set_text_source([&] { return texts.tr("ui.back"); });
    auto& b = col.add<Button>();
    b.name = "back";
    b.set_text_source([&] { return texts.tr("ui.back"); });
    // Links the two sides: a change of language runs refresh_texts within set_language, which is
    // why the new texts are checked with no update in between.
    texts.subscribe([&] { root.refresh_texts(); });
    root.update(0.0);
    EXPECT_EQ(l.text(), "Back");
    texts.set_language("da");
    EXPECT_EQ(l.text(), "Tilbage");
    EXPECT_EQ(b.text(), "Tilbage");
    auto shown = root.visible_texts();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Tilbage"), 2);
    EXPECT_TRUE(root.press_named("back"));
    b.disabled = true;
    EXPECT_FALSE(root.focus_named("back")) << "a disabled control cannot be focused by name";
    EXPECT_FALSE(root.focus_named("nothing"));
}

TEST(UiControls, TheTouchThemeMakesEveryButtonAndFieldAFingerTall)
{
    // At the window sizes a touch screen has, from a small tablet to a phone's shape.
    for (auto [w, h] : {std::pair{1280, 800}, std::pair{1560, 720}, std::pair{1920, 1080}})
    {
        UiRoot standard(Theme::standard());
        UiRoot touch(Theme::touch());
        // Both roots get the same window size before anything is measured, so a difference in size
        // comes from the theme.
        for (UiRoot* root : {&standard, &touch})
            root->set_window_size(w, h);
        // Goes through the styles of the touch theme itself, so a style added there is measured
        // without a change here.
        for (const auto& [style, look] : touch.theme().buttons)
        {
            SCOPED_TRACE(style + " at " + std::to_string(w) + "x" + std::to_string(h));
            double plain = standard.base().add<Button>("Play", nullptr, style).minimum_size().y;
            Button& big = touch.base().add<Button>("Play", nullptr, style);
            // One unit of slack below the target height. The next check is needed as well: a style
            // could already be tall enough in the standard theme without the touch theme having
            // done anything.
            EXPECT_GE(big.minimum_size().y, Theme::TOUCH_TARGET_H - 1.0);
            EXPECT_GT(big.minimum_size().y, plain);
            // The width stays the text's, so rows of buttons still fit beside each other.
            EXPECT_EQ(big.minimum_size().x,
                      standard.base().add<Button>("Play", nullptr, style).minimum_size().x);
        }
        EXPECT_GE(touch.base().add<LineEdit>("K7Q2-M9XD").minimum_size().y, Theme::TOUCH_TARGET_H - 1.0);
    }
}
