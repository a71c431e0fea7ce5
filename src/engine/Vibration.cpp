/*
 * Sends each buzz to one device at most. vibrate asks target for the choice on every call, then
 * either rumbles through the input map or calls buzz_handset, which opens the motor on first use
 * and holds it until destruction.
 */
#include "engine/Vibration.hpp"

#include "content/Log.hpp"
#include "engine/Platform.hpp"

#include <SDL.h>
#include <fmt/format.h>

Vibration::Target Vibration::target(bool haptics_on, bool in_browser, bool mobile,
                                    InputMap::Device last_device)
{
    if (!haptics_on || in_browser)
        return Target::NONE;
    // Tested before mobile, so a phone last driven by a pad buzzes the pad.
    if (last_device == InputMap::Device::PAD)
        return Target::PAD;
    return mobile ? Target::HANDSET : Target::NONE;
}

Vibration::Vibration(InputMap& input) : _input(input) {}

Vibration::~Vibration()
{
    if (_handset)
        SDL_HapticClose(static_cast<SDL_Haptic*>(_handset));
}

void Vibration::vibrate(int ms, bool haptics_on)
{
    if (ms <= 0)
        return;
    switch (target(haptics_on, Platform::in_browser(), Platform::is_mobile(), _input.last_device()))
    {
    case Target::PAD:
        _input.rumble(ms);
        break;
    case Target::HANDSET:
        buzz_handset(ms);
        break;
    case Target::NONE:
        break;
    }
}

void Vibration::buzz_handset(int ms)
{
    if (!_handset && !_handset_tried)
    {
        // Set before the attempt, so a failure is final for this object and logs once.
        _handset_tried = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0)
            if (SDL_Haptic* h = SDL_HapticOpen(0))
            {
                // Kept only once rumble is initialised, which the play call below relies on.
                if (SDL_HapticRumbleInit(h) == 0)
                    _handset = h;
                else
                    SDL_HapticClose(h);
            }
        if (!_handset)
            Log::info(fmt::format("Vibration: no vibration motor ({})", SDL_GetError()));
    }
    if (_handset)
        SDL_HapticRumblePlay(static_cast<SDL_Haptic*>(_handset), 0.6f, static_cast<Uint32>(ms));
}
