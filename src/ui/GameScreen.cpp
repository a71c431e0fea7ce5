#include "ui/GameScreen.hpp"

#include "content/GameContent.hpp"
#include "content/Palette.hpp"
#include "engine/Canvas.hpp"
#include "engine/Font.hpp"
#include "engine/InputMap.hpp"
#include "sim/BotPlayer.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "view/GuestFigure.hpp"
#include "view/Layout.hpp"

GameScreen::GameScreen(const GameContent& content, const Proj& proj, InputMap* input, Font* font,
                       const LevelSetup& setup, const std::string& bot_profile)
    : _view(content, proj, input), _hud(font), _font(font), _input(input)
{
    _view.stage.set_guest_factory([] { return std::make_unique<GuestFigure>(); });
    _view.add_part(_decor);
    _view.add_part(_hud);
    _view.start(setup);
    wire(bot_profile);
}

GameScreen::GameScreen(const GameContent& content, const Proj& proj, InputMap* input, Font* font,
                       std::unique_ptr<LevelSim> level, const std::string& bot_profile)
    : _view(content, proj, input), _hud(font), _font(font), _input(input)
{
    _view.stage.set_guest_factory([] { return std::make_unique<GuestFigure>(); });
    _view.add_part(_decor);
    _view.add_part(_hud);
    _view.start(std::move(level));
    wire(bot_profile);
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

GameScreen::~GameScreen() = default;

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
    _hud.set_pause_visible(false);
    return true;
}

void GameScreen::close_pause()
{
    if (!_paused)
        return;
    _paused = false;
    _hud.set_pause_visible(true);
    // Keys held through the pause are not new presses.
    _view.resume();
}

void GameScreen::handle_input(InputMap& input)
{
    if (_paused && input.take_just_pressed("pause"))
        close_pause();
}

bool GameScreen::cancel()
{
    if (!_paused)
        return false;
    close_pause();
    return true;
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
    }
    _view.frame_update(_paused ? 0.0 : frame_s, fraction);
}

void GameScreen::draw(DrawList& list) const
{
    _view.draw(list);
    if (!_paused)
        return;
    list.rect(DrawList::OVERLAY_LAYER, {0, 0, Layout::PLAYFIELD_W, Layout::PLAYFIELD_H},
              {0.05, 0.04, 0.14, 0.6}, true);
    if (_font)
        list.text(DrawList::OVERLAY_LAYER + 1, *_font, "Paused - Escape to go on", {320, 170}, 16,
                  Palette::color("neutral_4"), DrawList::Align::CENTER);
}

void GameScreen::layout(int window_w, int window_h)
{
    Canvas::Fit fit = Canvas::fit(window_w, window_h);
    Vec2 visible = {window_w / fit.scale, window_h / fit.scale};
    _view.layout(Layout::playfield_origin(visible), visible);
}

bool GameScreen::shows_text(const std::string& text) const
{
    return (_paused && text == "Paused - Escape to go on") || _hud.score_text() == text ||
           _hud.guests_text() == text || (_hud.banner_visible() && _hud.banner_text() == text);
}
