/*
 * Shows level events over the playfield: callouts, gust streaks, door countdowns, the soundcheck
 * order and dimming. on_event() only records what has begun or ended; sync() then advances
 * callouts, beeps and countdowns once per tick, animate() fades the brightness per drawn frame,
 * and draw() changes nothing. Countdowns are measured on the simulation's plan time, while the
 * streaks move on a sum of tick lengths. bind() must come first for each level, as it clears the
 * old state and supplies the simulation.
 */
#include "view/EventLayer.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "run/AssetTable.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvents.hpp"
#include "view/BarkLayer.hpp"
#include "view/GameView.hpp"
#include "view/HudTray.hpp"
#include "view/LaneStage.hpp"
#include "view/Layout.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Streaks travel along a lane between x 70 and 610 and re-enter at the far end.
constexpr double STREAK_LO = 70.0;
constexpr double STREAK_SPAN = 540.0;
constexpr double DOOR_X = 596.0;

// fmod keeps the sign of its input, so a negative value is lifted by one span: -30 becomes 510.
double wrap_span(double v)
{
    const double m = std::fmod(v, STREAK_SPAN);
    return m < 0.0 ? m + STREAK_SPAN : m;
}
} // namespace

EventLayer::EventLayer(AssetCache& assets, const LaneStage& stage, Font* font, TextFn translate)
    : _assets(assets), _stage(stage), _font(font), _translate(std::move(translate))
{
}

void EventLayer::bind(const GameContent& content, const LevelSim& sim)
{
    // Kept as a pointer and read by on_event(), beeps() and countdown_spots(), so the simulation
    // must live as long as this layer uses it.
    _sim = &sim;
    _callout_s = content.t_opt("presentation", "callout_s", 3.0);
    _beeps_s = JsonRead::opt_int(content.audio, "countdown_beeps_s", 3);
    // Both dims are limited to 0 to 1 because draw() turns them into an alpha; an event without
    // the entry leaves the room fully bright.
    _power_dim = std::clamp(
        JsonRead::opt_number(GameContent::record(content.events, "power_saver"), "dim", 1.0), 0.0, 1.0);
    _blackout_dim = std::clamp(
        JsonRead::opt_number(GameContent::record(content.event_rules, "blackout"), "dim", 1.0), 0.0, 1.0);
    _queue.clear();
    _seen.clear();
    _callout.clear();
    _callout_left = 0.0;
    _gust_warned.clear();
    _gust_blowing.clear();
    _countdowns.clear();
    _brightness = _target = 1.0;
    _sequence.clear();
    _icons.clear();
    _step = 0;
    _soundcheck_visible = false;
    _now = 0.0;
}

// Keys stay in the seen set until the next bind(), so each callout is queued at most once per
// level.
void EventLayer::queue_callout(const std::string& key)
{
    // A boss is introduced as a guest and announced as a boss: one callout is enough.
    if (!_seen.insert(key).second)
        return;
    _queue.push_back(key);
}

