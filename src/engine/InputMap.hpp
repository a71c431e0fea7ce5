#pragma once

#include "engine/Vec2.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

union SDL_Event;

// Named actions ("move_up", "serve_1", …) bound to keys by physical position (scancodes, so a
// French or German layout plays the same), to game-pad buttons and stick directions, plus the taps
// of a touch screen. The game reads actions, never devices, so rebinding is a table change.
class InputMap
{
public:
    enum class Device
    {
        KEYBOARD,
        PAD,
        TOUCH
    };

    // The finger id of a tap that was a mouse click.
    static constexpr long long MOUSE_FINGER = -1;

    struct Tap
    {
        Vec2 window_px;
        long long finger = 0;
        // False for a finger lifted.
        bool down = true;
    };

    // A stick is held in a direction once it is pushed past this share of its travel.
    static constexpr double AXIS_THRESHOLD = 0.5;

    InputMap();
    ~InputMap();
    InputMap(const InputMap&) = delete;
    InputMap& operator=(const InputMap&) = delete;

    // Names as SDL spells them: scancodes "Up", "W", "Space"; buttons "a", "dpup"; axes "lefty" with
    // sign +1 (down/right) or -1. An unknown name is refused (false) and logged.
    bool bind_key(const std::string& action, const std::string& scancode_name);
    bool bind_button(const std::string& action, const std::string& button_name);
    bool bind_axis(const std::string& action, const std::string& axis_name, int sign);
    void clear_bindings(const std::string& action);
    // The bindings the game starts with.
    void bind_defaults();

    // Reads a file in SDL's controller mapping format through the file seam and adds its lines
    // after the built-in database; a missing file is fine (it is optional), a bad line is logged.
    // Bounded by FileCaps: a larger file is refused, lines past the cap are skipped with a warning.
    static int load_pad_mappings(const std::string& path);

    void handle_event(const SDL_Event& event);

    bool is_pressed(const std::string& action) const;
    // Pressed since the last `consume_presses` (a tap that was released within a frame still counts).
    bool is_just_pressed(const std::string& action) const;
    // How many times it was pressed since the last `consume_presses`: taps quicker than a frame each count.
    int press_count(const std::string& action) const;
    // Called after each fixed update, so one press is seen by exactly one tick.
    void consume_presses();
    // Reads one action's press and forgets it, so the menus that take it leave it to no one else.
    bool take_just_pressed(const std::string& action);
    // Forgets every held key and button, e.g. when the window loses focus.
    void release_all();

    // Taps and clicks since the last take; those not taken by the next `consume_presses` are dropped.
    std::vector<Tap> take_taps();
    Device last_device() const { return _last_device; }
    // The device prompts start with, before any input (touch on a touch screen).
    void set_last_device(Device device) { _last_device = device; }
    // Rises with every key, pad button, mouse button or touch going down and every stick pushed
    // past the threshold: someone is there (the main menu's idle time).
    uint64_t activity() const { return _activity; }
    int pad_count() const { return static_cast<int>(_pads.size()); }
    // Every open pad that has motors rumbles for `ms` milliseconds.
    void rumble(int ms);

    // Inputs as the settings file writes them: "key:<scancode>", "button:<button>", "axis:<axis>+"
    // (or "-"), keys first, then buttons, then axes, each in binding order.
    std::vector<std::string> inputs(const std::string& action) const;
    // Replaces the action's inputs by those of the list that this map knows; how many were bound.
    int set_inputs(const std::string& action, const std::vector<std::string>& events);
    // One input as a player reads it: the key's name on the player's layout ("Q", "Æ", "Shift",
    // "Enter"), a pad button by position ("A", "LB"), a stick direction ("Left stick up").
    static std::string event_label(const std::string& event);
    static std::string key_event(const std::string& scancode_name);
    // The role of a key that is known by it rather than by a printed letter: "space", "shift" (either
    // side), "escape", "enter" (Return or the keypad's), "tab", "backspace", "ctrl", "alt", "up",
    // "down", "left", "right"; "" for any other input.
    static std::string named_key(const std::string& event);
    // A pad input by position as SDL's mapping names it: a button ("a", "leftshoulder", "dpup") or a
    // stick direction with its side ("lefty-" is the left stick pushed up); "" for other inputs.
    static std::string pad_name(const std::string& event);
    // Shift, Ctrl, Alt, Meta and Caps Lock, either side: never bound on their own.
    static bool is_modifier(const std::string& event);

    // While set, every key press (not a repeat) and pad button press is offered here first as an
    // input event; when it returns true the press is taken and no action sees it (capturing a
    // binding).
    std::function<bool(const std::string& event)> capture;
    // The device kind changed: a key, a pad button or a stick pushed past half way, a touch.
    std::function<void(Device device)> on_device_changed;

    // SDL's name of the action's first key and first pad button ("" when it has none).
    std::string first_key(const std::string& action) const;
    std::string first_button(const std::string& action) const;
    bool has_action(const std::string& action) const { return _bindings.count(action) > 0; }

    // For tests and headless drivers: presses and releases an action's first key directly.
    void inject(const std::string& action, bool down);

private:
    struct AxisBinding
    {
        int axis = 0;
        int sign = 1;
    };
    struct Binding
    {
        std::vector<int> keys;
        std::vector<int> buttons;
        std::vector<AxisBinding> axes;
    };

    void press_if_new(const std::string& action, bool was_held);
    bool held(const Binding& binding) const;
    void used(Device device);
    void open_pad(int device_index);
    void close_pad(int instance_id);

    std::map<std::string, Binding> _bindings;
    std::set<int> _keys_down;
    std::map<int, std::set<int>> _buttons_down;        // pad instance -> buttons
    std::map<int, std::map<int, double>> _axis_values; // pad instance -> axis -> -1 … 1
    std::map<std::string, int> _just_pressed;          // action -> presses since consume_presses
    std::set<std::string> _injected;
    std::map<int, void*> _pads; // instance id -> SDL_GameController
    std::vector<Tap> _taps;
    Device _last_device = Device::KEYBOARD;
    uint64_t _activity = 0;
};
