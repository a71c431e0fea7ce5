/*
 * Turns simulation events into speech bubbles and finds room for them on the playfield. An event
 * is mapped to a situation, the picker chooses a line for it, and the bubble is stored under its
 * speaker, so a speaker has one at most. Ticks advance the clock, drop bubbles that have ended and
 * place the rest again; drawing just paints the last placement. Binding has to come first, since
 * without a picker nobody speaks.
 */
#include "view/BarkLayer.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "engine/Font.hpp"
#include "sim/LevelSim.hpp"
#include "sim/RngStreams.hpp"
#include "sim/SimEvents.hpp"
#include "view/HudTray.hpp"
#include "view/LaneStage.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Rectangles that merely touch count as 0. Two 10 by 10 squares set 6 px apart sideways share 4 by
// 10, so 40.
double overlap(const Rect& a, const Rect& b)
{
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0.0 && h > 0.0 ? w * h : 0.0;
}

// Held within [lo, hi]; when the bounds cross, `lo` wins (the explicit order the callers rely on).
double hold(double v, double lo, double hi)
{
    // std::clamp is undefined when the bounds cross; this order is not: hold(5, 10, 3) gives 10.
    return std::max(lo, std::min(v, hi));
}
} // namespace

BarkLayer::BarkLayer(const LaneStage& stage, Font* font, TextFn translate)
    : _stage(stage), _font(font), _translate(std::move(translate))
{
}

void BarkLayer::bind(const GameContent& content, const LevelSim& sim)
{
    _picker = std::make_unique<BarkPicker>(content.barks,
                                           RngStreams::make(sim.setup.run_seed, "cosmetic", "barks"));
    _milestones = content.chain_milestones();
    _guest_types.clear();
    _bubbles.clear();
    // The clock restarts together with the picker, whose end times are measured on it.
    _now = 0.0;
    // The first waiting line comes with the first guest of this level, whatever the last one did.
    _wait_left = 0.0;
    // The floor keeps a zero or negative setting from asking for a waiting line on every tick.
    _wait_every_s = std::max(0.1, JsonRead::opt_number(content.barks, "wait_line_every_s", 3.0));
    _bubble_width = std::max(24.0, JsonRead::opt_number(content.barks, "bubble_width", 300.0));
}

double BarkLayer::text_w(const std::string& text) const
{
    return HudTray::text_w(_font, text, TEXT_PX);
}

// Fills lines greedily, breaking at spaces. `width` comes back as the rounded-up text width for a
// single line, but as the full `max_w` once the text wraps, even if its lines are shorter.
std::vector<std::string> BarkLayer::wrap(const std::string& text, double max_w, double& width) const
{
    std::vector<std::string> lines;
    width = text_w(text);
    if (width <= max_w)
    {
        lines.push_back(text);
        width = std::ceil(width);
        return lines;
    }
    std::string line;
    size_t at = 0;
    while (at < text.size())
    {
        size_t end = text.find(' ', at);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word too wide by itself still gets a line of its own, uncut: the empty-line test stops
        // an empty line from being pushed before it.
        if (!line.empty() && text_w(longer) > max_w)
        {
            lines.push_back(line);
            line = word;
        }
        else
            line = longer;
        at = end + 1;
    }
    if (!line.empty())
        lines.push_back(line);
    width = max_w;
    return lines;
}

double BarkLayer::danger_top(int lane) const
{
    const Proj& proj = _stage.proj();
    const double a = proj.seat(lane, Proj::LEFT, 0).y;
    const double b = proj.seat(lane, Proj::RIGHT, 0).y;
    // Smaller y is higher on screen, so this takes the higher of the two seats and goes 8 px above
    // it.
    return std::min(a, b) - 8.0;
}

Rect BarkLayer::order_rect(Vec2 c, double s)
{
    // The centre is not the middle of the height: at scale 1 a centre of (100, 50) gives x 88 to
    // 112 and y 38 to 68, so 12 px above and 18 below.
    return {c.x - 12.0 * s, c.y - 12.0 * s, 24.0 * s, 30.0 * s};
}

