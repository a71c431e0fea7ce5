/*
 * Places the touch buttons in the columns beside the playfield, turns finger presses into commands
 * and mirrors the simulation's house move charge on its button. Binding to a level sets icons,
 * captions and which drinks exist; arranging then computes the rects and whether they fit, which
 * decides if anything is drawn or accepts touches. Commands go into the router's touch queue, not
 * straight to the simulation. Each holding finger is remembered until it lifts, so that its button
 * can be let go.
 */
#include "view/TouchControls.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "engine/AssetCache.hpp"
#include "engine/FrameSet.hpp"
#include "run/AssetTable.hpp"
#include "sim/GlassRules.hpp"
#include "sim/HouseMove.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimEvent.hpp"
#include "sim/SimEvents.hpp"
#include "view/InputRouter.hpp"
#include "view/Layout.hpp"
#include "view/Proj.hpp"

#include <algorithm>
#include <cmath>

// Each read passes the struct's own default as the fallback, so the defaults live in Tuning alone.
TouchControls::Tuning TouchControls::read_tuning(const Json& tuning)
{
    const Json& t = JsonRead::opt_object(tuning, "touch");
    Tuning out;
    out.button_normal = JsonRead::opt_number(t, "button_normal", out.button_normal);
    out.button_large = JsonRead::opt_number(t, "button_large", out.button_large);
    out.large_min_column = JsonRead::opt_number(t, "large_min_column", out.large_min_column);
    out.gap = JsonRead::opt_number(t, "gap", out.gap);
    out.edge_margin = JsonRead::opt_number(t, "edge_margin", out.edge_margin);
    out.pause_size = JsonRead::opt_number(t, "pause_size", out.pause_size);
    out.haptic_serve_ms = JsonRead::opt_int(t, "haptic_serve_ms", out.haptic_serve_ms);
    out.haptic_life_ms = JsonRead::opt_int(t, "haptic_life_ms", out.haptic_life_ms);
    out.min_column = JsonRead::opt_number(t, "min_column", out.min_column);
    return out;
}

// The playfield spans x from 0 to PLAYFIELD_W, so the left column is as wide as the safe area
// reaches below 0. With safe.x at -100 and 80 pixels free on the right, the result is 80. A safe
// area that starts or ends inside the playfield gives 0.
double TouchControls::column_width(Vec2 origin, Vec2 view_size, Rect safe)
{
    (void)view_size;
    (void)origin;
    double left = 0.0 - safe.x;
    double right = safe.x + safe.w - Layout::PLAYFIELD_W;
    return std::max(0.0, std::min(left, right));
}

TouchControls::TouchControls(AssetCache& assets, const Proj& proj, Tuning tuning)
    : _assets(assets), _proj(proj), _tuning(tuning), _buttons(COUNT)
{
    _buttons[PAUSE].shape = TouchButton::Shape::SQUARE;
    _buttons[PAUSE].tint = "teal";
    _buttons[PAUSE].glyph = "pause";
    _buttons[PAUSE].command = {{"pause", true}};
    _buttons[CATCH].shape = TouchButton::Shape::SQUARE;
    _buttons[CATCH].tint = "teal";
    _buttons[CATCH].command = {{"catch", true}};
    _buttons[HOUSE].shape = TouchButton::Shape::OCTAGON;
    _buttons[HOUSE].tint = "terra";
    _buttons[HOUSE].command = {{"house", true}};
    // Serve commands carry the drink's index from 0, the same index bind uses to choose the icon.
    for (int i = 0; i < 3; ++i)
        _buttons[DRINK_1 + i].command = {{"serve", i}};
    // The catch button borrows the first frame of the empty glass's slide animation. Without those
    // frames it keeps only its caption.
    if (auto glass = _assets.frames(AssetTable::frames("glass_empty")))
        if (const FrameSet::Animation* slide = glass->find("slide"); slide && !slide->frames.empty())
        {
            _buttons[CATCH].icon = slide->frames.front().picture;
            _buttons[CATCH].icon_src = slide->frames.front().src;
        }
}

