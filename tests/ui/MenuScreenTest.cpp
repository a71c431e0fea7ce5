/*
 * Runs menu screens inside a real UiRoot, mostly without a window, and drives them with focus
 * moves, accept, cancel and pointer events. A small list screen covers rebuilding, first focus and
 * the yes/no question, while the sample screen covers tabs, scrolling and text widths. Building
 * and focusing take place in frame updates, so the tests add a screen, run frames and only then
 * look at it. Controls are found by name, because a rebuild replaces them. The rendering test
 * alone opens a headless window, and it can also save its pictures to a folder.
 */
#include "ui/MenuScreen.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/CachePictures.hpp"
#include "engine/Canvas.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/Label.hpp"
#include "engine/PngWriter.hpp"
#include "engine/ScrollBox.hpp"
#include "engine/StyleBox.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "ui/UiKit.hpp"
#include "ui/UiSampleScreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace
{
// The interface with the loaded texts and pictures. The services and the root hold pointers to
// members of this object, so it must stay where it was made. The pictures are built from assets,
// which therefore has to stay declared before them.
struct Env
{
    Env() : root(Theme::standard()), pictures(assets)
    {
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        EXPECT_TRUE(errors.empty());
        services.texts = &texts;
        services.pictures = &pictures;
        root.set_pictures(&pictures);
        root.set_window_size(1280, 720);
    }
    // Two frames: the screen builds after the first, links and focuses after the second.
    void frames(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            root.update(1.0 / 60.0);
    }
    Translations texts;
    UiRoot root;
    AssetCache assets;
    CachePictures pictures;
    UiServices services;
};

// A list whose every button rebuilds the screen, as buying or toggling does.
class ListScreen : public MenuScreen
{
public:
    using MenuScreen::MenuScreen;
    // Reads count and with_header when it runs, which is on a later frame than the add, so a test
    // may still set them on the screen it got back.
    void build() override
    {
        ++builds;
        if (with_header)
            header("ui.back");
        for (int i = 0; i < count; ++i)
        {
            auto& b = UiKit::button(*col, "Item " + std::to_string(i), [this] { rebuild(); });
            // The name marks the place in the list. Pointers do not last through a rebuild, but
            // item1 is called item1 again afterwards.
            b.name = "item" + std::to_string(i);
        }
    }
    int count = 5;
    int builds = 0;
    bool with_header = true;
};
} // namespace

TEST(MenuScreen, RebuildFromAButtonKeepsTheFocusOnTheSamePlace)
{
    Env env;
    std::vector<std::string> went;
    auto& screen = env.root.base().add<ListScreen>(env.services);
    screen.navigate = [&](const std::string& to, const Json&) { went.push_back(to); };
    env.frames();
    ASSERT_EQ(screen.builds, 1);
    ASSERT_NE(env.root.focused(), nullptr);
    EXPECT_EQ(env.root.focused()->name, "Back") << "a fresh screen focuses its first button";

    // The third focusable (Back, item0, item1): press it; its handler rebuilds the screen.
    auto list = screen.focusables();
    ASSERT_GE(list.size(), 3u);
    env.root.set_focus(list[2]);
    env.root.accept();
    env.frames();
    EXPECT_EQ(screen.builds, 2);
    ASSERT_NE(env.root.focused(), nullptr);
    EXPECT_EQ(env.root.focused()->name, "item1");
    // The focusables are asked for anew, since list still holds the pointers from before the
    // press.
    EXPECT_EQ(screen.focusables()[2], env.root.focused());

    // Two rebuilds in one frame: only the last one's focus step runs, on live controls.
    screen.rebuild();
    screen.rebuild();
    env.frames();
    // Both calls built the screen, from 2 to 4; it is only the focus step that is not repeated.
    EXPECT_EQ(screen.builds, 4);
    EXPECT_EQ(env.root.focused()->name, "item1");

    // A language change rebuilds with the new texts.
    env.texts.set_language("da");
    // No rebuild is asked for here: the screen notices the new language during its frames and
    // builds once more, from 4 to 5.
    env.frames();
    EXPECT_EQ(screen.builds, 5);
    EXPECT_EQ(static_cast<Button*>(env.root.find("Back"))->text(), "Tilbage");
}

