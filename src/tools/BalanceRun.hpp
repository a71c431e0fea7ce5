#pragma once

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "run/RunData.hpp"
#include "sim/LevelSetup.hpp"
#include "tools/BalanceRow.hpp"

#include <string>
#include <vector>

// Lets the bot play levels under a spread of seeds and sums up how they went: the figures behind
// `vela-sim balance`, which is how the level data is tuned.
class BalanceRun
{
public:
    struct Options
    {
        std::string bot = ContentIds::Bots::REFERENCE;
        std::string difficulty = ContentIds::Difficulties::STANDARD;
        int seeds = 100;
        // Played as in a player's first run: every guest type new, the opening levels at tutorial pace.
        bool first_run = false;
        double max_s = 900.0;
        // Cards held in every level played, at their levels.
        RunData::Cards cards;
    };
    // One card's sweep: the levels it was played in and how often its rule fired there.
    struct CardSweep
    {
        std::string card;
        std::string handler;
        int runs = 0;
        int fired = 0;
    };

    static BalanceRow level(const GameContent& content, const Defs::LevelDef& level, const Options& options);
    static std::vector<BalanceRow> levels(const GameContent& content, const std::vector<std::string>& ids,
                                          const Options& options);
    // Each card with a rule of its own, held alone at level 1 through the levels: a card whose rule
    // never fires changes nothing a player can see.
    static std::vector<CardSweep> cards(const GameContent& content, const std::vector<std::string>& ids,
                                        const Options& options);

    // Every level in the order a run meets it: city by city along the route, then levels on no route.
    static std::vector<std::string> route_order(const GameContent& content);
    // The city and route slot a level stands at; both "" for a level on no route.
    static std::pair<std::string, std::string> place(const GameContent& content, const std::string& level_id);

    static LevelSetup setup(const GameContent& content, const Defs::LevelDef& level, const Options& options,
                            const std::string& seed);
};
