#pragma once

#include "ui/PlainScreen.hpp"
#include "ui/Screen.hpp"
#include "view/BarDecor.hpp"
#include "view/GameView.hpp"
#include "view/Hud.hpp"

#include <functional>
#include <memory>
#include <string>

class AssetCache;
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
    bool level_running() const override;
    bool paused() const override { return _paused; }
    bool open_pause() override;
    void close_pause();
    bool shows_text(const std::string& text) const override;
    bool focus(const std::string& element) override;
    bool press_focused() override;
    std::vector<std::string> elements() const override;

    GameView& view() { return _view; }
    Hud& hud() { return _hud; }

    // After the outro, once: the run takes the level's result.
    std::function<void(const LevelSim& sim)> level_finished;
    std::function<void(int lives)> life_lost;
    // The pause menu's choices; the host and the run service carry them out.
    std::function<void()> main_menu_requested;
    std::function<void()> restart_requested;
    std::function<void()> abandon_requested;

private:
    void wire(const std::string& bot_profile);
    std::vector<PlainScreen::Choice> pause_choices();
    std::string text(const std::string& key) const;
    // Restart and abandon ask first; the question's focus starts on "no".
    void ask(const std::string& question, std::function<void()>* notify);

    GameView _view;
    BarDecor _decor;
    Hud _hud;
    InputMap* _input;
    const Translations* _texts;
    UiRoot* _ui;
    std::unique_ptr<BotPlayer> _bot;
    bool _paused = false;
    bool _asking = false;
    std::unique_ptr<PlainScreen> _pause_menu;
    InputMap::Device _shown_device = InputMap::Device::KEYBOARD;
};
