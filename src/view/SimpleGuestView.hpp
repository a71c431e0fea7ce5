#pragma once

#include "content/Color.hpp"
#include "view/GuestView.hpp"

#include <string>

class GameContent;

// A guest drawn from a few shapes: a seated person on a stool, turned toward the counter, with the
// order in a bubble over the head and pips for the drinks still wanted. It is what the stage uses
// until a richer figure is plugged in through its factory.
class SimpleGuestView : public GuestView
{
public:
    static constexpr double HOP_S = 0.28;
    static constexpr double HOP_ARC_PX = 7.0;
    static constexpr double ENTER_S = 0.7;
    static constexpr double FADE_S = 0.3;
    static constexpr double STOOL_TOP_M = 0.88;
    static constexpr double HIT_S = 0.15;
    static constexpr int MAX_PIPS = 8;

    explicit SimpleGuestView(const GameContent& content);

    void setup(const GuestState& guest, std::shared_ptr<const FrameSet> frames, bool high_contrast) override;
    void enter(Vec2 door, Vec2 seat, double depth) override;
    void hop_to(Vec2 seat, double depth, int seat_side) override;
    void sync(const GuestState& guest, double dt, bool blackout, bool always_show_orders) override;
    void leave(Vec2 door, bool storm) override;
    bool tick_fade(double frame_s) override;
    void on_hit() override { _hit_s = HIT_S; }
    void set_order(const std::string& order) override { _order = order; }
    void animate(double frame_s) override;
    void draw(DrawList& list, int layer) const override;

    Vec2 position() const { return _pos; }
    bool seated() const { return !_leaving && _progress >= 1.0; }
    double opacity() const;

private:
    void move(Vec2 to, double depth, double seconds);
    void draw_seated(DrawList& list, int layer, Vec2 p, double u, double a) const;
    void draw_walking(DrawList& list, int layer, Vec2 p, double u, double a) const;
    void draw_bubble(DrawList& list, Vec2 head, double a) const;

    const GameContent& _content;
    std::string _type;
    std::string _order;
    Color _body;
    Color _skin;
    Color _hair;
    Vec2 _from;
    Vec2 _to;
    Vec2 _pos;
    Vec2 _seat{-1e9, -1e9};
    double _depth_from = 1.0;
    double _depth_to = 1.0;
    double _depth = 1.0;
    double _progress = 1.0;
    double _move_s = HOP_S;
    double _walk_clock_s = 0.0;
    double _fade_s = -1.0;
    double _hit_s = 0.0;
    bool _leaving = false;
    bool _storm = false;
    bool _satisfied = false;
    bool _warned = false;
    bool _sipping = false;
    bool _hide_order = false;
    int _segments = 0;
    int _max_segments = 0;
    bool _frozen = false;
};
