#pragma once

#include "content/GameContent.hpp"
#include "sim/LevelSim.hpp"

#include <memory>
#include <string>
#include <vector>

// A level of the small test catalogue with cards, stats and extra guest types added by the test,
// stepped by hand. It keeps its own copy of the catalogue, so a test may change tuning or add a
// boss type without touching what other tests read.
class ScriptedLevel
{
public:
    explicit ScriptedLevel(const std::string& level_id = "fix_canal");
    ScriptedLevel(const ScriptedLevel&) = delete;
    ScriptedLevel& operator=(const ScriptedLevel&) = delete;

    ScriptedLevel& card(const std::string& handler, Json params = Json::object(), int level = 1);
    ScriptedLevel& stat(const std::string& name, double value);
    // Adds a boss guest type: `boss` is its boss record ("rule", "every_s", ...).
    ScriptedLevel& boss_type(const std::string& id, Json boss, int segments = 6, double speed = 5.0);

    // Builds the level once the catalogue and setup are as the test wants them.
    LevelSim& start(int total_guests = 1000);
    LevelSim& sim() { return *_sim; }

    void run(int ticks);
    // Places a guest as the spawn runner would and returns its id.
    int place(int lane, const std::string& type, const std::string& order, double x);
    // The guest on the counter with this id, or nullptr once it has left.
    GuestState* guest(int id);
    // Walks the bartender to `lane` and waits until she can serve.
    void park(int lane);
    // Serves `drink` in the bartender's lane as soon as she can and steps until that drink has
    // hit a guest, popped or spilled; returns the drink's id (-1 when it never left).
    int shoot(const std::string& drink, int max_ticks = 600);

    std::vector<SimEvent> of_type(const std::string& type) const;
    // "upgrade_triggered" events of one card.
    std::vector<SimEvent> triggered(const std::string& handler) const;
    // "serve" events of drinks a card launched.
    std::vector<SimEvent> card_serves(const std::string& handler) const;

    GameContent content;
    LevelSetup setup;

private:
    std::unique_ptr<LevelSim> _sim;
};
