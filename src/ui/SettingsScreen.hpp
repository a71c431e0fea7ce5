#pragma once

#include "ui/MenuScreen.hpp"

#include <string>

class GameContent;
class HBox;
class InputMap;
class SaveSystem;
class Settings;
class VBox;

// Every preference of the settings store on tabs: volumes, window, key and pad bindings captured
// live, touch layout, difficulty, accessibility, language and the profile's data. Each change is
// stored at once, so the screen is rebuilt from the store after every press. Opened from the pause
// menu ("in_game") it has no data tab and its back only closes it.
class SettingsScreen : public MenuScreen
{
public:
    enum class Slot
    {
        KEYBOARD,
        PAD
    };

    SettingsScreen(UiServices services, Settings& settings, InputMap* input, const GameContent& content,
                   SaveSystem* save);
    ~SettingsScreen() override;

    void build() override;
    void update(double dt_s) override;

    // The capture of a binding: which action and slot wait for a press, and for how long.
    void start_capture(const std::string& action, Slot slot);
    bool capturing() const { return !_capture_action.empty(); }

    // Set in developer builds only: the data tab then offers to clear the achievements.
    std::function<void()> reset_achievements;
    const std::string& conflict() const { return _conflict; }

private:
    void audio_tab(VBox& body);
    void display_tab(VBox& body);
    void controls_tab(VBox& body);
    void gameplay_tab(VBox& body);
    void accessibility_tab(VBox& body);
    void language_tab(VBox& body);
    void data_tab(VBox& body);

    HBox& row(VBox& body, const std::string& label);
    void switch_row(VBox& body, const std::string& section, const std::string& key);
    void choice_row(VBox& body, const std::string& section, const std::string& key,
                    const std::string& prefix = "settings.value.");
    void hint(VBox& body, const std::string& key, const std::string& color = "neutral_3");
    std::string binding_text(const std::string& action, Slot slot) const;
    // A press offered by the input map while a capture runs; true when it was taken.
    bool captured(const std::string& event);
    void end_capture();
    // The free column beside the playfield at this window's size, in logical pixels.
    double column_width() const;

    Settings& _settings;
    InputMap* _input;
    const GameContent& _content;
    SaveSystem* _save;
    std::string _capture_action;
    Slot _capture_slot = Slot::KEYBOARD;
    double _capture_left_s = 0.0;
    std::string _conflict;
};
