#include "ui/ReplayScreen.hpp"

#include "content/FileCaps.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "content/TextFile.hpp"
#include "content/Translations.hpp"
#include "engine/Button.hpp"
#include "engine/Canvas.hpp"
#include "engine/HBox.hpp"
#include "engine/Label.hpp"
#include "engine/Panel.hpp"
#include "engine/UiRoot.hpp"
#include "engine/VBox.hpp"
#include "run/SeedCodec.hpp"
#include "services/TextArgs.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "ui/UiKit.hpp"
#include "view/GuestFigure.hpp"
#include "view/Layout.hpp"

std::string ReplayScreen::load(const std::string& path, const GameContent& content, ReplayRecord& out)
{
    std::string text;
    if (TextFile::read_file(path, text, FileCaps::REPLAY_BYTES) != 0)
        return "replay.unreadable";
    Json json = JsonRead::parse(text);
    if (!json.is_object())
        return "replay.unreadable";
    // The game plays the shipped catalogue; a recording over the test fixtures is for vela-sim.
    if (ReplayRecord::content_of(json) != ReplayRecord::STANDARD)
        return "replay.other_content";
    std::string error;
    ReplayRecord record;
    if (!ReplayRecord::from_json(json, content, record, error))
        return "replay.unreadable";
    std::string seed = SeedCodec::normalize(record.setup.run_seed);
    if (seed.empty())
        return "replay.unreadable";
    record.setup.run_seed = seed;
    // Played through once unseen: only a replay that gives the recorded game is shown.
    if (ReplayRecord::hash_text(record.play_back(content)->log_hash()) != record.log_hash)
        return "replay.mismatch";
    out = std::move(record);
    return "";
}

ReplayScreen::ReplayScreen(UiRoot& ui, Parts parts, const ReplayRecord& record, std::string refusal)
    : UiScreen(ui), _p(std::move(parts)), _view(_p.content, _p.proj, _p.assets), _decor(_p.assets),
      _hud(_p.assets, _p.font, _p.texts), _ticks(record.ticks), _refusal(std::move(refusal))
{
    auto& top = ui.base().add<Panel>(StyleBox{});
    top.name = "ReplayScreen";
    top.mouse_filter = Control::MouseFilter::IGNORE;
    _top = &top;
    if (_refusal.empty())
    {
        _view.stage.set_guest_factory([this] { return std::make_unique<GuestFigure>(_p.assets); });
        _view.add_part(_decor);
        _view.add_part(_hud);
        // The log is kept as in the recording, so what is watched can be held against its hash.
        LevelSetup setup = record.setup;
        setup.record_log = true;
        auto sim = std::make_unique<LevelSim>(_p.content, setup);
        for (const SimCommand& cmd : record.commands)
            sim->command(cmd);
        _view.start(std::move(sim));
        // Nobody plays: no pause button over the level.
        _hud.set_pause_visible(false);
        // The recorded commands are the only player: the keys do nothing to the level.
        _view.bot = [](LevelSim&) {};
    }
    build_controls();
}

ReplayScreen::~ReplayScreen()
{
    // Taken out of the interface now, freed once the frame's handlers are done with it.
    _top->queue_free();
}

std::string ReplayScreen::tr(const std::string& key) const
{
    return _p.services.tr(key);
}

void ReplayScreen::build_controls()
{
    _top->remove_children();
    _status = nullptr;
    if (!_refusal.empty())
    {
        StyleBox dim;
        dim.fill = Palette::color("indigo_1");
        auto& back = _top->add<Panel>(dim);
        back.mouse_filter = Control::MouseFilter::STOP;
        auto& panel = back.add<Panel>("Panel");
        panel.h_align = Control::Align::CENTER;
        panel.v_align = Control::Align::CENTER;
        auto& col = panel.add<VBox>(8);
        auto& l = UiKit::label(col, tr(_refusal), "neutral_4", true);
        l.name = "refusal";
        l.min_size = {300, 0};
        auto& b = UiKit::button(col, tr("ui.back"), [this] { cancel(); });
        b.name = "Back";
        b.h_align = Control::Align::CENTER;
        focus_later(b);
        return;
    }
    StyleBox strip;
    strip.fill = Color{0.05, 0.03, 0.08, 0.8};
    strip.set_radius(8);
    strip.margin = {8, 3, 8, 3};
    // What is watched, under the HUD's top row; the buttons in the corner the key tray leaves free.
    StyleBox below_hud;
    below_hud.margin = {0, STATUS_TOP, 0, 0};
    auto& top_band = _top->add<Panel>(below_hud);
    top_band.mouse_filter = Control::MouseFilter::IGNORE;
    auto& chip = top_band.add<Panel>(strip);
    chip.h_align = Control::Align::CENTER;
    chip.v_align = Control::Align::BEGIN;
    chip.mouse_filter = Control::MouseFilter::IGNORE;
    auto& status = UiKit::label(chip, "", "neutral_4");
    status.name = "status";
    _status = &status;
    auto& bar = _top->add<Panel>(strip);
    bar.h_align = Control::Align::END;
    bar.v_align = Control::Align::END;
    bar.mouse_filter = Control::MouseFilter::STOP;
    auto& row = bar.add<HBox>(6);
    row.cross_align = Control::Align::CENTER;
    auto& play =
        UiKit::button(row, tr(_paused ? "replay.play" : "replay.pause"), [this] { set_paused(!_paused); });
    play.name = "PlayPause";
    play.disabled = _end_shown;
    for (int s : SPEEDS)
    {
        Translations::Args n = {{"n", std::to_string(s)}};
        auto& b = UiKit::button(row, _p.texts ? _p.texts->tr("replay.speed", n) : "x" + std::to_string(s),
                                [this, s] { set_speed(s); });
        b.name = "Speed" + std::to_string(s);
        b.disabled = _end_shown;
        UiKit::select(b, s == _speed);
    }
    auto& back = UiKit::button(row, tr("ui.back"), [this] { cancel(); });
    back.name = "Back";
    refresh();
    focus_later(_end_shown ? back : play);
}

