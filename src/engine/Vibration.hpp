#pragma once

#include "engine/InputMap.hpp"

// Short buzzes for serves and lost lives: the rumble of the pads when a pad is in the player's
// hands, the handset's motor on a phone, nothing in a browser tab or with the setting off. Which
// one is a pure decision, so it is tested without a device.
class Vibration
{
public:
    enum class Target
    {
        NONE,
        PAD,
        HANDSET
    };

    static Target target(bool haptics_on, bool in_browser, bool mobile, InputMap::Device last_device);

    explicit Vibration(InputMap& input);
    ~Vibration();
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    void vibrate(int ms, bool haptics_on);

private:
    void buzz_handset(int ms);

    InputMap& _input;
    void* _handset = nullptr; // SDL_Haptic, opened at the first buzz
    bool _handset_tried = false;
};
