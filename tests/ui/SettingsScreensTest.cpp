/*
 * Builds the settings, credits and control tips screens with the shipped texts and pictures and
 * drives them without a visible display. Env wires the services together: a test adds a screen
 * under root.base(), steps frames so that it is laid out, then presses named buttons or feeds
 * events through the window into the input map. What comes back is read from the visible texts,
 * the settings store, the input map or the save. Changes to settings travel through hooks, so a
 * language or key change reaches the tables and the input map without the test passing it on. The
 * last tests watch the HUD tray and a running level follow the input device and the settings, and
 * the achievement reset ask first.
 */
#include "ui/SettingsScreen.hpp"

#include "content/GameContent.hpp"
#include "content/GlyphSet.hpp"
#include "content/LicenseNotes.hpp"
#include "content/ResourceRoot.hpp"
#include "content/Translations.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Button.hpp"
#include "engine/CachePictures.hpp"
#include "engine/EventFeed.hpp"
#include "engine/HeadlessWindow.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/PngWriter.hpp"
#include "engine/Theme.hpp"
#include "engine/UiRoot.hpp"
#include "services/Achievements.hpp"
#include "services/SaveSystem.hpp"
#include "services/Settings.hpp"
#include "support/SimFixture.hpp"
#include "support/TempDir.hpp"
#include "support/sdl/ShippedRoom.hpp"
#include "ui/ControlsTipsScreen.hpp"
#include "ui/CreditsScreen.hpp"
#include "ui/GameScreen.hpp"
#include "view/Proj.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fmt/format.h>

