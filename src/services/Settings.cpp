/*
 * Keeps the player's settings as text in named sections, the same form the file has, and checks a
 * value when a typed getter reads it. A table of known settings gives the fallbacks; key bindings
 * share the store but fall back to the defaults given at construction. A change is stored, written
 * to disk, applied through the host's hooks and only then announced to the listeners.
 * load_settings applies what it read but announces nothing.
 */
#include "services/Settings.hpp"

#include "content/ContentIds.hpp"
#include "content/Log.hpp"
#include "run/JsonStore.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>

namespace
{
// Splits at commas, trims spaces and drops empty items, so "a, b,," gives "a" and "b". After the
// last item, at is one past the size, which ends the loop.
std::vector<std::string> split_list(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= text.size())
    {
        size_t end = text.find(',', at);
        if (end == std::string::npos)
            end = text.size();
        std::string item = text.substr(at, end - at);
        item.erase(0, item.find_first_not_of(' '));
        // For an item of spaces only, the line above has already emptied it; the search then gives
        // npos, which wraps to 0 when 1 is added, so this erase is valid.
        item.erase(item.find_last_not_of(' ') + 1);
        if (!item.empty())
            out.push_back(item);
        at = end + 1;
    }
    return out;
}

std::string join_list(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : ",") + item;
    return out;
}

// The whole text must be a number: "12" passes, while "12x" and an empty text fail. For "12x" out
// has already become 12, so callers must not use it after false.
bool whole_number(std::string_view text, int& out)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// An empty file without bad lines counts as read and simply leaves the fallbacks in force. out may
// be filled even when the result is false, so a caller must go by the result.
bool read_file(StoreFiles& files, const std::string& path, ConfigFile::Parsed& out)
{
    std::string text;
    if (files.read(path, text) != 0)
        return false;
    out = ConfigFile::parse(text);
    // A file with bad lines and not one good one is no settings file (a save of something else,
    // random bytes): its backup is the better guess.
    bool any = false;
    for (const auto& [name, keys] : out.sections)
        any = any || !keys.empty();
    return any || out.bad_lines == 0;
}
} // namespace

// Each row holds section, key, fallback text, kind and allowed values. The fallback applies when
// nothing is stored or, in the typed getters, when the stored text does not pass. An empty
// language means that the system's is followed.
const std::vector<Settings::Entry>& Settings::table()
{
    static const std::vector<Entry> TABLE = {
        {"audio", "master", "100", Kind::VOLUME, {}},
        {"audio", "music", "80", Kind::VOLUME, {}},
        {"audio", "sfx", "100", Kind::VOLUME, {}},
        {"audio", "ui", "100", Kind::VOLUME, {}},
        {"display", "fullscreen", "false", Kind::SWITCH, {}},
        {"display", "vsync", "true", Kind::SWITCH, {}},
        {"display", "pause_unfocused", "true", Kind::SWITCH, {}},
        {"controls", "left_handed", "false", Kind::SWITCH, {}},
        {"controls", "button_size", "normal", Kind::CHOICE, {"normal", "large"}},
        {"controls", "haptics", "true", Kind::SWITCH, {}},
        // Its values are the tuning's difficulty profiles (Facts::difficulties).
        {"gameplay", "difficulty", ContentIds::Difficulties::STANDARD, Kind::CHOICE, {}},
        {"accessibility", "screen_shake", "off", Kind::CHOICE, {"off", "low", "full"}},
        {"accessibility", "reduce_flashing", "false", Kind::SWITCH, {}},
        {"accessibility", "high_contrast", "false", Kind::SWITCH, {}},
        {"accessibility", "auto_catch", "false", Kind::SWITCH, {}},
        {"accessibility", "always_show_orders", "false", Kind::SWITCH, {}},
        // Percent of the level's tick rate; the rules stay the same, so seeds and replays hold.
        {"accessibility", "game_speed", "100", Kind::CHOICE, {"100", "90", "80", "70"}},
        {"general", "language", "", Kind::CHOICE, {"", "en", "da"}},
    };
    return TABLE;
}

const std::vector<std::string>& Settings::rebind_actions()
{
    static const std::vector<std::string> ACTIONS = {"move_up", "move_down",   "serve_1",    "serve_2",
                                                     "serve_3", "catch_glass", "house_move", "pause"};
    return ACTIONS;
}

const std::vector<Settings::Bus>& Settings::buses()
{
    static const std::vector<Bus> BUSES = {
        {"master", "Master"}, {"music", "Music"}, {"sfx", "SFX"}, {"ui", "UI"}};
    return BUSES;
}

// Looks at the first two letters only, in either case, so "da_DK" and "DA" give Danish and an
// empty locale gives English. The casts are needed because tolower is undefined for negative char
// values.
std::string Settings::language_for_os(const std::string& locale)
{
    if (locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == 'd' &&
        std::tolower(static_cast<unsigned char>(locale[1])) == 'a')
        return "da";
    return "en";
}

