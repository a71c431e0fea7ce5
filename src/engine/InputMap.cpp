/*
 * Turns SDL keyboard, pad and touch events into named actions. handle_event updates what is
 * physically down; is_pressed derives an action's state from that and its bindings, and a change
 * from up to down adds to _just_pressed. Those counts stay until take_just_pressed or
 * consume_presses removes them, so whoever drives the frame has to consume them. Bindings also
 * travel as text such as "key:20" or "axis:1-", which inputs writes, set_inputs reads and the
 * label methods translate.
 */
#include "engine/InputMap.hpp"

#include "content/Log.hpp"
#include "content/TextFile.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <string_view>

InputMap::InputMap() = default;

// _pads holds one open handle per pad; close_pad releases it on removal, and this releases the
// rest.
InputMap::~InputMap()
{
    for (auto& [id, pad] : _pads)
        SDL_GameControllerClose(static_cast<SDL_GameController*>(pad));
}

// Adds to the keys the action already has, without looking for duplicates. An unknown name leaves
// the bindings as they were. Scancodes name a key's position, so "W" is the same physical key on
// every layout.
bool InputMap::bind_key(const std::string& action, const std::string& scancode_name)
{
    SDL_Scancode code = SDL_GetScancodeFromName(scancode_name.c_str());
    if (code == SDL_SCANCODE_UNKNOWN)
    {
        Log::warn(fmt::format("InputMap: unknown key \"{}\" for {}", scancode_name, action));
        return false;
    }
    _bindings[action].keys.push_back(code);
    return true;
}

// Lists keys, then buttons, then axes, in the form set_inputs reads back. A binding of key 26,
// button 11 and axis 1 upwards gives "key:26", "button:11", "axis:1-".
std::vector<std::string> InputMap::inputs(const std::string& action) const
{
    std::vector<std::string> out;
    auto it = _bindings.find(action);
    if (it == _bindings.end())
        return out;
    for (int key : it->second.keys)
        out.push_back(fmt::format("key:{}", key));
    for (int button : it->second.buttons)
        out.push_back(fmt::format("button:{}", button));
    for (const AxisBinding& a : it->second.axes)
        out.push_back(fmt::format("axis:{}{}", a.axis, a.sign > 0 ? '+' : '-'));
    return out;
}

namespace
{
// "key:20" -> 20; -1 when the text is not of that kind.
int code_of(std::string_view event, std::string_view kind, int limit)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (event.rfind(kind, 0) != 0)
        return -1;
    std::string_view digits = event.substr(kind.size());
    // A stick direction always names its side.
    if (kind == "axis:")
    {
        if (digits.empty() || (digits.back() != '+' && digits.back() != '-'))
            return -1;
        // "axis:1-" is cut to "1" here. The side is not returned; callers read it from the event's
        // last character.
        digits.remove_suffix(1);
    }
    int n = -1;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The number must use up all the text and lie in 0 to limit - 1, so "key:20x", "key:-1",
    // "key:" and a number too big for int all give -1.
    if (ec != std::errc() || end != digits.data() + digits.size() || n < 0 || n >= limit)
        return -1;
    return n;
}
} // namespace

// Replaces the action's whole binding and returns how many events were understood; the others are
// skipped without a log line.
int InputMap::set_inputs(const std::string& action, const std::vector<std::string>& events)
{
    Binding binding;
    int bound = 0;
    for (const std::string& e : events)
    {
        // Key 0 is SDL's unknown scancode and is refused, while button 0 and axis 0 are real
        // inputs, hence > 0 here and >= 0 below.
        if (int key = code_of(e, "key:", SDL_NUM_SCANCODES); key > 0)
            binding.keys.push_back(key);
        else if (int button = code_of(e, "button:", SDL_CONTROLLER_BUTTON_MAX); button >= 0)
            binding.buttons.push_back(button);
        else if (int axis = code_of(e, "axis:", SDL_CONTROLLER_AXIS_MAX); axis >= 0 && e.size() > 1)
            binding.axes.push_back({axis, e.back() == '-' ? -1 : 1});
        else
            continue;
        ++bound;
    }
    // Stored even when nothing was bound, so an empty list leaves the action known but without
    // inputs.
    _bindings[action] = std::move(binding);
    return bound;
}

