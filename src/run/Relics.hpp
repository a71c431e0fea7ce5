#pragma once

#include "content/GameContent.hpp"
#include "run/RunData.hpp"

#include <string>

class RunFlow;

// Lasting trophies of a cleared city. They never level up and are never used up: they add
// modifiers to every later level and a few run values the flow reads (reward cards, tips, starting
// house charge, lives).
class Relics
{
public:
    static bool open(RunFlow& flow);
    static bool pick(RunFlow& flow, const std::string& id);
    static int value(const GameContent& content, const RunData& run, const std::string& key);
    static Json modifiers(const GameContent& content, const RunData& run);
    static const std::vector<std::string>& run_keys();
};
