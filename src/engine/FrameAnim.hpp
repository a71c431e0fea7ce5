#pragma once

#include "engine/FrameSet.hpp"

#include <memory>
#include <string>

// Plays the animations of one frame set on frame time: which frame shows now, and whether a
// one-shot animation has run out. Many figures share one set; each has its own player.
class FrameAnim
{
public:
    void set_frames(std::shared_ptr<const FrameSet> frames);
    const FrameSet* frames() const { return _frames.get(); }

    // Starts an animation; the running one keeps going when it is asked for again, unless `restart`.
    // A name the set lacks shows nothing (and is logged once per set and name).
    void play(const std::string& name, bool restart = false);
    void advance(double dt_s);

    const FrameSet::Frame* frame() const;
    const std::string& current() const { return _name; }
    bool finished() const { return _finished; }

private:
    std::shared_ptr<const FrameSet> _frames;
    const FrameSet::Animation* _anim = nullptr;
    std::string _name;
    size_t _index = 0;
    double _time_in_frame_s = 0.0;
    bool _finished = false;
};
