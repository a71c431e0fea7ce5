#pragma once

#include "content/Json.hpp"

#include <string>

class GameContent;

// The one place every flash, blink and shake of a level asks before it shows: the player's
// reduced-flashing and screen-shake choices and the platform's particle scale. Effects read it
// instead of the settings, so no effect can slip past what the player chose.
class FxSettings
{
public:
    enum class Shake
    {
        OFF,
        LOW,
        FULL
    };

    // "off", "low" or "full"; anything else is off, the quiet choice.
    static Shake parse_shake(const std::string& value);

    void set_reduced_flashing(bool on);
    bool reduced_flashing() const { return _reduced_flashing; }

    // Pixels per pattern unit for the `shake` section of the effects file: 0 when shaking is off.
    double shake_unit(const Json& shake) const;
    // A flash's strength: the full one, or the gentle one for reduced flashing.
    double flash(double full, double reduced) const { return _reduced_flashing ? reduced : full; }
    // Whether menus may run their decorative animations (the logo's bob): not under reduced
    // flashing, and on a phone only where the tuning's `mobile` → `menu_animation` allows.
    static bool menus_animate(const GameContent& content);
    // The particle scale of the machine: the tuning's `mobile` → `particle_scale` on a phone, else 1.
    void follow_platform(const GameContent& content);
    // Particles of a menu's one-off burst are multiplied by this: 0 under reduced flashing, which
    // leaves out the menus' decorations as it stills their other animations.
    double one_shot_scale() const { return _reduced_flashing ? 0.0 : particle_scale; }
    // Particles per burst are multiplied by this (smaller on phones).
    double particle_scale = 1.0;
    Shake shake = Shake::OFF;

private:
    bool _reduced_flashing = false;
};
