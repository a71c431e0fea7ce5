#pragma once

#include "engine/Button.hpp"

// An on/off switch with its caption on the left: a toggle button drawn as a sliding knob.
class Switch : public Button
{
public:
    explicit Switch(std::string text = "", bool on = false);

    Vec2 minimum_size() override;
    void draw(Paint& paint) override;

    std::function<void(bool)> on_toggled;
};
