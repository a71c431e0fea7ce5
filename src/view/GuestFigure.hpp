#pragma once

#include "content/Color.hpp"
#include "engine/AssetCache.hpp"
#include "engine/FrameAnim.hpp"
#include "engine/Picture.hpp"
#include "view/GuestView.hpp"

#include <memory>
#include <string>

// The picture of one guest: walks in, hops from stool to stool as the guest advances, shows its
// order in a bubble with the markers that matter for play (pair link, badge, double order, a ring
// for guests a wrong drink does nothing for, need pips, the warning square), reacts to drinks and
// walks or storms out while it fades. Pooled: `setup` forgets everything of the previous guest.
class GuestFigure : public GuestView
{
public:
    static constexpr double HOP_S = 0.28;
    static constexpr int HOP_STEPS = 4;
    static constexpr double HOP_ARC = 7.0;
    static constexpr double ENTER_S = 0.7;
    static constexpr double FADE_S = 0.3;
    static constexpr double STOOL_TOP_PX = 35.2;
    static constexpr double LEGS_CUT_PX = 4.0;
    static constexpr double ICON_SCALE = 1.35;
    static constexpr int ICON_Z = 40;
    static constexpr double HIT_S = 0.15;
    static constexpr int MAX_PIPS = 8;

    explicit GuestFigure(AssetCache& assets) : _assets(assets) {}

    void setup(const GuestState& guest, std::shared_ptr<const FrameSet> frames, bool high_contrast) override;
    void enter(Vec2 door, Vec2 seat, double depth) override;
    void hop_to(Vec2 seat, double depth, int seat_side) override;
    void sync(const GuestState& guest, double dt, bool blackout, bool always_show_orders) override;
    void leave(Vec2 door, bool storm) override;
    bool tick_fade(double frame_s) override;
    void on_hit() override;
    void set_order(const std::string& order) override;
    void set_high_contrast(bool on) override;
    void animate(double frame_s) override;
    void draw(DrawList& list, int layer) const override;

    static std::string order_icon(AssetCache& assets, const std::string& order, bool high_contrast);
    static constexpr const char* UNKNOWN_ICON = "assets/art/generated/ui/icon_unknown.png";
    static constexpr const char* MARKED_BADGE = "marked";

    // What a player sees, for the view's tests and the bark layer.
    const std::string& animation() const { return _anim.current(); }
    const std::string& shown_icon() const { return _shown_icon; }
    bool bubble_visible() const { return _bubble_visible; }
    bool warning_visible() const { return _warning_visible; }
    Color warning_color() const { return _warning_color; }
    int pips() const { return _pips; }
    int full_pips() const { return _full_pips; }
    bool shows_link() const { return _pair_id >= 0; }
    bool shows_ribbon() const { return _ribbon; }
    bool shows_ring() const { return _ring; }
    const std::string& badge() const { return _badge; }
    bool hopping() const { return _hop_t < 1.0; }
    bool seated() const;
    bool mirrored() const { return _mirrored; }
    double alpha() const { return _alpha; }
    Vec2 position() const override { return _pos; }
    bool order_shown() const override { return _bubble_visible && _alpha > 0.0; }
    Vec2 order_centre() const override { return icon_root(); }
    double order_scale() const override { return ICON_SCALE; }
    double depth() const { return _depth; }
    // The row (display pixels from the frame's top) below which the legs go behind the counter.
    double cut_row() const { return _cut_row; }
    // The bubble's centre on screen.
    Vec2 icon_root() const;

private:
    void start_hop(Vec2 target, double depth, double seconds);
    void play(const std::string& name);
    Vec2 frame_origin(const FrameSet::Frame& frame) const;

    // The bubble's pictures, taken from the cache at every setup.
    struct Pictures
    {
        std::shared_ptr<Picture> full, empty, ring, bubble, link, ribbon;
        std::shared_ptr<const FrameSet> badges;
    };

    AssetCache& _assets;
    Pictures _pics;
    std::shared_ptr<const FrameSet> _frames;
    FrameAnim _anim;
    int _pair_id = -1;
    bool _high_contrast = false;
    std::string _order;
    std::string _order_icon;
    std::string _shown_icon;
    std::string _badge;
    bool _ribbon = false;
    bool _ring = false;
    int _pips = 0;
    int _full_pips = 0;
    bool _bubble_visible = true;
    bool _warning_visible = false;
    Color _warning_color;
    bool _blackout = false;
    bool _frozen = false;
    bool _satisfied = false;

    double _figure_h = 0.0;
    double _head_x = 0.0;
    Vec2 _seat_pt;
    Vec2 _sit_size;
    double _cut_row = 0.0;

    Vec2 _pos;
    Vec2 _hop_from;
    Vec2 _hop_to;
    double _hop_t = 1.0;
    double _hop_s = HOP_S;
    bool _has_seat = false;
    Vec2 _seat;
    double _depth = 1.0;
    double _depth_from = 1.0;
    double _depth_to = 1.0;
    bool _mirrored = false;

    double _fade = -1.0;
    double _alpha = 1.0;
    double _hit = 0.0;
};
