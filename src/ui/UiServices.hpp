#pragma once

#include "engine/Vec2.hpp"

#include <functional>
#include <memory>
#include <string>

class Control;
class FrameSet;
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
    // A one-off burst of the effects file at a point of the interface (MenuBursts).
    std::function<void(const std::string& effect, Vec2 at)> burst;
    // Frame sets by asset path: a figure standing in a menu.
    std::function<std::shared_ptr<const FrameSet>(const std::string& path)> frames;

    std::string tr(const std::string& key) const;
    // The burst at the middle of a control as it stands on screen.
    void burst_at(const std::string& effect, const Control& control) const;
    // Where the middle of a control is drawn: its place plus every visual offset above it.
    static Vec2 drawn_centre(const Control& control);
};