namespace
{
// The game's own pieces around a menu: tables, pictures, the input map and a settings store in
// a scratch folder whose hooks reach the tables and the input map as the game's do.
struct Env
{
    explicit Env(int w = 1280, int h = 720) : hw(w, h), root(Theme::standard()), pictures(assets)
    {
        // A broken text table is reported with EXPECT because the ASSERT macros cannot be used in
        // a constructor; the test then carries on with whatever was loaded.
        std::vector<std::string> errors;
        texts.load_dir(ResourceRoot::data_dir() + "/text", errors);
        EXPECT_TRUE(errors.empty());
        services.texts = &texts;
        services.pictures = &pictures;
        root.set_pictures(&pictures);
        root.set_window_size(w, h);
        input.bind_defaults();
        // Read after bind_defaults(), so the store receives the default inputs of each rebindable
        // action as its starting bindings.
        Settings::Bindings defaults;
        for (const std::string& a : Settings::rebind_actions())
            defaults[a] = input.inputs(a);
        Settings::Facts facts;
        facts.difficulties = {"relaxed", "standard", "last_call"};
        settings = std::make_unique<Settings>(dir.path(), defaults, facts);
        // The hooks capture this, so an Env has to stay where it was built. They are installed
        // before load_settings(), so that anything loading applies can already reach the tables
        // and the input map.
        Settings::Hooks hooks;
        hooks.set_language = [this](const std::string& lang) { texts.set_language(lang); };
        hooks.set_bindings = [this](const Settings::Bindings& b)
        {
            for (const auto& [action, events] : b)
                input.set_inputs(action, events);
        };
        settings->set_hooks(hooks);
        settings->load_settings();
    }
    // Steps the UI by fixed sixtieths of a second without waiting for real time; the default two
    // frames advance it by 1/30 s.
    void frames(int n = 2)
    {
        for (int i = 0; i < n; ++i)
            root.update(1.0 / 60.0);
    }
    // Events through SDL's queue and the window, as a player's reach the game.
    void feed_key(const std::string& name)
    {
        // Press and release are queued together and taken in by one poll. The key is up again
        // afterwards, yet is_just_pressed() still reports the press until it is consumed.
        EventFeed feed(hw.window);
        feed.key(name, true);
        feed.key(name, false);
        hw.window.poll_events(input);
    }
    void feed_button(const std::string& name)
    {
        EventFeed feed(hw.window);
        feed.pad_button(name, true);
        feed.pad_button(name, false);
        hw.window.poll_events(input);
    }
    // Matches a whole text, not a part of one: "Q" is found only where a control shows exactly
    // that.
    bool shows(const std::string& text)
    {
        auto all = root.visible_texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // The order of these members matters. They are built from top to bottom, so assets exists
    // before pictures is made from it, and settings, being last, is destroyed first, while the
    // texts and input that its hooks use are still alive.
    HeadlessWindow hw;
    TempDir dir;
    Translations texts;
    UiRoot root;
    AssetCache assets;
    CachePictures pictures;
    UiServices services;
    InputMap input;
    std::unique_ptr<Settings> settings;
};

// Loaded on the first call and then shared by the tests; being const, no test can alter it for the
// next.
const GameContent& content()
{
    static const GameContent c = GameContent::standard();
    return c;
}

// Walks the screen's controls and checks the visible ones; where names the tab, language and size
// in a failure. The half unit of slack absorbs rounding: a 100 wide label passes with text up to
// 100.5 wide.
void expect_inside(Env& env, Control& screen, const std::string& where)
{
    screen.walk(
        [&](Control& c)
        {
            if (!c.visible_in_tree())
                return;
            // Wrapping labels are left out, since they break a long text into lines instead of
            // running past their box.
            auto* l = dynamic_cast<Label*>(&c);
            if (l && !l->wrap)
            {
                EXPECT_LE(env.root.text_width(l->text(), l->size()), l->rect().w + 0.5)
                    << where << ": " << l->text();
            }
            auto* b = dynamic_cast<Button*>(&c);
            if (b && !b->text().empty())
            {
                // A button's text is measured at the font size of its own style, as styles may
                // differ in size.
                EXPECT_LE(env.root.text_width(b->text(), env.root.theme().button(b->style).font_size),
                          b->rect().w + 0.5)
                    << where << ": " << b->text();
            }
            if (c.rect().w > 0)
            {
                // Compared in logical units, which are what rect() uses; the window's pixel size
                // differs from them by the root's scale.
                EXPECT_LE(c.rect().x + c.rect().w, env.root.logical_size().x + 0.5)
                    << where << ": " << c.name;
            }
        });
}
} // namespace

// Every tab of the three screens at both sizes in both languages: no one-line text runs past its
// box and nothing lies beyond the window. With VELA_SHOT_DIR set the frames are written there.
TEST(SettingsScreens, EveryTabFitsAtBothSizesInBothLanguages)
{
    const char* shots = std::getenv("VELA_SHOT_DIR");
    for (const char* lang : {"en", "da"})
        for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}})
        {
            // Each of the four combinations gets its own Env, and with it a new settings folder,
            // so no language or size carries over.
            Env env(w, h);
            ASSERT_TRUE(env.hw.ok()) << env.hw.error;
            env.settings->set_value("general", "language", lang);
            env.settings->set_value("controls", "button_size", "large");
            // Lays out, checks, then draws. The drawing happens on every run, so it is exercised
            // even when no pictures are wanted; only reading back and writing the PNG depend on
            // the folder being set.
            auto shoot = [&](Control& screen, const std::string& what)
            {
                env.frames(3);
                expect_inside(env, screen, fmt::format("{} {} {}x{}", what, lang, w, h));
                env.root.render(*env.hw.canvas, {0, 0, 0, 1});
                if (shots)
                    if (auto shot = env.hw.canvas->read_window())
                        PngWriter::write(fmt::format("{}/{}_{}_{}x{}.png", shots, what, lang, w, h), *shot);
            };
            auto& settings = env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input,
                                                                 content(), nullptr);
            for (int tab = 0; tab < 7; ++tab)
            {
                // From the second pass on the screen already holds another tab's controls, so the
                // new index is followed by rebuild().
                settings.current_tab = tab;
                settings.rebuild();
                shoot(settings, fmt::format("settings_tab{}", tab));
            }
            // The screens share one root, so each is released before the next is added; otherwise
            // both could end up in the same picture. The reference must not be used after this.
            settings.queue_free();
            auto& credits = env.root.base().add<CreditsScreen>(
                env.services, LicenseNotes::read_dir(ResourceRoot::licenses_dir()));
            for (int tab = 0; tab < 2; ++tab)
            {
                credits.current_tab = tab;
                credits.rebuild();
                shoot(credits, fmt::format("credits_tab{}", tab));
            }
            credits.queue_free();
            auto& tips =
                env.root.base().add<ControlsTipsScreen>(env.services, *env.settings, &env.input, content());
            shoot(tips, "controls_tips");
            tips.queue_free();
        }
}

TEST(SettingsScreens, TheBuildShipsEveryLicenceNotice)
{
    // A notice that cannot be found still has an entry, marked missing, so the failure can name
    // the component it belongs to.
    for (const auto& c : LicenseNotes::read_dir(ResourceRoot::licenses_dir()))
        EXPECT_FALSE(c.missing) << c.name;
}

