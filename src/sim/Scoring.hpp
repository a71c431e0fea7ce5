#pragma once

#include "content/Json.hpp"
#include "sim/SimEvent.hpp"

#include <functional>
#include <map>
#include <string>

// Points, tips and the serve chain of one level. The chain multiplies points and feeds the house
// move, so every change is reported as an event: the view, the HUD and the run all learn about it
// from the log alone.
class Scoring
{
public:
    using Emit = std::function<void(SimEvent)>;

    Scoring(const Json& tuning, Emit emit);

    double multiplier() const;
    void add_points(int base, bool multiplied = true, const std::string& source = "drinks");
    void chain_up(int amount = 1);
    void chain_break(const std::string& reason);
    void add_tips(int amount, const std::string& reason);

    int chain = 0;
    int best_chain = 0;
    int score = 0;
    int tips = 0;
    double per_chain = 0.1;
    double cap = 3.0;
    std::function<void(int)> on_chain_up;
    double cap_override = 0.0;
    double cap_bonus = 0.0;
    int halve_breaks = 0;
    std::map<std::string, int> parts;

private:
    Emit _emit;
};
