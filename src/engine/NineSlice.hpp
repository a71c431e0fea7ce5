#pragma once

#include "content/Color.hpp"
#include "engine/DrawList.hpp"
#include "engine/Picture.hpp"

#include <memory>

// A panel picture that stretches to any size: its corners stay as drawn, its edges stretch along
// one axis and its middle along both. Insets are in display pixels of the picture.
class NineSlice
{
public:
    NineSlice() = default;
    NineSlice(std::shared_ptr<Picture> picture, double left, double top, double right, double bottom);

    void draw(DrawList& list, int layer, Rect dst, Color tint = {1, 1, 1, 1}) const;
    bool ok() const { return _picture != nullptr; }

private:
    std::shared_ptr<Picture> _picture;
    double _left = 0.0;
    double _top = 0.0;
    double _right = 0.0;
    double _bottom = 0.0;
};
