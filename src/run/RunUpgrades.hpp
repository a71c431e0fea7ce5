#pragma once

#include "content/GameContent.hpp"
#include "run/RunData.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Turns the cards, talents and relics of a run into what a level understands: a flat map of
// numeric stats and a map of rule handlers. Modifier order is part of the result ("add" and "mul"
// do not commute), so everything is applied in card order, then extras, then set bonuses.
class RunUpgrades
{
public:
    // The level stats the rules read, with the value a level assumes when nothing sets them.
    static const std::map<std::string, double>& stat_defaults();
    // Stats whose name goes on with "." and an id of another catalogue: prefix -> "drink" or "move".
    static const std::map<std::string, std::string>& stat_families();
    // The in-level card effects the level knows how to run.
    static const std::vector<std::string>& handler_ids();
    // Keys of a card's "run" map that the run flow reads.
    static const std::vector<std::string>& card_run_keys();
    static bool is_known_stat(const GameContent& content, const std::string& stat);

    static void apply(std::map<std::string, double>& stats, const Json& modifier, int level);

    static std::map<std::string, double> stats_for(const GameContent& content, const RunData::Cards& upgrades,
                                                   const Json& extra = Json::array());
    // Set id -> held cards of that set, in the order of each set's first card in the card map.
    static std::vector<std::pair<std::string, int>> set_counts(const GameContent& content,
                                                               const RunData::Cards& upgrades);
    static std::map<std::string, Json> handlers_for(const GameContent& content,
                                                    const RunData::Cards& upgrades,
                                                    const std::map<std::string, bool>& consumed);
    static int run_value(const GameContent& content, const RunData::Cards& upgrades, const std::string& key);
    static bool is_stackable(const GameContent& content, const std::string& id);
};
