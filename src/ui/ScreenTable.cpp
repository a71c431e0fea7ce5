#include "ui/ScreenTable.hpp"

#include "content/GameContent.hpp"
#include "content/LicenseNotes.hpp"
#include "engine/CachePictures.hpp"
#include "run/Shop.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "services/sdl/AudioDirector.hpp"
#include "sim/LevelSim.hpp"
#include "ui/ControlsTipsScreen.hpp"
#include "ui/CreditsScreen.hpp"
#include "ui/GameScreen.hpp"
#include "ui/MenuPlace.hpp"
#include "ui/PlainScreen.hpp"
#include "ui/ProfileScreens.hpp"
#include "ui/ScreenHost.hpp"
#include "ui/SettingsScreen.hpp"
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
} // namespace

UiServices ScreenTable::services(const Parts& p)
{
    UiServices s;
    s.texts = p.texts;
    s.pictures = p.pictures.get();
    return s;
}

std::unique_ptr<MenuScreen> ScreenTable::make_menu(const Parts& p, const std::string& name, const Json& args)
{
    std::unique_ptr<MenuScreen> menu;
    if (name == "settings" && p.settings)
        menu = std::make_unique<SettingsScreen>(services(p), *p.settings, &p.input, p.content, p.save);
    else if (name == "controls_tips" && p.settings)
        menu = std::make_unique<ControlsTipsScreen>(services(p), *p.settings, &p.input, p.content);
    else if (name == "credits")
        menu = std::make_unique<CreditsScreen>(services(p), LicenseNotes::read_dir(p.license_dir));
    if (menu)
        menu->args = args.is_object() ? args : Json::object();
    return menu;
}

