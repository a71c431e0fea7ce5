#pragma once

#include <string>
#include <vector>

class DrawList;
class InputMap;

// One place of the game that the screen host shows: a menu, a run screen, a level. The host steps
// it, draws it, and asks it about cancel, pausing and what a player (or a script) can see and press.
// A screen overrides only what it has.
class Screen
{
public:
    virtual ~Screen() = default;

    // One fixed update at the tuning's tick rate (a level's tick).
    virtual void fixed_update(double /*step_s*/) {}
    // Every frame after the fixed updates, in frame time.
    virtual void frame_update(double /*frame_s*/, double /*fraction*/) {}
    virtual void draw(DrawList& /*list*/) const {}
    // The window's size in pixels, on entry and whenever it changes.
    virtual void layout(int /*window_w*/, int /*window_h*/) {}

    // Once per frame after the events are read, before the fixed updates take the presses.
    virtual void handle_input(InputMap& /*input*/) {}
    // Shown through the interface root: the host hands it the menu actions and the pointer.
    virtual bool uses_ui() const { return false; }
    // A press of any key, button or touch before the input map sees it; true takes it (a splash
    // that a press skips keeps that press from the screen after it).
    virtual bool take_press() { return false; }
    // The cancel action reached the screen; true when the screen used it.
    virtual bool cancel() { return false; }

    // Playfield pixels the canvas keeps free on each side of the playfield (touch controls).
    virtual double playfield_side() const { return 0.0; }
    // A level: true while its simulation runs and its pause menu is not open.
    virtual bool level_running() const { return false; }
    virtual bool paused() const { return false; }
    // Opens the pause menu; false when the screen has none or cannot pause now.
    virtual bool open_pause() { return false; }
    // The main menu's quit question; true when it opened it now.
    virtual bool ask_quit() { return false; }

    // What the keyboard and pad reach: focus the visible, enabled control of this element name,
    // press the focused control, and whether some visible control shows a text.
    virtual bool focus(const std::string& /*element*/) { return false; }
    virtual bool press_focused() { return false; }
    virtual bool shows_text(const std::string& /*text*/) const { return false; }
    // Element names of the visible, enabled controls (for a failing script's report).
    virtual std::vector<std::string> elements() const { return {}; }

    // Where the host stacks its toasts, in the interface's logical pixels of a w x h window: the
    // anchor point, whether the stack grows down from it (else up) and whether each toast ends
    // at x (else is centred on it). Bottom centre, unless a screen has something there.
    struct ToastPlace
    {
        double x = 0.0;
        double y = 0.0;
        bool down = false;
        bool right = false;
    };
    static constexpr double TOAST_EDGE = 8.0;
    virtual ToastPlace toast_place(double w, double h) const { return {w / 2, h - TOAST_EDGE, false, false}; }
};
