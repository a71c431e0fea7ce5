/*
 * Paints the dimming rectangle, its alpha scaled by the paint's opacity, and consumes Cancel even
 * when `on_cancel` is empty.
 */
#include "engine/ModalLayer.hpp"

#include "engine/DrawList.hpp"

ModalLayer::ModalLayer(Color dim_) : dim(dim_)
{
    mouse_filter = MouseFilter::STOP;
}

void ModalLayer::draw(Paint& paint)
{
    paint.out.rect(paint.layer, rect(), dim.with_alpha(dim.a * paint.opacity), true);
}

bool ModalLayer::action(Action a)
{
    if (a != Action::CANCEL)
        return false;
    // The call runs on a copy, so a handler may replace `on_cancel` while it runs.
    if (auto fn = on_cancel)
        fn();
    return true;
}
