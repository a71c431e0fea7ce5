#pragma once

#include "tools/RunPolicy.hpp"

#include <string>
#include <vector>

class RunState;
class ScreenHost;

// Takes the run's decisions on the run screens the way a player does: it asks the headless
// run's policy what it would do with the run as it stands, then focuses that control by its
// element name and presses it. It never calls the run service itself, so what it exercises is
// the screens, and a run played by it ends where `vela-sim run` with the same seed, bot and
// policy ends.
class RunPilot
{
public:
    // Frames a screen is left to settle (its focus, a rebuild) before a press.
    static constexpr int SETTLE_FRAMES = 2;

    RunPilot(RunPolicy::Kind kind, const RunState& run, ScreenHost& host)
        : _policy(kind), _run(run), _host(host)
    {
    }

    // Once per frame after the host applied its screen change.
    void frame();

    // The element names that carry a decision, the likeliest first ("choose canal_1a" -> its token).
    static std::vector<std::string> elements_for(const std::string& screen, const std::string& decision);

    // The first press that could not be made; empty while all went well.
    const std::string& failure() const { return _failure; }
    int presses() const { return _presses; }

private:
    std::string decision() const;

    RunPolicy _policy;
    const RunState& _run;
    ScreenHost& _host;
    std::string _screen;
    int _settled = 0;
    int _presses = 0;
    std::string _failure;
};
