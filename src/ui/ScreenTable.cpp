#include "ui/ScreenTable.hpp"

#include "content/GameContent.hpp"
#include "engine/InputMap.hpp"
#include "engine/UiRoot.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "sim/LevelSim.hpp"
#include "ui/BreakRoomScreen.hpp"
#include "ui/GameScreen.hpp"
#include "ui/PreLevelScreen.hpp"
#include "ui/ResultsScreen.hpp"
#include "ui/RewardScreen.hpp"
#include "ui/ShopScreen.hpp"
#include "ui/TallyScreen.hpp"
#include "ui/PlainScreen.hpp"
#include "ui/RouteMapScreen.hpp"
#include "ui/ScreenHost.hpp"
#include "view/Hud.hpp"

#include <fmt/format.h>
#include <memory>

namespace
{
using Choice = PlainScreen::Choice;

std::unique_ptr<Screen> plain(const ScreenTable::Parts& p, std::string title, std::vector<std::string> lines,
                              std::vector<Choice> choices)
{
    return std::make_unique<PlainScreen>(p.ui, std::move(title), std::move(lines), std::move(choices));
}

std::string run_line(const RunFlow& flow)
{
    const RunData& run = flow.run;
    return fmt::format("City {} of 3   Lives {} of {}   Score {}   Tips {}", run.city_index + 1, run.lives,
                       run.max_lives, Hud::num(run.score), Hud::num(run.tips));
}

// A level id as a player reads it: "canal_2a" becomes "Canal 2a".
std::string level_title(const std::string& id)
{
    std::string out = id;
    for (char& c : out)
        if (c == '_')
            c = ' ';
    if (!out.empty())
        out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}
// What the run screens need of the toolkit's services.
UiServices services(const ScreenTable::Parts& p)
{
    UiServices s;
    s.texts = p.texts;
    s.pictures = p.ui.pictures();
    return s;
}

template <class T> std::unique_ptr<Screen> built(std::unique_ptr<T> screen)
{
    screen->rebuild();
    return screen;
}
} // namespace

void ScreenTable::install(ScreenHost& host, Parts parts)
{
    auto p = std::make_shared<Parts>(std::move(parts));
    RunState& run = p->run;
    run.on_screen_requested([&host](const std::string& screen) { host.show_screen(screen); });

    host.set_factory(
        "main_menu",
        [p, &host](const Json&)
        {
            RunState& run = p->run;
            std::vector<Choice> choices;
            bool saved = run.has_saved_run();
            if (saved)
                choices.push_back(
                    {"continue", "Continue the saved run", [&host] { host.navigate("continue"); }});
            choices.push_back({"start_shift", saved ? "New shift (the saved run counts as lost)" : "Play",
                               [p, &host, saved]
                               {
                                   if (saved)
                                       p->run.discard_saved_run();
                                   host.navigate(host.has_screen("new_run") ? "new_run" : "start_run",
                                                 Json{{"difficulty", p->run.default_difficulty}});
                               }});
            for (const char* tile : {"repertoire", "collection", "settings"})
                choices.push_back(
                    {tile, level_title(tile), [&host, tile] { host.navigate(tile); }, host.has_screen(tile)});
            if (p->quit)
                choices.push_back({"quit", "Quit", p->quit});
            return plain(*p, "Vela's Last Call", {"A night behind the bar, three cities long"},
                         std::move(choices));
        });

    host.set_factory("route",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         UiServices s = services(*p);
                         s.touch = p->input.last_device() == InputMap::Device::TOUCH;
                         auto screen = std::make_unique<RouteMapScreen>(p->ui, s, p->run, &p->assets);
                         screen->touch_last = [p] { return p->input.last_device() == InputMap::Device::TOUCH; };
                         return screen;
                     });

    host.set_factory("pre_level",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         if (!p->run.flow)
                             return nullptr;
                         return built(std::make_unique<PreLevelScreen>(p->ui, services(*p), p->run,
                                                                       [&host] { host.show_screen("game"); }));
                     });

    host.set_factory("game",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         RunState& run = p->run;
                         // The level is set up (and the run saved as in progress) when its screen opens.
                         std::optional<LevelSetup> setup = run.level_setup();
                         if (!setup)
                             return nullptr;
                         auto screen = std::make_unique<GameScreen>(
                             run.content(), p->proj, p->assets, &p->input, p->font, p->texts, &p->ui, *setup, p->bot);
                         screen->life_lost = [p](int lives) { p->run.on_life_lost(lives); };
                         screen->level_finished = [p](const LevelSim& sim) { p->run.finish_level(sim); };
                         screen->main_menu_requested = [&host] { host.save_and_go_to_main_menu(); };
                         screen->restart_requested = [p] { p->run.restart_run(); };
                         screen->abandon_requested = [p] { p->run.abandon(); };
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

    host.set_factory(
        "results",
        [p, &host](const Json&) -> std::unique_ptr<Screen>
        {
            if (!p->run.flow)
                return nullptr;
            ResultsScreen::Actions actions;
            actions.new_run = [p, &host]
            {
                host.navigate(host.has_screen("new_run") ? "new_run" : "start_run",
                              p->run.last_opts.is_object() ? p->run.last_opts : Json::object());
            };
            actions.main_menu = [&host] { host.show_screen("main_menu"); };
            return built(std::make_unique<ResultsScreen>(p->ui, services(*p), p->run, p->save, p->achievements,
                                                         std::move(actions)));
        });
}
