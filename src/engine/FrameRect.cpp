/*
 * Chooses a frame once, at construction, and draws it scaled into the control's rectangle. The
 * frame pointer reaches into the set, which _set keeps alive.
 */
#include "engine/FrameRect.hpp"

#include "engine/DrawList.hpp"

#include <algorithm>

FrameRect::FrameRect(std::shared_ptr<const FrameSet> set, std::initializer_list<const char*> animations)
    : _set(std::move(set))
{
    mouse_filter = MouseFilter::IGNORE;
    if (!_set)
        return;
    for (const char* name : animations)
        if (const FrameSet::Animation* a = _set->find(name);
            a && !a->frames.empty() && a->frames.front().picture)
        {
            _frame = &a->frames.front();
            break;
        }
}

void FrameRect::draw(Paint& paint)
{
    if (!_frame)
        return;
    const Rect r = rect();
    const Rect& src = _frame->src;
    if (r.empty() || src.w <= 0 || src.h <= 0)
        return;
    // The smaller ratio fits both sides: a 50x50 source in a 100x200 rectangle gives k = 2, a
    // 100x100 picture placed 100 down.
    const double k = std::min(r.w / src.w, r.h / src.h);
    const double w = src.w * k;
    const double h = src.h * k;
    // Feet on the bottom edge, centred across.
    Rect dst{r.x + paint.offset.x + (r.w - w) / 2, r.y + paint.offset.y + r.h - h, w, h};
    paint.out.picture(paint.layer, *_frame->picture, src, dst, Color{1, 1, 1, paint.opacity});
}
