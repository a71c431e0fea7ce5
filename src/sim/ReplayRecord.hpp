#pragma once

#include "content/GameContent.hpp"
#include "content/ValueRanges.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/SimCommand.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LevelSim;

// A level played once, kept so that it can be played again exactly: which catalogue, the setup,
// every command at the tick it applied, how long it ran and the hash of its event log.
struct ReplayRecord
{
    static constexpr int FORMAT = 1;
    // The catalogue with the fixture folder on top; otherwise the shipped data alone.
    static constexpr const char* FIXTURES = "fixtures";
    static constexpr const char* STANDARD = "standard";
    // A file may ask for at most a day of level time, so a hostile one cannot hang a replay.
    static constexpr int MAX_TICKS = 24 * 60 * 60 * 240;
    // A replay file is untrusted, and no run comes near these; past them the level's sums could overflow.
    // The limits are those of the data's range table, so whatever the data allows replays.
    static constexpr int MAX_LIVES = ValueRanges::MAX_LIVES;
    static constexpr int MAX_CARD_LEVEL = ValueRanges::MAX_CARD_LEVEL;
    static constexpr double MAX_MAGNITUDE =
        ValueRanges::MAX_MAGNITUDE; // stats, card parameters and house charge
    // No recording holds more: a command is a player's key press, and a setup names a few hundred
    // ids at most. A file past them is refused before anything is built from it.
    static constexpr std::size_t MAX_COMMANDS = 500'000;
    static constexpr std::size_t MAX_ENTRIES = 10'000;

    std::string content = STANDARD;
    LevelSetup setup;
    std::string bot;
    int ticks = 0;
    std::vector<SimCommand> commands;
    std::string log_hash;

    // The record of a level that has been played with `record_log` set.
    static ReplayRecord of(const LevelSim& sim, const LevelSetup& setup, const std::string& content_name,
                           const std::string& bot);
    // The level built again from the setup, with every command applied at its tick, stepped for
    // the recorded number of ticks or until it ends.
    std::unique_ptr<LevelSim> play_back(const GameContent& content) const;
    Json to_json() const;
    // Reads a record against its catalogue; on failure `error` says why and the record is empty.
    static bool from_json(const Json& record, const GameContent& content, ReplayRecord& out,
                          std::string& error);
    // Which catalogue a record asks for, read before the catalogue is loaded.
    static std::string content_of(const Json& record);

    static Json setup_to_json(const LevelSetup& setup);
    static bool setup_from_json(const Json& record, const GameContent& content, LevelSetup& out,
                                std::string& error);
    // False, with `error` naming the field, when lives, a stat, a card level or parameter or the house
    // charge lies outside the limits above. Play refuses such a setup too, so every recording replays.
    static bool check_setup(const LevelSetup& setup, std::string& error);

    static std::string hash_text(std::uint64_t hash);
};
