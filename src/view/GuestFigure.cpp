/*
 * Keeps and draws one guest with its order bubble. setup() clears all that an earlier guest left,
 * enter(), hop_to() and leave() start a move, sync() picks animation and marks from the guest's
 * state each tick, and animate() moves the figure between ticks. Drawing only reads the result:
 * everything hangs from one ground point and one depth scale, from which frame_origin() and
 * icon_root() derive the figure's and the bubble's places.
 */
#include "view/GuestFigure.hpp"

#include "content/Palette.hpp"
#include "engine/DrawList.hpp"
#include "run/AssetTable.hpp"
#include "sim/GuestState.hpp"
#include "view/Blink.hpp"
#include "view/GuestArt.hpp"
#include "view/LaneStage.hpp"

#include <algorithm>
#include <cmath>

namespace
{
// Animations anchored at the seat point and cut at the counter. One left out of this list is drawn
// standing on its feet.
const char* const SIT_ANIMS[] = {"sit", "sip", "hit", "warning", "happy"};
const Color PIP_FULL{0.96, 0.75, 0.23, 1.0};
const Color PIP_EMPTY{0.35, 0.27, 0.22, 1.0};
const Color FROZEN_TINT{0.7, 0.85, 1.25, 1.0};
// A blackout turns the figure into a dark shape against the dimmed room.
const Color SILHOUETTE_TINT{0.1, 0.08, 0.2, 1.0};

void centred(DrawList& list, int layer, const Picture& pic, Vec2 centre, double scale,
             Color tint = {1, 1, 1, 1})
{
    double w = pic.display_w() * scale, h = pic.display_h() * scale;
    list.picture(layer, pic, {}, {centre.x - w / 2, centre.y - h / 2, w, h}, tint);
}
} // namespace

std::string GuestFigure::order_icon(AssetCache& assets, const std::string& order, bool high_contrast)
{
    // The order becomes part of an asset path, so a name with a slash or a dot is not looked up.
    if (order.empty() || order.find_first_of("/.") != std::string::npos)
        return UNKNOWN_ICON;
    std::string path = AssetTable::ui("icon_" + order + (high_contrast ? "_hc" : ""));
    // A missing high-contrast picture gives the unknown icon, not the order's plain one.
    return assets.picture(path) ? path : UNKNOWN_ICON;
}

void GuestFigure::setup(const GuestState& guest, std::shared_ptr<const FrameSet> frames, bool high_contrast)
{
    id = guest.id;
    lane = guest.lane;
    _pair_id = guest.pair_id;
    // Below 0 means that the guest is not leaving; seated() and tick_fade() rely on it.
    _fade = -1.0;
    _alpha = 1.0;
    _frames = std::move(frames);
    _anim.set_frames(_frames);
    _pics.full = _assets.made("guest_pip_full", [] { return GuestArt::dot(PIP_FULL); });
    _pics.empty = _assets.made("guest_pip_empty", [] { return GuestArt::dot(PIP_EMPTY); });
    _pics.ring = _assets.made("guest_ring", [] { return GuestArt::ring(20, PIP_FULL); });
    _pics.bubble = _assets.picture(AssetTable::ui("order_bubble"));
    _pics.link = _assets.picture(AssetTable::ui("twin_link"));
    _pics.ribbon = _assets.picture(AssetTable::ui("ribbon_x2"));
    _pics.badges = _assets.frames(AssetTable::badge_set());

    // Measured on the first seated frame; the cut row is kept relative to a frame's own top, so it
    // holds for whichever frame is drawn and never for the previous guest's set.
    _sit_size = {};
    _figure_h = _head_x = _cut_row = 0.0;
    _seat_pt = {};
    if (_frames)
        if (const FrameSet::Frame* first = GuestArt::first_frame(*_frames, "sit"))
        {
            _sit_size = {first->src.w, first->src.h};
            _figure_h = GuestArt::figure_height(_assets, _frames, "sit");
            _head_x = GuestArt::head_x(_assets, _frames, "sit");
            _seat_pt = GuestArt::seat_point(_assets, _frames, "sit");
            // A result of 0 or of the full height means no cut: draw() then paints the figure in
            // one piece.
            _cut_row = std::clamp(_seat_pt.y - LEGS_CUT_PX, 0.0, first->src.h);
        }

    _hop_t = 1.0;
    // Lets the first hop_to() through however near its target is.
    _has_seat = false;
    _depth = _depth_from = _depth_to = 1.0;
    _mirrored = false;
    _hit = 0.0;
    _blackout = _frozen = _satisfied = false;
    play("hop");

    // Must precede set_order(), which builds the icon's path from it.
    _high_contrast = high_contrast;
    set_order(guest.order);
    // A marked guest that wears no fan badge and is no double order (a cup wave guest) still
    // shows that it counts for more.
    _badge = !guest.badge.empty() || !guest.marked || guest.double_order >= 0 ? guest.badge : MARKED_BADGE;
    _ribbon = guest.double_order >= 0;
    _ring = guest.def && guest.def->wrong_gain == 0;
    // The number of pips is fixed here; sync() only changes how many are full, clamped to this
    // count.
    _pips = std::clamp(guest.max_segments, 0, MAX_PIPS);
    _full_pips = std::clamp(guest.segments, 0, _pips);
    _warning_visible = false;
    _bubble_visible = true;
    cur_x = guest.x;
}

