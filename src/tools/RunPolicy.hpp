#pragma once

#include "run/RunFlow.hpp"

#include <optional>
#include <string>

// Makes the player's decisions of a headless run: which node, which card, what to buy, which
// break-room option, which relic. "first" always takes the first thing offered, "random" any
// allowed decision, "greedy" what a sensible player would take. Random draws come from the run's
// own stream "policy", one fresh stream per decision keyed by the run's state, so a run replays from
// its seed and a continued run decides as the uninterrupted one would.
class RunPolicy
{
public:
    enum class Kind
    {
        FIRST,
        RANDOM,
        GREEDY
    };
    static std::optional<Kind> parse(const std::string& name);

    explicit RunPolicy(Kind kind) : _kind(kind) {}

    // One decision for the flow's current step (not LEVEL or RESULTS), applied to the flow. The text
    // says what was decided; empty when the step has no decision to make.
    std::string decide(RunFlow& flow);

    // How much a sensible player wants a card now; higher is better.
    static double card_value(const RunFlow& flow, const std::string& card);

private:
    std::string choose_node(RunFlow& flow);
    std::string reward(RunFlow& flow);
    std::string shop(RunFlow& flow);
    std::string break_room(RunFlow& flow);
    std::string relic(RunFlow& flow);
    // Index in [0, n) from a fresh stream; the first for every policy but "random".
    size_t any(const RunFlow& flow, size_t n) const;

    Kind _kind;
};
