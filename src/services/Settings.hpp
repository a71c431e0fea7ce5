#pragma once

#include "content/ConfigFile.hpp"
#include "run/StoreFiles.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

// The player's preferences, kept in settings.cfg in the user folder: read once at start, answered
// with built-in defaults for whatever the file lacks, written safely after every change, and applied
// at once to whatever the platform must know (language, bus volumes, window, bindings). Values read
// back are untrusted: the typed getters check them, so a hand-edited file can never give a volume
// above 100 or full screen shake by accident. Input events are written as "key:<scancode>",
// "button:<pad button>" and "axis:<pad axis>+" / "axis:<pad axis>-".
class Settings
{
public:
    static constexpr const char* FILE_NAME = "settings.cfg";
    static constexpr int VOLUME_MAX = 100;

    enum class Kind
    {
        VOLUME,
        SWITCH,
        CHOICE
    };
    struct Entry
    {
        const char* section;
        const char* key;
        const char* fallback;
        Kind kind;
        std::vector<std::string> choices;
    };
    struct Bus
    {
        const char* key;
        const char* bus;
    };

    using Bindings = std::map<std::string, std::vector<std::string>>;

    // What applying needs from the platform; any may be left empty (tests, headless tools).
    struct Hooks
    {
        std::function<void(const std::string& lang)> set_language;
        // `gain` is the share of the bus's base volume (1 at 100), `mute` true at 0.
        std::function<void(const std::string& bus, double gain, bool mute)> set_bus;
        std::function<void(bool fullscreen, bool vsync)> set_display;
        // The whole list of every re-bindable action, defaults included.
        std::function<void(const Bindings& bindings)> set_bindings;
        std::function<std::string()> system_locale;
    };

    struct Facts
    {
        // No display: the window is not touched.
        bool headless = false;
        bool android = false;
        // The tuning catches every glass by itself (GlassRules::auto_catch_always).
        bool auto_catch_always = false;
        // The difficulty ids of the tuning's profiles, the values "difficulty" may take.
        std::vector<std::string> difficulties;
    };

    static const std::vector<Entry>& table();
    static const std::vector<std::string>& rebind_actions();
    static const std::vector<Bus>& buses();
    static std::string language_for_os(const std::string& locale);
    static bool is_input(const std::string& event);
    static bool is_pad_input(const std::string& event);
    // A whole-volume dB offset from the bus's base: 0 at 100, about -6 at 50, floored at -80.
    static double volume_db(int volume);

    // `defaults`: the platform's input map before any change, for the re-bindable actions.
    Settings(std::string user_dir, Bindings defaults, Facts facts, StoreFiles& files = StoreFiles::system());

    void set_hooks(Hooks hooks) { _hooks = std::move(hooks); }
    // Reads the file (its backup when it cannot be read) and applies everything.
    void load_settings();

    // The stored text, else the table's default, else `fallback`.
    std::string get_value(const std::string& section, const std::string& key,
                          const std::string& fallback = "") const;
    bool get_bool(const std::string& section, const std::string& key) const;
    // 0 to 100; a stored text that is no whole number gives the default.
    int volume(const std::string& key) const;
    // One of the entry's choices; anything else gives the default.
    std::string choice(const std::string& section, const std::string& key) const;
    // The values a choice may take, in the order the settings screen shows them.
    std::vector<std::string> choices(const std::string& section, const std::string& key) const;

    void set_value(const std::string& section, const std::string& key, const std::string& value);
    void set_bool(const std::string& section, const std::string& key, bool on);

    // The language in force: the stored choice, else the system locale's ("en" without one).
    std::string language() const;
    void apply_all();

    // Binds `event` to `action` (keeping the inputs of the other kind) and returns the other
    // re-bindable action that uses the same input, or "".
    std::string rebind(const std::string& action, const std::string& event);
    void reset_bindings();
    void reset_all();
    std::vector<std::string> shown_actions() const;
    // The action's inputs now: the stored list when it holds an input, else the defaults.
    std::vector<std::string> inputs(const std::string& action) const;
    Bindings bindings() const;

    // After every change (set, rebind, reset); the id lets the listener go again.
    int subscribe(std::function<void()> listener);
    void unsubscribe(int id);

    const std::string& path() const { return _path; }
    const Facts& facts() const { return _facts; }
    // Milliseconds the last apply_all took (the start-up figure).
    double last_apply_ms() const { return _apply_ms; }

private:
    const Entry* entry(const std::string& section, const std::string& key) const;
    const std::string* stored(const std::string& section, const std::string& key) const;
    void store(const std::string& section, const std::string& key, const std::string& value);
    void erase_section(const std::string& section);
    void save();
    void apply_bindings();
    void changed();

    std::string _path;
    Bindings _defaults;
    Facts _facts;
    StoreFiles& _files;
    Hooks _hooks;
    std::vector<std::pair<std::string, ConfigFile::Section>> _values;
    std::map<int, std::function<void()>> _listeners;
    int _next_id = 1;
    double _apply_ms = 0.0;
};