// Converts a key's scancode name to event text: "Space" gives "key:44", an unknown name gives an
// empty string.
std::string InputMap::key_event(const std::string& scancode_name)
{
    SDL_Scancode code = SDL_GetScancodeFromName(scancode_name.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? "" : fmt::format("key:{}", static_cast<int>(code));
}

std::string InputMap::named_key(const std::string& event)
{
    // Text that is not a key event gives -1, which matches no case and so returns empty, as
    // letters and digits do.
    switch (code_of(event, "key:", SDL_NUM_SCANCODES))
    {
    case SDL_SCANCODE_SPACE:
        return "space";
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return "shift";
    case SDL_SCANCODE_ESCAPE:
        return "escape";
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return "enter";
    case SDL_SCANCODE_TAB:
        return "tab";
    case SDL_SCANCODE_BACKSPACE:
        return "backspace";
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return "ctrl";
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return "alt";
    case SDL_SCANCODE_UP:
        return "up";
    case SDL_SCANCODE_DOWN:
        return "down";
    case SDL_SCANCODE_LEFT:
        return "left";
    case SDL_SCANCODE_RIGHT:
        return "right";
    default:
        return {};
    }
}

// Gives SDL's own names, with the side appended for an axis: "button:0" becomes "a" and "axis:1-"
// becomes "lefty-". Text of another kind gives an empty string.
std::string InputMap::pad_name(const std::string& event)
{
    if (int button = code_of(event, "button:", SDL_CONTROLLER_BUTTON_MAX); button >= 0)
    {
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
        return name ? name : "";
    }
    if (int axis = code_of(event, "axis:", SDL_CONTROLLER_AXIS_MAX); axis >= 0)
    {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
        return name ? fmt::format("{}{}", name, event.back()) : "";
    }
    return {};
}

// Shakes every open pad, whichever one the player holds. Strengths run from 0 to 0xFFFF, so the
// low-frequency motor gets about 31 % and the high-frequency one about 63 %.
void InputMap::rumble(int ms)
{
    for (const auto& [id, pad] : _pads)
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad), 0x5000, 0xA000,
                                 static_cast<Uint32>(ms));
}

bool InputMap::is_modifier(const std::string& event)
{
    int key = code_of(event, "key:", SDL_NUM_SCANCODES);
    // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one unbroken run; Caps Lock
    // lies outside it. The -1 for text that is not a key falls below both.
    return (key >= SDL_SCANCODE_LCTRL && key <= SDL_SCANCODE_RGUI) || key == SDL_SCANCODE_CAPSLOCK;
}

std::string InputMap::event_label(const std::string& event)
{
    if (int key = code_of(event, "key:", SDL_NUM_SCANCODES); key > 0)
    {
        // Both sides of a modifier and the keypad's Enter read as the key players know.
        switch (key)
        {
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT:
            return "Shift";
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
            return "Ctrl";
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_RALT:
            return "Alt";
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return "Enter";
        default:
            break;
        }
        // The name printed on the key of the player's own layout (a Danish board's Æ), by position.
        const char* layout = SDL_GetKeyName(SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(key)));
        // When the layout has no name for the key, SDL's position name is used, and when that is
        // empty too, the bare number, such as "#200", so a valid key always gets a label.
        std::string name = layout && *layout ? layout : SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
        return name.empty() ? fmt::format("#{}", key) : name;
    }
    if (int button = code_of(event, "button:", SDL_CONTROLLER_BUTTON_MAX); button >= 0)
    {
        static const std::map<std::string, std::string> SHORT = {
            {"leftshoulder", "LB"},   {"rightshoulder", "RB"},  {"dpup", "D-pad up"},
            {"dpdown", "D-pad down"}, {"dpleft", "D-pad left"}, {"dpright", "D-pad right"},
            {"start", "Start"},       {"back", "Back"},         {"leftstick", "LS"},
            {"rightstick", "RS"}};
        const char* name =
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
        std::string text = name ? name : "";
        // Names in the table get their short form; the rest, such as "a" or "x", are put in
        // capitals.
        if (auto s = SHORT.find(text); s != SHORT.end())
            return s->second;
        for (char& c : text)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return text;
    }
    if (int axis = code_of(event, "axis:", SDL_CONTROLLER_AXIS_MAX); axis >= 0)
    {
        const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(axis));
        // Axis 1 upwards reads "lefty-"; without a name from SDL it would read "axis-".
        return fmt::format("{}{}", name ? name : "axis", event.back() == '-' ? "-" : "+");
    }
    return {};
}