// Accepts "key:N", "button:N" and "axis:N" with a sign at the end, for N from 0 to 1023.
bool Settings::is_input(const std::string& event)
{
    auto number = [](std::string_view text)
    {
        int n = 0;
        return whole_number(text, n) && n >= 0 && n < 1024;
    };
    std::string_view e = event;
    if (e.rfind("key:", 0) == 0)
        return number(e.substr(4));
    if (e.rfind("button:", 0) == 0)
        return number(e.substr(7));
    // "axis:" takes five characters and the sign one, so at least seven are needed for a number to
    // stand between them. "axis:1+" has seven, and 7 - 6 = 1 character is read as the number.
    if (e.rfind("axis:", 0) == 0 && e.size() > 6 && (e.back() == '+' || e.back() == '-'))
        return number(e.substr(5, e.size() - 6));
    return false;
}

bool Settings::is_pad_input(const std::string& event)
{
    return event.rfind("button:", 0) == 0 || event.rfind("axis:", 0) == 0;
}

// Volume 100 gives 0 dB and 50 about -6 dB. The floor of 0.0001 makes 0 come out at -80 dB instead
// of minus infinity.
double Settings::volume_db(int volume)
{
    return 20.0 * std::log10(std::max(volume / 100.0, 0.0001));
}

// Reads no file yet: until load_settings runs, the getters answer with fallbacks and the default
// bindings.
Settings::Settings(std::string user_dir, Bindings defaults, Facts facts, StoreFiles& files)
    : _path(std::move(user_dir) + "/" + FILE_NAME), _defaults(std::move(defaults)), _facts(facts),
      _files(files)
{
}

void Settings::load_settings()
{
    ConfigFile::Parsed parsed;
    // The backup is tried only when the main file is missing or unusable. With neither, the values
    // are cleared, so a reload does not keep settings from before.
    if (read_file(_files, _path, parsed) || read_file(_files, _path + JsonStore::BAK, parsed))
        _values = std::move(parsed.sections);
    else
        _values.clear();
    apply_all();
}

const Settings::Entry* Settings::entry(const std::string& section, const std::string& key) const
{
    for (const Entry& e : table())
        if (section == e.section && key == e.key)
            return &e;
    return nullptr;
}

// The pointer leads into _values and is good only until a value is stored or erased.
const std::string* Settings::stored(const std::string& section, const std::string& key) const
{
    for (const auto& [name, keys] : _values)
        if (name == section)
            for (const auto& [k, v] : keys)
                if (k == key)
                    return &v;
    return nullptr;
}

// Gives the stored text unchecked, even for a known setting; choice, get_bool and volume are the
// getters that refuse bad values.
std::string Settings::get_value(const std::string& section, const std::string& key,
                                const std::string& fallback) const
{
    if (const std::string* v = stored(section, key))
        return *v;
    if (const Entry* e = entry(section, key))
        return e->fallback;
    return fallback;
}

// Only the exact words "true" and "false" count; other text, such as "1", falls back to the table.
// A key the table does not know is false unless "true" is stored.
bool Settings::get_bool(const std::string& section, const std::string& key) const
{
    const Entry* e = entry(section, key);
    const std::string* v = stored(section, key);
    if (v && (*v == "true" || *v == "false"))
        return *v == "true";
    return e && std::string(e->fallback) == "true";
}

// Text that is no whole number gives the table's value, so "loud" for music reads as 80. A number
// out of range is clamped instead: "-5" reads as 0.
int Settings::volume(const std::string& key) const
{
    const Entry* e = entry("audio", key);
    int fallback = 0;
    if (e)
        whole_number(e->fallback, fallback);
    int v = 0;
    const std::string* text = stored("audio", key);
    if (!text || !whole_number(*text, v))
        return fallback;
    return std::clamp(v, 0, VOLUME_MAX);
}

// The difficulties come from the facts because the table's row has none; without this case choice
// would refuse every stored difficulty.
std::vector<std::string> Settings::choices(const std::string& section, const std::string& key) const
{
    if (section == "gameplay" && key == "difficulty")
        return _facts.difficulties;
    const Entry* e = entry(section, key);
    return e ? e->choices : std::vector<std::string>{};
}

// A stored value must be among the choices, or the table's fallback is returned. That fallback is
// not itself checked against the list.
std::string Settings::choice(const std::string& section, const std::string& key) const
{
    const Entry* e = entry(section, key);
    if (!e)
        return get_value(section, key);
    const std::string* v = stored(section, key);
    const std::vector<std::string> allowed = choices(section, key);
    if (v && std::find(allowed.begin(), allowed.end(), *v) != allowed.end())
        return *v;
    return e->fallback;
}

// Changes memory only; the caller saves and announces. An existing key is replaced in place and a
// new one goes at the end, so the order of the file stays stable.
void Settings::store(const std::string& section, const std::string& key, const std::string& value)
{
    for (auto& [name, keys] : _values)
        if (name == section)
        {
            for (auto& [k, v] : keys)
                if (k == key)
                {
                    v = value;
                    return;
                }
            keys.emplace_back(key, value);
            return;
        }
    _values.emplace_back(section, ConfigFile::Section{{key, value}});
}

void Settings::erase_section(const std::string& section)
{
    std::erase_if(_values, [&](const auto& s) { return s.first == section; });
}

