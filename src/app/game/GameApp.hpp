#pragma once

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/Translations.hpp"
#include "engine/DrawList.hpp"
#include "engine/InputMap.hpp"
#include "engine/Platform.hpp"
#include "engine/Vibration.hpp"
#include "engine/Window.hpp"
#include "services/MasterMute.hpp"
#include "services/Settings.hpp"
#include "view/FxSettings.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>

class Achievements;
class AssetCache;
class AudioDirector;
class Mixer;
class MenuBursts;
class CachePictures;
class UserFolderLock;
class Canvas;
class Font;
class RunPilot;
class FrameLoop;
class Proj;
class RunState;
class SaveSystem;
class ScreenHost;
class UiRoot;
struct LevelSetup;

// The `vela` program: the services, the window and the screen host, started on the main menu's
// place of the screen table. `--level` goes straight into one level (for development), `--frames`
// plays a number of ticks headless into a screenshot, and `--script` lets a script drive it.
class GameApp
{
public:
    struct Options
    {
        std::string level;
        std::string seed;
        std::string difficulty = ContentIds::Difficulties::STANDARD;
        std::string bot;
        // The run policy that takes the run screens' decisions (first, random, greedy).
        std::string policy;
        int frames = -1;
        std::string screenshot;
        std::string script;
        // A replay file watched on its own; leaving it shows the main menu.
        std::string replay;
        // The accessibility game speed of levels, in percent (100, 90, 80 or 70); 0: the setting's.
        int game_speed = 0;
        // The day taken for today (YYYY-MM-DD, UTC); empty: the clock's.
        std::string date;
        // Acts as a touch screen whatever the machine reports (scripts, trying a phone's layout).
        bool touch = false;
        std::string user_dir;
        std::string lang;
        bool windowed = false;
        // The window pixels a notch or bar covers, as a phone would report them.
        Platform::Insets safe_insets;
        bool software = false;
        bool vsync = true;
        // Real-time frames before the game quits by itself (0: until the player quits); for
        // measuring what a running level costs.
        int quit_after = 0;
        int width = 1280;
        int height = 720;
    };

    // False with the reason in `error` (the usage is printed by the caller).
    static bool parse(int argc, char** argv, Options& out, std::string& error);
    static std::string usage();

    explicit GameApp(Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The process exit code.
    int run();

    // For drivers that step the program themselves: one frame at a made-up clock, one tick long.
    void step_frame();
    // Draws the current screen again into the window (a screenshot between frames); with
    // to_pixels false the frame is built and laid out but not put into pixels.
    void redraw(bool to_pixels = true);
    bool quit_requested() const { return _quit; }
    // A quit (the window's close, the main menu's): stops every sound, ends QUIT_FRAMES frames later.
    void begin_quit();
    bool quitting() const { return _quit_frames_left > 0 || _quit; }
    static constexpr int QUIT_FRAMES = 3;

    ScreenHost& host() { return *_host; }
    InputMap& input() { return _input; }
    Window& window() { return _window; }
    Canvas& canvas() { return *_canvas; }
    UiRoot& ui() { return *_ui; }
    Settings& settings() { return *_settings; }
    const Options& options() const { return _options; }
    const RunPilot* pilot() const { return _pilot.get(); }
    const RunState& run_state() const { return *_run; }

private:
    int start(std::string& error_out);
    void install_screens();
    void relayout();
    Settings::Hooks settings_hooks(const Settings::Bindings& defaults);
    // What the game reads from the settings outside the platform: blinking, new runs.
    void apply_game_settings();
    // The game speed levels run at: --game-speed when given, else the accessibility setting.
    int game_speed_pct() const;
    bool touch_screen() const;
    // Once, from the boot screen: on a touch screen the interface takes its touch targets.
    void apply_touch_content_scale();

    Options _options;
    GameContent _content;
    // Names of the mods loaded, for the credits.
    std::vector<std::string> _mods;
    Translations _texts;
    std::unique_ptr<Proj> _proj;
    std::unique_ptr<Settings> _settings;
    std::unique_ptr<UserFolderLock> _folder_lock;
    std::unique_ptr<SaveSystem> _save;
    std::unique_ptr<Achievements> _achievements;
    std::unique_ptr<RunState> _run;
    std::unique_ptr<Mixer> _mixer;
    std::unique_ptr<AudioDirector> _audio;
    // Each bus's level from the audio data, which the volume settings scale.
    std::map<std::string, float> _bus_base_db;
    Window _window;
    std::unique_ptr<Canvas> _canvas;
    InputMap _input;
    Vibration _vibration{_input};
    std::unique_ptr<AssetCache> _assets;
    Font* _font = nullptr;
    std::unique_ptr<CachePictures> _pictures;
    std::unique_ptr<UiRoot> _ui;
    // What the menus' effects ask before they show (the level has its own, from the same settings).
    FxSettings _menu_fx;
    std::unique_ptr<MenuBursts> _menu_bursts;
    // The master bus's mute state (the attract demo mutes it).
    MasterMute _mute;
    std::unique_ptr<ScreenHost> _host;
    std::unique_ptr<FrameLoop> _loop;
    std::unique_ptr<RunPilot> _pilot;
    std::unique_ptr<LevelSetup> _dev_setup;
    DrawList _list;
    DrawList _ui_list;
    double _clock_s = 0.0;
    bool _quit = false;
    int _quit_frames_left = 0;
    bool _driven = false;
};