// Returns the position name that bind_key accepts, not the layout's name that event_label prefers.
// Empty when the action has no key.
std::string InputMap::first_key(const std::string& action) const
{
    auto it = _bindings.find(action);
    if (it == _bindings.end() || it->second.keys.empty())
        return {};
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(it->second.keys.front()));
}

// The name is in the form bind_button accepts; it is empty when the action has no button or SDL
// has no name for it.
std::string InputMap::first_button(const std::string& action) const
{
    auto it = _bindings.find(action);
    if (it == _bindings.end() || it->second.buttons.empty())
        return {};
    const char* name = SDL_GameControllerGetStringForButton(
        static_cast<SDL_GameControllerButton>(it->second.buttons.front()));
    return name ? name : "";
}

bool InputMap::bind_button(const std::string& action, const std::string& button_name)
{
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(button_name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID)
    {
        Log::warn(fmt::format("InputMap: unknown pad button \"{}\" for {}", button_name, action));
        return false;
    }
    _bindings[action].buttons.push_back(button);
    return true;
}

bool InputMap::bind_axis(const std::string& action, const std::string& axis_name, int sign)
{
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(axis_name.c_str());
    // A sign of 0 would point to neither side of the stick, so it is refused like an unknown axis.
    if (axis == SDL_CONTROLLER_AXIS_INVALID || sign == 0)
    {
        Log::warn(fmt::format("InputMap: unknown pad axis \"{}\" for {}", axis_name, action));
        return false;
    }
    // The sign is reduced to 1 or -1 because held multiplies the stick's value by it; a larger
    // number would make the stick more sensitive.
    _bindings[action].axes.push_back({axis, sign > 0 ? 1 : -1});
    return true;
}

void InputMap::clear_bindings(const std::string& action)
{
    // Erasing also takes the action out of the snapshot in handle_event, so only inject can press
    // it until it is bound again.
    _bindings.erase(action);
}

void InputMap::bind_defaults()
{
    // Pad buttons are named by position (south, east, west, north as "a", "b", "x", "y"), so every
    // pad plays the same whatever is printed on its buttons.
    struct Default
    {
        const char* action;
        std::vector<const char*> keys;
        std::vector<const char*> buttons;
    };
    // One input may serve several actions: Escape presses both pause and ui_cancel, and each keeps
    // its own press count.
    const Default defaults[] = {
        {"move_up", {"Up", "W"}, {"dpup"}},
        {"move_down", {"Down", "S"}, {"dpdown"}},
        {"serve_1", {"1", "J"}, {"x"}},
        {"serve_2", {"2", "K"}, {"a"}},
        {"serve_3", {"3", "L"}, {"b"}},
        {"catch_glass", {"Space"}, {"y", "rightshoulder"}},
        {"house_move", {"E"}, {"leftshoulder"}},
        {"pause", {"Escape"}, {"start"}},
        // Menus: no letter keys, so a focused text field can take every letter typed.
        {"ui_up", {"Up"}, {"dpup"}},
        {"ui_down", {"Down"}, {"dpdown"}},
        {"ui_left", {"Left"}, {"dpleft"}},
        {"ui_right", {"Right"}, {"dpright"}},
        {"ui_next", {"Tab"}, {"rightshoulder"}},
        {"ui_prev", {}, {"leftshoulder"}},
        {"ui_accept", {"Return", "Keypad Enter"}, {"a"}},
        {"ui_cancel", {"Escape"}, {"b"}},
    };
    for (const Default& d : defaults)
    {
        // Clearing first keeps a second call from doubling the bindings, and it discards the
        // player's own choices for these actions. Actions outside the table keep theirs.
        clear_bindings(d.action);
        for (const char* key : d.keys)
            bind_key(d.action, key);
        for (const char* button : d.buttons)
            bind_button(d.action, button);
    }
    // The sticks are bound after the loop, since clear_bindings would remove them. SDL's vertical
    // axis grows downwards, so -1 is up.
    bind_axis("move_up", "lefty", -1);
    bind_axis("move_down", "lefty", 1);
    bind_axis("ui_up", "lefty", -1);
    bind_axis("ui_down", "lefty", 1);
    bind_axis("ui_left", "leftx", -1);
    bind_axis("ui_right", "leftx", 1);
}