std::vector<Rect> BarkLayer::order_rects(const LaneStage& stage)
{
    std::vector<Rect> out;
    for (const GuestView* g : stage.guest_views())
        if (g->order_shown())
            out.push_back(order_rect(g->order_centre(), g->order_scale()));
    return out;
}

std::optional<Vec2> BarkLayer::head(const Bubble& b) const
{
    const Proj& proj = _stage.proj();
    // A negative guest id stands for Vela, who has no guest view to look up.
    if (b.guest_id < 0)
        return _stage.vela.point() + Vec2{0.0, VELA_HEAD_Y * proj.scale(_stage.vela_lane)};
    const GuestView* g = _stage.guest(b.guest_id);
    if (!g)
        return std::nullopt;
    return g->position() + Vec2{0.0, GUEST_HEAD_Y * proj.scale(g->lane)};
}

// Tries spots around the speaker in order of preference and returns the first that covers nothing
// in `avoid`. If there is none, it returns the one covering the least and sets `clear` to false,
// leaving the caller to decide whether to show it.
Rect BarkLayer::place(Vec2 size, Vec2 anchor, double lowest_bottom, const std::vector<Rect>& avoid,
                      const std::optional<Rect>& previous, bool* clear)
{
    if (clear)
        *clear = true;
    const double w = size.x, h = size.y;
    const double lo = MARGIN, hi = Layout::PLAYFIELD_W - w - MARGIN;
    const double right = anchor.x + ICON_CLEAR, left = anchor.x - ICON_CLEAR - w;
    double first = right, second = left;
    // The right side is preferred. If it does not fit, the left goes first when that fits; if
    // neither does, the side with more room goes first.
    if (!(right <= hi))
    {
        if (left >= lo)
            std::swap(first, second);
        else if (!(hi - anchor.x >= anchor.x - lo))
            std::swap(first, second);
    }
    const double top = Layout::HUD_H + 1.0;
    const double lowest_top = lowest_bottom - h;

    std::vector<Rect> spots;
    // Both sides are tried at one height before moving on: level with the anchor, one and two
    // steps up, then one and two steps down.
    for (int lift : {0, 1, 2, -1, -2})
        for (double x : {first, second})
        {
            const double y = anchor.y - h - lift * (h + MARGIN);
            // If the bubble is too tall for the space, the upper bound wins and it stays below the
            // HUD.
            spots.push_back({hold(x, lo, hi), hold(y, top, lowest_top), w, h});
        }
    // Trying the old spot first keeps a bubble from jumping between sides as things move. It must
    // lie near the preferred spot, though: under 50 px away for a bubble 20 high, so the bubble
    // still follows its speaker.
    if (previous && std::hypot(previous->x - spots[0].x, previous->y - spots[0].y) < 2.5 * h)
        spots.insert(spots.begin(), {hold(previous->x, lo, hi), hold(previous->y, top, lowest_top), w, h});

    const Rect* best = nullptr;
    double best_area = 0.0;
    for (const Rect& s : spots)
    {
        // Shrinking by 1 px on each side lets a bubble touch its neighbours without counting as
        // covering them.
        const Rect shrunk{s.x + 1.0, s.y + 1.0, s.w - 2.0, s.h - 2.0};
        double area = 0.0;
        for (const Rect& a : avoid)
            area += overlap(shrunk, a);
        if (area <= 0.0)
            return s;
        if (!best || area < best_area)
        {
            best = &s;
            best_area = area;
        }
    }
    if (clear)
        *clear = false;
    return *best;
}

