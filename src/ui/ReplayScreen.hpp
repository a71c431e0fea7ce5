#pragma once

#include "sim/ReplayRecord.hpp"
#include "ui/UiScreen.hpp"
#include "ui/UiServices.hpp"
#include "view/BarDecor.hpp"
#include "view/GameView.hpp"
#include "view/Hud.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

class AssetCache;
class Control;
class Font;
class GameContent;
class Label;
class Proj;
class Translations;

// A level watched again from its replay file: the level is built from the recorded setup with every
// recorded command queued at its tick, and stepped by the same fixed updates as a level in play,
// one, two or four ticks at a time, or not at all while paused. Before anything is shown the
// record is played through headless and its log hash compared: a replay this build would play
// differently says so instead of showing another game.
class ReplayScreen : public UiScreen
{
public:
    static constexpr std::array<int, 3> SPEEDS = {1, 2, 4};
    // Logical pixels from the window's top to the status line, below the HUD's top row.
    static constexpr double STATUS_TOP = 48.0;

    struct Parts
    {
        const GameContent& content;
        const Proj& proj;
        AssetCache& assets;
        Font* font = nullptr;
        const Translations* texts = nullptr;
        UiServices services;
    };

    // Reads and checks a replay file: "" and the record when it can be watched, else the text
    // key of the reason ("replay.unreadable", "replay.other_content", "replay.mismatch").
    static std::string load(const std::string& path, const GameContent& content, ReplayRecord& out);

    // `refusal` non-empty: the screen shows that text key instead of a level.
    ReplayScreen(UiRoot& ui, Parts parts, const ReplayRecord& record, std::string refusal);
    ~ReplayScreen() override;

    void fixed_update(double step_s) override;
    void frame_update(double frame_s, double fraction) override;
    void draw(DrawList& list) const override;
    void layout(int window_w, int window_h) override;
    bool cancel() override;
    bool shows_text(const std::string& text) const override;

    void set_paused(bool paused);
    void set_speed(int speed);
    bool paused() const override { return _paused; }
    int speed() const { return _speed; }
    // The recorded ticks are all played (or the level ended on its own).
    bool ended() const;
    const GameView& view() const { return _view; }
    GameView& view() { return _view; }

    // Back, or cancel: leave the replay.
    std::function<void()> leave;

private:
    void build_controls();
    void focus_later(Control& control);
    void refresh();
    std::string tr(const std::string& key) const;

    Parts _p;
    GameView _view;
    BarDecor _decor;
    Hud _hud;
    int _ticks = 0;
    std::string _refusal;
    bool _paused = false;
    int _speed = 1;
    bool _end_shown = false;
    Label* _status = nullptr;
};
