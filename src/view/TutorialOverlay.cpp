/*
 * Leads the player through the tutorial one step at a time and draws the current note in a panel.
 * Simulation events and the per-tick sync move the step forward; each change clears the old note
 * and shows the new one only if its condition already holds. A note is kept as its key and its
 * translated markup, so it can be worded again when the input device changes. The HUD's key chips
 * are switched on whenever no note is visible. Setup picks the step, and bind must follow to load
 * the tuning and show the first note.
 */
#include "view/TutorialOverlay.hpp"

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "engine/RichText.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "sim/SimRules.hpp"
#include "view/Hud.hpp"
#include "view/HudTray.hpp"
#include "view/Layout.hpp"

#include <algorithm>
#include <vector>

TutorialOverlay::TutorialOverlay(AssetCache& assets, Font* font, TextFn translate, GlyphFn glyph)
    : _assets(assets), _font(font), _translate(std::move(translate)), _glyph(std::move(glyph))
{
}

void TutorialOverlay::setup(Step start, Hud* hud)
{
    // A start outside the range is pulled to its nearest end, so the step always has a case in the
    // switches below.
    _step = std::clamp(start, Step::MOVE, Step::DONE);
    _hud = hud;
}

void TutorialOverlay::bind(const GameContent& content, const LevelSim& sim)
{
    // Only the pointer is kept and show reads through it later, so the simulation must stay alive
    // as long as this overlay uses it.
    _sim = &sim;
    _feedback_s = content.t_num("tutorial", "feedback_s", 1.5);
    _danger_note_s = content.t_num("tutorial", "danger_note_s", 3.0);
    _calm_x = content.t_num("tutorial", "calm_x", 400.0);
    _correct_gain = sim.rules->correct_gain;
    // A catalogue without the commuter still teaches: the wrong gain reads 0.
    const Defs::GuestDef* commuter = content.guest(ContentIds::Guests::COMMUTER);
    _wrong_gain = commuter ? commuter->wrong_gain : 0;
    _auto_catch = sim.setup.auto_catch || GlassRules::auto_catch_always(content);
    // A negative timer means that none is running. Both this and the launch flag must be reset
    // before show, which reads them.
    _timer_s = -1.0;
    _glass_launched = false;
    show();
}

void TutorialOverlay::set_device(InputMap::Device device)
{
    if (device == _device)
        return;
    _device = device;
    // Words the same key again instead of calling show, which would replace a right or wrong note
    // with the step's first text and drop the feedback.
    if (!_key.empty())
        show_text(_key);
}

// Translates the key with the two gains and a glyph for each action on the current device. With no
// glyph function the action's name stands in, and with no translator the key itself is shown.
void TutorialOverlay::show_text(const std::string& key)
{
    _key = key;
    TextTable::Args args = {{"correct", std::to_string(_correct_gain)},
                            {"wrong", std::to_string(_wrong_gain)}};
    static const std::vector<std::pair<const char*, const char*>> GLYPHS = {
        {"up", "move_up"}, {"down", "move_down"},    {"a", "serve_1"},        {"b", "serve_2"},
        {"c", "serve_3"},  {"catch", "catch_glass"}, {"house", "house_move"},
    };
    for (const auto& [name, action] : GLYPHS)
        args.emplace_back(name, _glyph ? _glyph(action, _device) : std::string(action));
    // On a touch screen a key's words read wrong ("with tap and tap"): these notes say what to tap.
    static const std::vector<std::string> TOUCH_WORDED = {"tutorial.move", "tutorial.serve", "tutorial.catch",
                                                          "tutorial.house"};
    const bool touch = _device == InputMap::Device::TOUCH &&
                       std::find(TOUCH_WORDED.begin(), TOUCH_WORDED.end(), key) != TOUCH_WORDED.end();
    const std::string shown = touch ? key + ".touch" : key;
    _markup = _translate ? _translate(shown, args) : shown;
    link_hud();
}

// Clearing first matters: a step whose condition is not met yet, such as catch before a glass is
// launched, leaves no note behind. The later triggers call this again.
void TutorialOverlay::show()
{
    _key.clear();
    _markup.clear();
    const bool house_ready = _sim && _sim->house && _sim->house->is_ready();
    switch (_step)
    {
    case Step::MOVE:
        show_text("tutorial.move");
        break;
    case Step::SERVE:
        show_text("tutorial.serve");
        break;
    case Step::ORDERS:
        show_text("tutorial.orders");
        break;
    case Step::CATCH:
        if (_glass_launched)
            show_text(_auto_catch ? "tutorial.catch_auto" : "tutorial.catch");
        break;
    case Step::DANGER:
        if (_timer_s > 0.0)
            show_text("tutorial.danger");
        break;
    case Step::HOUSE:
        if (house_ready)
            show_text("tutorial.house");
        break;
    case Step::DONE:
        break;
    }
    // Steps that show no text have not updated the HUD, so this brings the key chips back for
    // them.
    link_hud();
}

void TutorialOverlay::link_hud()
{
    if (_hud)
        _hud->show_key_chips(!visible());
}

// Moves on by one step and stays at DONE. The timer is stopped before show, so that the danger
// step does not take an old countdown for its own.
void TutorialOverlay::advance()
{
    if (_step == Step::DONE)
        return;
    _step = Step(int(_step) + 1);
    _timer_s = -1.0;
    show();
}