void BarkLayer::place_one(Bubble& b, std::vector<Rect>& avoid)
{
    std::optional<Vec2> anchor = head(b);
    if (!anchor)
        return;
    // The guest lookup cannot be null here, because finding the head above already needed the same
    // guest.
    const int lane = b.guest_id < 0 ? _stage.vela_lane : _stage.guest(b.guest_id)->lane;
    // The bubble has to end above both the tray and the front seats of its speaker's lane.
    const double lowest = std::min(Layout::TRAY_Y, danger_top(lane));
    b.rect = place(b.size, *anchor, lowest, avoid, b.placed ? std::optional<Rect>(b.rect) : std::nullopt,
                   &b.shown);
    b.placed = true;
    // A bubble that would cover an order waits unseen (its time still runs) rather than hide it.
    if (!b.shown)
        return;
    // Added so that bubbles placed after this one keep clear of it; a hidden bubble returns
    // earlier and takes no room.
    avoid.push_back(b.rect);

    // The tail points from the nearer edge towards the speaker's head.
    const double ax = anchor->x - b.rect.x, ay = anchor->y - b.rect.y;
    // For a bubble 100 wide with the head 20 px left of it, the base is centred at 8 and the tip
    // stops at 2. At 16 px or less the clamp's bounds would cross, so the middle is used.
    const double x = b.size.x > 16.0 ? std::clamp(ax, 8.0, b.size.x - 8.0) : b.size.x / 2.0;
    const bool below = ay > b.size.y / 2.0;
    const double base_y = below ? b.size.y - 1.0 : 1.0;
    const double tip_y = below ? b.size.y + 5.0 : -5.0;
    const double tip_x = std::clamp(ax, x - 6.0, x + 6.0);
    const Vec2 o{b.rect.x, b.rect.y};
    b.tail[0] = o + Vec2{x - 4.0, base_y};
    b.tail[1] = o + Vec2{x + 4.0, base_y};
    b.tail[2] = o + Vec2{tip_x, tip_y};
}

void BarkLayer::place_all()
{
    std::vector<Rect> avoid = order_rects();
    if (also_avoid)
        for (const Rect& r : also_avoid())
            avoid.push_back(r);
    for (auto& [id, b] : _bubbles)
        place_one(b, avoid);
}

void BarkLayer::say(const std::string& speaker, const std::string& speaker_id, int guest_id,
                    const std::string& situation)
{
    if (!enabled || !_picker)
        return;
    std::optional<BarkPicker::Line> line = _picker->pick(speaker, speaker_id, situation, _now);
    // Nothing is removed before the picker has given a line, so a refusal leaves the speaker's
    // earlier bubble standing.
    if (!line)
        return;
    // Bubbles whose line was bumped go, and so does this speaker's earlier one.
    std::erase_if(_bubbles, [&](const auto& kv)
                  { return kv.first == speaker_id || !_picker->active(kv.second.speaker_id); });
    Bubble b;
    b.speaker_id = speaker_id;
    b.guest_id = guest_id;
    b.key = line->key;
    b.until = line->until;
    b.color = Palette::color(guest_id < 0 ? "amber_3" : "neutral_4");
    double width = 0.0;
    b.lines = wrap(_translate ? _translate(line->key) : line->key, _bubble_width, width);
    // The gap after the last line is taken off: two lines make two text heights and one gap, plus
    // the padding and 1 px.
    b.size = {width + 2 * PAD, double(b.lines.size()) * (TEXT_PX + LINE_GAP) - LINE_GAP + 2 * PAD + 1.0};
    _bubbles[speaker_id] = std::move(b);
    // The other bubbles are placed again too, since the new one may come before them and take
    // their room.
    place_all();
}

void BarkLayer::vela_says(const std::string& situation)
{
    say(BarkPicker::VELA_KEY, BarkPicker::VELA_KEY, -1, situation);
}

void BarkLayer::guest_says(int guest_id, const std::string& situation)
{
    // The type picks the lines, while the id keeps two guests of one type apart as speakers, as in
    // "guest:7". The type is remembered at the spawn event, and the stage must already have the
    // guest's view for a line to appear.
    auto type = _guest_types.find(guest_id);
    if (type == _guest_types.end() || !_stage.guest(guest_id))
        return;
    say(type->second, "guest:" + std::to_string(guest_id), guest_id, situation);
}

