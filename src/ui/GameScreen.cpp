#include "ui/GameScreen.hpp"

#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "engine/Canvas.hpp"
#include "engine/InputMap.hpp"
#include "engine/Platform.hpp"
#include "engine/UiRoot.hpp"
#include "services/Settings.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "ui/InputGlyphs.hpp"
#include "ui/MenuScreen.hpp"
#include "view/GuestFigure.hpp"
#include "view/Layout.hpp"

#include <algorithm>
#include <map>

GameScreen::GameScreen(const GameContent& content, const Proj& proj, AssetCache& assets, InputMap* input,
                       Font* font, const Translations* texts, UiRoot* ui, const LevelSetup& setup,
                       const std::string& bot_profile)
    : GameScreen(content, proj, assets, input, font, texts, ui, std::make_unique<LevelSim>(content, setup),
                 bot_profile)
{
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
      _hud(assets, font, texts), _touch(assets, proj, TouchControls::read_tuning(content.tuning)),
      _input(input), _texts(texts), _ui(ui), _assets(assets), _font(font)
{
    _fx_settings.follow_platform(content);
    add_parts(assets, font, texts);
    _view.start(std::move(level));
    wire(bot_profile);
}

void GameScreen::add_parts(AssetCache& assets, Font* font, const Translations* texts)
{
    _view.stage.set_guest_factory([&assets] { return std::make_unique<GuestFigure>(assets); });
    _view.add_part(_decor);
    _view.add_part(_events);
    _view.add_part(_bursts);
    _view.add_part(_player);
    _view.add_part(_barks);
    // A countdown at a door is read at a glance: talk keeps clear of it as of the orders.
    _barks.also_avoid = [this] { return _events.countdown_rects(); };
    _view.add_part(_cues);
    _view.add_part(_hud);
    _view.add_part(_touch);
    _touch.font = font;
    if (texts)
        _touch.set_text([texts](const std::string& key) { return texts->tr(key); });
}

GameScreen::~GameScreen()
{
    if (_settings && _settings_listener)
        _settings->unsubscribe(_settings_listener);
    if (_ui && _overlay)
        if (Control* c = _ui->resolve(_overlay))
            c->queue_free();
}

std::string GameScreen::glyph(const std::string& action, InputMap::Device device)
{
    return _input ? InputGlyphs::bbcode(&_pictures, *_input, action, device)
                  : InputGlyphs::bbcode(&_pictures, std::vector<std::string>{}, device);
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

void GameScreen::follow_settings(Settings& settings)
{
    _settings = &settings;
    _settings_listener = settings.subscribe([this] { apply_settings(); });
    apply_settings();
}

double GameScreen::playfield_side() const
{
    return _touch.touch_device && !_touch.bot ? _touch.tuning().min_column : 0.0;
}

void GameScreen::show_touch(bool touch_device)
{
    _touch.touch_device = touch_device;
    // The canvas makes room beside the playfield for the buttons: lay the level out again.
    if (_window_w > 0)
        layout(_window_w, _window_h);
    sync_pause_button();
}

void GameScreen::sync_pause_button()
{
    _hud.set_pause_visible(!_paused && !_touch.shown());
}

void GameScreen::apply_settings()
{
    _touch.set_options({_settings->get_bool("controls", "left_handed"),
                        _settings->choice("controls", "button_size") == "large"});
    _view.set_high_contrast(_settings->get_bool("accessibility", "high_contrast"));
    // Every flash and shake of the level asks these, and nothing else.
    _fx_settings.set_reduced_flashing(_settings->get_bool("accessibility", "reduce_flashing"));
    _fx_settings.shake = FxSettings::parse_shake(_settings->choice("accessibility", "screen_shake"));
    _view.always_show_orders = _settings->get_bool("accessibility", "always_show_orders");
    // Switched from the pause menu, it holds from the level's next tick, not from the next level.
    bool auto_catch = _settings->get_bool("accessibility", "auto_catch");
    if (_view.sim && _view.sim->is_running() && _view.sim->setup.auto_catch != auto_catch)
        _view.sim->set_auto_catch(auto_catch);
}

void GameScreen::open_overlay(const std::string& name)
{
    auto menu = make_overlay ? make_overlay(name, Json{{"in_game", true}}) : nullptr;
    if (!menu || !_ui)
        return;
    // Whatever the overlay asks for, it only closes: the level stays paused behind it.
    menu->navigate = [this](const std::string&, const Json&) { close_overlay(); };
    _pause_menu.reset();
    _overlay = _ui->base().add_child(std::move(menu)).id();
}

void GameScreen::close_overlay()
{
    if (!_overlay)
        return;
    if (Control* c = _ui->resolve(_overlay))
        c->queue_free();
    _overlay = 0;
    _overlay_closed = true;
    if (_paused)
        _pause_menu =
            std::make_unique<PlainScreen>(*_ui, text("pause.title"), pause_lines(), pause_choices(), true);
}

void GameScreen::wire(const std::string& bot_profile)
{
    if (_input)
    {
        _hud.tray.glyph_for = [input = _input](const std::string& action, InputMap::Device device)
        { return InputGlyphs::path_for_action(*input, action, device); };
        _hud.tray.glyph_name_for = [input = _input](const std::string& action, InputMap::Device device)
        { return InputGlyphs::blank_key_name(input->inputs(action), device); };
        // The tray was built with the level, before it knew the bindings: name them now.
        _shown_device = _input->last_device();
        _hud.set_device(_shown_device);
    }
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
    _touch.router = &_view.input_router();
    _touch.vibrate = [this](int ms)
    {
        if (vibrate)
            vibrate(ms);
    };
    _touch.bot = _bot != nullptr;
    if (_input)
        show_touch(_input->last_device() == InputMap::Device::TOUCH);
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
    sync_pause_button();
    if (_ui)
        _pause_menu =
            std::make_unique<PlainScreen>(*_ui, text("pause.title"), pause_lines(), pause_choices(), true);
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
        {"pause.settings", "Settings"},
        {"pause.controls", "Controls and tips"},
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
    std::vector<PlainScreen::Choice> choices = {
        {"Resume", text("pause.resume"), [this] { close_pause(); }},
        {"Restart", text("pause.restart"), [this] { ask(text("pause.restart_confirm"), &restart_requested); },
         restart_requested != nullptr},
        {"Abandon", text("pause.abandon"), [this] { ask(text("pause.abandon_confirm"), &abandon_requested); },
         abandon_requested != nullptr},
        {"MainMenu", text("pause.main_menu"), leave(&main_menu_requested), main_menu_requested != nullptr},
    };
    if (make_overlay)
    {
        auto at = choices.begin() + 1;
        at = choices.insert(at, {"Settings", text("pause.settings"), [this] { open_overlay("settings"); }}) +
             1;
        choices.insert(at, {"Controls", text("pause.controls"), [this] { open_overlay("controls_tips"); }});
    }
    return choices;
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
    close_overlay();
    _pause_menu.reset();
    _paused = false;
    _asking = false;
    sync_pause_button();
    // No button stays down for a finger lifted while the menu was open.
    _touch.release_all();
    // The menu's controls leave the interface now and are freed after the handler that closed it.
    _pause_menu.reset();
    // Keys held through the pause are not new presses.
    _view.resume();
}

void GameScreen::handle_input(InputMap& input)
{
    // A first touch brings the buttons before it is looked at, so it can already press one. Only
    // the device is followed here: a whole frame update would also forget that this frame's cancel
    // already closed an overlay, and the same press would close the pause menu too.
    follow_device();
    for (const InputMap::Tap& tap : input.take_taps())
    {
        // A click is the mouse's: only the HUD's pause button answers it.
        if (tap.finger == InputMap::MOUSE_FINGER)
        {
            if (!_paused)
                this->tap(tap.window_px);
            continue;
        }
        Vec2 at = {(tap.window_px.x - _fit.x) / _fit.scale, (tap.window_px.y - _fit.y) / _fit.scale};
        _touch.handle({at, tap.finger, tap.down}, _paused);
        if (!_paused && tap.down && !_touch.shown())
            this->tap(tap.window_px);
    }
    if (_paused && input.take_just_pressed("pause"))
        cancel();
    // A bot plays instead of the input router, which is where the pause key is read otherwise; the
    // press that opened the menu must not also reach the host as a cancel that closes it.
    else if (!_paused && _view.bot && input.take_just_pressed("pause") && open_pause())
        input.take_just_pressed("ui_cancel");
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
    if (_overlay)
    {
        close_overlay();
        return true;
    }
    // The press that just closed an overlay goes no further than the pause menu.
    if (_overlay_closed)
        return true;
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
    if (_overlay)
    {
        Control* top = _ui->resolve(_overlay);
        Control* c = _ui->modal_open() ? _ui->find(element) : top ? top->find(element) : nullptr;
        return c && c->visible_in_tree() && c->focusable() && _ui->set_focus(c, UiRoot::FocusCause::KEYS);
    }
    return _pause_menu && _pause_menu->focus(element);
}

bool GameScreen::press_focused()
{
    if (_overlay)
        return _ui->focused() && _ui->accept();
    return _pause_menu && _pause_menu->press_focused();
}

Screen::ToastPlace GameScreen::toast_place(double w, double h) const
{
    // The playfield stands centred in the window at the scale that fits it.
    double k = std::min(w / Layout::PLAYFIELD_W, h / Layout::PLAYFIELD_H);
    double x0 = (w - Layout::PLAYFIELD_W * k) / 2;
    double y0 = (h - Layout::PLAYFIELD_H * k) / 2;
    Rect pause = _hud.pause_button();
    return {x0 + (pause.x + pause.w) * k, y0 + (pause.y + pause.h + 4) * k, true, true};
}

std::vector<std::string> GameScreen::elements() const
{
    if (_overlay)
    {
        std::vector<std::string> out;
        for (Control* c : _ui->modal_open() ? _ui->focusables() : _ui->focusables(_ui->resolve(_overlay)))
            if (!c->name.empty())
                out.push_back(c->name);
        return out;
    }
    return _pause_menu ? _pause_menu->elements() : std::vector<std::string>{};
}

void GameScreen::fixed_update(double step_s)
{
    if (!_paused)
        _view.fixed_update(step_s);
}

void GameScreen::frame_update(double frame_s, double fraction)
{
    _overlay_closed = false;
    follow_device();
    _view.frame_update(_paused ? 0.0 : frame_s, fraction);
}

std::vector<std::string> GameScreen::pause_lines()
{
    // The key or button that goes straight back to the bar; a touch screen has its Resume button.
    if (!_input || _input->last_device() == InputMap::Device::TOUCH || !_texts)
        return {};
    return {_texts->tr("pause.hint", {{"key", glyph("pause", _input->last_device())}})};
}

void GameScreen::follow_device()
{
    // The tray, the tutorial and the touch buttons show the device last used.
    if (!_input || _input->last_device() == _shown_device)
        return;
    _shown_device = _input->last_device();
    _hud.set_device(_shown_device);
    show_touch(_shown_device == InputMap::Device::TOUCH);
    if (_tutorial)
        _tutorial->set_device(_shown_device);
    if (_pause_menu)
        _pause_menu->set_lines(pause_lines());
}

void GameScreen::draw(DrawList& list) const
{
    _view.draw(list);
    // The shake is an offset of the whole frame; the layout underneath never moves.
    list.offset = _bursts.shake_offset();
}

void GameScreen::layout(int window_w, int window_h)
{
    _window_w = window_w;
    _window_h = window_h;
    const Platform::Insets safe = Platform::safe_insets_px();
    _fit = Canvas::fit(window_w, window_h, playfield_side(), safe);
    const Canvas::Fit& fit = _fit;
    Vec2 visible = {window_w / fit.scale, window_h / fit.scale};
    // The playfield sits centred in the part nothing covers; the buttons keep out of the rest.
    _touch.safe_insets = {safe.left / fit.scale, safe.top / fit.scale, safe.right / fit.scale,
                          safe.bottom / fit.scale};
    _view.layout(Layout::playfield_origin(visible, _touch.safe_insets), visible);
    // Whether the touch columns fit is only known once the window's size is.
    sync_pause_button();
}

bool GameScreen::shows_text(const std::string& text) const
{
    if (_overlay)
    {
        auto texts = _ui->visible_texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    return (_pause_menu && _pause_menu->shows_text(text)) || _hud.score_text() == text ||
           _hud.guests_text() == text || (_hud.banner_visible() && _hud.banner_text() == text) ||
           (_tutorial && _tutorial->visible() && _tutorial->plain_text() == text) ||
           _events.callout() == text;
}