// Returns the number of mappings SDL added. A missing file is normal and gives 0 silently; an
// unreadable or refused one gives 0 with a warning.
int InputMap::load_pad_mappings(const std::string& path)
{
    std::string text;
    int rc = TextFile::read_file(path, text, FileCaps::PAD_MAPPING_BYTES);
    if (rc == ENOENT)
        return 0;
    if (rc != 0)
    {
        Log::warn(fmt::format("InputMap: pad mappings {} not read ({})", path,
                              TextFile::why(rc, FileCaps::PAD_MAPPING_BYTES)));
        return 0;
    }
    // SDL adds each mapping after a linear search of those it knows, so only so many lines of this
    // platform go in. Lines for other platforms cost SDL nothing and are left to it to skip.
    const std::string own_platform = std::string("platform:") + SDL_GetPlatform() + ",";
    std::string kept;
    size_t lines = 0;
    size_t skipped = 0;
    for (size_t at = 0; at < text.size();)
    {
        size_t end = text.find('\n', at);
        // The line keeps its newline, and at moves past it; a last line without one ends at the
        // end of the text, which ends the loop.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + at, end - at);
        at = end;
        size_t first = line.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        size_t platform = line.find("platform:");
        // A line that names no platform counts as ours. The comma at the end of own_platform keeps
        // a longer platform name with the same beginning from matching.
        bool ours = platform == std::string_view::npos ||
                    line.compare(platform, own_platform.size(), own_platform) == 0;
        // The counter rises only for our lines and goes on past the bound, so the warning can give
        // the full number: with a bound of 3 and 5 such lines, lines ends at 5 and skipped at 2.
        if (ours && ++lines > FileCaps::PAD_MAPPING_LINES)
        {
            ++skipped;
            continue;
        }
        kept.append(line);
        // A last line without a newline gets one, so every kept line is terminated.
        if (kept.back() != '\n')
            kept.push_back('\n');
    }
    if (skipped > 0)
        Log::warn(
            fmt::format("InputMap: pad mappings {} hold {} lines for {}; the first {} are read, {} skipped",
                        path, lines, SDL_GetPlatform(), FileCaps::PAD_MAPPING_LINES, skipped));
    text = std::move(kept);
    // The stream reads straight from text without copying, so text has to stay unchanged until SDL
    // is done. The 1 in the next call makes SDL close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
    if (added < 0)
    {
        Log::warn(fmt::format("InputMap: pad mappings {} refused ({})", path, SDL_GetError()));
        return 0;
    }
    return added;
}