void ReplayScreen::focus_later(Control& control)
{
    // By id: the screen may be gone by the time the frame is over.
    _ui.after_frame(
        [r = &_ui, id = control.id()]
        {
            if (Control* c = r->resolve(id))
                r->set_focus(c, UiRoot::FocusCause::KEYS);
        });
}

void ReplayScreen::refresh()
{
    if (!_status || !_view.sim)
        return;
    const LevelSim& sim = *_view.sim;
    int score = sim.scoring ? sim.scoring->score : 0;
    std::string text;
    if (ended() && _p.texts)
        text = _p.texts->tr("replay.finished", {{"score", TextArgs::amount(score, _p.texts->language())}});
    else if (_p.texts)
    {
        // The player knows a level by its bar and city, never by its id.
        std::string level = sim.setup.level.id;
        if (const Defs::LevelDef* def = _p.content.level(level))
            level = _p.texts->tr("bar." + def->bar) + " (" + _p.texts->tr("city." + def->city) + ")";
        text = _p.texts->tr("replay.watching", {{"level", level}, {"seed", sim.setup.run_seed}});
    }
    _status->set_text(text);
}

void ReplayScreen::set_paused(bool paused)
{
    if (_paused == paused)
        return;
    _paused = paused;
    build_controls();
}

void ReplayScreen::set_speed(int speed)
{
    if (std::find(SPEEDS.begin(), SPEEDS.end(), speed) == SPEEDS.end() || speed == _speed)
        return;
    _speed = speed;
    build_controls();
}

bool ReplayScreen::ended() const
{
    return !_view.sim || !_view.sim->is_running() || _view.sim->tick >= _ticks;
}

void ReplayScreen::fixed_update(double step_s)
{
    if (!_refusal.empty() || _paused || !_view.sim)
        return;
    // Faster means more ticks per fixed update, never a longer tick: the level is the same game.
    for (int i = 0; i < _speed; ++i)
    {
        if (_view.sim->is_running() && _view.sim->tick >= _ticks)
            break;
        _view.fixed_update(step_s);
    }
    if (ended() && !_end_shown)
    {
        // Nothing left to pause or hurry: the controls are built again without them.
        _end_shown = true;
        build_controls();
    }
}

void ReplayScreen::frame_update(double frame_s, double fraction)
{
    if (_refusal.empty())
        _view.frame_update(_paused ? 0.0 : frame_s * _speed, fraction);
}

void ReplayScreen::draw(DrawList& list) const
{
    if (_refusal.empty())
        _view.draw(list);
}

void ReplayScreen::layout(int window_w, int window_h)
{
    const Platform::Insets safe = Platform::safe_insets_px();
    Canvas::Fit fit = Canvas::fit(window_w, window_h, 0.0, safe);
    Vec2 visible = {window_w / fit.scale, window_h / fit.scale};
    _view.layout(Layout::playfield_origin(visible, {safe.left / fit.scale, safe.top / fit.scale,
                                                    safe.right / fit.scale, safe.bottom / fit.scale}),
                 visible);
}

bool ReplayScreen::cancel()
{
    if (leave)
        leave();
    return true;
}

bool ReplayScreen::shows_text(const std::string& text) const
{
    return UiScreen::shows_text(text) || (_refusal.empty() && _hud.score_text() == text);
}