void EventLayer::on_event(const SimEvent& e)
{
    using E = SimEvents;
    const double now = _sim ? _sim->plan_time() : 0.0;
    const std::string event(e.get_text("event"));
    if (e.is(E::INTRODUCED))
        queue_callout("callout." + std::string(e.get_text("kind")) + "." + std::string(e.get_text("id")));
    else if (e.is(E::BOSS_ARRIVED))
        queue_callout("callout.guest." + std::string(e.get_text("guest_type")));
    else if (e.is(E::EVENT_WARNING))
    {
        // A gust only marks its lanes here. The other two warnings add a countdown ending at a
        // fixed plan time: a departure call for its own lanes with a board and no beeps, a rush
        // hour for lanes 0 to 3 with beeps and no board.
        if (event == "harbor_gust")
            _gust_warned = e.get_ints("lanes");
        else if (event == "departure_call")
            _countdowns.push_back({e.get_ints("lanes"), now + e.get_num("starts_in", 0.0), true, -1});
        else if (event == "rush_hour")
            _countdowns.push_back({{0, 1, 2, 3}, now + e.get_num("starts_in", 0.0), false, -1});
    }
    else if (e.is(E::EVENT_START))
    {
        if (event == "harbor_gust")
        {
            _gust_blowing = e.get_ints("lanes");
            // The warning ends as the gust starts, or both sets of streaks would be drawn on the
            // same lanes.
            _gust_warned.clear();
        }
        else if (event == "power_saver")
            _target = _power_dim;
        else if (event == "blackout")
            _target = _blackout_dim;
        else if (event == "soundcheck")
        {
            _sequence = JsonRead::opt_strings(e.get_data("data"), "sequence");
            // The icons are rebuilt in the order of the sequence, because draw() compares their
            // index with the step.
            _icons.clear();
            for (const std::string& drink : _sequence)
                _icons.push_back(_assets.picture(AssetTable::ui("icon_" + drink)));
            _step = 0;
            _soundcheck_visible = true;
        }
    }
    else if (e.is(E::EVENT_END))
    {
        if (event == "harbor_gust")
        {
            _gust_warned.clear();
            _gust_blowing.clear();
        }
        else if (event == "power_saver" || event == "blackout")
            _target = 1.0;
        else if (event == "soundcheck")
            _soundcheck_visible = false;
    }
    else if (e.is(E::SOUNDCHECK))
    {
        // Icons with an index below the step are drawn as done: step 2 fades and strikes out the
        // first two.
        _step = e.get_int("step", 0);
        const std::string_view result = e.get_text("result");
        if (result == "done" || result == "timeout")
            _soundcheck_visible = false;
    }
}

void EventLayer::beeps()
{
    const double now = _sim ? _sim->plan_time() : 0.0;
    for (Countdown& c : _countdowns)
    {
        if (c.board)
            continue;
        // The small subtraction absorbs rounding in the summed time: 3.0000000001 seconds left
        // counts as 3, not 4.
        const int n = int(std::ceil(c.until - now - 1e-9));
        // A whole second spans many ticks, so the last number sounded is remembered and each one
        // beeps once. Zero makes no sound.
        if (n >= 1 && n <= _beeps_s && n != c.last_beep)
        {
            c.last_beep = n;
            if (play_sound)
                play_sound("rush_hour_countdown");
        }
    }
}

// Works out numbers and rectangles for both draw() and countdown_rects(), so what bubbles are told
// to avoid is exactly what is drawn.
std::vector<EventLayer::CountdownSpot> EventLayer::countdown_spots() const
{
    std::vector<CountdownSpot> out;
    const double now = _sim ? _sim->plan_time() : 0.0;
    for (const Countdown& c : _countdowns)
    {
        const double left = c.until - now;
        if (left <= 0.0)
            continue;
        // Rounded the same way as in beeps(), so the sound for 3 comes as the number changes to 3;
        // 4.2 seconds left reads 5.
        const std::string number = std::to_string(int(std::ceil(left - 1e-9)));
        const double w = HudTray::text_w(_font, number, COUNT_PX) + 6.0;
        for (int lane : c.lanes)
        {
            const Vec2 p = _stage.point(lane, DOOR_X, Layout::COUNTER_Y - 14.0);
            // The board ends 2 units left of the point and the number's chip begins 1 unit left of
            // it, leaving a gap of 1. An empty rectangle stands for no board.
            out.push_back({p,
                           number,
                           {p.x - 1.0, p.y - 8.0, w, COUNT_PX + 4.0},
                           c.board ? Rect{p.x - 24.0, p.y - 8.0, 22.0, 12.0} : Rect{}});
        }
    }
    return out;
}

std::vector<Rect> EventLayer::countdown_rects() const
{
    std::vector<Rect> out;
    for (const CountdownSpot& s : countdown_spots())
    {
        out.push_back(s.chip);
        if (!s.board.empty())
            out.push_back(s.board);
    }
    return out;
}

// A negative _callout_x means the callout has no place yet, and the chip is then reported centred.
// A text 184 wide gives a chip of 200.
Rect EventLayer::callout_chip() const
{
    // As wide as its line (480 at most), so it hides little of the room.
    const double w = std::min(480.0, HudTray::text_w(_font, _callout, CALLOUT_PX) + 16.0);
    const double x = _callout_x >= 0.0 ? _callout_x : (Layout::PLAYFIELD_W - w) / 2.0;
    return {x, Layout::HUD_H + 2.0, w, CALLOUT_PX + 6.0};
}