void TutorialOverlay::on_event(const SimEvent& e)
{
    using E = SimEvents;
    switch (_step)
    {
    case Step::MOVE:
        if (e.is(E::VELA_MOVED))
            advance();
        break;
    case Step::SERVE:
        if (e.is(E::SERVE))
            advance();
        break;
    case Step::ORDERS:
        if (e.is(E::DRINK_HIT))
        {
            // Another hit while the feedback is up replaces the note and restarts the timer. The
            // step ends in sync once the time is out.
            show_text(e.get_bool("match") ? "tutorial.correct" : "tutorial.wrong");
            _timer_s = _feedback_s;
        }
        break;
    case Step::CATCH:
        // The first launch brings up the note; later launches change nothing. A caught glass ends
        // the step.
        if (e.is(E::GLASS_LAUNCHED) && !_glass_launched)
        {
            _glass_launched = true;
            show();
        }
        else if (e.is(E::GLASS_CAUGHT))
            advance();
        break;
    case Step::HOUSE:
        if (e.is(E::HOUSE_USED))
            advance();
        break;
    default:
        break;
    }
}

// Runs what depends on time or on the state of the lanes rather than on an event. Time is counted
// in the simulation's dt, so notes last in game time.
void TutorialOverlay::sync(const LevelSim& sim)
{
    if (_timer_s > 0.0)
    {
        _timer_s -= sim.dt;
        // Repeated subtraction can leave a tiny positive rest, so anything up to 1e-9 counts as
        // run out and does not cost another tick.
        if (_timer_s <= 1e-9 && (_step == Step::ORDERS || _step == Step::DANGER))
            advance();
    }
    if (_step == Step::DANGER && !(_timer_s > 0.0) && !visible())
    {
        // The danger note waits for a moment when no guest is below _calm_x. With 400, a guest at
        // 399 holds it back and one at 400 does not; empty lanes count as calm.
        bool calm = true;
        for (const LaneState& lane : sim.lanes)
            for (const GuestState& g : lane.guests)
                calm = calm && !(g.x < _calm_x);
        if (calm)
        {
            // The timer has to run before show is called, since show leaves the danger note out
            // without it.
            _timer_s = _danger_note_s;
            show();
        }
    }
    // The house note waits until the move is ready. Testing for a visible note first avoids
    // building the text again on each tick.
    if (_step == Step::HOUSE && !visible() && sim.house && sim.house->is_ready())
        show();
}

Rect TutorialOverlay::panel() const
{
    const double top = Layout::TRAY_Y + 4.0;
    return {262.0, top, 372.0, Layout::PLAYFIELD_H - 6.0 - top};
}

// Line breaks become spaces and pictures their text form, so the note reads as one line.
std::string TutorialOverlay::plain_text() const
{
    std::string out;
    for (const RichText::Run& r : RichText::parse(_markup))
        out += r.newline ? " " : r.picture.empty() ? r.text : RichText::picture_text(r.picture);
    return out;
}

void TutorialOverlay::draw(DrawList& list) const
{
    if (!visible())
        return;
    Rect box = panel();

    // A small rich-text layout: words and inline glyphs wrapped at the panel's width, lines centred
    // vertically, drawn at the window's resolution.
    struct Item
    {
        const RichText::Run* run;
        double w;
    };
    // The items below point into this list, so it must outlive them and not change size.
    const std::vector<RichText::Run> runs = RichText::parse(_markup);
    std::vector<std::vector<Item>> lines(1);
    std::vector<double> widths(1, 0.0);
    const double max_w = box.w - 2 * PAD;
    for (const RichText::Run& r : runs)
    {
        if (r.newline)
        {
            lines.emplace_back();
            widths.push_back(0.0);
            continue;
        }
        const double w = r.picture.empty() ? HudTray::text_w(_font, r.text, TEXT_PX) : r.size.x;
        // Blanks at the start of a line are dropped, so a wrapped line does not begin indented.
        if (r.blank && widths.back() == 0.0)
            continue;
        // A run wider than the panel stays alone on its line: without the test for a width above
        // 0, it would leave an empty line before it.
        if (!r.blank && widths.back() + w > max_w && widths.back() > 0.0)
        {
            lines.emplace_back();
            widths.push_back(0.0);
        }
        lines.back().push_back({&r, w});
        widths.back() += w;
    }
    // A long note (a wordy language, big glyphs) grows the panel upwards rather than spilling out.
    const double needed = double(lines.size()) * LINE_H + 2.0;
    if (needed > box.h)
    {
        // The top moves up by the added height, so the bottom edge stays put: a need of 80 in a
        // box of 60 raises it by 20. This must come before the height is overwritten.
        box.y -= needed - box.h;
        box.h = needed;
    }
    list.rect(LAYER, box, HudTray::CHIP_COLOR.with_alpha(0.92), true);
    list.rect(LAYER, box, Palette::color("amber_1"), false, 1.0);
    const Color text = Palette::color("neutral_4");
    double y = box.y + (box.h - double(lines.size()) * LINE_H) / 2.0;
    for (const std::vector<Item>& line : lines)
    {
        double x = box.x + PAD;
        for (const Item& it : line)
        {
            // Runs without a colour of their own, marked by an alpha of 0, take the panel's text
            // colour.
            const RichText::Run& r = *it.run;
            if (!r.picture.empty())
            {
                if (auto pic = _assets.picture(r.picture))
                    list.picture(TEXT_LAYER, *pic, {},
                                 {x, y + (LINE_H - r.size.y) / 2.0, r.size.x, r.size.y});
            }
            else if (!r.blank && _font)
                list.text(TEXT_LAYER, *_font, r.text, {x, y + 1.0}, TEXT_PX,
                          r.color.a > 0.0 ? r.color : text);
            // The width is added even for blanks and for pictures that could not be loaded, so the
            // rest of the line keeps its measured place.
            x += it.w;
        }
        y += LINE_H;
    }
}
