/*
 * Registers with the screen host the factories that build the boot splash, the replay, the
 * collection, the repertoire and the archive. Each factory holds a share of the common parts, and
 * takes from them the services and data its screen needs when the screen is asked for. Boot and
 * replay are registered with or without a save service; the other three dereference it and are
 * left out when it is missing. Those three are menus, so they pass through place(), which hands
 * them their arguments and wraps them for the host.
 */
#include "ui/ProfileScreens.hpp"

#include "content/JsonRead.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "engine/InputMap.hpp"
#include "engine/UiRoot.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/sdl/AudioDirector.hpp"
#include "ui/ArchiveScreen.hpp"
#include "ui/BootScreen.hpp"
#include "ui/CollectionScreen.hpp"
#include "ui/MenuPlace.hpp"
#include "ui/RepertoireScreen.hpp"
#include "ui/ReplayScreen.hpp"
#include "ui/ScreenHost.hpp"

namespace
{
// Put together anew for each screen, so the touch flag reflects the device used last when that
// screen is made, not when the factories were installed.
UiServices services(const ScreenTable::Parts& p)
{
    UiServices s;
    s.texts = p.texts;
    s.pictures = p.ui.pictures();
    s.touch = p.input.last_device() == InputMap::Device::TOUCH;
    return s;
}

std::unique_ptr<Screen> place(const ScreenTable::Parts& p, ScreenHost& host, std::unique_ptr<MenuScreen> menu,
                              const Json& args)
{
    // Anything but a JSON object becomes an empty one, so a menu can look up keys in its args
    // without checking the type first. This must come before the move below, which leaves `menu`
    // empty.
    menu->args = args.is_object() ? args : Json::object();
    return std::make_unique<MenuPlace>(p.ui, host, std::move(menu));
}
} // namespace

void ProfileScreens::install(ScreenHost& host, const std::shared_ptr<ScreenTable::Parts>& parts)
{
    // The lambdas copy this shared pointer, which keeps the parts alive as long as the host holds
    // a factory. The host itself is captured by reference.
    auto p = parts;
    host.set_factory("boot",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         BootScreen::Parts boot;
                         boot.services = services(*p);
                         boot.touch_scale = p->touch_content_scale;
                         // Without a save service read_profile stays unset. The lambda copies the
                         // save pointer and calls profile() just to have it read; the result is
                         // dropped.
                         if (p->save)
                             boot.read_profile = [save = p->save] { save->profile(); };
                         // The splash asks with paths relative to the resource root, which is put
                         // in front here.
                         boot.exists = [](const std::string& path)
                         { return TextFile::exists(ResourceRoot::path() + "/" + path); };
                         auto screen = std::make_unique<BootScreen>(p->ui, std::move(boot));
                         screen->finished = [&host] { host.show_screen("main_menu"); };
                         return screen;
                     });
    // Also without a save service: `vela --replay FILE` needs no profile.
    host.set_factory(
        "replay",
        [p, &host](const Json& args) -> std::unique_ptr<Screen>
        {
            ReplayRecord record;
            // load() fills `record` only when it returns an empty refusal. Otherwise the record
            // stays as constructed, and the screen shows the refusal's text instead of a level.
            std::string refusal = ReplayScreen::load(JsonRead::opt_string(args, "file"), p->content, record);
            ReplayScreen::Parts r{p->content, p->proj, p->assets, p->font, p->texts, services(*p)};
            auto screen = std::make_unique<ReplayScreen>(p->ui, std::move(r), record, refusal);
            // A replay sounds like the level it was.
            if (p->audio)
                screen->view().sound = [audio = p->audio](const SimEvent& e) { audio->on_sim_event(e); };
            // Copied out of `args` now, because the leave handler runs long after this call and
            // its arguments are over.
            std::string back = JsonRead::opt_string(args, "back", "archive");
            screen->leave = [&host, back] { host.show_screen(back); };
            return screen;
        });
    // Checked once, at install: the factories below dereference p->save without asking again, so
    // they must stay after this return.
    if (!p->save)
        return;
    host.set_factory("collection",
                     [p, &host](const Json& args)
                     {
                         CollectionScreen::Parts c{p->content, *p->save, &p->assets, p->mods};
                         return place(*p, host,
                                      std::make_unique<CollectionScreen>(services(*p), std::move(c)), args);
                     });
    host.set_factory("repertoire",
                     [p, &host](const Json& args)
                     {
                         RepertoireScreen::Parts r{p->content, *p->save};
                         return place(*p, host, std::make_unique<RepertoireScreen>(services(*p), r), args);
                     });
    host.set_factory(
        "archive",
        [p, &host](const Json& args)
        {
            // The host is asked about a screen when the archive calls this, not at install, so the
            // order in which screens are registered doesn't matter.
            ArchiveScreen::Parts a{p->content, *p->save,
                                   [&host](const std::string& name) { return host.has_screen(name); },
                                   [p](const std::string& name)
                                   {
                                       // The archive gets a path only for a file that exists now;
                                       // a replay without a path and one whose file is gone both
                                       // come back as an empty string.
                                       std::string file = p->run.replays().path_of(name);
                                       return !file.empty() && TextFile::exists(file) ? file : std::string();
                                   }};
            return place(*p, host, std::make_unique<ArchiveScreen>(services(*p), std::move(a)), args);
        });
}