// Starts from wherever the figure is now, so a hop broken off midway bends to its new target
// without a jump. `seconds` must be above 0, as animate() divides by it.
void GuestFigure::start_hop(Vec2 target, double depth, double seconds)
{
    _hop_from = _pos;
    _hop_to = target;
    _hop_t = 0.0;
    _hop_s = seconds;
    _depth_from = _depth;
    _depth_to = depth;
}

void GuestFigure::enter(Vec2 door, Vec2 seat, double depth)
{
    // Position and depth are set before start_hop(), which takes them as its start: the guest
    // enters at 80 % of its seat's scale and grows on the way.
    _depth = depth * 0.8;
    _pos = door;
    _seat = seat;
    _has_seat = true;
    start_hop(seat, depth, ENTER_S);
    _mirrored = seat.x > door.x;
}

void GuestFigure::hop_to(Vec2 seat, double depth, int seat_side)
{
    // A side given during a hop is not taken; it needs another call after the landing.
    if (seat_side != side && !hopping())
        side = seat_side;
    // Repeated calls with the same seat, within half a pixel, must not restart the hop.
    if (_has_seat && std::hypot(seat.x - _seat.x, seat.y - _seat.y) <= 0.5)
        return;
    _seat = seat;
    _has_seat = true;
    start_hop(seat, depth, HOP_S);
}

// A set without the animation shows "walk" instead, and since that is no seated one, the figure
// then stands on the ground point.
void GuestFigure::play(const std::string& name)
{
    if (_frames && !_frames->find(name))
        _anim.play("walk");
    else
        _anim.play(name);
}

bool GuestFigure::seated() const
{
    if (hopping() || _fade >= 0.0)
        return false;
    const std::string& cur = _anim.current();
    return std::any_of(std::begin(SIT_ANIMS), std::end(SIT_ANIMS), [&](const char* n) { return cur == n; });
}

void GuestFigure::sync(const GuestState& guest, double dt, bool blackout, bool always_show_orders)
{
    const bool hidden = blackout && !always_show_orders && guest.reveal_timer_s <= 0.0;
    _shown_icon = hidden ? UNKNOWN_ICON : _order_icon;
    _blackout = blackout;
    // Only a full stop counts as frozen; a guest that is merely slowed keeps its normal tint.
    _frozen = guest.slow_timer_s > 0.0 && guest.slow_factor <= 0.0;
    cur_x = guest.x;
    _full_pips = std::clamp(guest.segments, 0, _pips);
    _hit -= dt;
    _satisfied = guest.satisfied;

    // The first match wins, so a hit during a hop shows only if its timer outlasts the hop.
    if (hopping())
        play("hop");
    else if (guest.satisfied)
        play("happy");
    else if (_hit > 0.0)
        play("hit");
    else if (guest.sip_timer_s > 0.0)
        play("sip");
    else if (guest.warned)
        play("warning");
    else
        play("sit");

    // In a hop the facing set by enter() or an earlier sync stays; the seat's side decides only
    // after landing.
    if (!hopping())
        _mirrored = side == 0;
    // Nothing here turns the bubble on again; that waits for the next setup().
    if (guest.satisfied)
        _bubble_visible = false;
    _warning_visible = guest.warned && !guest.satisfied && Blink::on();
    // The colour changes every two half periods: were a half period 250 ms, the first 500 ms would
    // be one colour and the next 500 ms the other.
    const bool first_half = (Blink::now_ms() / (2 * Blink::HALF_PERIOD_MS)) % 2 == 0;
    _warning_color = Palette::color(Blink::reduced || first_half ? "coral_2" : "neutral_4");
}

