#pragma once

#include "engine/Control.hpp"
#include "engine/FrameSet.hpp"

#include <memory>
#include <string>

// One still frame of a frame set in a rectangle, fitted whole with its aspect kept: a figure
// standing in a menu. Lets the pointer through.
class FrameRect : public Control
{
public:
    // The first frame of the first of `animations` the set has; nothing when none is there.
    FrameRect(std::shared_ptr<const FrameSet> set, std::initializer_list<const char*> animations);

    void draw(Paint& paint) override;
    bool shows_frame() const { return _frame != nullptr; }

private:
    std::shared_ptr<const FrameSet> _set;
    const FrameSet::Frame* _frame = nullptr;
};
