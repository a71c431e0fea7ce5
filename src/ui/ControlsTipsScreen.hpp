#pragma once

#include "engine/InputMap.hpp"
#include "ui/MenuScreen.hpp"

class GameContent;
class Panel;
class Settings;
class VBox;

// What every action is bound to on the device in use, and a page of rule tips. Opened over a
// paused level; its back only closes it. Every line takes focus, so a pad can scroll the list.
class ControlsTipsScreen : public MenuScreen
{
public:
    static constexpr int TIPS = 8;
    // Wide enough for the widest key cap and a pad glyph beside it.
    static constexpr double GLYPH_COLUMN = 44.0;

    ControlsTipsScreen(UiServices services, const Settings& settings, const InputMap* input,
                       const GameContent& content);

    void build() override;
    void update(double dt_s) override;

private:
    Panel& focus_line(VBox& body, const std::string& name);
    InputMap::Device device() const;

    const Settings& _settings;
    const InputMap* _input;
    const GameContent& _content;
    InputMap::Device _shown_device = InputMap::Device::KEYBOARD;
};
