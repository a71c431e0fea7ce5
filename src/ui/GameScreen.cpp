#include "ui/GameScreen.hpp"

#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "engine/Canvas.hpp"
#include "engine/InputMap.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "view/GuestFigure.hpp"
#include "view/Layout.hpp"

#include <algorithm>
#include <map>

GameScreen::GameScreen(const GameContent& content, const Proj& proj, AssetCache& assets, InputMap* input,
                       Font* font, const Translations* texts, UiRoot* ui, const LevelSetup& setup,
                       const std::string& bot_profile)
    : _view(content, proj, assets, input), _decor(assets),
      _events(assets, _view.stage, font,
              [texts](const std::string& key) { return texts ? texts->tr(key) : key; }),
      _bursts(_view.stage, _fx_settings), _player(assets),
      _barks(_view.stage, font, [texts](const std::string& key) { return texts ? texts->tr(key) : key; }),
      _cues(_view.stage, font,
            [texts](const std::string& key, const std::string& name, const std::string& value) {
                return texts ? texts->tr(key, {{name, value}}) : key;
            }),
      _hud(assets, font, texts), _input(input), _texts(texts), _ui(ui), _assets(assets), _font(font)
{
    _view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
    add_parts();
    _view.start(setup);
    wire(bot_profile);
}

GameScreen::GameScreen(const GameContent& content, const Proj& proj, AssetCache& assets, InputMap* input,
                       Font* font, const Translations* texts, UiRoot* ui, std::unique_ptr<LevelSim> level,
                       const std::string& bot_profile)
    : _view(content, proj, assets, input), _decor(assets),
      _events(assets, _view.stage, font,
              [texts](const std::string& key) { return texts ? texts->tr(key) : key; }),
      _bursts(_view.stage, _fx_settings), _player(assets),
      _barks(_view.stage, font, [texts](const std::string& key) { return texts ? texts->tr(key) : key; }),
      _cues(_view.stage, font,
            [texts](const std::string& key, const std::string& name, const std::string& value) {
                return texts ? texts->tr(key, {{name, value}}) : key;
            }),
      _hud(assets, font, texts), _input(input), _texts(texts), _ui(ui), _assets(assets), _font(font)
{
    _view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
    add_parts();
    _view.start(std::move(level));
    wire(bot_profile);
}

GameScreen::~GameScreen() = default;

void GameScreen::add_parts()
{
    _view.add_part(_decor);
    _view.add_part(_events);
    _view.add_part(_bursts);
    _view.add_part(_player);
    _view.add_part(_barks);
    _view.add_part(_cues);
    _view.add_part(_hud);
}

std::string GameScreen::glyph(const std::string& action, InputMap::Device device) const
{
    if (glyph_markup)
        return glyph_markup(action, device);
    // Until glyph pictures exist: the key's or button's name, lit, or the word for a tap.
    std::string name = _input && device != InputMap::Device::TOUCH ? _input->label(action, device) : "";
    if (name.empty())
        name = text("tutorial.tap");
    return "[color=amber_2]" + name + "[/color]";
}

void GameScreen::start_tutorial(int step)
{
    _tutorial_step = std::clamp(step, 0, int(TutorialOverlay::Step::DONE));
    _tutorial = std::make_unique<TutorialOverlay>(
        _assets, _font,
        [texts = _texts](const std::string& key, const TextTable::Args& args)
        { return texts ? texts->tr(key, args) : key; },
        [this](const std::string& action, InputMap::Device device) { return glyph(action, device); });
    _tutorial->setup(TutorialOverlay::Step(_tutorial_step), &_hud);
    if (_input)
        _tutorial->set_device(_input->last_device());
    _barks.enabled = false;
    _view.add_part(*_tutorial);
}

void GameScreen::wire(const std::string& bot_profile)
{
    if (_input)
        _hud.tray.glyph_for = [input = _input](const std::string& action, InputMap::Device device)
        { return input->label(action, device); };
    if (!bot_profile.empty() && _view.sim)
    {
        const LevelSetup& setup = _view.sim->setup;
        _bot = std::make_unique<BotPlayer>(*_view.sim, bot_profile,
                                           RngStreams::make(setup.run_seed, "bot", setup.node_id));
        _view.bot = [this](LevelSim&) { _bot->act(); };
    }
    _view.pause_requested = [this] { open_pause(); };
    _events.play_sound = [this](const std::string& cue)
    {
        if (play_sound)
            play_sound(cue);
    };
    _view.tick_events.push_back(
        [this](const std::vector<SimEvent>&)
        {
            if (!_tutorial)
                return;
            const int step = int(_tutorial->step());
            if (step == _tutorial_step)
                return;
            _tutorial_step = step;
            if (tutorial_step_changed)
                tutorial_step_changed(step);
        });
    _view.life_lost.push_back(
        [this](int lives)
        {
            if (life_lost)
                life_lost(lives);
        });
    _view.level_finished.push_back(
        [this](const LevelSim& sim)
        {
            if (level_finished)
                level_finished(sim);
        });
}

bool GameScreen::level_running() const
{
    return _view.sim && _view.sim->is_running() && !_paused;
}

bool GameScreen::open_pause()
{
    // Once the level has ended only its outro is left: pausing there could strand the result
    // behind a pause menu that leaves for the main menu.
    if (_paused || !_view.sim || !_view.sim->is_running())
        return false;
    _paused = true;
    _asking = false;
    _hud.set_pause_visible(false);
    if (_ui)
        _pause_menu = std::make_unique<PlainScreen>(*_ui, text("pause.title"), std::vector<std::string>{},
                                                    pause_choices(), true);
    return true;
}

