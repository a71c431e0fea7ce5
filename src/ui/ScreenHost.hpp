#pragma once

#include "content/Json.hpp"
#include "engine/DrawList.hpp"
#include "ui/Screen.hpp"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Font;
class InputMap;
class UiRoot;

// The root of the game: it owns the one screen shown, makes screens by name from a fixed table,
// and carries out navigation. A change of screen is only queued when asked for and applied at the
// end of the frame, so no screen is ever freed while one of its own handlers is still running.
// It also owns what stands over every screen: the toasts, the cancel action on run screens, the
// phone's back request and what happens when the window loses focus.
class ScreenHost
{
public:
    // Drawn over every screen, the pause menu included.
    static constexpr int TOAST_LAYER = 1000;
    // Toasts are chips in a stack where the screen shows nothing important; at most TOAST_MAX
    // at once, the rest wait their turn, so none ever covers another or the screen's own row.
    static constexpr int TOAST_MAX = 3;
    static constexpr double TOAST_H = 15.0;
    static constexpr double TOAST_GAP = 3.0;
    static constexpr double TOAST_PAD = 6.0;
    static constexpr int TOAST_PX = 10;
    static constexpr const char* CANCEL_ACTION = "ui_cancel";

    using Factory = std::function<std::unique_ptr<Screen>(const Json& args)>;

    // What the host reports to the services around it; any of them may be left empty.
    struct Hooks
    {
        // The run service's save_now: writes the loaded run when it has not ended.
        std::function<void()> save_run;
        // The run service's continue_run: false when the saved run is gone or unreadable.
        std::function<bool()> continue_run;
        std::function<void(const Json& opts)> start_run;
        std::function<void(const std::string& sound)> play_sound;
        // Text of a translation key with its {name} arguments; the key itself when empty.
        std::function<std::string(const std::string& key, const Json& args)> translate;
        // The setting display/pause_unfocused; on when empty.
        std::function<bool()> pause_unfocused;
        // A new screen is current (the audio director's screen music, a script's log).
        std::function<void(const std::string& name)> screen_shown;
        // A screen is about to be made: the focus it takes by itself must not sound (hush_ui).
        std::function<void(const std::string& name)> screen_opening;
    };

    struct Toast
    {
        std::string text;
        double left_s = 0.0;
        // Its chip, in the interface's logical pixels, placed again every frame.
        Rect box;
    };

    // Every place of the game, in the order a player meets them.
    static const std::vector<std::string>& screen_names();
    static bool is_screen_name(const std::string& name);
    // The between-level screens whose cancel leads back to the main menu.
    static bool is_run_screen(const std::string& name);

    ScreenHost(Hooks hooks, double toast_s, Font* font = nullptr, InputMap* input = nullptr,
               UiRoot* ui = nullptr);
    ~ScreenHost();
    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // Installs how a place of the table is built; a name outside the table is refused and logged.
    bool set_factory(const std::string& name, Factory factory);
    bool has_screen(const std::string& name) const;

    // Queues a change of screen for the end of this frame (the last request of a frame wins).
    // False, and nothing queued, for a place that has no screen yet.
    bool show_screen(const std::string& name, const Json& args = Json::object());
    // Navigation of menu screens: "" nothing, "continue", "start_run", else a screen name.
    void navigate(const std::string& command, const Json& args = Json::object());
    // Leaving a run for the main menu: the run is saved first and stays loaded.
    void save_and_go_to_main_menu();

    // Once per frame after the events are read: the cancel action.
    void handle_input();
    void fixed_update(double step_s);
    void frame_update(double frame_s, double fraction);
    void draw(DrawList& list) const;
    // The toasts, into the interface's list (logical pixels of the window), over every screen.
    void draw_toasts(DrawList& list) const;
    // Applies the queued change; the screen it replaces is freed here.
    void end_frame();
    void layout(int window_w, int window_h);

    // The cancel action nobody else used; true when it was used here.
    bool cancel();
    // The system's go-back request (a phone's back button or gesture).
    void back_request();
    // The window lost focus or the application went to the background.
    void focus_lost();
    void toast(const std::string& text);
    void toast_key(const std::string& key, const Json& args = Json::object());

    Screen* current() const { return _current.get(); }
    const std::string& current_name() const { return _current_name; }
    const std::string& pending_name() const;
    const std::vector<Toast>& toasts() const { return _toasts; }
    int toasts_shown() const { return static_cast<int>(_toasts.size()); }
    int toasts_waiting() const { return static_cast<int>(_waiting.size()); }
    void set_toast_font(Font* font) { _font = font; }

private:
    std::string translate(const std::string& key, const Json& args) const;
    // Waiting toasts into free places, then every shown one onto its place in the stack.
    void place_toasts();

    struct Pending
    {
        std::string name;
        Json args;
    };

    Hooks _hooks;
    double _toast_s;
    Font* _font;
    InputMap* _input;
    UiRoot* _ui;
    std::map<std::string, Factory> _factories;
    std::unique_ptr<Screen> _current;
    std::string _current_name;
    std::optional<Pending> _pending;
    std::vector<Toast> _toasts;
    std::deque<std::string> _waiting;
    int _window_w = 1280;
    int _window_h = 720;
    // A back request fed in as a cancel press, released on the next frame.
    bool _release_cancel = false;
};
