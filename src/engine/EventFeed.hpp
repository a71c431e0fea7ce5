#pragma once

#include <string>

class Window;

// Synthetic input events pushed into SDL's own queue, so that a scripted run reaches the game
// through exactly the path a player's keys, pad buttons, typing and taps take.
class EventFeed
{
public:
    explicit EventFeed(Window& window) : _window(window) {}

    // Names as SDL spells them ("Escape", "Return", "a", "dpup"); false for an unknown name.
    static bool is_key(const std::string& scancode_name);
    static bool is_button(const std::string& button_name);

    bool key(const std::string& scancode_name, bool down);
    bool pad_button(const std::string& button_name, bool down);
    // Typed text, in pieces SDL's text event can carry.
    void text(const std::string& utf8);
    // A finger at a window pixel; `down` false lifts it.
    void touch(double x_px, double y_px, bool down);
    // The mouse at a window pixel with its left button going down or up there.
    void click(double x_px, double y_px, bool down);

    // The pad instance the fed buttons come from: far from any real pad's.
    static constexpr int FED_PAD = 9000;

private:
    Window& _window;
};
