#pragma once

#include "content/GameContent.hpp"
#include "run/RunData.hpp"
#include "sim/Pcg32.hpp"

#include <map>
#include <string>
#include <vector>

// Draws a set of distinct cards for the player to choose from: level rewards, the starting pick and
// supply stop stock. Each card gets a rarity by weight first, then a card of that rarity that the
// run may still receive; the caller brings the stream, so every offer is fixed by the seed. `only`
// limits the rarities while cards of them are left; past that the offer is filled from the others.
class RewardRoller
{
public:
    static const std::vector<std::string>& rarities();

    static std::vector<std::string> roll(const GameContent& content, const RunData& run, const Json& unlocked,
                                         int count, bool guaranteed_rare,
                                         const std::map<std::string, double>& weights, Pcg32& stream,
                                         const std::vector<std::string>& only = {});
    static std::vector<std::string> eligible(const GameContent& content, const RunData& run,
                                             const Json& unlocked, const std::string& rarity,
                                             const std::vector<std::string>& exclude);
};
