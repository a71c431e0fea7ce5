/*
 * Builds each place of the game when the host asks for it and ties it to the run service, the
 * save, the settings and the sound. install moves the parts into one shared block, and every
 * factory here captures that block, so factories and the callbacks they leave in screens work on
 * the same state. A factory returns null when something its screen needs, such as the run's flow,
 * is absent. Menus are wrapped to become places of their own, while a level gets them bare from
 * make_menu as overlays. The host is captured by reference and has to outlive the factories and
 * their callbacks.
 */
#include "ui/ScreenTable.hpp"

#include "content/GameContent.hpp"
#include "content/LicenseNotes.hpp"
#include "engine/AssetCache.hpp"
#include "engine/CachePictures.hpp"
#include "engine/InputMap.hpp"
#include "engine/Platform.hpp"
#include "engine/UiRoot.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/sdl/AudioDirector.hpp"
#include "sim/LevelSim.hpp"
#include "ui/AttractScreen.hpp"
#include "ui/BreakRoomScreen.hpp"
#include "ui/ControlsTipsScreen.hpp"
#include "ui/CreditsScreen.hpp"
#include "ui/GameScreen.hpp"
#include "ui/MainMenu.hpp"
#include "ui/MenuBursts.hpp"
#include "ui/MenuPlace.hpp"
#include "ui/NewRunScreen.hpp"
#include "ui/PlainScreen.hpp"
#include "ui/PreLevelScreen.hpp"
#include "ui/ProfileScreens.hpp"
#include "ui/ResultsScreen.hpp"
#include "ui/RewardScreen.hpp"
#include "ui/RouteMapScreen.hpp"
#include "ui/ScreenHost.hpp"
#include "ui/SettingsScreen.hpp"
#include "ui/ShopScreen.hpp"
#include "ui/TallyScreen.hpp"
#include "view/Hud.hpp"

#include <memory>

namespace
{
// Answers for the moment of the call. A screen that is handed the plain bool keeps the device of
// its opening, while one that is handed a function can ask again.
bool touch_last(const ScreenTable::Parts& p)
{
    return p.input.last_device() == InputMap::Device::TOUCH;
}

// Takes the concrete type so that rebuild runs on it before the pointer becomes a plain Screen.
// The screen therefore reaches the host with its contents already made.
template <class T> std::unique_ptr<Screen> built(std::unique_ptr<T> screen)
{
    screen->rebuild();
    return screen;
}
} // namespace

// Made anew for each screen, so the touch flag is that of the moment the screen opens. The lambdas
// hold the interface root, the bursts and the asset cache themselves rather than Parts, so these
// objects have to outlive the screens.
UiServices ScreenTable::services(const Parts& p)
{
    UiServices s;
    s.texts = p.texts;
    // A source held by Parts goes before the interface root's own. get() passes on no ownership,
    // so Parts has to keep the source alive while screens draw with it.
    s.pictures = p.pictures ? p.pictures.get() : p.ui.pictures();
    // Touch targets and arm-then-choose follow the device the player last used.
    s.touch = touch_last(p);
    // Menus keep their margins clear of a notch: the platform's window pixels in logical ones.
    s.safe_insets = [ui = &p.ui](double(&in)[4])
    {
        const Platform::Insets safe = Platform::safe_insets_px();
        // A scale of zero or less counts as 1, which keeps the divisions below from failing or
        // turning the margins negative. An inset of 90 window pixels at a scale of 3 becomes 30
        // logical ones. Insets and scale are read on each call, so a later change of either is
        // followed.
        const double k = ui->scale() > 0.0 ? ui->scale() : 1.0;
        // The order is left, top, right, bottom. SettingsScreen::column_width relies on it when it
        // reads entries 0 and 2 as the two sides.
        in[0] = safe.left / k;
        in[1] = safe.top / k;
        in[2] = safe.right / k;
        in[3] = safe.bottom / k;
    };
    if (p.bursts)
        s.burst = [bursts = p.bursts](const std::string& effect, Vec2 at) { bursts->burst(effect, at); };
    s.frames = [&assets = p.assets](const std::string& path) { return assets.frames(path); };
    return s;
}

