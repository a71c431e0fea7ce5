#include "sim/Scoring.hpp"

#include "content/JsonRead.hpp"
#include "sim/SimEvents.hpp"

#include <algorithm>
#include <cmath>

Scoring::Scoring(const Json& tuning, Emit emit) : _emit(std::move(emit))
{
    const Json& section = JsonRead::get(tuning, "chain");
    per_chain = JsonRead::opt_number(section, "mult_per_chain", per_chain);
    cap = JsonRead::opt_number(section, "mult_cap", cap);
}

double Scoring::multiplier() const
{
    double top = (cap_override > 0.0 ? cap_override : cap) + cap_bonus;
    return std::min(1.0 + per_chain * chain, top);
}

void Scoring::add_points(int base, bool multiplied, const std::string& source)
{
    // round takes halves away from zero, as a player reading 22.5 expects 23. Cards and stats can
    // make any of these numbers huge, so the sums saturate instead of overflowing.
    int gained = multiplied ? JsonRead::to_int(std::round(base * multiplier())) : base;
    score = JsonRead::to_int(static_cast<double>(score) + gained);
    parts[source] = JsonRead::to_int(static_cast<double>(parts[source]) + gained);
    _emit(SimEvent(SimEvents::SCORE_CHANGED).set("score", score).set("gained", gained));
}

void Scoring::chain_up(int amount)
{
    chain = JsonRead::to_int(static_cast<double>(chain) + amount);
    best_chain = std::max(best_chain, chain);
    _emit(SimEvent(SimEvents::CHAIN_CHANGED).set("chain", chain).set("reason", "up"));
    if (on_chain_up)
        on_chain_up(amount);
}

void Scoring::chain_break(const std::string& reason)
{
    if (chain == 0)
        return;
    if (halve_breaks > 0)
    {
        --halve_breaks;
        chain /= 2;
    }
    else
        chain = 0;
    _emit(SimEvent(SimEvents::CHAIN_CHANGED).set("chain", chain).set("reason", reason));
}

void Scoring::add_tips(int amount, const std::string& reason)
{
    tips = JsonRead::to_int(static_cast<double>(tips) + amount);
    _emit(SimEvent(SimEvents::TIPS_CHANGED).set("tips", tips).set("gained", amount).set("reason", reason));
}
