/*
 * Keeps the visible side of a level: views for guests and items, the counters, the door and Vela,
 * all placed through _proj. setup() loads the room; spawned guests and items are then matched by
 * id with the level's state in sync(), which shifts each item's current position to its previous
 * one. interpolate() advances the animations and stores the fraction that draw() uses to blend
 * those two positions. A guest's view passes from _guests to _leaving and on to _guest_pool, from
 * where a later guest takes it again.
 */
#include "view/LaneStage.hpp"

#include "content/AssetName.hpp"
#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/PlayTuning.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"
#include "engine/DrawList.hpp"
#include "engine/FrameSet.hpp"
#include "run/AssetTable.hpp"
#include "sim/EventRuntime.hpp"
#include "sim/GlassRules.hpp"
#include "sim/LevelSim.hpp"
#include "sim/SimRules.hpp"
#include "view/Blink.hpp"
#include "view/CosmeticLook.hpp"
#include "view/DrinkLook.hpp"
#include "view/GuestFigure.hpp"
#include "view/Proj.hpp"

#include <cmath>

namespace
{
std::string art_dir()
{
    return ResourceRoot::assets_dir() + "/art/generated";
}
} // namespace

LaneStage::LaneStage(const GameContent& content, const Proj& proj, AssetCache& assets)
    : _content(content), _proj(proj), _assets(assets)
{
    // The default factory captures this stage, so the stage must stay at its address while the
    // factory is in use.
    _factory = [this] { return std::make_unique<GuestFigure>(_assets); };
}

void LaneStage::set_guest_factory(GuestFactory factory)
{
    // clear() moves the live views into the pool, so it has to run before the pool is emptied; the
    // other way round, views made by the old factory would be handed out again.
    clear();
    _guest_pool.clear();
    _factory = std::move(factory);
}

std::string LaneStage::room_dir(const std::string& bar_id)
{
    std::string own = art_dir() + "/room/" + bar_id;
    // A bar id is data: it may only name a folder directly under room/.
    bool plain = !bar_id.empty() && bar_id.find('/') == std::string::npos &&
                 bar_id.find('\\') == std::string::npos && bar_id != "." && bar_id != "..";
    // A bar's own folder counts only when it holds room.png; otherwise the whole set comes from
    // the default room, so pictures of two rooms are not mixed.
    if (plain && TextFile::exists(own + "/room.png"))
        return own;
    return art_dir() + "/room/default";
}

std::shared_ptr<Picture> LaneStage::picture(const std::string& path, bool required)
{
    // Optional pictures (foreground, icons, the coin) are simply absent when the art lacks them.
    if (!required && !TextFile::exists(path))
        return nullptr;
    return _assets.picture(path);
}

// Loads the layer directly and not through _assets, unlike picture(). An optional layer without a
// file gives null.
std::shared_ptr<Picture> LaneStage::room_layer(const std::string& path, bool required)
{
    if (!required && !TextFile::exists(path))
        return nullptr;
    return Picture::load(path);
}

std::shared_ptr<const FrameSet> LaneStage::frames(const std::string& name)
{
    // The cache keeps failures too, so a missing set is reported once and drawn plainly after that.
    return _assets.frames(art_dir() + "/frames/" + name);
}

void LaneStage::setup(const std::string& bar_id, int start_lane)
{
    clear();
    std::string dir = room_dir(bar_id);
    const PlayTuning play = PlayTuning::read(_content);
    for (int lane = 0; lane < static_cast<int>(lanes.size()); ++lane)
        lanes[lane].setup(lane, room_layer(fmt::format("{}/counter{}.png", dir, lane), true), play.geo);
    _front = room_layer(dir + "/front.png", false);
    door.load(_assets, dir);
    auto tip = picture(art_dir() + "/ui/tip.png", false);
    // With no coin picture the set stays null, and ItemView draws its plain coin.
    _coin = tip ? FrameSet::single(tip, "slide") : nullptr;
    vela.setup(frames("vela"), play.timing.lane_tween_s);
    place_vela(start_lane, true);
}

// Dresses what setup() has loaded, so it belongs after it: setup() loads the counters anew and
// would undo the change. The targets are addresses of the caller's room, the lanes' counters and
// the local outfit, which apply() can replace in place. Vela is therefore set up afterwards, with
// whatever outfit has become, and put back in her lane without a walk.
void LaneStage::wear(const Json& equipped, std::shared_ptr<Picture>& room)
{
    std::shared_ptr<const FrameSet> outfit = frames("vela");
    CosmeticLook::Targets targets;
    targets.walls.push_back(&room);
    for (LaneView& lane : lanes)
        targets.counters.push_back(&lane.counter);
    targets.vela = &outfit;
    CosmeticLook::apply(_assets, _content, equipped, targets);
    vela.setup(outfit, PlayTuning::read(_content).timing.lane_tween_s);
    place_vela(vela_lane, true);
}

