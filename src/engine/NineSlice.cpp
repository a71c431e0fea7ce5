/*
 * Cuts a picture into a three by three grid and draws each cell stretched to its place in a target
 * rectangle. The constructor fits the insets to the display size the picture has at that moment,
 * while `draw` reads the size anew, so the display size should be set first. Without a picture
 * `draw` does nothing.
 */
#include "engine/NineSlice.hpp"

#include <algorithm>

NineSlice::NineSlice(std::shared_ptr<Picture> picture, double left, double top, double right, double bottom)
    : _picture(std::move(picture))
{
    if (!_picture)
        return;
    // Insets that overlap would draw the middle with a negative size; they are shrunk to fit.
    double w = _picture->display_w();
    double h = _picture->display_h();
    _left = std::clamp(left, 0.0, w / 2.0);
    _right = std::clamp(right, 0.0, w / 2.0);
    _top = std::clamp(top, 0.0, h / 2.0);
    _bottom = std::clamp(bottom, 0.0, h / 2.0);
}

void NineSlice::draw(DrawList& list, int layer, Rect dst, Color tint) const
{
    if (!_picture || dst.empty())
        return;
    double pw = _picture->display_w();
    double ph = _picture->display_h();
    // A target smaller than the corners squeezes the corners rather than overlapping them.
    double l = std::min(_left, dst.w / 2.0);
    double r = std::min(_right, dst.w / 2.0);
    double t = std::min(_top, dst.h / 2.0);
    double b = std::min(_bottom, dst.h / 2.0);
    // Four cuts bound three cells per axis: a picture 30 wide with insets of 8 is cut at 0, 8, 22
    // and 30, which land at 0, 8, 92 and 100 on a target 100 wide at x 0.
    const double sx[4] = {0.0, _left, pw - _right, pw};
    const double sy[4] = {0.0, _top, ph - _bottom, ph};
    const double dx[4] = {dst.x, dst.x + l, dst.x + dst.w - r, dst.x + dst.w};
    const double dy[4] = {dst.y, dst.y + t, dst.y + dst.h - b, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
        {
            Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A zero inset leaves its row or column empty, and those cells are skipped.
            if (!src.empty() && !to.empty())
                list.picture(layer, *_picture, src, to, tint);
        }
}