// Prepares the buttons for a level. The house id has to be set before the captions are made, since
// the house caption is looked up by it. Held fingers are dropped, so no press carries over from
// the level before.
void TouchControls::bind(const GameContent& content, const LevelSim& sim)
{
    const auto& drinks = content.drink_ids;
    for (int i = 0; i < 3; ++i)
    {
        TouchButton& b = _buttons[DRINK_1 + i];
        // Visibility is settled first because it guards the index: with two drinks the third
        // button is hidden and drinks[2] is not read.
        b.visible = i < static_cast<int>(drinks.size());
        b.icon = b.visible ? _assets.picture(AssetTable::ui("icon_" + drinks[i])) : nullptr;
    }
    _catch_hidden = GlassRules::auto_catch_always(content);
    _house_id = sim.house ? sim.house->id : "";
    _buttons[HOUSE].icon =
        _house_id.empty() ? nullptr : _assets.picture(AssetTable::icon("house_" + _house_id + "_hud"));
    // With no house move the charge is -1, which draws no ring; otherwise it starts empty.
    _buttons[HOUSE].charge = _house_id.empty() ? -1.0 : 0.0;
    release_all();
    captions();
}

void TouchControls::captions()
{
    // Without a text function the key itself becomes the caption.
    auto text = [this](const std::string& key) { return _text ? _text(key) : key; };
    _buttons[CATCH].caption = text("touch.catch");
    _buttons[HOUSE].caption = _house_id.empty() ? text("touch.house") : text("house." + _house_id + ".name");
}

void TouchControls::set_options(Options options)
{
    _options = options;
    // Before the first layout the view has no width and there is nothing to arrange; the options
    // are kept for when it comes.
    if (_view.x > 0)
        arrange(_origin, _view, safe_rect(_origin, _view));
}

// Converts the view to playfield pixels, where its left edge lies at -origin.x. An origin x of 150
// with a left inset of 30 gives a safe x of -120, so a left column 120 wide. Insets larger than
// the view give a size of 0, not a negative one.
Rect TouchControls::safe_rect(Vec2 origin, Vec2 view_size) const
{
    const auto& [l, t, r, b] = safe_insets;
    return {-origin.x + l, -origin.y + t, std::max(0.0, view_size.x - l - r),
            std::max(0.0, view_size.y - t - b)};
}

void TouchControls::layout(Vec2 origin, Vec2 window_size)
{
    arrange(origin, window_size, safe_rect(origin, window_size));
}