void GuestFigure::leave(Vec2 door, bool storm)
{
    _bubble_visible = false;
    // Holds only while sync() is no longer called for this guest, since that would pick "hop" for
    // the whole move.
    play(storm ? "storm" : "hop");
    _mirrored = door.x > _pos.x;
    // A storming guest has faded out about half way to the door, while a calm one disappears just
    // as it arrives.
    start_hop(door, _depth, storm ? 2.0 * FADE_S : ENTER_S);
    _fade = storm ? FADE_S : ENTER_S;
}

bool GuestFigure::tick_fade(double frame_s)
{
    if (_fade < 0.0)
        return false;
    _fade -= frame_s;
    _alpha = std::clamp(_fade / FADE_S, 0.0, 1.0);
    // Act on true at once: the fade has usually dropped below 0 by then, which the next call reads
    // as not leaving.
    return _fade <= 0.0;
}

void GuestFigure::on_hit()
{
    _hit = HIT_S;
}

void GuestFigure::set_order(const std::string& order)
{
    _order = order;
    _order_icon = order_icon(_assets, order, _high_contrast);
    // Shows the real icon until the next sync, which hides it again in a blackout.
    _shown_icon = _order_icon;
}

void GuestFigure::set_high_contrast(bool on)
{
    if (on == _high_contrast)
        return;
    _high_contrast = on;
    // Compared before the path changes, so an order hidden by a blackout stays hidden when the
    // contrast is switched.
    bool shown = _shown_icon == _order_icon;
    _order_icon = order_icon(_assets, _order, _high_contrast);
    if (shown)
        _shown_icon = _order_icon;
}

void GuestFigure::animate(double frame_s)
{
    if (hopping())
    {
        _hop_t = std::min(1.0, _hop_t + frame_s / _hop_s);
        // A long move is split into several arcs of about HOP_S each: three times that length
        // gives three.
        const double arcs = std::max(1.0, std::round(_hop_s / HOP_S));
        const double steps = HOP_STEPS * arcs;
        // Stepped, not smooth: each arc shows four poses (rising, top, falling, landed).
        const double t = std::ceil(_hop_t * steps) / steps;
        _depth = _depth_from + (_depth_to - _depth_from) * t;
        // The place within the current arc. With one arc of four steps, a _hop_t of 0.3 rounds up
        // to 0.5, the top; at a landing the phase is 0, so nothing lifts the figure.
        const double phase = t * arcs - std::floor(t * arcs);
        _pos = Vec2::lerp(_hop_from, _hop_to, t) - Vec2{0.0, std::sin(M_PI * phase) * HOP_ARC * _depth};
        if (_hop_t >= 1.0)
        {
            // Set outright, so rounding in the sine cannot leave the figure slightly off its seat.
            _pos = _hop_to;
            _depth = _depth_to;
        }
    }
    _anim.advance(frame_s);
}

Vec2 GuestFigure::frame_origin(const FrameSet::Frame& frame) const
{
    const double fw = frame.src.w, fh = frame.src.h;
    if (seated())
    {
        // Mirroring moves the seat point to the other side: 60 in a frame 100 wide becomes 40.
        const double sx = _mirrored ? fw - _seat_pt.x : _seat_pt.x;
        return _pos - Vec2{sx * _depth, (STOOL_TOP_PX + _seat_pt.y) * _depth};
    }
    return _pos - Vec2{fw / 2.0 * _depth, fh * _depth};
}

Vec2 GuestFigure::icon_root() const
{
    const FrameSet::Frame* frame = _anim.frame();
    Vec2 size = frame ? Vec2{frame->src.w, frame->src.h} : _sit_size;
    Vec2 origin = frame ? frame_origin(*frame) : _pos - Vec2{size.x / 2.0 * _depth, size.y * _depth};
    const double head = seated() ? (_mirrored ? -_head_x : _head_x) : 0.0;
    // Skips the clear rows above the figure: a frame of 120 with a figure of 90 puts the top 30
    // lower, times the depth. Without a measured height the frame's own top is used.
    const double top = origin.y + (size.y - (_figure_h > 0.0 ? _figure_h : size.y)) * _depth;
    // The gap stays 16 pixels down to a depth of 0.3 and shrinks below that: at 0.15 it is 8.
    return {origin.x + (size.x / 2.0 + head) * _depth, top - 16.0 / std::max(0.3, _depth) * _depth};
}

