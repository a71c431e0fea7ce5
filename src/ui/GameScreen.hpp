#pragma once

#include "ui/PlainScreen.hpp"
#include "ui/Screen.hpp"
#include "view/BarDecor.hpp"
#include "view/BarkLayer.hpp"
#include "view/EventLayer.hpp"
#include "view/FeedbackCues.hpp"
#include "view/FxBursts.hpp"
#include "view/FxPlayer.hpp"
#include "view/FxSettings.hpp"
#include "view/GameView.hpp"
#include "view/Hud.hpp"
#include "view/TouchControls.hpp"
#include "view/TutorialOverlay.hpp"

#include "content/Json.hpp"
#include "engine/CachePictures.hpp"
#include "engine/Canvas.hpp"

#include <functional>
#include <memory>
#include <string>

class AssetCache;
class Control;
class MenuScreen;
class Settings;
class BotPlayer;
class Font;
class GameContent;
class InputMap;
class Proj;
class Translations;
class UiRoot;
struct LevelSetup;

// A level as a place of the screen table: the game view with its room decoration and HUD, the bot
// when one plays, and the one pause state of the level with its menu. While paused nothing is
// stepped. A level whose simulation has ended cannot be paused: its result is on its way to the run.
class GameScreen : public Screen
{
public:
    // `ui` shows the pause menu; without one the level still pauses (tests, tools).
    GameScreen(const GameContent& content, const Proj& proj, AssetCache& assets, InputMap* input, Font* font,
               const Translations* texts, UiRoot* ui, const LevelSetup& setup,
               const std::string& bot_profile = "");
    // The same with a level built elsewhere (a given plan, a test).
    GameScreen(const GameContent& content, const Proj& proj, AssetCache& assets, InputMap* input, Font* font,
               const Translations* texts, UiRoot* ui, std::unique_ptr<LevelSim> level,
               const std::string& bot_profile = "");
    ~GameScreen() override;

    void fixed_update(double step_s) override;
    void frame_update(double frame_s, double fraction) override;
    void draw(DrawList& list) const override;
    void layout(int window_w, int window_h) override;
    void handle_input(InputMap& input) override;
    bool cancel() override;

    bool uses_ui() const override { return _paused; }
    double playfield_side() const override;
    bool level_running() const override;
    bool paused() const override { return _paused; }
    bool open_pause() override;
    void close_pause();
    bool shows_text(const std::string& text) const override;
    bool focus(const std::string& element) override;
    bool press_focused() override;
    std::vector<std::string> elements() const override;
    // Under the pause button, clear of the HUD row and the tray.
    ToastPlace toast_place(double w, double h) const override;

    GameView& view() { return _view; }
    Hud& hud() { return _hud; }
    TouchControls& touch() { return _touch; }
    EventLayer& events() { return _events; }
    BarkLayer& barks() { return _barks; }
    FxBursts& bursts() { return _bursts; }
    FeedbackCues& cues() { return _cues; }
    // The one place effects ask about flashing, shaking and particle counts.
    FxSettings& fx_settings() { return _fx_settings; }
    TutorialOverlay* tutorial() { return _tutorial.get(); }

    // A first run's lessons from the given step on; barks stay quiet while they run.
    void start_tutorial(int step);
    // Vela's line for a moment outside the level's events (a city's first shift).
    void vela_says(const std::string& situation) { _barks.vela_says(situation); }
    // A tap or a click at a window pixel during play: the HUD's pause button takes it.
    void tap(Vec2 window_px);

    // After the outro, once: the run takes the level's result.
    std::function<void(const LevelSim& sim)> level_finished;
    std::function<void(int lives)> life_lost;
    // The pause menu's choices; the host and the run service carry them out.
    std::function<void()> main_menu_requested;
    std::function<void()> restart_requested;
    std::function<void()> abandon_requested;
    // After every tick while the tutorial runs: the step reached, for the next level to go on from.
    std::function<void(int step)> tutorial_step_changed;
    // Buzzes on serves and lost lives; still until given.
    std::function<void(int ms)> vibrate;
    // A sound cue by name (the rush hour's countdown beeps); silent until given.
    std::function<void(const std::string& cue)> play_sound;
    // The menus the pause menu opens over the level ("settings", "controls_tips"); the pause
    // menu offers only those it makes.
    std::function<std::unique_ptr<MenuScreen>(const std::string& name, const Json& args)> make_overlay;

    // Follows the player's settings from now on, also while paused (high contrast, orders).
    void follow_settings(Settings& settings);
    bool overlay_open() const { return _overlay != 0; }

private:
    void add_parts(AssetCache& assets, Font* font, const Translations* texts);
    void wire(const std::string& bot_profile);
    std::string glyph(const std::string& action, InputMap::Device device);
    void follow_device();
    std::vector<std::string> pause_lines();
    std::vector<PlainScreen::Choice> pause_choices();
    std::string text(const std::string& key) const;
    // Restart and abandon ask first; the question's focus starts on "no".
    void ask(const std::string& question, std::function<void()>* notify);

    void open_overlay(const std::string& name);
    void close_overlay();
    void apply_settings();
    void show_touch(bool touch_device);
    // One pause button at a time: the touch controls carry their own wherever they fit.
    void sync_pause_button();

    GameView _view;
    FxSettings _fx_settings;
    BarDecor _decor;
    EventLayer _events;
    FxBursts _bursts;
    FxPlayer _player;
    BarkLayer _barks;
    FeedbackCues _cues;
    Hud _hud;
    std::unique_ptr<TutorialOverlay> _tutorial;
    int _tutorial_step = -1;
    TouchControls _touch;
    InputMap* _input;
    const Translations* _texts;
    UiRoot* _ui;
    std::unique_ptr<BotPlayer> _bot;
    bool _paused = false;
    bool _asking = false;
    std::unique_ptr<PlainScreen> _pause_menu;
    Settings* _settings = nullptr;
    int _settings_listener = 0;
    // The overlay menu's control id (0: none); it lives in the interface tree, which frees it.
    uint64_t _overlay = 0;
    // Escape both leaves an overlay and closes the pause: the frame that closed one keeps the pause.
    bool _overlay_closed = false;
    int _window_w = 0;
    int _window_h = 0;
    Canvas::Fit _fit;
    InputMap::Device _shown_device = InputMap::Device::KEYBOARD;
    AssetCache& _assets;
    CachePictures _pictures{_assets};
    Font* _font;
};
