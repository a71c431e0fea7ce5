/*
 * Turns simulation events into short floating texts and a counted-up clear bonus. Events only
 * change stored state, sync ages it by the tick's step, and draw reads it without changing
 * anything. Some texts need two events: the first leaves a gain or a place behind, the second
 * shows it. So a tick's events must arrive in order and before its sync, which forgets the place.
 */
#include "view/FeedbackCues.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/Scoring.hpp"
#include "sim/SimEvents.hpp"
#include "view/HudTray.hpp"
#include "view/LaneStage.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Negative is up the screen. For a guest the offset is scaled by its lane, so the text keeps its
// place over the head at each depth.
constexpr double HEAD_Y = -46.0;
} // namespace

FeedbackCues::FeedbackCues(const LaneStage& stage, Font* font, TextFn translate)
    : _stage(stage), _font(font), _translate(std::move(translate))
{
}

// Keeps a pointer to the simulation, which draw reads later, so the simulation must stay alive
// until the next bind.
void FeedbackCues::bind(const GameContent&, const LevelSim& sim)
{
    _sim = &sim;
    _geo = sim.play.geo;
    _popups.clear();
    _last_gain = 0;
    _has_break_point = false;
    _bonus = 0;
    _bonus_age_s = -1.0;
}

// The place and colour are fixed here, so a text stays where it began even if its guest moves on
// or leaves.
void FeedbackCues::pop(const std::string& text, Vec2 at, const char* color, int size_px)
{
    _popups.push_back({text, at, Palette::color(color), 0.0, size_px});
}

// Falls back to a point above Vela when the stage has no view for the id, so a text still has
// somewhere to appear.
Vec2 FeedbackCues::guest_point(int guest_id) const
{
    if (const GuestView* g = _stage.guest(guest_id))
        return g->position() + Vec2{0.0, HEAD_Y * _stage.proj().scale(g->lane)};
    return _stage.vela.point() + Vec2{0.0, HEAD_Y};
}

void FeedbackCues::on_event(const SimEvent& e)
{
    using E = SimEvents;
    // With no translator the key itself is shown, and name and value are dropped.
    auto tr = [this](const std::string& key, const std::string& name = "", const std::string& value = "")
    { return _translate ? _translate(key, name, value) : key; };
    if (e.is(E::SCORE_CHANGED))
        _last_gain = e.get_int("gained", 0);
    else if (e.is(E::GUEST_SATISFIED))
    {
        // The guest's points come just before it is satisfied.
        if (_last_gain > 0)
            pop("+" + std::to_string(_last_gain), guest_point(e.get_int("id", -1)), "amber_3");
        // Cleared after use, so a second guest satisfied without a score change of its own does
        // not repeat the first one's points.
        _last_gain = 0;
    }
    else if (e.is(E::GUEST_STORMED_OUT))
        pop(tr("game.stormed_out"), guest_point(e.get_int("id", -1)), "coral_3");
    else if (e.is(E::DRINK_HIT) && !e.get_bool("match"))
    {
        // Only remembers the place; a text follows if the chain then reports a break.
        _break_point = guest_point(e.get_int("guest", -1));
        _has_break_point = true;
    }
    else if (e.is(E::SPILL))
    {
        _break_point =
            _stage.point(e.get_int("lane", 0), _geo.counter_end_x - 40.0, Layout::COUNTER_Y - 16.0);
        _has_break_point = true;
    }
    else if (e.is(E::CHAIN_CHANGED))
    {
        // Other reasons for a chain change show nothing here, and neither does a break without a
        // remembered place.
        const std::string reason(e.get_text("reason"));
        if ((reason == "spill" || reason == "wrong_drink") && _has_break_point)
            pop(tr("game.chain_broken"), _break_point, "coral_2");
    }
    else if (e.is(E::HOUSE_NOT_READY))
    {
        if (!e.get_text("move").empty())
            pop(tr("hud.not_ready"), _stage.vela.point() + Vec2{0.0, -58.0}, "neutral_3");
    }
    else if (e.is(E::LEVEL_CLEARED) && _sim && _sim->scoring)
    {
        // The bonus is what the score gained past the mark taken before it. With none, the age
        // stays at -1 and no chip appears.
        _bonus = std::max(0, _sim->scoring->score - _sim->score_before_clear_bonus);
        _bonus_age_s = _bonus > 0 ? 0.0 : -1.0;
    }
}

