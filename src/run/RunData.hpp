#pragma once

#include "content/ContentIds.hpp"
#include "content/GameContent.hpp"
#include "content/ValueRanges.hpp"
#include "run/RouteBuilder.hpp"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Everything a run is, and the content of the run save file. It is written after every decision,
// so a run closed or crashed at any moment continues exactly where it stood.
struct RunData
{
    static constexpr int VERSION = 1;
    // Score, tips and the other counters stop here; far past any run, far below the int limit.
    static constexpr int MAX_COUNTER = 1'000'000'000;
    // Lives and rerolls a run can hold at most; cards and relics that would give more stop here,
    // so a run the game plays always reads back.
    static constexpr int MAX_LIVES = ValueRanges::MAX_LIVES;
    static constexpr int MAX_REROLLS = ValueRanges::MAX_REROLLS;
    // Entries a map of ids the run keeps (stats, the snapshot's seen and unlocked ids) may hold.
    static constexpr std::size_t MAX_ENTRIES = 10'000;
    // Max lives, lives and rerolls after a card or relic adds to them, within the limits above.
    static void add_lives_and_rerolls(RunData& run, const Json& values);
    // Card id -> level, in the order the cards were first gained (stats are applied in this order).
    using Cards = std::vector<std::pair<std::string, int>>;

    std::string seed_text;
    bool seeded = false;
    std::string difficulty = ContentIds::Difficulties::STANDARD;
    bool fresh_shift = false;
    std::string starter_pack;
    Json snapshot = Json::object();
    RouteBuilder::Map map;
    std::map<std::string, std::string> choices;
    int city_index = 0;
    int slot_index = 0;
    int lives = 3;
    int max_lives = 5;
    int tips = 0;
    Cards upgrades;
    std::map<std::string, bool> consumed;
    std::vector<std::string> relics;
    double house_charge = 0.0;
    int rerolls_left = 0;
    bool level_in_progress = false;
    int score = 0;
    int levels_cleared = 0;
    int finales_cleared = 0;
    int guests_satisfied = 0;
    int lives_lost = 0;
    bool won = false;
    bool ended = false;
    Json stats = Json::object();
    Json pending = Json::object();
    std::string last_level_id;

    // A counter plus an amount, held within 0..MAX_COUNTER.
    static int add_counter(int value, long long amount);

    std::string city() const;
    const std::vector<RouteNode>& current_slot() const;
    const RouteNode* chosen_node() const;
    std::string choice_key() const;
    int upgrade_level(const std::string& id) const;
    void set_upgrade_level(const std::string& id, int level);
    bool holds_relic(const std::string& id) const;

    Json to_dict() const;
    // A saved run is untrusted: every id is checked against the catalogue and every index and count
    // against its range. A record that fails is no run at all; the reasons go to `errors` and the log.
    static std::optional<RunData> from_dict(const Json& d, const GameContent& content,
                                            std::vector<std::string>* errors = nullptr);
    std::vector<std::string> check(const GameContent& content) const;

    bool operator==(const RunData& other) const;
};