void GuestFigure::draw(DrawList& list, int layer) const
{
    const FrameSet::Frame* frame = _anim.frame();
    if (frame && frame->picture)
    {
        // A blackout outranks the frozen tint, which would give away the guest's state.
        Color tint = _blackout ? SILHOUETTE_TINT : (_frozen ? FROZEN_TINT : Color{1, 1, 1, 1});
        tint.a = _alpha;
        const Vec2 o = frame_origin(*frame);
        const Rect src = frame->src;
        const double d = _depth;
        // Drawn in the inner guests' layer or above, a seated figure is in front of its counter.
        if (seated() && layer >= LaneStage::LAYER_INNER_GUESTS && _cut_row > 0.0 && _cut_row < src.h)
        {
            // In front of the counter: the upper body here, the legs just behind the counter.
            list.picture(layer, *frame->picture, {src.x, src.y, src.w, _cut_row},
                         {o.x, o.y, src.w * d, _cut_row * d}, tint, _mirrored);
            // Starts at the very row where the upper part ends, in source and on screen, so the
            // two layers meet without a gap.
            list.picture(LaneStage::LAYER_COUNTERS - 1, *frame->picture,
                         {src.x, src.y + _cut_row, src.w, src.h - _cut_row},
                         {o.x, o.y + _cut_row * d, src.w * d, (src.h - _cut_row) * d}, tint, _mirrored);
        }
        else
        {
            list.picture(layer, *frame->picture, src, {o.x, o.y, src.w * d, src.h * d}, tint, _mirrored);
        }
    }
    if (!_bubble_visible || _alpha <= 0.0)
        return;

    const Pictures& pics = _pics;
    // The whole bubble shares one layer, so the order of the calls below decides what covers what:
    // the warning lies over the bubble but under the icon.
    const int top = layer + ICON_Z;
    const Vec2 c = icon_root();
    const double s = ICON_SCALE;
    if (pics.bubble)
    {
        // The bubble's round body is centred one pixel above the middle of its width.
        const double w = pics.bubble->display_w(), h = pics.bubble->display_h();
        // Placed by its width alone, so a tail below does not shift it: a width of 32 starts 16
        // left of and 15 above the centre, times the scale.
        list.picture(top, *pics.bubble, {}, {c.x - w / 2 * s, c.y - (w / 2 - 1) * s, w * s, h * s});
    }
    if (_warning_visible)
        list.rect(top, {c.x - 10.0 * s, c.y - 10.0 * s, 20.0 * s, 20.0 * s}, _warning_color, true);
    if (_ring && pics.ring)
        centred(list, top, *pics.ring, c, s);
    if (auto icon = _assets.picture(_shown_icon))
        centred(list, top, *icon, c, s);
    if (_pair_id >= 0 && pics.link)
        centred(list, top, *pics.link, c + Vec2{-12.0 * s, 0.0}, s);
    if (!_badge.empty() && pics.badges)
        if (const FrameSet::Animation* a = pics.badges->find(_badge); a && !a->frames.empty())
        {
            const FrameSet::Frame& f = a->frames.front();
            Vec2 at = c + Vec2{12.0 * s, 0.0};
            list.picture(top, *f.picture, f.src,
                         {at.x - f.src.w * s / 2, at.y - f.src.h * s / 2, f.src.w * s, f.src.h * s});
        }
    if (_ribbon && pics.ribbon)
        centred(list, top, *pics.ribbon, c + Vec2{0.0, -12.0 * s}, s);
    // The pips ride above the bubble: below it they sat on the guest's head, read as hair and hid
    // a boss's face.
    const double pip_y = (_ribbon && pics.ribbon ? -19.0 : -14.0) * s;
    for (int i = 0; i < _pips; ++i)
    {
        const auto& dot = i < _full_pips ? pics.full : pics.empty;
        // Pips stand 5 apart around the centre: three lie at -5, 0 and 5, two at -2.5 and 2.5,
        // with the full ones first.
        centred(list, top, *dot, c + Vec2{(i * 5.0 - (_pips - 1) * 2.5) * s, pip_y}, s);
    }
}