// Runs on each tick with a callout showing, since the order icons may have moved under it. The
// chip only shifts sideways; its height on screen is fixed.
void EventLayer::place_callout()
{
    // Rectangles that merely touch at an edge do not overlap.
    auto overlaps = [](const Rect& a, const Rect& b)
    { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; };
    const std::vector<Rect> icons = BarkLayer::order_rects(_stage);
    auto clear_at = [&](double x)
    {
        Rect r = callout_chip();
        r.x = x;
        return std::none_of(icons.begin(), icons.end(), [&](const Rect& i) { return overlaps(r, i); });
    };
    const Rect now = callout_chip();
    // A chip that found its place stays there while it covers nothing: it never jumps about.
    if (_callout_x >= 0.0 && clear_at(now.x))
        return;
    const double centred = (Layout::PLAYFIELD_W - now.w) / 2.0;
    const double lo = 2.0;
    const double hi = Layout::PLAYFIELD_W - now.w - 2.0;
    // Candidates are the middle and, for each icon in the way of the present or the centred chip,
    // a spot 4 units to either side. For an icon at x 300 and 32 wide, a chip 100 wide could go to
    // 196 or 336. Spots closer than 2 units to the playfield's edge are rejected below.
    std::vector<double> spots = {centred};
    for (const Rect& i : icons)
        if (overlaps(now, i) || overlaps(Rect{centred, now.y, now.w, now.h}, i))
        {
            spots.push_back(i.x - now.w - 4.0);
            spots.push_back(i.x + i.w + 4.0);
        }
    // The spot nearest the middle that covers no order; the middle itself when none does.
    std::stable_sort(spots.begin(), spots.end(),
                     [&](double a, double b) { return std::abs(a - centred) < std::abs(b - centred); });
    for (double x : spots)
        if (x >= lo && x <= hi && clear_at(x))
        {
            _callout_x = x;
            return;
        }
    // With no clear spot the chip covers an icon for now; the next tick fails the early check and
    // searches again.
    _callout_x = centred;
}

void EventLayer::sync(const LevelSim& sim)
{
    _now += sim.dt;
    if (!_callout.empty())
    {
        // The tick that clears a callout does not start the next one, so one tick always passes
        // with none showing.
        _callout_left -= sim.dt;
        if (_callout_left <= 1e-9)
            _callout.clear();
    }
    // Only on a tick with nothing shown does the next one come: callouts never overlap.
    else if (!_queue.empty())
    {
        const std::string key = _queue.front();
        _queue.pop_front();
        // Without a translator the bare key is shown.
        _callout = _translate ? _translate(key) : key;
        // A guest's introduction reads with its name in front: "Giant: takes several drinks".
        const std::string guest = "callout.guest.";
        // A prefix test: "callout.guest.giant" leaves "giant", whose name is looked up as
        // "guest.giant.name".
        if (_translate && key.rfind(guest, 0) == 0)
            _callout = _translate("guest." + key.substr(guest.size()) + ".name") + ": " + _callout;
        _callout_left = _callout_s;
        // The old place belonged to a chip of another width, so the new callout starts its search
        // from the middle.
        _callout_x = -1.0;
    }
    if (!_callout.empty())
        place_callout();
    beeps();
    // Dropped on simulation time, so a level nobody draws ends its countdowns too.
    const double now = sim.plan_time();
    std::erase_if(_countdowns, [now](const Countdown& c) { return c.until <= now; });
}

// Brightness moves at a constant rate in either direction; min and max stop it exactly on the
// target. A negative frame time counts as zero.
void EventLayer::animate(double frame_s)
{
    const double step = DIM_RATE * std::max(0.0, frame_s);
    if (_brightness < _target)
        _brightness = std::min(_target, _brightness + step);
    else
        _brightness = std::max(_target, _brightness - step);
}