// Serves two callers: install_menus wraps the result as a place, and the level's make_overlay uses
// it bare. Without Settings, the names settings and controls_tips fall through the whole chain and
// give null, just as an unknown name does.
std::unique_ptr<MenuScreen> ScreenTable::make_menu(const Parts& p, const std::string& name, const Json& args)
{
    std::unique_ptr<MenuScreen> menu;
    if (name == "settings" && p.settings)
    {
        auto settings =
            std::make_unique<SettingsScreen>(services(p), *p.settings, &p.input, p.content, p.save);
        // Set while the concrete type is still at hand, since the move below leaves only a
        // MenuScreen pointer. An empty function keeps the developer section out of the data tab.
        settings->reset_achievements = p.reset_achievements;
        menu = std::move(settings);
    }
    else if (name == "controls_tips" && p.settings)
        menu = std::make_unique<ControlsTipsScreen>(services(p), *p.settings, &p.input, p.content);
    else if (name == "credits")
        menu = std::make_unique<CreditsScreen>(services(p), LicenseNotes::read_dir(p.license_dir));
    // The arguments have to be in place before the menu builds, because SettingsScreen::build
    // reads in_game from them. Anything other than an object becomes an empty object, so lookups
    // with a default still work.
    if (menu)
        menu->args = args.is_object() ? args : Json::object();
    return menu;
}

// The list of names repeats the conditions in make_menu, so a name gets a factory only when its
// menu can be made. A new menu has to be added in both.
void ScreenTable::install_menus(ScreenHost& host, const std::shared_ptr<Parts>& p)
{
    // Done before the menus are registered, so their services share this one source. A source the
    // caller supplied is kept.
    if (!p->pictures)
        p->pictures = std::make_shared<CachePictures>(p->assets);
    std::vector<std::string> names = {"credits"};
    if (p->settings)
        names.insert(names.end(), {"settings", "controls_tips"});
    // The name is copied into the lambda, because the list is gone by the time the host calls the
    // factory.
    for (const std::string& name : names)
        host.set_factory(name,
                         [p, &host, name](const Json& args) -> std::unique_ptr<Screen>
                         {
                             auto menu = make_menu(*p, name, args);
                             if (!menu)
                                 return nullptr;
                             return std::make_unique<MenuPlace>(p->ui, host, std::move(menu));
                         });
}