void LaneStage::clear()
{
    // Moving the views out leaves null pointers in the map and the list, so each is emptied
    // straight after its loop.
    for (auto& [id, placed] : _guests)
        _guest_pool.push_back(std::move(placed.view));
    _guests.clear();
    for (Placed& placed : _leaving)
        _guest_pool.push_back(std::move(placed.view));
    _leaving.clear();
    drop_all_items();
    _shelf.clear();
    _helper.reset();
    _helper_lane = -1;
    dark = false;
}

void LaneStage::place_vela(int lane, bool instant)
{
    vela_lane = lane;
    vela.place(_proj.vela(lane), _proj.vela_scale(lane), instant);
}

void LaneStage::preview_order(int lane, const std::string& order, double in_s, bool high_contrast)
{
    // A lane out of range is ignored, and a negative time counts as zero.
    if (lane < 0 || lane >= static_cast<int>(lanes.size()))
        return;
    LaneView& view = lanes[static_cast<size_t>(lane)];
    view.preview_icon = _assets.picture(GuestFigure::order_icon(_assets, order, high_contrast));
    view.preview_timer_s = std::max(0.0, in_s);
}

Vec2 LaneStage::point(int lane, double x, double y) const
{
    return _proj.point(lane, x, y);
}

// Prefers a used view to a new one. The factory may return null, which spawn_guest() checks for.
std::unique_ptr<GuestView> LaneStage::take_guest_view()
{
    if (!_guest_pool.empty())
    {
        std::unique_ptr<GuestView> view = std::move(_guest_pool.back());
        _guest_pool.pop_back();
        return view;
    }
    return _factory();
}

void LaneStage::spawn_guest(const GuestState& guest, bool high_contrast)
{
    Placed placed;
    placed.view = take_guest_view();
    if (!placed.view)
        return;
    GuestView& view = *placed.view;
    view.setup(guest, guest.def ? frames(guest.def->sprite) : nullptr, high_contrast);
    int lane = guest.lane;
    view.lane = lane;
    // New guests start on the inner side, so outer comes out false here; seat() may move them
    // across at the next sync.
    view.side = 1 - _proj.outer_side(lane);
    placed.outer = view.side == _proj.outer_side(lane);
    int stool = _proj.stool_of(guest.x);
    view.enter(_proj.door(), _proj.seat(lane, view.side, stool), _proj.seat_scale(lane, view.side, stool));
    door.someone_passes();
    // An id already in use gives its old view back to the pool at once, without a walk to the
    // door. The assignment below would otherwise destroy that view.
    auto old = _guests.find(guest.id);
    if (old != _guests.end())
        _guest_pool.push_back(std::move(old->second.view));
    _guests[guest.id] = std::move(placed);
}

// The view leaves _guests at once, so guest() no longer finds the id and sync() no longer updates
// it. It lives on in _leaving, where interpolate() animates it until its fade ends.
void LaneStage::drop_guest(int id, bool storm)
{
    auto it = _guests.find(id);
    if (it == _guests.end())
        return;
    it->second.view->leave(_proj.door(), storm);
    door.someone_passes();
    _leaving.push_back(std::move(it->second));
    _guests.erase(it);
}

// Sets the lane and nothing more; the next sync() lets seat() choose a stool there and send the
// guest to it.
void LaneStage::move_guest(int id, int lane)
{
    if (GuestView* view = guest(id))
        view->lane = std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1);
}

GuestView* LaneStage::guest(int id)
{
    auto it = _guests.find(id);
    return it == _guests.end() ? nullptr : it->second.view.get();
}

const GuestView* LaneStage::guest(int id) const
{
    auto it = _guests.find(id);
    return it == _guests.end() ? nullptr : it->second.view.get();
}

std::vector<const GuestView*> LaneStage::guest_views() const
{
    std::vector<const GuestView*> out;
    for (const auto& [id, placed] : _guests)
        if (placed.view)
            out.push_back(placed.view.get());
    return out;
}

void LaneStage::spawn_item(int id, int lane, const std::string& look, double x, bool is_drink)
{
    // is_drink decides first; the look is compared with "coin" only for other items.
    ItemView::Kind kind = is_drink         ? ItemView::Kind::DRINK
                          : look == "coin" ? ItemView::Kind::COIN
                                           : ItemView::Kind::GLASS;
    std::shared_ptr<const FrameSet> set = kind == ItemView::Kind::COIN ? _coin : frames(look);
    // The prefix "drink_" has six characters, so "drink_ale" asks for the colour of "ale"; other
    // looks ask with an empty id.
    Color liquid = DrinkLook::color(_content, look.rfind("drink_", 0) == 0 ? look.substr(6) : "");
    // An id already present keeps its entry, and reset() overwrites it.
    _items[id].reset(id, std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1), kind, x, liquid,
                     std::move(set));
}