TEST(SettingsScreens, ALanguageChangeTranslatesTheBuiltScreen)
{
    Env env;
    auto& screen =
        env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input, content(), nullptr);
    // Set before the first frames, so the screen comes up on the tab that holds the language
    // buttons.
    screen.current_tab = 5;
    env.frames();
    ASSERT_TRUE(env.shows("Settings"));
    // The press goes through the settings store to the set_language hook, and the frames after it
    // let the existing screen take up the new texts. Nothing here rebuilds the screen by hand.
    env.root.press_named("language_da");
    env.frames();
    EXPECT_TRUE(env.shows("Indstillinger"));
    EXPECT_FALSE(env.shows("Settings"));
    EXPECT_EQ(env.settings->get_value("general", "language"), "da");
    EXPECT_EQ(screen.current_tab, 5) << "the player stays on the tab they were on";
}

// A keyboard capture takes only an ordinary key: a modifier or a pad button leaves it running,
// Escape ends it without a change, and the time-out too.
TEST(SettingsScreens, CaptureTakesOnlyAKeyOfItsKind)
{
    Env env;
    auto& screen =
        env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input, content(), nullptr);
    screen.current_tab = 2;
    env.frames();
    // A copy, so it keeps the old bindings while the store changes.
    const auto before = env.settings->inputs("serve_1");

    env.root.press_named("key_serve_1");
    env.frames();
    ASSERT_TRUE(screen.capturing());
    EXPECT_TRUE(env.shows("Press a key…"));
    env.feed_key("Left Shift");
    env.feed_button("a");
    EXPECT_TRUE(screen.capturing());
    EXPECT_EQ(env.settings->inputs("serve_1"), before);
    // Q is accepted: it ends the capture and becomes the first input of the action.
    env.feed_key("Q");
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(env.settings->inputs("serve_1").front(), InputMap::key_event("Q"));
    // Clears the presses recorded so far, so the check below can only be met by the second Q,
    // pressed under the new binding.
    env.input.consume_presses();
    env.feed_key("Q");
    EXPECT_TRUE(env.input.is_just_pressed("serve_1")) << "the new key plays at once";
    env.frames();
    EXPECT_TRUE(env.shows("Q"));

    // Started directly on the pad slot: Escape ends a capture even when it is waiting for a pad
    // button and not for a key.
    screen.start_capture("pause", SettingsScreen::Slot::PAD);
    env.feed_key("Escape");
    EXPECT_FALSE(screen.capturing());
    EXPECT_EQ(env.settings->inputs("pause"), env.input.inputs("pause"));
    EXPECT_FALSE(env.input.is_just_pressed("ui_cancel")) << "the Escape that ended it leaves no back press";

    screen.start_capture("pause", SettingsScreen::Slot::PAD);
    // One long step passes the limit at once: with a time-out of 5 s the update is 5.1 s. The
    // limit is read from the content, so retuning it does not break the test.
    env.root.update(content().t_num("menu", "rebind_timeout_s", 5.0) + 0.1);
    EXPECT_FALSE(screen.capturing());
    // Pressed after the time-out, when no capture is left to take it, so the second input of
    // "pause" has to stay as it was.
    env.feed_button("y");
    EXPECT_EQ(env.settings->inputs("pause")[1], "button:6") << "a timed-out capture changes nothing";
}

TEST(SettingsScreens, ResettingTheProfileTakesTwoYes)
{
    Env env;
    TempDir user;
    SaveSystem save(user.path());
    save.profile().reputation = 500;
    save.save_profile();
    auto& screen =
        env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input, content(), &save);
    screen.current_tab = 6;
    env.frames();
    // The first round answers yes, then no; the second yes, then yes. The reputation must still be
    // 500 after the first yes of both rounds, which also proves that the yes from the abandoned
    // round is not remembered.
    for (const char* second : {"No", "Yes"})
    {
        ASSERT_TRUE(env.root.press_named("reset_profile"));
        env.frames();
        ASSERT_TRUE(env.root.press_named("Yes"));
        env.frames();
        EXPECT_EQ(save.profile().reputation, 500) << "one yes is not enough";
        ASSERT_TRUE(env.root.press_named(second));
        env.frames();
    }
    EXPECT_EQ(save.profile().reputation, 0);
}