// One input is enough, and a button or stick on any connected pad counts. An empty binding is
// never held.
bool InputMap::held(const Binding& binding) const
{
    for (int key : binding.keys)
        if (_keys_down.count(key))
            return true;
    for (const auto& [pad, buttons] : _buttons_down)
        for (int button : binding.buttons)
            if (buttons.count(button))
                return true;
    for (const auto& [pad, axes] : _axis_values)
        for (const AxisBinding& ab : binding.axes)
        {
            // A stick that has not moved yet has no entry and counts as at rest. The sign turns
            // the bound side positive: -0.9 with sign -1 gives 0.9, while +0.9 gives -0.9 and
            // stays below the threshold.
            auto it = axes.find(ab.axis);
            if (it != axes.end() && it->second * ab.sign >= AXIS_THRESHOLD)
                return true;
        }
    return false;
}

bool InputMap::is_pressed(const std::string& action) const
{
    // Injected actions are checked first, so they count as held even without a binding.
    if (_injected.count(action))
        return true;
    auto it = _bindings.find(action);
    return it != _bindings.end() && held(it->second);
}

bool InputMap::is_just_pressed(const std::string& action) const
{
    return _just_pressed.count(action) > 0;
}

int InputMap::press_count(const std::string& action) const
{
    auto it = _just_pressed.find(action);
    return it == _just_pressed.end() ? 0 : it->second;
}

bool InputMap::take_just_pressed(const std::string& action)
{
    // Removes the whole count: after two presses the first call returns true and the second false.
    // Read press_count beforehand when the number matters.
    return _just_pressed.erase(action) > 0;
}

void InputMap::consume_presses()
{
    // Only the presses are forgotten. An action still held stays pressed for is_pressed, but
    // counts as new only after it was let go.
    _just_pressed.clear();
    // Taps are the level screen's, read before the fixed updates; nobody else keeps them.
    _taps.clear();
}

// Lets go of everything without touching presses already counted. A key that is physically still
// down stays released here until it is pressed again, because handle_event ignores key repeats.
void InputMap::release_all()
{
    _keys_down.clear();
    _buttons_down.clear();
    _axis_values.clear();
    _injected.clear();
}

void InputMap::inject(const std::string& action, bool down)
{
    // The state is read before the change, so injecting an action that is already held, by a key
    // or an earlier inject, adds no press. Ending the injection does not release a key that is
    // also down.
    bool was = is_pressed(action);
    if (down)
        _injected.insert(action);
    else
        _injected.erase(action);
    if (down && !was)
        ++_just_pressed[action];
}

std::vector<InputMap::Tap> InputMap::take_taps()
{
    std::vector<Tap> taps;
    // The swap empties the list as it hands it over, so each tap is delivered once.
    taps.swap(_taps);
    return taps;
}

void InputMap::used(Device device)
{
    if (device == _last_device)
        return;
    // Stored before the callback runs, so code called from it already sees the new device.
    _last_device = device;
    if (on_device_changed)
        on_device_changed(device);
}

void InputMap::press_if_new(const std::string& action, bool was_held)
{
    if (!was_held && is_pressed(action))
        ++_just_pressed[action];
}

// Takes a position in SDL's device list, which can shift as pads come and go; the pad is therefore
// stored under its instance id, the number later events carry.
void InputMap::open_pad(int device_index)
{
    if (!SDL_IsGameController(device_index))
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad)
    {
        Log::warn(fmt::format("InputMap: cannot open pad {} ({})", device_index, SDL_GetError()));
        return;
    }
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL counts repeated opens of one pad. Closing here gives back only the extra open, and the
    // stored handle stays usable.
    if (_pads.count(id))
    {
        SDL_GameControllerClose(pad);
        return;
    }
    _pads[id] = pad;
}

void InputMap::close_pad(int instance_id)
{
    auto it = _pads.find(instance_id);
    if (it == _pads.end())
        return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(it->second));
    _pads.erase(it);
    // Without these two lines, a button or stick held while the pad was unplugged could keep its
    // action pressed.
    _buttons_down.erase(instance_id);
    _axis_values.erase(instance_id);
}

