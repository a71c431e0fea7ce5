#pragma once

#include "engine/Vec2.hpp"

#include <memory>
#include <string>

class DrawList;
class FrameSet;
struct GuestState;

// What the lane stage asks of one guest's figure. The stage decides where a guest sits and in which
// layer; the figure walks in, hops between stools, shows its order, reacts and walks out. Figures
// are made by the stage's factory (LaneStage::set_guest_factory), so the game can swap in richer
// figures without the stage changing.
class GuestView
{
public:
    // Order bubbles go above every figure, counter and foreground of the stage.
    static constexpr int BUBBLE_LAYER = 30;

    virtual ~GuestView() = default;

    // A pooled figure takes on a newly spawned guest. `frames` may be null (no art for the type).
    virtual void setup(const GuestState& guest, std::shared_ptr<const FrameSet> frames,
                       bool high_contrast) = 0;
    // Walks in from the door to the seat; `depth` is the seat's perspective scale.
    virtual void enter(Vec2 door, Vec2 seat, double depth) = 0;
    // Called every tick with the seat the stage gave it; moves only when the seat changes.
    virtual void hop_to(Vec2 seat, double depth, int seat_side) = 0;
    virtual void sync(const GuestState& guest, double dt, bool blackout, bool always_show_orders) = 0;
    virtual void leave(Vec2 door, bool storm) = 0;
    // Every drawn frame while leaving; true once faded out and ready to go back to the pool.
    virtual bool tick_fade(double frame_s) = 0;
    virtual void on_hit() = 0;
    virtual void set_order(const std::string& order) = 0;
    // The high-contrast setting changed while the guest is seated.
    virtual void set_high_contrast(bool /*on*/) {}
    // Every drawn frame: hops, walks and animations on frame time.
    virtual void animate(double frame_s) = 0;
    // Draws the figure into `layer` (its order bubble may go higher).
    virtual void draw(DrawList& list, int layer) const = 0;

    // Where the figure stands now, and its order icons while they show (for bursts and barks).
    virtual Vec2 position() const { return {}; }
    virtual bool order_shown() const { return false; }
    virtual Vec2 order_centre() const { return {}; }
    virtual double order_scale() const { return 1.0; }

    int id = -1;
    int lane = 0;
    int side = 0;
    double cur_x = 0.0;
};
