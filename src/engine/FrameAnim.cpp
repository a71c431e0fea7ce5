/*
 * Keeps a position within one animation of a shared frame set: play looks up the name and resets
 * the position, advance moves it by elapsed seconds, and frame reads it. The animation pointer
 * reaches into the set that _frames holds, so a change of set drops the pointer and looks the name
 * up again.
 */
#include "engine/FrameAnim.hpp"

#include "content/Log.hpp"

#include <set>

void FrameAnim::set_frames(std::shared_ptr<const FrameSet> frames)
{
    _frames = std::move(frames);
    _anim = nullptr;
    // The copy is needed because play takes its name by reference and _name is cleared next.
    std::string name = _name;
    _name.clear();
    if (!name.empty())
        play(name, true);
}

void FrameAnim::play(const std::string& name, bool restart)
{
    if (name == _name && _anim && !restart)
        return;
    _name = name;
    _index = 0;
    _time_in_frame_s = 0.0;
    _finished = false;
    _anim = _frames ? _frames->find(name) : nullptr;
    if (!_anim && _frames)
    {
        static std::set<std::pair<const FrameSet*, std::string>> logged;
        if (logged.insert({_frames.get(), name}).second)
            Log::warn(fmt::format("FrameAnim: no animation \"{}\" in its frame set", name));
    }
}

void FrameAnim::advance(double dt_s)
{
    if (!_anim || _finished || !(dt_s > 0.0))
        return;
    _time_in_frame_s += dt_s;
    // Bounded: a long frame skips ahead at most one pass through the animation.
    for (size_t guard = 0; guard <= _anim->frames.size(); ++guard)
    {
        // At 8 fps a frame of duration 1 lasts 0.125 s, so a step of 0.3 s from its start moves on
        // two frames and keeps 0.05 s.
        double frame_s = _anim->frames[_index].duration / _anim->fps;
        if (_time_in_frame_s < frame_s)
            return;
        _time_in_frame_s -= frame_s;
        if (_index + 1 < _anim->frames.size())
            ++_index;
        else if (_anim->loop)
            _index = 0;
        else
        {
            _finished = true;
            _time_in_frame_s = 0.0;
            return;
        }
    }
    _time_in_frame_s = 0.0;
}

const FrameSet::Frame* FrameAnim::frame() const
{
    if (!_anim || _anim->frames.empty())
        return nullptr;
    return &_anim->frames[_index];
}
