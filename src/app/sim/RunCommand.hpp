#pragma once

#include "run/RunData.hpp"

#include <string>
#include <vector>

// `vela-sim run`: a whole run played headless. A policy makes the player's decisions, the bot
// plays every level, and the route, the levels, the cards and the reputation are printed. The
// same seed, policy and bot always give the same run, byte for byte in the saved record.
class RunCommand
{
public:
    static constexpr const char* HELP =
        R"(  run [--seed CODE | --daily [--date YYYY-MM-DD]] [--difficulty ID] [--bot PROFILE]
      [--starter ID] [--policy first|random|greedy] [--save FILE] [--stop-after N] [--json]
      Plays a whole run headless: the policy takes the nodes, rewards, purchases, break-room
      options and relics, the bot plays every level. Prints the route taken, each level's
      result, the cards held and the reputation (--json: one JSON object). --save writes the
      run record after every decision and leaves the ended run in FILE. --stop-after N stops
      the run after the policy's Nth decision (levels are not decisions), saved part-way, so
      `vela-sim continue FILE` plays on from there. A run from a code named with --seed is a
      seeded run, as a code typed into the game is: it sets no records. Defaults: seed
      0000-0001, difficulty standard, bot reference, no starter pack, policy greedy.
      --daily plays today's run (the seed of the UTC date, the same for every player;
      docs/run.md), or that of --date; like the game's, it is a seeded run.
)";

    static int run(const std::vector<std::string>& args);
    // The one place a headless run is written.
    static bool save_run(const std::string& path, const RunData& run);
};
