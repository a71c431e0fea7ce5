/*
 * Fills the main menu's column and corners with controls, then moves the logo and times idleness
 * each frame. build() runs again on every rebuild, so it reads the saved run, the records and the
 * texts afresh and points _logo at the new control for update() to move. update() compares the
 * input's activity value with the last one seen and, after enough quiet time, goes to the attract
 * screen.
 */
#include "ui/MainMenu.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/HBox.hpp"
#include "engine/InputMap.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/Picture.hpp"
#include "engine/PictureRect.hpp"
#include "engine/PictureSource.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/ProfileData.hpp"
#include "services/RunState.hpp"
#include "services/SaveSystem.hpp"
#include "ui/UiKit.hpp"
#include "view/FxSettings.hpp"
#include "view/Hud.hpp"

#include <algorithm>
#include <cmath>

namespace
{
Translations::Args targs(std::initializer_list<std::pair<std::string, std::string>> list)
{
    return Translations::Args(list.begin(), list.end());
}
} // namespace

MainMenu::MainMenu(UiServices services, Parts parts) : MenuScreen(std::move(services)), _p(std::move(parts))
{
    back_target = "";
    if (_p.input)
        _activity = _p.input->activity();
}

// Takes the difficulty names from the keys of the tuning's "profiles" object and keeps the largest
// integer record among them. A record that is not an integer is skipped: 1200, null and 800 give
// 1200.
int MainMenu::best_score(const GameContent& content, SaveSystem& saves)
{
    const ProfileData& profile = saves.profile();
    int best = 0;
    for (const auto& [difficulty, rec] : JsonRead::opt_object(content.tuning, "profiles").items())
    {
        (void)rec;
        const Json& score = JsonRead::get(profile.records, ProfileData::record_key(difficulty, false));
        if (score.is_number_integer())
            best = std::max(best, score.get<int>());
    }
    return best;
}

std::string MainMenu::continue_line(const RunData& run) const
{
    const Translations* t = _s.texts;
    if (!t)
        return "";
    // The run stands on the level after the cleared ones: levels_cleared 4 is shown as 5.
    return t->tr("menu.continue_line", targs({{"city", t->tr("city." + run.city())},
                                              {"n", std::to_string(run.levels_cleared + 1)},
                                              {"lives", std::to_string(run.lives)}}));
}

void MainMenu::build()
{
    // The key art over the background picture and under the veil.
    if (Control* bg = find("background"))
    {
        auto art = PictureRect::from_path(KEYART, PictureRect::Mode::COVER);
        art->name = "keyart";
        art->opacity = _p.content.t_num("menu", "keyart_alpha", 0.85);
        art->mouse_filter = MouseFilter::IGNORE;
        bg->add_child(std::move(art));
    }
    col->v_align = Align::CENTER;
    col->spacing = 8;

    // The word mark: the painted one when there is one, else the title set in type.
    std::shared_ptr<Picture> mark = _s.pictures ? _s.pictures->picture(WORDMARK) : nullptr;
    if (mark)
    {
        auto& pic = col->add<PictureRect>(mark, PictureRect::Mode::FIT);
        pic.name = "wordmark";
        pic.h_align = Align::CENTER;
        pic.tooltip = _s.tr("app.title");
        pic.mouse_filter = MouseFilter::IGNORE;
        // A mark 200 pixels wide with a texel scale of 2 asks for 200 / 2 * 1.6 = 160.
        pic.min_size = {mark->width() / mark->texel_scale() * LOGO_SCALE,
                        mark->height() / mark->texel_scale() * LOGO_SCALE};
        _logo = &pic;
    }
    else
    {
        auto& t = UiKit::title(*col, _s.tr("app.title"), 32);
        t.name = "title";
        t.h_align = Align::CENTER;
        t.tooltip = _s.tr("app.title");
        _logo = &t;
    }
    auto& sub = UiKit::label(*col, _s.tr("app.tagline"), "neutral_3");
    sub.h_align = Align::CENTER;

    // The layout follows what was loaded, not has_saved_run(): should the load give nothing, the
    // play button appears and start_shift() still asks before discarding.
    std::optional<RunData> saved;
    if (_p.run.has_saved_run())
        saved = _p.saves.load_run(_p.run.content());
    // primary gets the first focus; upper is the button right above the tiles. They are the same
    // button unless a saved run puts the new-run button in between.
    Button* primary = nullptr;
    Button* upper = nullptr;
    if (saved)
    {
        primary = &UiKit::primary(*col, _s.tr("menu.continue") + "\n" + continue_line(*saved),
                                  [this] { navigate("continue", Json::object()); }, {180, 46});
        primary->name = "continue";
        auto& again = UiKit::button(*col, _s.tr("menu.new_run"), [this] { start_shift(); });
        again.name = "start_shift";
        again.min_size = {110, 0};
        again.h_align = Align::CENTER;
        upper = &again;
    }
    else
    {
        primary = &UiKit::primary(*col, _s.tr("menu.play"), [this] { start_shift(); }, {180, 46});
        primary->name = "start_shift";
        upper = primary;
    }
    initial_focus = primary;

    auto& gap = col->add<Control>();
    gap.min_size = {0, 6};
    auto& tiles = UiKit::row(*col, 18);
    tiles.name = "tiles";
    tiles.h_align = Align::CENTER;
    struct Tile
    {
        const char* glyph;
        const char* key;
        const char* target;
    };
    std::vector<Button*> tile_buttons;
    for (const Tile& t :
         {Tile{"lock", "menu.repertoire", "repertoire"}, Tile{"star", "menu.collection", "collection"},
          Tile{"gear", "menu.settings", "settings"}})
    {
        std::string target = t.target;
        auto& b = UiKit::icon_tile(tiles, _s, t.glyph, _s.tr(t.key),
                                   [this, target] { navigate(target, Json::object()); });
        b.name = target;
        // Until that screen exists the tile says so instead of leading to a blank place.
        b.disabled = !_p.has_screen || !_p.has_screen(target);
        tile_buttons.push_back(&b);
    }
    if (_p.quit)
    {
        auto& b = UiKit::icon_tile(tiles, _s, "power", _s.tr("menu.quit"), [this] { ask_quit(); });
        b.name = "quit";
        tile_buttons.push_back(&b);
    }

    // Focus: the enabled tiles ring left and right, up leads to the button above them, down stays.
    std::vector<Button*> ring;
    // Disabled tiles stay out of the ring, which is empty when every place lacks a screen and
    // there is no quit.
    for (Button* b : tile_buttons)
        if (!b->disabled)
            ring.push_back(b);
    for (size_t i = 0; i < ring.size(); ++i)
    {
        // Adding the size before taking 1 keeps the unsigned index from wrapping below zero: with
        // 4 tiles, i = 0 goes left to (0 + 4 - 1) % 4 = 3.
        ring[i]->set_neighbour(Dir::LEFT, ring[(i + ring.size() - 1) % ring.size()]);
        ring[i]->set_neighbour(Dir::RIGHT, ring[(i + 1) % ring.size()]);
        ring[i]->set_neighbour(Dir::UP, upper);
        ring[i]->set_neighbour(Dir::DOWN, ring[i]);
    }
    // Down lands on the middle tile: index 2 of 4, index 1 of 3. An empty ring has no such index.
    if (!ring.empty())
        upper->set_neighbour(Dir::DOWN, ring[ring.size() / 2]);
    if (saved)
    {
        // Only two separate buttons need linking to each other. Without a saved run upper is
        // primary, and the same link would overwrite its way down to the tiles with one to itself.
        primary->set_neighbour(Dir::DOWN, upper);
        upper->set_neighbour(Dir::UP, primary);
        primary->set_neighbour(Dir::UP, primary);
    }
    else
        primary->set_neighbour(Dir::UP, primary);

    // The best score at the top right, the version at the bottom right, over the column.
    int best = best_score(_p.content, _p.saves);
    if (best > 0)
    {
        auto& corner = add<Control>();
        corner.name = "best_corner";
        corner.mouse_filter = MouseFilter::IGNORE;
        auto& chip = UiKit::chip(
            corner, _s, _s.texts ? _s.texts->tr("menu.best", targs({{"score", Hud::num(best)}})) : "", "tip",
            "amber_3");
        chip.parent()->name = "best";
        chip.parent()->h_align = Align::END;
        chip.parent()->v_align = Align::BEGIN;
        chip.parent()->visual_offset = {-8, 8};
    }
    auto& version_corner = add<Control>();
    version_corner.mouse_filter = MouseFilter::IGNORE;
    auto& version = version_corner.add<Label>(
        _s.texts ? _s.texts->tr("menu.version", targs({{"version", _p.version}})) : _p.version, "HudLabel");
    version.name = "version";
    version.color = Palette::color("neutral_3");
    version.h_align = Align::END;
    version.v_align = Align::END;
    version.visual_offset = {-6, -6};
}