void LaneStage::drop_item(int id)
{
    _items.erase(id);
}

void LaneStage::drop_all_items()
{
    _items.clear();
}

// Both positions are set, so the item jumps to its new place; a glide across lanes would blend
// positions that belong to different counters.
void LaneStage::move_item(int id, int lane, double x)
{
    auto it = _items.find(id);
    if (it == _items.end())
        return;
    it->second.lane = std::clamp(lane, 0, static_cast<int>(lanes.size()) - 1);
    it->second.prev_x = x;
    it->second.cur_x = x;
}

const ItemView* LaneStage::item(int id) const
{
    auto it = _items.find(id);
    return it == _items.end() ? nullptr : &it->second;
}

Vec2 LaneStage::item_point(const ItemView& item) const
{
    // With positions 2.0 and 3.0 and a fraction of 0.25, the item stands at 2.25.
    return _proj.top(item.lane, item.prev_x + (item.cur_x - item.prev_x) * _fraction);
}

void LaneStage::show_shelf(const std::vector<std::string>& icon_ids)
{
    _shelf.clear();
    // Centres the row on x = 320 with 19 units between icons: three icons stand at 301, 320 and
    // 339.
    double x = 320.0 - (static_cast<double>(icon_ids.size()) - 1.0) * 19.0 / 2.0;
    for (const std::string& id : icon_ids)
    {
        // Shelf ids come from the run file; one that could name another folder draws nothing.
        if (!AssetName::safe_id(id))
            Log::warn(fmt::format("LaneStage: shelf icon id \"{}\" is not a plain id", id));
        else if (auto pic = picture(ResourceRoot::path() + "/" + AssetTable::icon(id), false))
            _shelf.push_back({pic, {x, 274.0}});
        // Steps on for a refused or absent icon too, so the others keep their places and a gap
        // remains.
        x += 19.0;
    }
}

// A negative lane takes the helper away.
void LaneStage::show_helper(int lane)
{
    _helper_lane = lane;
    _helper =
        lane >= 0 ? picture(ResourceRoot::path() + "/" + AssetTable::icon(HELPER_ICON), false) : nullptr;
}

void LaneStage::seat(Placed& placed, const GuestState& guest, std::set<std::pair<int, int>>& taken)
{
    // Two guests on one stool would overlap: the later one takes the next free seat nearby.
    GuestView& view = *placed.view;
    int lane = view.lane;
    int stool = _proj.stool_of(guest.x);
    int other = 1 - view.side;
    // Tried in this order: the guest's own stool, the next one, the one before, then the same
    // stool on the other side. If stool 2 is taken, that means 3, 1 and then 2 across. Stools
    // outside 0 to STOOLS - 1 are passed over.
    const std::pair<int, int> choices[] = {
        {view.side, stool}, {view.side, stool + 1}, {view.side, stool - 1}, {other, stool}};
    // If none of the choices is free, the guest keeps this slot and overlaps whoever sits there.
    std::pair<int, int> slot = {view.side, stool};
    for (const auto& choice : choices)
        if (choice.second >= 0 && choice.second < Proj::STOOLS && !taken.count(choice))
        {
            slot = choice;
            break;
        }
    taken.insert(slot);
    // The side picked here decides which guest layer draw() uses.
    placed.outer = slot.first == _proj.outer_side(lane);
    view.hop_to(_proj.seat(lane, slot.first, slot.second), _proj.seat_scale(lane, slot.first, slot.second),
                slot.first);
}

void LaneStage::set_high_contrast(bool on)
{
    for (auto& [id, placed] : _guests)
        placed.view->set_high_contrast(on);
}

