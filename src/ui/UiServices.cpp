/*
 * Wraps services the host may leave empty: text falls back to its key, and a burst without a hook
 * does nothing.
 */
#include "ui/UiServices.hpp"

#include "content/Translations.hpp"
#include "engine/Control.hpp"

std::string UiServices::tr(const std::string& key) const
{
    return texts ? texts->tr(key) : key;
}

void UiServices::burst_at(const std::string& effect, const Control& control) const
{
    if (burst)
        burst(effect, drawn_centre(control));
}

Vec2 UiServices::drawn_centre(const Control& control)
{
    Vec2 at = control.centre();
    // The walk starts at the control itself, so its own offset counts too.
    for (const Control* c = &control; c; c = c->parent())
        at = at + c->visual_offset;
    return at;
}