TEST(MenuScreen, AfterATouchTheFirstFocusHasNoRingUntilAKeyMoves)
{
    for (bool touch : {false, true})
    {
        Env env;
        // Set before the screen is added, so its first focus is already given as after a touch.
        env.services.touch = touch;
        env.root.base().add<ListScreen>(env.services);
        env.frames();
        ASSERT_NE(env.root.focused(), nullptr) << touch;
        EXPECT_EQ(env.root.focused()->name, "Back") << touch;
        EXPECT_EQ(env.root.focus_cause(), touch ? UiRoot::FocusCause::POINTER : UiRoot::FocusCause::KEYS)
            << "the ring shows only for keys and pads";
        // A key's move goes on from the focused control, with its ring.
        env.root.navigate(Control::Dir::DOWN);
        EXPECT_EQ(env.root.focused()->name, "item0") << touch;
        EXPECT_EQ(env.root.focus_cause(), UiRoot::FocusCause::KEYS);
    }
}

TEST(MenuScreen, ScreenWithoutButtonsEndsWithNoFocus)
{
    Env env;
    auto& screen = env.root.base().add<ListScreen>(env.services);
    // Still in time, as the screen is not built until the first frame.
    screen.count = 0;
    screen.with_header = false;
    env.frames();
    EXPECT_EQ(screen.builds, 1);
    EXPECT_EQ(env.root.focused(), nullptr);
}

TEST(MenuScreen, CancelAnswersAnOpenQuestionNoBeforeGoingBack)
{
    Env env;
    std::vector<std::string> went;
    auto& screen = env.root.base().add<ListScreen>(env.services);
    screen.navigate = [&](const std::string& to, const Json&) { went.push_back(to); };
    env.frames();
    // The pointer is compared with the focus once the question is closed, which also shows that
    // opening and closing it left the list's controls in place.
    Control* item = env.root.find("item3");
    env.root.set_focus(item);
    int yes = 0;
    screen.confirm("Really?", [&] { ++yes; });
    env.frames();
    EXPECT_TRUE(screen.dialog_open());
    ASSERT_NE(env.root.focused(), nullptr);
    // The question opens on No, so an accept straight away does not run the yes handler.
    EXPECT_EQ(env.root.focused()->name, "No");
    EXPECT_EQ(static_cast<Button*>(env.root.find("Yes"))->text(), "Yes");
    env.root.navigate(Control::Dir::DOWN);
    EXPECT_EQ(env.root.focused()->name, "No") << "up and down stay in the ring";
    env.root.navigate(Control::Dir::RIGHT);
    EXPECT_EQ(env.root.focused()->name, "Yes");

    EXPECT_TRUE(env.root.cancel());
    env.frames();
    EXPECT_FALSE(screen.dialog_open());
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(went.empty()) << "the cancel answered the question only";
    EXPECT_EQ(env.root.focused(), item) << "focus goes back to where it was";

    // With no question open, the same cancel now leaves the screen for the main menu. The navigate
    // callback only records the target, so the screen stays up for the next question.
    EXPECT_TRUE(env.root.cancel());
    EXPECT_EQ(went, std::vector<std::string>{"main_menu"});

    screen.confirm("Again?", [&] { ++yes; });
    env.frames();
    // Focus has to be moved by hand, since accept acts on the focused control and that would be
    // No.
    env.root.set_focus(env.root.find("Yes"));
    env.root.accept();
    env.frames();
    EXPECT_EQ(yes, 1);
}