// Parts is taken by value and moved into shared ownership, so the caller need not keep its own.
// What Parts refers to by reference or plain pointer still has to outlive the host's screens. Save
// and settings are tested here, when places are registered; the run's flow is tested later, when a
// place opens.
void ScreenTable::install(ScreenHost& host, Parts parts)
{
    auto p = std::make_shared<Parts>(std::move(parts));
    RunState& run = p->run;
    // The run service can name the next place itself, which is why level callbacks such as
    // finish_level and restart_run below make no call to the host.
    run.on_screen_requested([&host](const std::string& screen) { host.show_screen(screen); });
    ProfileScreens::install(host, p);

    // Without a save neither place is registered, and the results screen then falls back from
    // new_run to start_run.
    if (p->save)
    {
        host.set_factory("main_menu",
                         [p, &host](const Json&) -> std::unique_ptr<Screen>
                         {
                             MainMenu::Parts parts{p->run.content(),
                                                   *p->save,
                                                   p->run,
                                                   &p->input,
                                                   p->quit,
                                                   [&host](const std::string& name) { return host.has_screen(name); },
                                                   p->version};
                             auto menu = std::make_unique<MainMenu>(services(*p), std::move(parts));
                             // Taken before the menu is moved into its place. The move hands over
                             // ownership but leaves the object where it is, so the pointer stays
                             // good for quit_question, which is kept by the place that received
                             // the menu.
                             MainMenu* m = menu.get();
                             auto place = std::make_unique<MenuPlace>(p->ui, host, std::move(menu));
                             place->quit_question = [m] { return m->ask_quit(); };
                             return place;
                         });
        host.set_factory("new_run",
                         [p, &host](const Json& args) -> std::unique_ptr<Screen>
                         {
                             auto menu = std::make_unique<NewRunScreen>(
                                 services(*p), NewRunScreen::Parts{p->run.content(), *p->save, p->run});
                             // The same rule as in make_menu. The results screen comes here with
                             // the options of the last run.
                             menu->args = args.is_object() ? args : Json::object();
                             return std::make_unique<MenuPlace>(p->ui, host, std::move(menu));
                         });
    }
    host.set_factory("attract",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         AttractScreen::Parts parts{p->content, p->proj,  p->assets, &p->input,
                                                    p->font,    p->texts, p->mute,   touch_last(*p)};
                         // A fresh seed code every time: the demo is never the same night twice.
                         auto screen =
                             std::make_unique<AttractScreen>(std::move(parts), RunState::random_seed());
                         screen->finished = [&host] { host.show_screen("main_menu"); };
                         return screen;
                     });

    install_menus(host, p);

    host.set_factory("route",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         // The map is drawn from the run's flow, so without one there is no screen
                         // to make. The same test guards the other places that depend on the flow,
                         // and it runs at each opening because the flow can come and go.
                         if (!p->run.flow)
                             return nullptr;
                         auto screen =
                             std::make_unique<RouteMapScreen>(p->ui, services(*p), p->run, &p->assets);
                         // A function rather than a fixed flag, so the map can follow a player who
                         // changes device while it is open.
                         screen->touch_last = [p] { return touch_last(*p); };
                         // A new city greets the player with a burst at the middle of the window.
                         screen->on_city_arrival = [p](int)
                         {
                             // Tested when the burst is due, since Parts may carry none. A logical
                             // size of 1280 by 720 puts the burst at 640, 360.
                             if (p->bursts)
                                 p->bursts->burst("city_transition", p->ui.logical_size() * 0.5);
                         };
                         return screen;
                     });

    host.set_factory("pre_level",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         return built(std::make_unique<PreLevelScreen>(
                             p->ui, services(*p), p->run, [&host] { host.show_screen("game"); }));
                     });

    // Sets the level up first, then builds the screen and attaches clothing, sound, run callbacks,
    // settings and finally the lessons or the greeting. The callbacks hold the shared parts and
    // reach the run when they fire, so they act on its state at that time.
    host.set_factory(
        "game",
        [p, &host](const Json&) -> std::unique_ptr<Screen>
        {
            RunState& run = p->run;
            // The level is set up (and the run saved as in progress) when its screen opens.
            std::optional<LevelSetup> setup = run.level_setup();
            // level_setup also saves the run, so it is called once and its result kept. An empty
            // result means no level to open, and it has to be caught before *setup is read below.
            if (!setup)
                return nullptr;
            auto screen = std::make_unique<GameScreen>(run.content(), p->proj, p->assets, &p->input, p->font,
                                                       p->texts, &p->ui, *setup, p->bot);
            // What the player wears shows from the level's first frame.
            if (p->save)
                screen->view().wear(p->save->profile().cosmetics);
            if (p->audio)
            {
                // Two separate ways to sound: events of the simulation go through the view, and
                // cues by name come from the screen. Without a director neither hook is set.
                screen->view().sound = [audio = p->audio](const SimEvent& e) { audio->on_sim_event(e); };
                screen->play_sound = [audio = p->audio](const std::string& cue) { audio->play(cue); };
            }
            screen->life_lost = [p](int lives) { p->run.on_life_lost(lives); };
            screen->vibrate = p->vibrate;
            screen->level_finished = [p](const LevelSim& sim) { p->run.finish_level(sim); };
            screen->main_menu_requested = [&host] { host.save_and_go_to_main_menu(); };
            screen->restart_requested = [p] { p->run.restart_run(); };
            screen->abandon_requested = [p] { p->run.abandon(); };
            if (p->settings)
            {
                // Overlays need Settings too, so the hook is set only here. They come without the
                // MenuPlace wrapper, because they lie over the paused level instead of replacing
                // it.
                screen->follow_settings(*p->settings);
                screen->make_overlay = [p](const std::string& name, const Json& args)
                { return make_menu(*p, name, args); };
            }
            // The lessons take precedence, so a level that teaches has no greeting. Otherwise the
            // city's line is spoken only at slot index 0, and the flow is tested first because it
            // may be empty.
            if (run.tutorial_active())
            {
                // The lessons go on where the last level left them.
                screen->start_tutorial(run.tutorial_step);
                // Each step is written back to the run, because the screen lasts only one level.
                // If this one reports step 4, the next level's start_tutorial begins at 4.
                screen->tutorial_step_changed = [p](int step) { p->run.tutorial_step = step; };
            }
            else if (run.flow && run.flow->run.slot_index == 0)
                screen->vela_says("city_" + run.flow->run.city());
            return screen;
        });

    host.set_factory("tally",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     { return built(std::make_unique<TallyScreen>(p->ui, services(*p), p->run)); });

    host.set_factory("reward",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         return built(std::make_unique<RewardScreen>(p->ui, services(*p), p->run));
                     });

    host.set_factory("shop",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         return built(std::make_unique<ShopScreen>(p->ui, services(*p), p->run));
                     });

    host.set_factory("break_room",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         return built(std::make_unique<BreakRoomScreen>(p->ui, services(*p), p->run));
                     });

    host.set_factory("results",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         ResultsScreen::Actions actions;
                         actions.new_run = [p, &host]
                         {
                             // The options are read when the player asks for the new run, not when
                             // the results open. If none were kept, an empty object is passed on.
                             host.navigate(host.has_screen("new_run") ? "new_run" : "start_run",
                                           p->run.last_opts.is_object() ? p->run.last_opts : Json::object());
                         };
                         actions.main_menu = [&host] { host.show_screen("main_menu"); };
                         // The save and the achievements go in as pointers that may be null,
                         // unlike the run, whose flow was tested above.
                         return built(std::make_unique<ResultsScreen>(p->ui, services(*p), p->run, p->save,
                                                                      p->achievements, std::move(actions)));
                     });
}
