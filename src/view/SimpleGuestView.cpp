/*
 * Draws a guest from lines, polygons and discs, either seated or walking, with a bubble that shows
 * the order. setup fills the view from a guest's state; enter, hop_to and leave then each start a
 * move from the current position to a target. sync copies what the simulation decides on a tick,
 * while animate advances the move and tick_fade the exit by frame time. Drawing only reads the
 * result, and everything in the figure scales with the current depth except the bubble, which
 * keeps its size.
 */
#include "view/SimpleGuestView.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "sim/GuestState.hpp"
#include "view/DrinkLook.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Small fixed hash, so a guest keeps its looks from spawn to exit and between runs.
uint32_t mix(uint32_t h)
{
    // Shifts and multiplications spread each input bit over the word, so neighbouring ids do not
    // give neighbouring colours. Unsigned arithmetic makes the overflow well defined.
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

// FNV-1a over the bytes. The cast to uint8_t matters: where char is signed, a byte above 127 would
// be sign-extended and change the result between platforms.
uint32_t text_hash(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (char c : text)
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

Color fade(Color c, double a)
{
    return c.with_alpha(c.a * a);
}
} // namespace

SimpleGuestView::SimpleGuestView(const GameContent& content) : _content(content) {}

void SimpleGuestView::setup(const GuestState& guest, std::shared_ptr<const FrameSet>, bool)
{
    static const char* bodies[] = {"coral_1", "turquoise_1", "amber_1", "violet", "green", "cyan", "magenta", "indigo_3"};
    static const char* skins[] = {"coral_3", "amber_3", "amber_1", "coral_2", "amber_0"};
    static const char* hairs[] = {"ink", "amber_0", "coral_0", "neutral_3", "amber_2", "indigo_1"};
    id = guest.id;
    lane = guest.lane;
    cur_x = guest.x;
    _type = guest.def ? guest.def->id : "";
    _order = guest.order;
    uint32_t type_h = mix(text_hash(_type));
    uint32_t id_h = mix(static_cast<uint32_t>(guest.id) * 2654435761u);
    // The body colour depends on the type alone, so guests of one type share it, while skin and
    // hair vary with the id.
    _body = Palette::color(bodies[type_h % std::size(bodies)]);
    _skin = Palette::color(skins[id_h % std::size(skins)]);
    // Shifting by 8 takes other bits than the skin did, so hair colour is not tied to skin colour.
    _hair = Palette::color(hairs[(id_h >> 8) % std::size(hairs)]);
    // A seat far off the picture cannot match a real one, so hop_to will not mistake the first
    // seat for the current one.
    _seat = {-1e9, -1e9};
    _progress = 1.0;
    // A negative time means that no fade is running, which opacity reads as fully visible.
    _fade_s = -1.0;
    _hit_s = 0.0;
    _leaving = false;
    _storm = false;
    _satisfied = false;
    _warned = false;
    _sipping = false;
    _hide_order = false;
    _frozen = false;
    _segments = guest.segments;
    _max_segments = guest.max_segments;
}

void SimpleGuestView::move(Vec2 to, double depth, double seconds)
{
    // Starting from the position and depth shown now lets a new move cut into a running one
    // without a jump.
    _from = _pos;
    _to = to;
    _depth_from = _depth;
    _depth_to = depth;
    _move_s = seconds;
    _progress = 0.0;
}

void SimpleGuestView::enter(Vec2 door, Vec2 seat, double depth)
{
    // Position and depth must be set before move, which takes them as its start. The guest begins
    // at 0.8 of its seat depth and grows on the way in.
    _pos = door;
    _depth = depth * 0.8;
    _seat = seat;
    move(seat, depth, ENTER_S);
}

void SimpleGuestView::hop_to(Vec2 seat, double depth, int seat_side)
{
    // The guest turns only when no move is running. This comes before the early return, so a later
    // call with the same seat can still correct the side.
    if (seat_side != side && _progress >= 1.0)
        side = seat_side;
    // Calls that repeat the same seat must not restart the hop; half a pixel of difference counts
    // as the same.
    if (std::abs(seat.x - _seat.x) < 0.5 && std::abs(seat.y - _seat.y) < 0.5)
        return;
    _seat = seat;
    move(seat, depth, HOP_S);
}

void SimpleGuestView::sync(const GuestState& guest, double dt, bool blackout, bool always_show_orders)
{
    cur_x = guest.x;
    _order = guest.order;
    _segments = guest.segments;
    _max_segments = guest.max_segments;
    _satisfied = guest.satisfied;
    _warned = guest.warned && !guest.satisfied;
    _sipping = guest.sip_timer > 0.0;
    // Only a factor of zero or less counts as frozen; a guest who is merely slowed keeps the
    // normal body colour.
    _frozen = guest.slow_timer > 0.0 && guest.slow_factor <= 0.0;
    // A blackout hides the order unless orders are set to show regardless or the guest's reveal
    // time is still running.
    _hide_order = blackout && !always_show_orders && guest.reveal_timer <= 0.0;
    _hit_s = std::max(0.0, _hit_s - dt);
}

void SimpleGuestView::leave(Vec2 door, bool storm)
{
    _leaving = true;
    _storm = storm;
    // A storming guest fades in half the time the move takes, so they vanish on the way. Others
    // fade over the whole walk's time, but opacity stays full until the last FADE_S of it.
    move(door, _depth * 0.8, storm ? 2.0 * FADE_S : ENTER_S);
    _fade_s = storm ? FADE_S : ENTER_S;
}

bool SimpleGuestView::tick_fade(double frame_s)
{
    if (_fade_s < 0.0)
        return false;
    _fade_s -= frame_s;
    // The caller has to remove the view when this turns true: once the timer is below zero, it
    // reads as no fade at all, both here and in opacity.
    return _fade_s <= 0.0;
}

double SimpleGuestView::opacity() const
{
    if (_fade_s < 0.0)
        return 1.0;
    return std::clamp(_fade_s / FADE_S, 0.0, 1.0);
}

void SimpleGuestView::animate(double frame_s)
{
    // The clock runs even when no move does, because the warning blink of a seated guest uses it
    // too.
    _walk_clock_s += frame_s;
    if (_progress >= 1.0)
        return;
    // A move without duration ends at once instead of dividing by zero.
    _progress = _move_s > 0.0 ? std::min(1.0, _progress + frame_s / _move_s) : 1.0;
    // Stepped hops: four poses per arc (rising, top, falling, landed), not a smooth glide.
    double arcs = std::max(1.0, std::round(_move_s / HOP_S));
    double steps = 4.0 * arcs;
    // Rounding up to a step holds each pose until the next. For a move of two hops there are 8
    // steps, so progress 0.3 becomes 2.4, then 3, and t is 0.375.
    double t = std::ceil(_progress * steps) / steps;
    _depth = _depth_from + (_depth_to - _depth_from) * t;
    Vec2 p = Vec2::lerp(_from, _to, t);
    // The phase is the place within the current arc: t = 0.375 over two arcs gives 0.75, where the
    // sine lifts the guest by about 0.71 of the full height. Each arc ends at phase 0, on the
    // ground line.
    double phase = t * arcs - std::floor(t * arcs);
    p.y -= std::sin(M_PI * phase) * HOP_ARC_PX * _depth;
    // The last pose takes the target itself, so no rounding error from the sine or the blend
    // remains.
    _pos = _progress >= 1.0 ? _to : p;
}

void SimpleGuestView::draw(DrawList& list, int layer) const
{
    double a = opacity();
    if (a <= 0.0)
        return;
    double u = 40.0 * _depth; // pixels per metre
    if (seated())
        draw_seated(list, layer, _pos, u, a);
    else
        draw_walking(list, layer, _pos, u, a);
}

void SimpleGuestView::draw_seated(DrawList& list, int layer, Vec2 p, double u, double a) const
{
    // Turned toward the counter: up and to the left for the near side, to the right for the far.
    double f = side == 1 ? -1.0 : 1.0;
    Color legs = fade(Palette::color("indigo_1"), a);
    Color body = fade(_frozen ? Palette::color("turquoise_3") : _body, a);
    Color skin = fade(_skin, a);
    Color hair = fade(_hair, a);
    bool cheer = _satisfied;
    bool hit = _hit_s > 0.0;
    Vec2 hip = {p.x, p.y - STOOL_TOP_M * u};
    // A hit shifts the shoulders against the facing direction, so the guest rocks back from the
    // counter.
    double lean = hit ? -0.08 * u * f : 0.0;
    Vec2 knee = {hip.x + f * 0.34 * u, hip.y + 0.02 * u};
    Vec2 foot = {knee.x + f * 0.04 * u, p.y - 0.28 * u};
    list.line(layer, hip, knee, legs, 0.15 * u);
    // Each part gets the same sorting height, the guest's base line, so the figure is ordered
    // against others as a whole. The call concerns the shape added last and so has to follow each
    // one.
    list.sort_last_at(p.y);
    list.line(layer, knee, foot, legs, 0.11 * u);
    list.sort_last_at(p.y);
    Vec2 shoulder = {hip.x + f * 0.05 * u + lean, hip.y - 0.52 * u};
    list.polygon(layer,
                 {{hip.x - f * 0.13 * u, hip.y + 0.03 * u},
                  {hip.x + f * 0.14 * u, hip.y + 0.03 * u},
                  {shoulder.x + f * 0.12 * u, shoulder.y},
                  {shoulder.x - f * 0.15 * u, shoulder.y + 0.02 * u}},
                 body);
    list.sort_last_at(p.y);
    // Arms rest on the counter, or go up when the drink did its job.
    Vec2 hand = cheer ? Vec2{shoulder.x + f * 0.12 * u, shoulder.y - 0.4 * u}
                      : Vec2{shoulder.x + f * 0.42 * u, shoulder.y + (_sipping ? -0.12 * u : 0.16 * u)};
    // The hand is 0.4 u above the shoulder when cheering, 0.12 u above when sipping and 0.16 u
    // below at rest; cheering is tested first and wins over sipping.
    list.line(layer, {shoulder.x, shoulder.y + 0.06 * u}, hand, body, 0.1 * u);
    list.sort_last_at(p.y);
    list.circle(layer, hand, 0.055 * u, skin, true);
    list.sort_last_at(p.y);
    Vec2 head = {shoulder.x + f * 0.02 * u, shoulder.y - 0.15 * u};
    list.circle(layer, head, 0.14 * u, skin, true);
    list.sort_last_at(p.y);
    list.ellipse(layer, {head.x - f * 0.03 * u, head.y - 0.06 * u}, 0.15 * u, 0.09 * u, hair, true);
    list.sort_last_at(p.y);
    draw_bubble(list, {head.x, head.y - 0.14 * u}, a);
}

void SimpleGuestView::draw_walking(DrawList& list, int layer, Vec2 p, double u, double a) const
{
    Color legs = fade(Palette::color("indigo_1"), a);
    Color body = fade(_storm ? Palette::color("coral_1") : _body, a);
    // The feet swing in opposite directions by up to 0.1 u, and a full cycle at 14 radians per
    // second takes about 0.45 s.
    double swing = std::sin(_walk_clock_s * 14.0) * 0.1 * u;
    Vec2 hip = {p.x, p.y - 0.85 * u};
    list.line(layer, hip, {p.x - swing, p.y}, legs, 0.13 * u);
    list.sort_last_at(p.y);
    list.line(layer, hip, {p.x + swing, p.y}, legs, 0.13 * u);
    list.sort_last_at(p.y);
    list.polygon(layer,
                 {{hip.x - 0.15 * u, hip.y}, {hip.x + 0.15 * u, hip.y}, {hip.x + 0.16 * u, hip.y - 0.55 * u},
                  {hip.x - 0.16 * u, hip.y - 0.55 * u}},
                 body);
    list.sort_last_at(p.y);
    Vec2 head = {hip.x, hip.y - 0.7 * u};
    list.circle(layer, head, 0.14 * u, fade(_skin, a), true);
    list.sort_last_at(p.y);
    list.ellipse(layer, {head.x, head.y - 0.06 * u}, 0.15 * u, 0.09 * u, fade(_hair, a), true);
    list.sort_last_at(p.y);
    // A guest on the way out no longer shows an order.
    if (!_leaving)
        draw_bubble(list, {head.x, head.y - 0.14 * u}, a);
}

void SimpleGuestView::draw_bubble(DrawList& list, Vec2 head, double a) const
{
    if (_satisfied)
        return;
    // One size on screen whatever the depth, so far orders stay readable. Drawn in the bubble
    // layer, above every figure of the lane.
    const int layer = BUBBLE_LAYER;
    Vec2 c = {head.x, head.y - 9.0};
    Color ink = Palette::color("ink").with_alpha(a);
    // The warning square is on for 0.2 s and off for 0.2 s.
    if (_warned && std::fmod(_walk_clock_s, 0.4) < 0.2)
        list.rect(layer, {c.x - 8.0, c.y - 8.0, 16.0, 16.0}, Palette::color("coral_2").with_alpha(a), true);
    list.circle(layer, c, 6.0, ink, true);
    list.circle(layer, c, 5.0, Palette::color("neutral_4").with_alpha(a), true);
    // A hidden order keeps its bubble but shows a neutral colour in place of the drink's.
    Color drink = _hide_order ? Palette::color("neutral_2") : DrinkLook::color(_content, _order);
    list.circle(layer, c, 3.5, drink.with_alpha(a), true);
    int pips = std::clamp(_max_segments, 0, MAX_PIPS);
    // Centres the row under the bubble: three pips 5 apart start at c.x - 5 and end at c.x + 5. A
    // maximum of zero or less draws none.
    double x0 = c.x - (pips - 1) * 2.5;
    for (int i = 0; i < pips; ++i)
    {
        Vec2 d = {x0 + i * 5.0, c.y + 9.0};
        list.circle(layer, d, 2.0, ink, true);
        // The first _segments pips are lit and the rest dim, so 2 of 3 shows two bright and one
        // dark.
        list.circle(layer, d, 1.3, (i < _segments ? Color{0.96, 0.75, 0.23, 1} : Color{0.35, 0.27, 0.22, 1}).with_alpha(a), true);
    }
}
