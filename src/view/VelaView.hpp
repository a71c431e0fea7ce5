#pragma once

#include "engine/FrameAnim.hpp"
#include "engine/Vec2.hpp"

#include <memory>
#include <string>

class DrawList;

// The bartender on screen: she glides to the lane she steps to and strikes short poses (serve,
// catch, hurt, house move, happy). Drawn from the "vela" frame set when the art has it, else as a
// plain figure of our own.
class VelaView
{
public:
    static constexpr double SCALE = 1.3;

    void setup(std::shared_ptr<const FrameSet> frames, double move_s);
    void place(Vec2 target, double scale, bool instant);
    void pose(const std::string& name, double seconds);
    void animate(double frame_s);
    void draw(DrawList& list, int layer) const;

    Vec2 point() const { return _point; }
    const std::string& current_pose() const { return _pose; }

private:
    FrameAnim _anim;
    double _move_s = 0.1;
    Vec2 _from;
    Vec2 _point;
    Vec2 _target;
    double _scale = 1.0;
    double _moved_s = 0.0;
    bool _moving = false;
    std::string _pose = "idle";
    double _pose_left_s = 0.0;
};
