#pragma once

#include "content/GameContent.hpp"
#include "ui/RunScreen.hpp"

#include <functional>
#include <string>
#include <vector>

class RunFlow;

// The briefing before a level: the bar, where it is, its room, how many guests come and what the
// night holds (curse, bar rule, bonus rule, events, score target, the city's house move).
class PreLevelScreen : public RunScreen
{
public:
    PreLevelScreen(UiRoot& ui, UiServices services, RunState& run, std::function<void()> start_requested);

    // The level's events, each once, in the order the night first brings them.
    static std::vector<std::string> event_ids(const GameContent& content, const Defs::LevelDef& level);

protected:
    void build(VBox& col) override;

private:
    std::function<void()> _start;
};