// The HUD tray shows the glyphs of the device last used, and steps aside on touch.
TEST(SettingsScreens, HudTrayFollowsTheDeviceLastUsed)
{
    Env env;
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), env.assets, &env.input, nullptr, &env.texts,
                      nullptr, SimFixture::level());
    // Both helpers look the first chip up anew on each call, so they see what the latest
    // frame_update() set and not an old copy.
    auto glyph = [&] { return screen.hud().tray.chips().front().glyph; };
    auto visible = [&] { return screen.hud().tray.chips().front().visible; };
    std::vector<InputMap::Device> changes;
    env.input.on_device_changed = [&](InputMap::Device d) { changes.push_back(d); };
    screen.frame_update(0.016, 0);
    EXPECT_EQ(glyph(), GlyphSet::path("key_1"));
    env.feed_button("x");
    screen.frame_update(0.016, 0);
    EXPECT_EQ(glyph(), GlyphSet::path("pad_x"));
    EventFeed(env.hw.window).touch(100, 100, true);
    env.hw.window.poll_events(env.input);
    screen.frame_update(0.016, 0);
    EXPECT_FALSE(visible());
    // J only tells the input map that the keyboard is in use; the chip returns to the glyph of its
    // own key, not of the key pressed.
    env.feed_key("J");
    screen.frame_update(0.016, 0);
    EXPECT_TRUE(visible());
    EXPECT_EQ(glyph(), GlyphSet::path("key_1"));
    // Three entries for four checks: the keyboard is the device at the start, so it is not
    // announced until it comes back after touch.
    EXPECT_EQ(changes, (std::vector<InputMap::Device>{InputMap::Device::PAD, InputMap::Device::TOUCH,
                                                      InputMap::Device::KEYBOARD}));
}

TEST(SettingsScreens, SettingsReachARunningLevelAtOnce)
{
    Env env;
    GameScreen screen(SimFixture::content(), ShippedRoom::proj(), env.assets, &env.input, nullptr, &env.texts,
                      nullptr, SimFixture::level());
    // The screen is tied to the store once; the two set_bool() calls below then reach its view
    // without another call or a frame update.
    screen.follow_settings(*env.settings);
    EXPECT_FALSE(screen.view().high_contrast());
    screen.open_pause();
    env.settings->set_bool("accessibility", "high_contrast", true);
    env.settings->set_bool("accessibility", "always_show_orders", true);
    EXPECT_TRUE(screen.view().high_contrast()) << "while paused, not at the next level";
    EXPECT_TRUE(screen.view().always_show_orders);
}

// The developer's achievement reset is offered only where the build hands the screen one, and it
// asks before it clears anything.
TEST(SettingsScreens, TheDeveloperAchievementResetAsksFirst)
{
    Env env;
    TempDir user;
    SaveSystem save(user.path());
    Achievements achievements(save, content());
    achievements.unlock("FIRST_SHIFT");
    ASSERT_TRUE(achievements.is_unlocked("FIRST_SHIFT"));

    // This screen gets no reset_achievements callback, so there is no such button and
    // press_named() returns false.
    auto& plain =
        env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input, content(), &save);
    plain.current_tab = 6;
    env.frames();
    EXPECT_FALSE(env.root.press_named("dev_reset_achievements")) << "not without a developer build's hook";
    // Freed and given frames to disappear, because press_named() searches the whole root and
    // should meet only the second screen's buttons.
    plain.queue_free();
    env.frames();

    auto& screen =
        env.root.base().add<SettingsScreen>(env.services, *env.settings, &env.input, content(), &save);
    // The callback is assigned after construction, so rebuild() is needed for the developer
    // section to take it into account. It refers to the local achievements, which must outlive any
    // press.
    screen.reset_achievements = [&] { achievements.reset_all(); };
    screen.current_tab = 6;
    screen.rebuild();
    env.frames();
    EXPECT_TRUE(env.shows("Developer"));
    ASSERT_TRUE(env.root.press_named("dev_reset_achievements"));
    env.frames();
    // The no closes the question but leaves the button, so the same reset can be asked for again
    // below.
    ASSERT_TRUE(env.root.press_named("No"));
    env.frames();
    EXPECT_TRUE(achievements.is_unlocked("FIRST_SHIFT")) << "a no keeps them";
    ASSERT_TRUE(env.root.press_named("dev_reset_achievements"));
    env.frames();
    ASSERT_TRUE(env.root.press_named("Yes"));
    env.frames();
    EXPECT_FALSE(achievements.is_unlocked("FIRST_SHIFT"));
}
