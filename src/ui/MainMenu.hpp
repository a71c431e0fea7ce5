#pragma once

#include "run/AssetTable.hpp"
#include "ui/MenuScreen.hpp"

#include <functional>
#include <optional>
#include <string>

class GameContent;
class InputMap;
class RunState;
class SaveSystem;
class Label;
struct RunData;

// The hub every run begins from: continue the saved run or play, the round tiles to the
// repertoire, the collection and the settings, quit with its question, the best score and the
// game's version; nobody touching anything for a while starts the attract demo.
class MainMenu : public MenuScreen
{
public:
    // Named through the asset table, so the data check proves them present.
    static inline const std::string KEYART = AssetTable::logo(AssetTable::KEYART);
    static inline const std::string WORDMARK = AssetTable::logo(AssetTable::WORDMARK);
    static constexpr double LOGO_SCALE = 1.6;

    struct Parts
    {
        const GameContent& content;
        SaveSystem& saves;
        RunState& run;
        // Someone is there: read for the idle time.
        const InputMap* input = nullptr;
        // The platform's quit; empty where a game cannot quit itself (phones, browsers).
        std::function<void()> quit;
        // Whether the place has a screen yet; a tile without one is shown disabled.
        std::function<bool(const std::string& screen)> has_screen;
        // The game's version text (a build setting).
        std::string version;
    };

    MainMenu(UiServices services, Parts parts);

    void build() override;
    // Cancel does nothing here.
    void back() override {}
    void update(double dt_s) override;

    // Opens the quit question unless a question is open; true when it opened it now.
    bool ask_quit();
    // The highest normal-mode record of the three difficulties (0 without one).
    static int best_score(const GameContent& content, SaveSystem& saves);
    double idle_s() const { return _idle_s; }

private:
    void start_shift();
    std::string continue_line(const RunData& run) const;

    Parts _p;
    double _idle_s = 0.0;
    double _time_s = 0.0;
    uint64_t _activity = 0;
    Control* _logo = nullptr;
};