void BarkLayer::on_event(const SimEvent& e)
{
    using E = SimEvents;
    if (e.is(E::GUEST_SPAWNED))
    {
        const int id = e.get_int("id", -1);
        _guest_types[id] = std::string(e.get_text("guest_type"));
        guest_says(id, "arrive");
    }
    else if (e.is(E::DRINK_HIT))
    {
        const bool match = e.get_bool("match");
        guest_says(e.get_int("guest", -1), match ? "correct" : "wrong");
        if (match)
            vela_says("correct");
    }
    else if (e.is(E::GUEST_SATISFIED))
        guest_says(e.get_int("id", -1), "exit");
    else if (e.is(E::GUEST_WARNING))
        vela_says("danger");
    else if (e.is(E::GLASS_MISSED))
        vela_says("missed_glass");
    else if (e.is(E::CHAIN_CHANGED))
    {
        // A line comes only when the chain rises to exactly a milestone; falling back to one stays
        // silent.
        const int chain = e.get_int("chain", 0);
        if (e.get_text("reason") == "up" &&
            std::find(_milestones.begin(), _milestones.end(), chain) != _milestones.end())
            vela_says("chain");
    }
    else if (e.is(E::HOUSE_READY))
        vela_says("house_" + std::string(e.get_text("move")));
    else if (e.is(E::EVENT_START))
    {
        const std::string event(e.get_text("event"));
        if (event == "rush_hour" || event == "nebula_cup")
            vela_says(event);
    }
    else if (e.is(E::LEVEL_CLEARED))
        vela_says("level_clear");
}

void BarkLayer::sync(const LevelSim& sim)
{
    tick(sim.dt);
}

void BarkLayer::tick(double dt)
{
    _now += dt;
    _wait_left -= dt;
    const std::vector<const GuestView*> guests = _stage.guest_views();
    // The timer keeps falling while the room is empty, so once it has run out, the next guest to
    // appear brings a line on that tick.
    if (_wait_left <= 0.0 && !guests.empty() && _picker)
    {
        _wait_left = _wait_every_s;
        // Guests in id order, so the same seed and play give the same waiting lines.
        const GuestView* g = guests[size_t(_picker->roll(int(guests.size())))];
        guest_says(g->id, "arrive");
    }
    for (auto it = _bubbles.begin(); it != _bubbles.end();)
    {
        const Bubble& b = it->second;
        // A bubble ends when its time is reached, or early when its guest has left. Releasing the
        // speaker tells the picker that the line is over, so it must happen before the entry is
        // erased.
        if (!(b.until > _now) || (b.guest_id >= 0 && !_stage.guest(b.guest_id)))
        {
            if (_picker)
                _picker->release(b.speaker_id);
            it = _bubbles.erase(it);
        }
        else
            ++it;
    }
    place_all();
}

void BarkLayer::animate(double)
{
    // Bubbles follow moving speakers here without advancing the clock, which only ticks do.
    place_all();
}

void BarkLayer::draw(DrawList& list) const
{
    for (const auto& [id, b] : _bubbles)
    {
        if (!b.placed || !b.shown)
            continue;
        list.rect(LAYER, b.rect, BACKGROUND, true);
        list.rect(LAYER, b.rect, b.color.with_alpha(0.55), false, 1.0);
        list.polygon(LAYER, {b.tail[0], b.tail[1], b.tail[2]}, BACKGROUND);
        // Without a font the box and tail are still drawn, just with no text in them.
        if (!_font)
            continue;
        double y = b.rect.y + PAD;
        for (const std::string& line : b.lines)
        {
            list.text(TEXT_LAYER, *_font, line, {b.rect.x + PAD, y}, TEXT_PX, b.color);
            y += TEXT_PX + LINE_GAP;
        }
    }
}