void FeedbackCues::sync(const LevelSim& sim)
{
    for (Popup& p : _popups)
        p.age_s += sim.dt;
    std::erase_if(_popups, [](const Popup& p) { return p.age_s >= POPUP_S; });
    // A place is good for one tick only; kept longer, it could put a later break at the wrong
    // spot.
    _has_break_point = false;
    if (_bonus_age_s >= 0.0)
        _bonus_age_s += sim.dt;
}

// Grows evenly over COUNT_S, then holds: a bonus of 500 reads 125 after 0.25 s and 500 from 1 s
// on. The chip stays up until the next bind.
int FeedbackCues::bonus_shown() const
{
    if (_bonus_age_s < 0.0)
        return 0;
    const double f = std::clamp(_bonus_age_s / COUNT_S, 0.0, 1.0);
    return int(std::lround(_bonus * f));
}

void FeedbackCues::draw(DrawList& list) const
{
    // A running house move shows what it holds: the anchored counter and the held door.
    if (_sim && _sim->house && _sim->house->is_active())
    {
        const Color held = Palette::color("cyan").with_alpha(0.8);
        for (int lane = 0; lane < int(_sim->lanes.size()) && lane < Proj::LANES; ++lane)
            if (_sim->house->anchors_lane(lane))
                list.line(LAYER, _stage.point(lane, _geo.danger_x, Layout::COUNTER_Y - 2.0),
                          _stage.point(lane, 600.0, Layout::COUNTER_Y - 2.0), held, 2.0);
        if (_sim->house->freezes_arrivals())
        {
            const Vec2 door = _stage.proj().door();
            list.line(LAYER, door + Vec2{-12.0, -30.0}, door + Vec2{12.0, 0.0}, held, 2.0);
            list.line(LAYER, door + Vec2{12.0, -30.0}, door + Vec2{-12.0, 0.0}, held, 2.0);
        }
    }
    // The house move's lines above need no font, so they are drawn before this check.
    if (!_font)
        return;
    for (const Popup& p : _popups)
    {
        // Runs from 0 to 1 over the popup's life. Text is opaque up to 0.6, then fades: at 0.8 it
        // has risen 11.2 px and its alpha is 0.5.
        const double t = p.age_s / POPUP_S;
        const Vec2 at = p.at + Vec2{0.0, -RISE_PX * t};
        const Color c = p.color.with_alpha(t < 0.6 ? 1.0 : 1.0 - (t - 0.6) / 0.4);
        list.text(TEXT_LAYER, *_font, p.text, at, p.size_px, c, DrawList::Align::CENTER);
    }
    if (_bonus_age_s >= 0.0)
    {
        const std::string line = _translate
                                     ? _translate("game.clear_bonus", "points", std::to_string(bonus_shown()))
                                     : std::to_string(bonus_shown());
        // Measured from the current number, so the chip widens as digits are added and stays
        // centred, with 6 px on either side.
        const double w = HudTray::text_w(_font, line, BONUS_PX) + 12.0;
        const Rect chip{(Layout::PLAYFIELD_W - w) / 2.0, Layout::TRAY_Y - 40.0, w, BONUS_PX + 8.0};
        list.rect(LAYER, chip, HudTray::CHIP_COLOR, true);
        list.text(TEXT_LAYER, *_font, line, {Layout::PLAYFIELD_W / 2.0, chip.y + 3.0}, BONUS_PX,
                  Palette::color("amber_3"), DrawList::Align::CENTER);
    }
}
