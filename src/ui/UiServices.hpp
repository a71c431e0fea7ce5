#pragma once

#include <functional>
#include <string>

class Button;
class PictureSource;
class Translations;

// What the menu toolkit needs from the rest of the game, handed in by the screen host: the text
// tables, the pictures, and hooks for sound and effects (left empty where a service is not there).
struct UiServices
{
    Translations* texts = nullptr;
    PictureSource* pictures = nullptr;
    bool touch = false;
    // The window's safe area inset per side in logical pixels: left, top, right, bottom.
    std::function<void(double (&insets)[4])> safe_insets;
    // Asks the audio director to keep quiet about focus moves for a moment.
    std::function<void()> hush_ui;
    std::function<void(const std::string& sound)> play;
    // The "button_press" burst at a pressed button.
    std::function<void(Button&)> press_fx;

    std::string tr(const std::string& key) const;
};
