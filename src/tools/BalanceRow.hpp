#pragma once

#include <map>
#include <string>

// One level's figures from a balance run: how often the bot cleared it and what a typical game
// looked like, averaged over every seed played.
struct BalanceRow
{
    std::string level;
    std::string city;
    std::string slot; // route slot ("R1" ... "R4"), "" for a level off the route
    int runs = 0;
    int clears = 0;
    double clear_rate = 0.0; // 0 to 1
    double mean_score = 0.0;
    double mean_lives_lost = 0.0;
    double mean_watchdog_hits = 0.0;
    double mean_length_s = 0.0;
    int watchdog_hits = 0; // total over all runs; a balance run wants 0
    // The bot's own first hits over all runs and the wrong ones among them: the share should be its
    // profile's wrong-drink chance.
    int own_hits = 0;
    int own_wrong_hits = 0;
    std::map<std::string, int> lives_lost; // reason ("guest", "glass_missed", "spill", "target") -> total
    std::map<std::string, int> triggered;  // card rule -> times it announced itself, over all runs
    int double_orders = 0;                 // double orders judged over all runs, and those made
    int double_orders_done = 0;
};
