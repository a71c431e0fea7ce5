#pragma once

#include "content/Json.hpp"
#include "engine/AssetCache.hpp"
#include "engine/Picture.hpp"
#include "view/DoorView.hpp"
#include "view/GuestView.hpp"
#include "view/ItemView.hpp"
#include "view/LaneView.hpp"
#include "view/VelaView.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DrawList;
class GameContent;
class LevelSim;
class Proj;
struct GuestState;

// The level's room on screen: four counters with their stools, the door, the bartender, the seated
// guests and everything sliding on the counters. The game view tells it what each event adds,
// removes or moves; after each tick it follows the simulation (seats, positions, highlights), and
// every drawn frame it places sliding things between the last two ticks.
class LaneStage
{
public:
    // Drawing layers; within the guest and item layers lower things are drawn in front.
    static constexpr int LAYER_DOOR = 1;
    static constexpr int LAYER_OUTER_GUESTS = 2;
    static constexpr int LAYER_COUNTERS = 6;
    static constexpr int LAYER_ITEMS = 8;
    static constexpr int LAYER_INNER_GUESTS = 10;
    static constexpr int LAYER_FRONT = 20;
    static constexpr int LAYER_SHELF = 21;
    static constexpr int LAYER_VELA = 24;
    static constexpr double ITEM_SCALE = 0.55;
    // The helper bot's card icon is the bot itself, drawn at the counter it works.
    static constexpr const char* HELPER_ICON = "upg_helper_bot";

    using GuestFactory = std::function<std::unique_ptr<GuestView>()>;

    LaneStage(const GameContent& content, const Proj& proj, AssetCache& assets);

    // How guest figures are made; the default draws GuestFigure.
    void set_guest_factory(GuestFactory factory);
    // assets/art/generated/room/<bar>/ when it holds a room picture, else the default room.
    static std::string room_dir(const std::string& bar_id);

    // The room's full-screen layers (room, counters, foreground) are drawn one to one into the
    // playfield, so they stay at their stored size: at three texels per pixel every one of them
    // would be a scaled blit, which the software renderer pays for on every frame.
    static std::shared_ptr<Picture> room_layer(const std::string& path, bool required);

    void setup(const std::string& bar_id, int start_lane);
    // The worn looks on the counters, on Vela and on `room` (the room picture the view draws).
    void wear(const Json& equipped, std::shared_ptr<Picture>& room);
    void clear();

    void place_vela(int lane, bool instant);
    // A card shows the next guest's order at the lane's door `in_s` before they walk in.
    void preview_order(int lane, const std::string& order, double in_s, bool high_contrast);
    Vec2 point(int lane, double x, double y) const;

    void spawn_guest(const GuestState& guest, bool high_contrast);
    void drop_guest(int id, bool storm);
    void move_guest(int id, int lane);
    GuestView* guest(int id);
    const GuestView* guest(int id) const;
    // The seated and walking guests (not those leaving), in id order.
    std::vector<const GuestView*> guest_views() const;
    const Proj& proj() const { return _proj; }

    void spawn_item(int id, int lane, const std::string& look, double x, bool is_drink);
    void drop_item(int id);
    void drop_all_items();
    void move_item(int id, int lane, double x);
    const ItemView* item(int id) const;
    // Where an item is drawn now (after the last interpolation).
    Vec2 item_point(const ItemView& item) const;

    void show_shelf(const std::vector<std::string>& icon_ids);
    void show_helper(int lane);

    void sync(const LevelSim& sim, bool always_show_orders);
    // Seated guests change their order icons at once.
    void set_high_contrast(bool on);
    void interpolate(double fraction, double frame_s);
    void draw(DrawList& list) const;

    size_t guest_count() const { return _guests.size(); }
    size_t leaving_count() const { return _leaving.size(); }
    size_t item_count() const { return _items.size(); }

    std::array<LaneView, 4> lanes;
    VelaView vela;
    int vela_lane = 0;
    DoorView door;
    bool dark = false;
    // The shared blink phase, read once per drawn frame.
    bool blink_on = true;

private:
    struct Placed
    {
        std::unique_ptr<GuestView> view;
        bool outer = false;
    };

    std::shared_ptr<const FrameSet> frames(const std::string& name);
    std::shared_ptr<Picture> picture(const std::string& path, bool required);
    std::unique_ptr<GuestView> take_guest_view();
    void seat(Placed& placed, const GuestState& guest, std::set<std::pair<int, int>>& taken);

    const GameContent& _content;
    const Proj& _proj;
    AssetCache& _assets;
    GuestFactory _factory;
    std::map<int, Placed> _guests;
    std::vector<Placed> _leaving;
    std::vector<std::unique_ptr<GuestView>> _guest_pool;
    std::map<int, ItemView> _items;
    std::shared_ptr<Picture> _front;
    std::shared_ptr<const FrameSet> _coin;
    std::vector<std::pair<std::shared_ptr<Picture>, Vec2>> _shelf;
    std::shared_ptr<Picture> _helper;
    int _helper_lane = -1;
    double _fraction = 1.0;
};