void MainMenu::update(double dt_s)
{
    _time_s += dt_s;
    // Clearing the offset puts the logo back at rest when animation is switched off in mid-bob.
    if (_logo && !FxSettings::menus_animate(_p.content))
        _logo->visual_offset = {};
    else if (_logo)
    {
        // Up over one half of the cycle and back over the other.
        double period = std::max(0.1, _p.content.t_num("menu", "logo_bob_s", 2.4));
        double px = _p.content.t_num("menu", "logo_bob_px", 3.0);
        // The phase runs from 0 to 2 over two periods; up folds it into 0 to 1 and back, and the
        // cosine eases both ends. With the defaults, 1.2 s gives phase 0.5 and an offset of -1.5,
        // 2.4 s the full -3, and 3.6 s is back at -1.5. The floor of 0.1 on the period rules out a
        // division by zero.
        double phase = std::fmod(_time_s, 2.0 * period) / period;
        double up = phase < 1.0 ? phase : 2.0 - phase;
        _logo->visual_offset = {0, -px * (0.5 - 0.5 * std::cos(up * 3.14159265358979))};
    }
    if (_p.input && _p.input->activity() != _activity)
    {
        _activity = _p.input->activity();
        _idle_s = 0.0;
        return;
    }
    _idle_s += dt_s;
    double limit = _p.content.t_num("menu", "attract_idle_s", 20.0);
    // A limit of 0 or less turns the attract demo off. Under a question or another modal the time
    // goes on adding up but nothing starts.
    if (_idle_s >= limit && limit > 0 && !dialog_open() && !(root() && root()->modal_open()))
    {
        // Reset first, so that without an attract screen the wait starts over instead of the limit
        // being met again on every frame.
        _idle_s = 0.0;
        if (_p.has_screen && _p.has_screen("attract"))
            navigate("attract", Json::object());
    }
}

bool MainMenu::ask_quit()
{
    if (dialog_open() || !_p.quit)
        return false;
    auto quit = _p.quit;
    confirm(_s.tr("menu.quit_confirm"), [quit] { quit(); });
    return true;
}

// Checks for a saved run at the press, not from what build() saw. With one, nothing is discarded
// before a yes, and the discard comes before the navigation.
void MainMenu::start_shift()
{
    if (!_p.run.has_saved_run())
    {
        navigate("new_run", Json::object());
        return;
    }
    confirm(_s.tr("menu.discard_confirm"),
            [this]
            {
                _p.run.discard_saved_run();
                navigate("new_run", Json::object());
            });
}
