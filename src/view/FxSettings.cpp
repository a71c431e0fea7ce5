/*
 * Turns stored choices, tuning values and an effects section into the numbers and flags that
 * effects ask for. The reduced-flashing switch is kept twice, in the object and in the shared
 * blink state, so the static menus_animate can read it without an FxSettings.
 */
#include "view/FxSettings.hpp"

#include "content/GameContent.hpp"
#include "content/JsonRead.hpp"
#include "engine/Platform.hpp"
#include "view/Blink.hpp"

#include <algorithm>

FxSettings::Shake FxSettings::parse_shake(const std::string& value)
{
    if (value == "full")
        return Shake::FULL;
    if (value == "low")
        return Shake::LOW;
    return Shake::OFF;
}

void FxSettings::set_reduced_flashing(bool on)
{
    _reduced_flashing = on;
    // The shared blink phase is the one other reader; it follows this switch and nothing else.
    Blink::reduced = on;
}

void FxSettings::follow_platform(const GameContent& content)
{
    particle_scale =
        Platform::is_mobile() ? std::max(0.0, content.t_num("mobile", "particle_scale", 1.0)) : 1.0;
}

bool FxSettings::menus_animate(const GameContent& content)
{
    return !Blink::reduced && (!Platform::is_mobile() || content.t_bool("mobile", "menu_animation", true));
}

double FxSettings::shake_unit(const Json& shake_cfg) const
{
    if (shake == Shake::OFF)
        return 0.0;
    // A negative size counts as 0, the same as shaking switched off.
    const double unit = JsonRead::opt_number(shake_cfg, shake == Shake::LOW ? "low_px" : "full_px", 0.0);
    return std::max(0.0, unit);
}
