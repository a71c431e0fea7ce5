#include "ui/AttractScreen.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/Log.hpp"
#include "content/Palette.hpp"
#include "content/Translations.hpp"
#include "engine/DrawList.hpp"
#include "engine/InputMap.hpp"
#include "services/MasterMute.hpp"
#include "sim/LevelSetup.hpp"
#include "ui/GameScreen.hpp"
#include "view/Layout.hpp"

#include <cmath>
#include <fmt/format.h>

AttractScreen::AttractScreen(Parts parts, const std::string& seed) : _p(std::move(parts))
{
    const GameContent* content = &_p.content;
    auto text = [](const Json& v, const char* fallback)
    { return v.is_string() ? v.get<std::string>() : fallback; };
    _level = text(content->t("menu", "attract_level"), "canal_1");
    if (!content->level(_level))
    {
        // A catalogue without its shipped levels still shows a demo, on the fixtures' level.
        _fallback = std::make_unique<GameContent>(GameContent::with_test_fixtures());
        content = _fallback.get();
        _level = text(_p.content.t("menu", "attract_fallback_level"), "sandbox_1");
    }
    if (const Defs::LevelDef* level = content->level(_level))
    {
        LevelSetup setup =
            LevelSetup::make(*level, ContentIds::Difficulties::STANDARD, seed, content->tuning);
        // No input reaches the level: the bot plays, and a press only ends the demo.
        _game = std::make_unique<GameScreen>(*content, _p.proj, _p.assets, nullptr, _p.font, _p.texts,
                                             nullptr, setup, BOT);
        _game->level_finished = [this](const LevelSim&) { finish(); };
    }
    else
        Log::warn(fmt::format("AttractScreen: no level \"{}\" to show", _level));
    if (_p.texts)
        _line = _p.texts->tr(_p.touch ? "attract.tap_to_start" : "attract.press_start");
    if (_p.mute)
    {
        _was_muted = _p.mute->muted();
        _p.mute->set_muted(true);
    }
    if (_p.input)
        _activity = _p.input->activity();
}

AttractScreen::~AttractScreen()
{
    if (_p.mute)
        _p.mute->set_muted(_was_muted);
}

void AttractScreen::finish()
{
    if (_done)
        return;
    _done = true;
    _armed = false;
    if (finished)
        finished();
}

void AttractScreen::fixed_update(double step_s)
{
    if (_game && !_done)
        _game->fixed_update(step_s);
}

void AttractScreen::frame_update(double frame_s, double fraction)
{
    _time_s += frame_s;
    if (!_armed && !_done && _time_s >= _p.content.t_num("menu", "attract_arm_s", 1.0))
    {
        _armed = true;
        // Only presses from now on count.
        if (_p.input)
            _activity = _p.input->activity();
    }
    if (_game)
        _game->frame_update(frame_s, fraction);
    if (!_game)
        finish();
}

double AttractScreen::line_opacity() const
{
    double fade = std::max(0.05, _p.content.t_num("menu", "attract_fade_s", 0.6));
    double phase = std::fmod(_time_s, 2.0 * fade) / fade;
    double t = phase < 1.0 ? phase : 2.0 - phase;
    return 1.0 - 0.75 * t;
}

void AttractScreen::draw(DrawList& list) const
{
    if (_game)
        _game->draw(list);
    if (_p.font && !_line.empty())
    {
        Color c = Palette::color("amber_3");
        c.a = line_opacity();
        // On a dark band of its own over the floor, so it reads over any room and stays clear of
        // the tray's buttons.
        double w = _p.font->measure(_line, LINE_PX) + 2 * LINE_PAD;
        double h = LINE_PX + LINE_PAD;
        double top = Layout::TRAY_Y - LINE_ABOVE_TRAY - h;
        Color band = Palette::color("ink");
        band.a = 0.7 * c.a;
        list.rect(DrawList::OVERLAY_LAYER + 5, {(Layout::PLAYFIELD_W - w) / 2.0, top, w, h}, band, true);
        list.text(DrawList::OVERLAY_LAYER + 5, *_p.font, _line,
                  {Layout::PLAYFIELD_W / 2.0, top + LINE_PAD / 2}, LINE_PX, c, DrawList::Align::CENTER);
    }
}

void AttractScreen::layout(int window_w, int window_h)
{
    if (_game)
        _game->layout(window_w, window_h);
}

void AttractScreen::handle_input(InputMap& input)
{
    if (input.activity() == _activity)
        return;
    _activity = input.activity();
    // The press that ends the demo is used up here; before the demo is armed it does nothing.
    input.consume_presses();
    if (_armed)
        finish();
}

bool AttractScreen::cancel()
{
    // Escape or the pad's back is a press like any other: it never reaches the host's run cancel.
    return true;
}

bool AttractScreen::shows_text(const std::string& text) const
{
    return text == _line;
}
