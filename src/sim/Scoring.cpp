/*
 * Keeps the running score, tips and chain, and emits an event after each change. Factors held as
 * doubles are turned into whole thousandths before they are combined, and points use only that
 * form. add_points reads the chain as it stands, so running chain_up before or after it can change
 * the points gained.
 */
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

namespace
{
// Thousandths of a tuning or stat factor; a factor past a million times is held there, so every
// product below stays inside 64 bits.
constexpr std::int64_t MILLI = 1000;
constexpr double MILLI_LIMIT = 1e9;

std::int64_t to_milli(double factor)
{
    // NaN would pass through the clamp, and llround has no defined result for it.
    if (!std::isfinite(factor))
        return 0;
    return std::llround(std::clamp(factor * MILLI, -MILLI_LIMIT, MILLI_LIMIT));
}
} // namespace

std::int64_t Scoring::top_milli() const
{
    // A positive override replaces the cap even when it is lower; the bonus is added in both
    // cases.
    return to_milli(cap_override > 0.0 ? cap_override : cap) + to_milli(cap_bonus);
}

std::int64_t Scoring::multiplier_milli() const
{
    // With 0.1 per chain, chain 13 gives 1000 + 100 * 13 = 2300; chain 25 gives 3500, which a cap
    // of 3.0 holds at 3000.
    const std::int64_t from_chain = MILLI + to_milli(per_chain) * chain;
    return std::clamp(std::min(from_chain, top_milli()), static_cast<std::int64_t>(-MILLI_LIMIT),
                      static_cast<std::int64_t>(MILLI_LIMIT));
}

double Scoring::top_multiplier() const
{
    return static_cast<double>(top_milli()) / MILLI;
}

double Scoring::multiplier() const
{
    return static_cast<double>(multiplier_milli()) / MILLI;
}

void Scoring::add_points(int base, bool multiplied, const std::string& source)
{
    // Halves round away from zero, as a player reading 22.5 expects 23. Cards and stats can make
    // any of these numbers huge, so the sums saturate instead of overflowing.
    int gained = base;
    if (multiplied)
    {
        const std::int64_t scaled = static_cast<std::int64_t>(base) * multiplier_milli();
        // Integer division cuts toward zero, so half is added to the magnitude and the sign put
        // back: 25 at 2300 is 57500, then 58000 / 1000 = 58.
        const std::int64_t magnitude = ((scaled < 0 ? -scaled : scaled) + MILLI / 2) / MILLI;
        gained = JsonRead::to_int(static_cast<double>(scaled < 0 ? -magnitude : magnitude));
    }
    score = JsonRead::to_int(static_cast<double>(score) + gained);
    parts[source] = JsonRead::to_int(static_cast<double>(parts[source]) + gained);
    _emit(SimEvent(SimEvents::SCORE_CHANGED).set("score", score).set("gained", gained));
}

void Scoring::chain_up(int amount)
{
    chain = JsonRead::to_int(static_cast<double>(chain) + amount);
    best_chain = std::max(best_chain, chain);
    // Emitted before the callback, so events the callback causes come after this one.
    _emit(SimEvent(SimEvents::CHAIN_CHANGED).set("chain", chain).set("reason", "up"));
    if (on_chain_up)
        on_chain_up(amount);
}

void Scoring::chain_break(const std::string& reason)
{
    // A break at 0 sends no event and uses up no halving.
    if (chain == 0)
        return;
    if (halve_breaks > 0)
    {
        --halve_breaks;
        // Rounds down: 7 becomes 3 and 1 becomes 0.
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