void EventLayer::draw(DrawList& list) const
{
    // Black over the room and the view behind it at (1 - brightness) multiplies both by it.
    if (_brightness < 1.0)
    {
        const Rect all{0.0, 0.0, double(Layout::PLAYFIELD_W), double(Layout::PLAYFIELD_H)};
        // At brightness 0.6 the black has alpha 0.4, which leaves 60 percent of what lies beneath.
        list.rect(GameView::LAYER_ROOM, all, Color{0, 0, 0, 1.0 - _brightness}, true);
    }

    auto streaks = [&](const std::vector<int>& lanes, int count, double speed, double step, double length,
                       double lift, double lift_step, int lift_mod, const char* color)
    {
        const Color c = Palette::color(color);
        for (int lane : lanes)
            for (int k = 0; k < count; ++k)
            {
                // x falls as time passes, so streaks run towards lower x. At time 0 with a step of
                // 180 the three streaks start at 130, 490 and 310, evenly spread over the span of
                // 540.
                const double x = wrap_span(600.0 - (_now * speed + k * step)) + STREAK_LO;
                // The heights repeat with the modulus: a warned lane gets 10, 16 and 22 above the
                // counter line, so its streaks do not form a single row.
                const double h = lift + lift_step * (k % lift_mod);
                const Vec2 a = _stage.point(lane, x, Layout::COUNTER_Y - h);
                const Vec2 b = _stage.point(lane, x - length, Layout::COUNTER_Y - h);
                list.line(LAYER, a, b, c, 1.0);
            }
    };
    // A warning shows as few, slow and short streaks; the gust itself has twice as many, faster
    // and longer.
    streaks(_gust_warned, 3, 120.0, 180.0, 14.0, 10.0, 6.0, 3, "turquoise_2");
    streaks(_gust_blowing, 6, 220.0, 97.0, 24.0, 8.0, 6.0, 3, "turquoise_3");

    for (const CountdownSpot& s : countdown_spots())
    {
        if (!s.board.empty())
        {
            // The departure board: a dark slate with a lit rim and a row of times.
            const Rect& board = s.board;
            list.rect(LAYER, board, Palette::color("ink"), true);
            list.rect(LAYER, board, Palette::color("amber_1"), false, 1.0);
            list.line(LAYER, {board.x + 3, board.y + 4}, {board.x + 19, board.y + 4},
                      Palette::color("amber_2"));
            list.line(LAYER, {board.x + 3, board.y + 8}, {board.x + 14, board.y + 8},
                      Palette::color("amber_2"));
        }
        list.rect(LAYER, s.chip, CALLOUT_CHIP, true);
        if (_font)
            list.text(TEXT_LAYER, *_font, s.number, {s.at.x + 2.0, s.at.y - 7.0}, COUNT_PX,
                      Palette::color("amber_2"));
    }

    if (_soundcheck_visible && !_icons.empty())
    {
        constexpr double SIZE = 14.0, GAP = 3.0;
        // The last icon has no gap after it: four icons take 4 * 17 - 3 = 65.
        const double w = double(_icons.size()) * (SIZE + GAP) - GAP;
        double x = (Layout::PLAYFIELD_W - w) / 2.0;
        const double y = Layout::HUD_H + 22.0;
        list.rect(LAYER, {x - 4.0, y - 3.0, w + 8.0, SIZE + 6.0}, CALLOUT_CHIP, true);
        for (size_t i = 0; i < _icons.size(); ++i)
        {
            const bool done = int(i) < _step;
            // An icon without a picture still keeps its place in the row, so the others stay in
            // line with their steps.
            if (_icons[i])
                list.picture(LAYER, *_icons[i], {}, {x, y, SIZE, SIZE}, Color{1, 1, 1, done ? 0.4 : 1.0});
            if (done)
                list.line(LAYER, {x + 2, y + SIZE - 3}, {x + SIZE - 2, y + 3}, Palette::color("turquoise_3"),
                          1.0);
            x += SIZE + GAP;
        }
    }

    if (!_callout.empty())
    {
        // The same rectangle that place_callout() tested against the icons. Without a font the
        // chip is drawn but stays blank.
        const Rect chip = callout_chip();
        list.rect(LAYER, chip, CALLOUT_CHIP, true);
        if (_font)
            list.text(TEXT_LAYER, *_font, _callout, {chip.x + chip.w / 2.0, chip.y + 2.0}, CALLOUT_PX,
                      Palette::color("amber_3"), DrawList::Align::CENTER);
    }
}