TEST(MenuScreen, TabsClampALeftOverIndexAndLinkTheirFocus)
{
    Env env;
    auto& screen = env.root.base().add<UiSampleScreen>(env.services);
    // An index left over from a screen with more tabs. There are two here, so 7 comes down to 1,
    // the last one, when the screen is built.
    screen.current_tab = 7;
    env.frames();
    EXPECT_EQ(screen.current_tab, 1);
    auto* tab1 = static_cast<Button*>(env.root.find("Tab1"));
    ASSERT_NE(tab1, nullptr);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text begins with the bullet that marks the open tab.
    EXPECT_EQ(tab1->text().rfind("\u2022 ", 0), 0u) << tab1->text();
    EXPECT_TRUE(tab1->pressed);
    EXPECT_EQ(tab1->neighbour(Control::Dir::UP), env.root.find("Back"));
    EXPECT_EQ(tab1->neighbour(Control::Dir::DOWN), env.root.find("item1"));
    // Right from the last tab wraps round to the first.
    EXPECT_EQ(tab1->neighbour(Control::Dir::RIGHT), env.root.find("Tab0"));
    EXPECT_EQ(env.root.find("item1")->neighbour(Control::Dir::UP), tab1);

    // Walking down the list with the pad scrolls it to keep the focus in view.
    env.root.set_focus(env.root.find("item1"));
    // Eleven steps from item1 end on item12. The frame after each step lets the scrolling catch up
    // before the next move.
    for (int i = 0; i < 11; ++i)
    {
        env.root.navigate(Control::Dir::DOWN);
        env.frames(1);
    }
    Control* last = env.root.focused();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->name, "item12");
    Control* scroll = env.root.find("scroll");
    EXPECT_GE(last->rect().y, scroll->rect().y);
    // The bottom edge gets half a unit of slack for rounding in the layout.
    EXPECT_LE(last->rect().y + last->rect().h, scroll->rect().y + scroll->rect().h + 0.5);

    // A finger dragging down over a button scrolls the list back and presses nothing.
    int presses = 0;
    env.root.on_button_pressed([&](Button&) { ++presses; });
    auto* box = static_cast<ScrollBox*>(scroll);
    double before = box->scroll();
    // The walk down must have scrolled the list, or the drag back would have nothing to undo.
    ASSERT_GT(before, 0.0);
    // Rectangles are in layout units and the pointer takes window pixels, hence the scale here and
    // on each offset below.
    Vec2 at = last->centre() * env.root.scale();
    env.root.pointer(Control::PointerPhase::DOWN, at, true);
    // Ten moves of 6 units each, 60 in all, so the list sees a gradual drag and not one jump. The
    // release comes at the same spot as the last move.
    for (int i = 1; i <= 10; ++i)
        env.root.pointer(Control::PointerPhase::MOVE, at + Vec2{0, 6.0 * i * env.root.scale()}, true);
    env.root.pointer(Control::PointerPhase::UP, at + Vec2{0, 60.0 * env.root.scale()}, true);
    EXPECT_EQ(presses, 0);
    // The list follows the finger but stops at its top: from 200 it would go to 140, from 40 to 0.
    EXPECT_NEAR(box->scroll(), std::max(0.0, before - 60.0), 0.5);
    // A still tap presses.
    Control* now = env.root.find("item1");
    Vec2 tap = now->centre() * env.root.scale();
    env.root.pointer(Control::PointerPhase::DOWN, tap, true);
    env.root.pointer(Control::PointerPhase::UP, tap, true);
    EXPECT_EQ(presses, 1);
}