// Brings the views in line with the level's state. It creates none: guests and items without a
// view are passed over, so they must have been spawned before. Each call moves an item's current
// position into prev_x, so calling it twice for one tick would leave both positions equal and stop
// the glide.
void LaneStage::sync(const LevelSim& sim, bool always_show_orders)
{
    std::set<int> alive;
    for (const LaneState& lane : sim.lanes)
    {
        for (const DrinkState& d : lane.drinks)
            alive.insert(d.id);
        for (const GlassState& g : lane.glasses)
            alive.insert(g.id);
    }
    // Items whose id is in no lane's drinks or glasses are removed. erase() returns the next
    // entry, which keeps the loop valid.
    for (auto it = _items.begin(); it != _items.end();)
        it = alive.count(it->first) ? std::next(it) : _items.erase(it);

    bool blackout = sim.events_rt && sim.events_rt->blackout();
    // An empty window: no x is both at least 0 and at most -1, so without glass rules nothing
    // glows.
    std::pair<double, double> window = {0.0, -1.0};
    for (const LaneState& lane : sim.lanes)
    {
        if (lane.index < 0 || lane.index >= static_cast<int>(lanes.size()))
            continue;
        bool alert = false;
        // Starts empty for each lane, so guests compete for seats only within their lane, and
        // those earlier in lane.guests choose first.
        std::set<std::pair<int, int>> taken;
        for (const GuestState& g : lane.guests)
        {
            auto it = _guests.find(g.id);
            if (it == _guests.end())
                continue;
            it->second.view->sync(g, sim.dt, blackout, always_show_orders);
            alert = alert || (g.warned && !g.satisfied);
            seat(it->second, g, taken);
        }
        lanes[lane.index].alert = alert;
        lanes[lane.index].dark = dark;
        // The counter follows the stage's own vela_lane, as last given to place_vela(), while the
        // catchable test below asks the level's.
        lanes[lane.index].vela_here = lane.index == vela_lane;
        for (const DrinkState& d : lane.drinks)
            if (auto it = _items.find(d.id); it != _items.end())
            {
                it->second.prev_x = it->second.cur_x;
                it->second.cur_x = d.x;
            }
        if (sim.rules && sim.rules->glasses)
            window = sim.rules->glasses->window(lane.index);
        for (const GlassState& g : lane.glasses)
            if (auto it = _items.find(g.id); it != _items.end())
            {
                it->second.prev_x = it->second.cur_x;
                it->second.cur_x = g.x;
                it->second.set_catchable(!dark && lane.index == sim.vela_lane && g.x >= window.first &&
                                         g.x <= window.second);
            }
    }
}

void LaneStage::interpolate(double fraction, double frame_s)
{
    // Kept within 0 to 1, so items are never drawn beyond their last two positions.
    _fraction = std::clamp(fraction, 0.0, 1.0);
    blink_on = Blink::on();
    for (auto& [id, placed] : _guests)
        placed.view->animate(frame_s);
    // Runs backwards because erase() shifts the later entries down; those have been handled
    // already, so none is skipped.
    for (size_t i = _leaving.size(); i-- > 0;)
    {
        _leaving[i].view->animate(frame_s);
        // Once the fade is over, the view goes to the pool before its emptied entry is erased.
        if (_leaving[i].view->tick_fade(frame_s))
        {
            _guest_pool.push_back(std::move(_leaving[i].view));
            _leaving.erase(_leaving.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (LaneView& lane : lanes)
        lane.animate(frame_s);
    for (auto& [id, item] : _items)
        item.anim.advance(frame_s);
    vela.animate(frame_s);
    door.animate(frame_s);
}

// Changes no state of the stage, so the same frame can be drawn again. The order of the calls
// matters only within a layer; the three layers set here are sorted by y, so nearer guests and
// items cover those behind.
void LaneStage::draw(DrawList& list) const
{
    list.set_y_sorted(LAYER_OUTER_GUESTS, true);
    list.set_y_sorted(LAYER_INNER_GUESTS, true);
    list.set_y_sorted(LAYER_ITEMS, true);
    door.draw(list, LAYER_DOOR);
    for (const LaneView& lane : lanes)
        lane.draw(list, LAYER_COUNTERS, _proj, blink_on);
    auto draw_guest = [&](const Placed& placed)
    { placed.view->draw(list, placed.outer ? LAYER_OUTER_GUESTS : LAYER_INNER_GUESTS); };
    for (const auto& [id, placed] : _guests)
        draw_guest(placed);
    for (const Placed& placed : _leaving)
        draw_guest(placed);
    for (const auto& [id, item] : _items)
    {
        // The same blend as in item_point(), worked out here because the scale needs x as well.
        double x = item.prev_x + (item.cur_x - item.prev_x) * _fraction;
        item.draw(list, LAYER_ITEMS, _proj.top(item.lane, x), _proj.top_scale(item.lane, x));
    }
    if (_front)
        list.picture_at(LAYER_FRONT, *_front, {0.0, 0.0});
    for (const auto& [pic, at] : _shelf)
        list.picture(LAYER_SHELF, *pic, {}, {at.x - 8.0, at.y - 8.0, 16.0, 16.0});
    vela.draw(list, LAYER_VELA);
    if (_helper && _helper_lane >= 0)
    {
        // The helper stands 18 units to the right of Vela's place in that lane and 16 above it,
        // with p at the middle of its feet. At a lane scale of 1, an icon 32 wide is drawn 32 *
        // 1.25 / 2 = 20 wide.
        Vec2 p = _proj.vela(_helper_lane) + Vec2{18.0, -16.0};
        double s = 1.25 * _proj.vela_scale(_helper_lane);
        double w = _helper->display_w() * s / 2.0;
        double h = _helper->display_h() * s / 2.0;
        list.picture(LAYER_VELA, *_helper, {}, {p.x - w / 2.0, p.y - h, w, h});
    }
}