// Listeners come last, so they find the new value already written and applied. The value is not
// checked here; a bad one is stored and then passed over by the typed getters.
void Settings::set_value(const std::string& section, const std::string& key, const std::string& value)
{
    store(section, key, value);
    save();
    apply_all();
    changed();
}

void Settings::set_bool(const std::string& section, const std::string& key, bool on)
{
    set_value(section, key, on ? "true" : "false");
}

std::string Settings::language() const
{
    // A stored language outside the list falls back to the empty choice, and so to the system's
    // locale.
    std::string lang = choice("general", "language");
    if (!lang.empty())
        return lang;
    // A headless run has no system locale to follow (the hook gives none): English.
    return language_for_os(_hooks.system_locale ? _hooks.system_locale() : "");
}

void Settings::save()
{
    // Whatever was damaged in the file read at start goes: the whole configuration is written.
    if (JsonStore::save_text(_path, ConfigFile::to_text(_values), _files) != 0)
        Log::warn(fmt::format("Settings: {} not written", _path));
}

// Hooks that are not set are skipped, so the settings also work without a host.
void Settings::apply_all()
{
    auto started = std::chrono::steady_clock::now();
    if (_hooks.set_language)
        _hooks.set_language(language());
    if (_hooks.set_bus)
        for (const Bus& b : buses())
        {
            int v = volume(b.key);
            // The hook gets a linear gain, 0.8 for volume 80, and a separate mute flag that is
            // true at 0. The gain itself never drops below 0.0001.
            _hooks.set_bus(b.bus, std::max(v / 100.0, 0.0001), v <= 0);
        }
    if (_hooks.set_display && !_facts.headless && !_facts.android)
        _hooks.set_display(get_bool("display", "fullscreen"), get_bool("display", "vsync"));
    apply_bindings();
    _apply_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void Settings::apply_bindings()
{
    if (_hooks.set_bindings)
        _hooks.set_bindings(bindings());
}

// Stored items that are no valid input are dropped one by one, and the defaults step in only when
// none is left. An action without defaults gives an empty list.
std::vector<std::string> Settings::inputs(const std::string& action) const
{
    if (const std::string* list = stored("bindings", action))
    {
        std::vector<std::string> out;
        for (const std::string& item : split_list(*list))
            if (is_input(item))
                out.push_back(item);
        // A list with no input in it never leaves the action unplayable.
        if (!out.empty())
            return out;
    }
    auto it = _defaults.find(action);
    return it != _defaults.end() ? it->second : std::vector<std::string>{};
}

Settings::Bindings Settings::bindings() const
{
    Bindings out;
    for (const std::string& action : rebind_actions())
        out[action] = inputs(action);
    return out;
}

// Returns another action that already uses the input, or the last of them if there are several.
// The conflict is only reported: the binding is made anyway and the other action keeps its own. An
// empty result means either no conflict or a refused call.
std::string Settings::rebind(const std::string& action, const std::string& event)
{
    const auto& actions = rebind_actions();
    if (!is_input(event) || std::find(actions.begin(), actions.end(), action) == actions.end())
        return "";
    std::string conflict;
    for (const std::string& other : actions)
    {
        if (other == action)
            continue;
        for (const std::string& input : inputs(other))
            if (input == event)
                conflict = other;
    }
    std::vector<std::string> list = {event};
    // Only inputs of the same kind are replaced, so a new key leaves the pad usable. With
    // "key:87,button:11" bound, choosing "key:73" stores "key:73,button:11".
    for (const std::string& input : inputs(action))
        if (is_pad_input(input) != is_pad_input(event))
            list.push_back(input);
    store("bindings", action, join_list(list));
    save();
    apply_bindings();
    changed();
    return conflict;
}

// With the section gone, inputs finds nothing stored and every action returns to its defaults.
void Settings::reset_bindings()
{
    erase_section("bindings");
    save();
    apply_bindings();
    changed();
}

// Clears the bindings too, since they live in the same store, and writes the emptied configuration
// to disk.
void Settings::reset_all()
{
    _values.clear();
    save();
    apply_all();
    changed();
}

// catch_glass is left out when catching is always automatic, but bindings() still includes it, so
// the host keeps getting its inputs.
std::vector<std::string> Settings::shown_actions() const
{
    std::vector<std::string> out;
    for (const std::string& action : rebind_actions())
        if (action != "catch_glass" || !_facts.auto_catch_always)
            out.push_back(action);
    return out;
}

// The id is the only handle for unsubscribe, and counting up keeps the id of a removed listener
// from being given to a new one.
int Settings::subscribe(std::function<void()> listener)
{
    int id = _next_id++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void Settings::unsubscribe(int id)
{
    _listeners.erase(id);
}

void Settings::changed()
{
    // A listener may unsubscribe itself (a screen rebuilding): walk a copy.
    auto listeners = _listeners;
    // The count check skips a listener that an earlier one removed during this walk, whose owner
    // may be gone. One added during the walk is first called at the next change.
    for (auto& [id, fn] : listeners)
        if (_listeners.count(id))
            fn();
}