void InputMap::handle_event(const SDL_Event& event)
{
    // Each change records which actions were held before it, so a press is reported once per
    // action even when two of its bindings go down together.
    auto snapshot = [this]
    {
        // This must run before the held sets change, or no press would look new.
        std::map<std::string, bool> was;
        for (const auto& [action, binding] : _bindings)
            was[action] = is_pressed(action);
        return was;
    };
    auto report = [this](const std::map<std::string, bool>& was)
    {
        // With Space and pad "y" both bound to catch_glass, pressing "y" while Space is down finds
        // the action held before and adds nothing.
        for (const auto& [action, held_before] : was)
            press_if_new(action, held_before);
    };

    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (event.key.repeat)
            return;
        used(Device::KEYBOARD);
        // A capture that returns true swallows the key: it never enters _keys_down, so it triggers
        // no action, and its later release has nothing to remove.
        if (event.type == SDL_KEYDOWN && capture && event.key.keysym.scancode != SDL_SCANCODE_UNKNOWN &&
            capture(fmt::format("key:{}", static_cast<int>(event.key.keysym.scancode))))
            return;
        auto was = snapshot();
        if (event.type == SDL_KEYDOWN)
        {
            _keys_down.insert(event.key.keysym.scancode);
            ++_activity;
        }
        else
            _keys_down.erase(event.key.keysym.scancode);
        report(was);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    {
        used(Device::PAD);
        if (event.type == SDL_CONTROLLERBUTTONDOWN && capture &&
            capture(fmt::format("button:{}", static_cast<int>(event.cbutton.button))))
            return;
        auto was = snapshot();
        auto& buttons = _buttons_down[event.cbutton.which];
        if (event.type == SDL_CONTROLLERBUTTONDOWN)
        {
            buttons.insert(event.cbutton.button);
            ++_activity;
        }
        else
            buttons.erase(event.cbutton.button);
        report(was);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
    {
        auto was = snapshot();
        // SDL's range is -32768 to 32767, so the lowest value would come out just under -1 without
        // the clamp; 16384 gives about 0.5.
        double value = std::clamp(event.caxis.value / 32767.0, -1.0, 1.0);
        _axis_values[event.caxis.which][event.caxis.axis] = value;
        // Drift of a worn stick is no sign that the pad took over.
        if (std::abs(value) > AXIS_THRESHOLD)
        {
            used(Device::PAD);
            ++_activity;
        }
        report(was);
        break;
    }
    // For an added pad the field is a device index, for a removed one an instance id, so the two
    // calls cannot share a lookup.
    case SDL_CONTROLLERDEVICEADDED:
        open_pad(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        close_pad(event.cdevice.which);
        break;
    // SDL can repeat a touch as a mouse click marked SDL_TOUCH_MOUSEID. Skipping those keeps one
    // touch from becoming two taps, since the finger event adds its own.
    case SDL_MOUSEBUTTONDOWN:
        // A click is a tap at the pointer: the level's on-screen buttons answer both alike.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            _taps.push_back({{double(event.button.x), double(event.button.y)}, MOUSE_FINGER});
        ++_activity;
        break;
    case SDL_FINGERUP:
        // The end of a touch carries no position, only the finger id, so it has to be matched to
        // its start by that id.
        _taps.push_back({{0, 0}, static_cast<long long>(event.tfinger.fingerId), false});
        break;
    case SDL_FINGERDOWN:
    {
        // Touch coordinates come normalised to the window; the window's size turns them into pixels.
        int w = 0;
        int h = 0;
        if (SDL_Window* window = SDL_GetWindowFromID(event.tfinger.windowID))
            SDL_GetWindowSize(window, &w, &h);
        // In an 800x600 window a touch at 0.25, 0.5 lands at 200, 300. If the window is not found
        // the size stays 0 and the tap falls at 0, 0.
        _taps.push_back(
            {{event.tfinger.x * w, event.tfinger.y * h}, static_cast<long long>(event.tfinger.fingerId)});
        used(Device::TOUCH);
        ++_activity;
        break;
    }
    default:
        break;
    }
}