std::string GameScreen::text(const std::string& key) const
{
    // Without tables (tests, tools) the menu reads in English.
    static const std::map<std::string, std::string> ENGLISH = {
        {"pause.title", "Pause"},
        {"pause.resume", "Resume"},
        {"pause.restart", "Restart the run"},
        {"pause.abandon", "Abandon the run"},
        {"pause.main_menu", "Main menu"},
        {"pause.controls", "Controls"},
        {"pause.settings", "Settings"},
        {"tutorial.tap", "tap"},
        {"pause.restart_confirm", "Restart the run? This one counts as lost."},
        {"pause.abandon_confirm", "Abandon the run?"},
        {"ui.yes", "Yes"},
        {"ui.no", "No"},
    };
    if (_texts)
        return _texts->tr(key);
    auto it = ENGLISH.find(key);
    return it != ENGLISH.end() ? it->second : key;
}

std::vector<PlainScreen::Choice> GameScreen::pause_choices()
{
    // Each way out leaves the pause first, so the game is never left paused behind another screen.
    auto leave = [this](std::function<void()>* notify)
    {
        return [this, notify]
        {
            close_pause();
            if (*notify)
                (*notify)();
        };
    };
    auto over = [this](std::function<void()>* open)
    {
        return [open]
        {
            if (*open)
                (*open)();
        };
    };
    return {
        {"Resume", text("pause.resume"), [this] { close_pause(); }},
        {"Controls", text("pause.controls"), over(&open_controls), open_controls != nullptr},
        {"Settings", text("pause.settings"), over(&open_settings), open_settings != nullptr},
        {"Restart", text("pause.restart"), [this] { ask(text("pause.restart_confirm"), &restart_requested); },
         restart_requested != nullptr},
        {"Abandon", text("pause.abandon"), [this] { ask(text("pause.abandon_confirm"), &abandon_requested); },
         abandon_requested != nullptr},
        {"MainMenu", text("pause.main_menu"), leave(&main_menu_requested), main_menu_requested != nullptr},
    };
}

void GameScreen::ask(const std::string& question, std::function<void()>* notify)
{
    if (!_pause_menu)
        return;
    _asking = true;
    _pause_menu->set_choices(question,
                             {{"Yes", text("ui.yes"),
                               [this, notify]
                               {
                                   close_pause();
                                   if (*notify)
                                       (*notify)();
                               }},
                              {"No", text("ui.no"),
                               [this]
                               {
                                   _asking = false;
                                   _pause_menu->set_choices(text("pause.title"), pause_choices(), "Resume");
                               }}},
                             "No");
}

void GameScreen::close_pause()
{
    if (!_paused)
        return;
    _paused = false;
    _asking = false;
    _hud.set_pause_visible(true);
    // The menu's controls leave the interface now and are freed after the handler that closed it.
    _pause_menu.reset();
    // Keys held through the pause are not new presses.
    _view.resume();
}

void GameScreen::handle_input(InputMap& input)
{
    if (_paused && input.take_just_pressed("pause"))
        cancel();
    // A bot plays instead of the input router, which is where the pause key is read otherwise; the
    // press that opened the menu must not also reach the host as a cancel that closes it.
    else if (!_paused && _view.bot && input.take_just_pressed("pause") && open_pause())
        input.take_just_pressed("ui_cancel");
    // Taps and clicks reach the interface while paused; in play only the HUD's pause button takes them.
    for (const InputMap::Tap& t : input.take_taps())
        if (!_paused)
            tap(t.window_px);
}

void GameScreen::tap(Vec2 window_px)
{
    if (_fit.scale <= 0.0 || !_hud.pause_visible())
        return;
    const Vec2 p{(window_px.x - _fit.x) / _fit.scale, (window_px.y - _fit.y) / _fit.scale};
    if (_hud.pause_button().contains(p.x, p.y))
        open_pause();
}

bool GameScreen::cancel()
{
    if (!_paused)
        return false;
    // With the question shown cancel only answers it.
    if (_asking && _pause_menu)
    {
        _asking = false;
        _pause_menu->set_choices(text("pause.title"), pause_choices(), "Resume");
    }
    else
        close_pause();
    return true;
}

bool GameScreen::focus(const std::string& element)
{
    return _pause_menu && _pause_menu->focus(element);
}

bool GameScreen::press_focused()
{
    return _pause_menu && _pause_menu->press_focused();
}

std::vector<std::string> GameScreen::elements() const
{
    return _pause_menu ? _pause_menu->elements() : std::vector<std::string>{};
}

void GameScreen::fixed_update(double step_s)
{
    if (!_paused)
        _view.fixed_update(step_s);
}

void GameScreen::frame_update(double frame_s, double fraction)
{
    // The key tray names the keys of the device last used.
    if (_input && _input->last_device() != _shown_device)
    {
        _shown_device = _input->last_device();
        _hud.set_device(_shown_device);
        if (_tutorial)
            _tutorial->set_device(_shown_device);
    }
    _view.frame_update(_paused ? 0.0 : frame_s, fraction);
}

void GameScreen::draw(DrawList& list) const
{
    _view.draw(list);
    // The shake is an offset of the whole frame; the layout underneath never moves.
    list.offset = _bursts.shake_offset();
}

void GameScreen::layout(int window_w, int window_h)
{
    Canvas::Fit fit = Canvas::fit(window_w, window_h);
    _fit = fit;
    Vec2 visible = {window_w / fit.scale, window_h / fit.scale};
    _view.layout(Layout::playfield_origin(visible), visible);
}

bool GameScreen::shows_text(const std::string& text) const
{
    return (_pause_menu && _pause_menu->shows_text(text)) || _hud.score_text() == text ||
           _hud.guests_text() == text || (_hud.banner_visible() && _hud.banner_text() == text) ||
           (_tutorial && _tutorial->visible() && _tutorial->plain_text() == text) ||
           _events.callout() == text;
}
