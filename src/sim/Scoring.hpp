#pragma once

#include "content/Json.hpp"
#include "sim/SimEvent.hpp"

#include <cstdint>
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

    // What the HUD shows; points use the whole-number form below.
    double multiplier() const;
    // The multiplier in thousandths, worked out in whole numbers: 1 + 0.1 x 13 is 2300 on every
    // machine, where the floating-point sum lands a hair under 2.3 and rounds a 25-point hit down.
    std::int64_t multiplier_milli() const;
    // The highest multiplier the chain can reach now: the cap (or a card's cap instead) plus bonuses.
    double top_multiplier() const;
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
    std::int64_t top_milli() const;

    Emit _emit;
};