void TouchControls::arrange(Vec2 origin, Vec2 view_size, Rect safe)
{
    _origin = origin;
    _view = view_size;
    captions();
    _buttons[CATCH].visible = !_catch_hidden;
    _lanes = {0.0, Layout::LANE_TOP, Layout::PLAYFIELD_W, 4 * Layout::LANE_H};

    double column = column_width(origin, view_size, safe);
    double size = _tuning.button_normal;
    _large_fallback = false;
    // Large buttons need a column of at least large_min_column. With the defaults, a column of 100
    // falls back to 72-pixel buttons, which fit, and the flag reports that the option was not met.
    if (_options.large)
    {
        if (column < _tuning.large_min_column)
            _large_fallback = true;
        else
            size = _tuning.button_large;
    }
    _fits = column >= size;

    const double left_x = safe.x;
    const double left_w = 0.0 - safe.x;
    const double right_x = Layout::PLAYFIELD_W;
    const double right_w = safe.x + safe.w - Layout::PLAYFIELD_W;
    const bool drinks_left = _options.left_handed;
    // The left column starts at a negative x: one 120 wide starts at -120, and a 72-pixel button
    // in it at -96.
    auto centred = [](double x, double w, double size) { return x + (w - size) / 2; };
    const double drink_x = drinks_left ? centred(left_x, left_w, size) : centred(right_x, right_w, size);
    const double tool_x = drinks_left ? centred(right_x, right_w, size) : centred(left_x, left_w, size);
    const double mid = _lanes.y + _lanes.h / 2;
    auto place = [](TouchButton& b, double x, double y, double s) {
        b.rect = {std::floor(x), std::floor(y), s, s};
    };
    // Centres the stack of three on the lanes. With size 72 and gap 12 the tops lie at mid - 120,
    // mid - 36 and mid + 48, and the last button ends at mid + 120.
    for (int i = 0; i < 3; ++i)
        place(_buttons[DRINK_1 + i], drink_x, mid - (1.5 * size + _tuning.gap) + i * (size + _tuning.gap),
              size);
    place(_buttons[CATCH], tool_x, mid - _tuning.gap / 2 - size, size);
    // With catch hidden, the house button takes the middle of the column alone.
    place(_buttons[HOUSE], tool_x, _buttons[CATCH].visible ? mid + _tuning.gap / 2 : mid - size / 2, size);
    const double pause_x = drinks_left ? centred(right_x, right_w, _tuning.pause_size)
                                       : centred(left_x, left_w, _tuning.pause_size);
    place(_buttons[PAUSE], pause_x, std::max(safe.y, 0.0) + _tuning.edge_margin, _tuning.pause_size);
}

// Returns true when the touch was used here. A press is tried on the buttons first and then on the
// lanes; a lane tap is not recorded as held, so its release returns false.
bool TouchControls::handle(const Touch& touch, bool paused)
{
    if (!shown())
        return false;
    // Releases come before the pause test: a finger lifted while paused must still free its
    // button, or it would stay drawn as pressed.
    if (!touch.down)
    {
        auto it = _held.find(touch.finger);
        if (it == _held.end())
            return false;
        _buttons[static_cast<size_t>(it->second)].down = false;
        _held.erase(it);
        return true;
    }
    if (paused)
        return false;
    // The first button that contains the point wins, so this order settles any overlap.
    for (int i : {PAUSE, CATCH, HOUSE, DRINK_1, DRINK_2, DRINK_3})
    {
        TouchButton& b = _buttons[static_cast<size_t>(i)];
        if (!b.contains(touch.at))
            continue;
        _held[touch.finger] = i;
        b.down = true;
        // The command is queued at the press, not the release, so holding on adds nothing more.
        if (router)
            router->touch_queue.push_back(b.command);
        return true;
    }
    int lane = _proj.lane_at(touch.at);
    if (lane < 0)
        return false;
    if (router)
        router->touch_queue.push_back({{"move", lane}});
    return true;
}

void TouchControls::release_all()
{
    for (TouchButton& b : _buttons)
        b.down = false;
    _held.clear();
}

void TouchControls::on_event(const SimEvent& e)
{
    if (!vibrate)
        return;
    if (e.is(SimEvents::SERVE))
        vibrate(_tuning.haptic_serve_ms);
    else if (e.is(SimEvents::LIFE_LOST))
        vibrate(_tuning.haptic_life_ms);
}

void TouchControls::sync(const LevelSim& sim)
{
    if (!sim.house || _house_id.empty())
        return;
    const HouseMove& h = *sim.house;
    // A ready move shows a full ring and an active one an empty ring. In between, a charge of 3
    // out of 4 gives 0.75; the tiny lower bound keeps a required charge of 0 from dividing by
    // zero.
    _buttons[HOUSE].charge = h.is_ready()    ? 1.0
                             : h.is_active() ? 0.0
                                             : std::clamp(h.charge / std::max(h.required, 1e-9), 0.0, 1.0);
}

void TouchControls::draw(DrawList& list) const
{
    if (!shown())
        return;
    for (const TouchButton& b : _buttons)
        b.draw(list, LAYER, font);
}
