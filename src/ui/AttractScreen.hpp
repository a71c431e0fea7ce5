#pragma once

#include "content/ContentIds.hpp"
#include "ui/Screen.hpp"

#include <functional>
#include <memory>
#include <string>

class AssetCache;
class Font;
class GameContent;
class GameScreen;
class InputMap;
class MasterMute;
class Proj;
class Translations;
struct LevelSetup;

// The self-running level the main menu shows after a spell of idleness: the bot plays with the
// sound muted under a blinking invitation; once armed, the first press (or the level's end)
// finishes it and the master bus gets back the mute state it had before.
class AttractScreen : public Screen
{
public:
    static constexpr const char* BOT = ContentIds::Bots::REFERENCE;
    static constexpr int LINE_PX = 16;
    // Playfield pixels between the invitation's foot and the HUD tray, which it must never cover.
    static constexpr double LINE_ABOVE_TRAY = 14.0;
    static constexpr double LINE_PAD = 6.0;

    struct Parts
    {
        const GameContent& content;
        const Proj& proj;
        AssetCache& assets;
        const InputMap* input = nullptr;
        Font* font = nullptr;
        const Translations* texts = nullptr;
        MasterMute* mute = nullptr;
        bool touch = false;
    };

    // The level and the seed code are drawn by the caller (a fresh code each time).
    AttractScreen(Parts parts, const std::string& seed);
    ~AttractScreen() override;

    void fixed_update(double step_s) override;
    void frame_update(double frame_s, double fraction) override;
    void draw(DrawList& list) const override;
    void layout(int window_w, int window_h) override;
    void handle_input(InputMap& input) override;
    bool cancel() override;
    bool shows_text(const std::string& text) const override;

    bool armed() const { return _armed; }
    const std::string& level_id() const { return _level; }
    // The invitation's opacity now: 1 down to 0.25 and back.
    double line_opacity() const;

    std::function<void()> finished;

private:
    void finish();

    Parts _p;
    std::unique_ptr<GameContent> _fallback;
    std::unique_ptr<GameScreen> _game;
    std::string _level;
    std::string _line;
    double _time_s = 0.0;
    bool _armed = false;
    bool _done = false;
    bool _was_muted = false;
    uint64_t _activity = 0;
};