TEST(MenuScreen, SampleScreenRendersWithEveryTextInsideItsBox)
{
    // Null when the variable is not set. The checks run all the same, and only the writing of
    // pictures is left out.
    const char* shots = std::getenv("VELA_SHOT_DIR");
    for (const char* lang : {"en", "da"})
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
        {
            // Made before the Env, so the window outlives the interface drawn on its canvas.
            HeadlessWindow hw(w, h);
            ASSERT_TRUE(hw.ok()) << hw.error;
            Env env;
            // Chosen before the screen is added, so the first build already uses this language.
            env.texts.set_language(lang);
            env.root.set_window_size(w, h);
            auto& screen = env.root.base().add<UiSampleScreen>(env.services);
            env.frames();
            // Keys, as the pad would, so the ring shows on the primary button.
            env.root.set_focus(env.root.find("confirm"), UiRoot::FocusCause::KEYS);
            env.root.update(UiRoot::TOOLTIP_DELAY_S + 0.1); // the tooltip shows
            env.root.render(*hw.canvas, {0, 0, 0, 1});
            auto shot = hw.canvas->read_window();
            ASSERT_TRUE(shot);
            if (shots)
                PngWriter::write(fmt::format("{}/ui_sample_{}_{}x{}.png", shots, lang, w, h), *shot);
            // The question over it, as the player gets it from the primary button.
            env.root.accept();
            env.frames();
            ASSERT_TRUE(screen.dialog_open());
            ASSERT_NE(env.root.find("No"), nullptr);
            EXPECT_EQ(env.root.focused(), env.root.find("No"));
            env.root.render(*hw.canvas, {0, 0, 0, 1});
            if (shots)
                if (auto dialog = hw.canvas->read_window())
                    PngWriter::write(fmt::format("{}/ui_dialog_{}_{}x{}.png", shots, lang, w, h), *dialog);
            // No one-line text runs past its box, in either language, at either size.
            screen.walk(
                [&](Control& c)
                {
                    auto* l = dynamic_cast<Label*>(&c);
                    // Wrapped labels are skipped: their text may take several lines, so its full
                    // width says nothing about whether it fits.
                    if (l && !l->wrap && l->visible_in_tree())
                    {
                        EXPECT_LE(env.root.text_width(l->text(), l->size()), l->rect().w + 0.5)
                            << lang << " " << w << ": " << l->text();
                    }
                    auto* b = dynamic_cast<Button*>(&c);
                    if (b && b->visible_in_tree() && !b->text().empty())
                    {
                        // A button's font size depends on its style, so the width is measured with
                        // the size the theme gives that style.
                        EXPECT_LE(env.root.text_width(b->text(), env.root.theme().button(b->style).font_size),
                                  b->rect().w + 0.5)
                            << lang << " " << w << ": " << b->text();
                    }
                });
            // Nothing laid out beyond the window.
            screen.walk(
                [&](Control& c)
                {
                    // Controls without a width take up no room and are passed over. Only the right
                    // edge is compared, against the window's width in layout units.
                    if (c.visible_in_tree() && c.rect().w > 0)
                    {
                        EXPECT_LE(c.rect().x + c.rect().w, env.root.logical_size().x + 0.5) << c.name;
                    }
                });
        }
}

TEST(UiKit, TouchTilesGrowAndTheFrameKeepsClearOfTheSafeArea)
{
    Env env;
    env.services.touch = true;
    // The callback fills the caller's array in place. Its first entry is the left inset, as the
    // expected x of 12 + 30 = 42 shows; the others stay 0, so y keeps the bare margin of 12.
    env.services.safe_insets = [](double(&in)[4])
    {
        in[0] = 30;
        in[1] = in[2] = in[3] = 0;
    };
    VBox& col = UiKit::screen(env.root.base(), env.services);
    Button& tile = UiKit::icon_tile(col, env.services, "tip", "Tips", {}, 34);
    env.frames(1);
    // A size of 34 was asked for, and touch raises it to 48 each way.
    EXPECT_EQ(tile.min_size, (Vec2{48, 48}));
    EXPECT_NEAR(col.rect().x, 42.0, 1e-9) << "12 of margin plus the 30 the safe area cuts";
    EXPECT_NEAR(col.rect().y, 12.0, 1e-9);
    // Round tiles draw every state as a circle with no side margins.
    EXPECT_EQ(tile.look_box().radius, (std::array<double, 4>{64, 64, 64, 64}));
    EXPECT_EQ(tile.look_box().margin[StyleBox::LEFT], 0.0);
}