void ScreenTable::install_menus(ScreenHost& host, const std::shared_ptr<Parts>& p)
{
    if (!p->pictures)
        p->pictures = std::make_shared<CachePictures>(p->assets);
    std::vector<std::string> names = {"credits"};
    if (p->settings)
        names.insert(names.end(), {"settings", "controls_tips"});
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

void ScreenTable::install(ScreenHost& host, Parts parts)
{
    auto p = std::make_shared<Parts>(std::move(parts));
    RunState& run = p->run;
    run.on_screen_requested([&host](const std::string& screen) { host.show_screen(screen); });
    ProfileScreens::install(host, p);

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

    install_menus(host, p);

    host.set_factory(
        "route",
        [p](const Json&) -> std::unique_ptr<Screen>
        {
            RunState& run = p->run;
            if (!run.flow)
                return nullptr;
            std::vector<Choice> choices;
            for (const RouteNode& node : run.flow->choices())
            {
                std::string text = node.is_combat() ? level_title(node.level) : level_title(node.kind);
                if (!node.curse.empty())
                    text += " (cursed: " + node.curse + ")";
                choices.push_back({"Node_" + node.id, text, [p, id = node.id] { p->run.choose(id); }});
            }
            return plain(*p, "Route", {run_line(*run.flow), "Seed " + run.flow->run.seed_text},
                         std::move(choices));
        });

    host.set_factory("pre_level",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         RunState& run = p->run;
                         if (!run.flow)
                             return nullptr;
                         const RouteNode* node = run.flow->run.chosen_node();
                         std::string level = node ? node->level : "";
                         return plain(*p, level_title(level), {run_line(*run.flow)},
                                      {{"Start", "Start the shift", [&host] { host.show_screen("game"); }}});
                     });

    host.set_factory(
        "game",
        [p, &host](const Json&) -> std::unique_ptr<Screen>
        {
            RunState& run = p->run;
            // The level is set up (and the run saved as in progress) when its screen opens.
            std::optional<LevelSetup> setup = run.level_setup();
            if (!setup)
                return nullptr;
            auto screen = std::make_unique<GameScreen>(run.content(), p->proj, p->assets, &p->input, p->font,
                                                       p->texts, &p->ui, *setup, p->bot);
            // What the player wears shows from the level's first frame.
            if (p->save)
                screen->view().wear(p->save->profile().cosmetics);
            if (p->audio)
            {
                screen->view().sound = [audio = p->audio](const SimEvent& e) { audio->on_sim_event(e); };
                screen->play_sound = [audio = p->audio](const std::string& cue) { audio->play(cue); };
            }
            screen->life_lost = [p](int lives) { p->run.on_life_lost(lives); };
            screen->level_finished = [p](const LevelSim& sim) { p->run.finish_level(sim); };
            screen->main_menu_requested = [&host] { host.save_and_go_to_main_menu(); };
            screen->restart_requested = [p] { p->run.restart_run(); };
            screen->abandon_requested = [p] { p->run.abandon(); };
            if (p->settings)
            {
                screen->follow_settings(*p->settings);
                screen->make_overlay = [p](const std::string& name, const Json& args)
                { return make_menu(*p, name, args); };
            }
            if (run.tutorial_active())
            {
                // The lessons go on where the last level left them.
                screen->start_tutorial(run.tutorial_step);
                screen->tutorial_step_changed = [p](int step) { p->run.tutorial_step = step; };
            }
            else if (run.flow && run.flow->run.slot_index == 0)
                screen->vela_says("city_" + run.flow->run.city());
            return screen;
        });

    host.set_factory("tally",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         RunState& run = p->run;
                         const Json& s = run.last_sim_summary;
                         std::vector<std::string> lines = {
                             fmt::format("Score {}   Tips {}   Lives {}", Hud::num(s.value("score", 0)),
                                         Hud::num(s.value("tips", 0)), s.value("lives", 0)),
                             s.value("cleared", false) ? "Shift clear!" : "Out of lives"};
                         return plain(*p, "Tally", std::move(lines),
                                      {{"Continue", "Continue", [p] { p->run.after_tally(); }}});
                     });

    host.set_factory(
        "reward",
        [p](const Json&) -> std::unique_ptr<Screen>
        {
            RunState& run = p->run;
            if (!run.flow)
                return nullptr;
            const RunFlow& flow = *run.flow;
            std::vector<Choice> choices;
            for (const std::string& relic : flow.relic_offer)
                choices.push_back({"Relic_" + relic, "Relic: " + level_title(relic),
                                   [p, relic] { p->run.pick_relic(relic); }});
            for (const std::string& card : flow.offer)
                choices.push_back(
                    {"Card_" + card, "Card: " + level_title(card), [p, card] { p->run.pick(card); }});
            if (flow.offer_bonus_life)
                choices.push_back({"BonusLife", "Bonus life", [p] { p->run.take_bonus_life(); }});
            choices.push_back({"Skip", "Skip", [p] { p->run.skip(); }});
            choices.push_back({"Reroll", "Reroll", [p] { p->run.reroll(); }});
            return plain(*p, "Reward", {run_line(flow)}, std::move(choices));
        });

    host.set_factory("shop",
                     [p, &host](const Json&) -> std::unique_ptr<Screen>
                     {
                         RunState& run = p->run;
                         if (!run.flow)
                             return nullptr;
                         const RunFlow& flow = *run.flow;
                         // A purchase asks for no screen: the supply stop shows itself again with what is
                         // left.
                         auto rebuild = [&host] { host.show_screen("shop"); };
                         std::vector<Choice> choices;
                         for (const std::string& card : flow.shop_stock)
                             choices.push_back(
                                 {"Buy_" + card,
                                  fmt::format("{} ({} tips)", level_title(card), Shop::price(flow, card)),
                                  [p, card, rebuild]
                                  {
                                      p->run.buy(card);
                                      rebuild();
                                  }});
                         if (Shop::patch_up_available(flow))
                             choices.push_back({"PatchUp", "Patch up (a life)",
                                                [p, rebuild]
                                                {
                                                    p->run.buy_patch_up();
                                                    rebuild();
                                                }});
                         choices.push_back({"Reroll", "Reroll the stock",
                                            [p, rebuild]
                                            {
                                                p->run.reroll_shop();
                                                rebuild();
                                            }});
                         choices.push_back({"Leave", "Leave", [p] { p->run.leave_shop(); }});
                         return plain(*p, "Supply stop", {run_line(flow)}, std::move(choices));
                     });

    host.set_factory("break_room",
                     [p](const Json&) -> std::unique_ptr<Screen>
                     {
                         RunState& run = p->run;
                         if (!run.flow)
                             return nullptr;
                         std::vector<Choice> choices;
                         for (const std::string& option : Shop::break_room_options(*run.flow))
                             choices.push_back({"Option_" + option, level_title(option),
                                                [p, option] { p->run.break_room(option); }});
                         return plain(*p, "Break room", {run_line(*run.flow)}, std::move(choices));
                     });

    host.set_factory(
        "results",
        [p, &host](const Json&) -> std::unique_ptr<Screen>
        {
            RunState& run = p->run;
            std::vector<std::string> lines;
            if (run.flow)
            {
                const RunData& r = run.flow->run;
                lines.push_back(fmt::format("{}: {} {} cleared", r.won ? "Run won" : "Run over",
                                            r.levels_cleared, r.levels_cleared == 1 ? "level" : "levels"));
                lines.push_back(fmt::format("Score {}   Reputation {}", Hud::num(r.score),
                                            Hud::num(run.last_reputation)));
            }
            return plain(*p, "Results", std::move(lines),
                         {{"NewRun", "New run",
                           [p, &host]
                           {
                               host.navigate(host.has_screen("new_run") ? "new_run" : "start_run",
                                             p->run.last_opts.is_object() ? p->run.last_opts
                                                                          : Json::object());
                           }},
                          {"MainMenu", "Main menu", [&host] { host.show_screen("main_menu"); }}});
        });
}
