#pragma once

#include "content/GameContent.hpp"
#include "run/LevelOutcome.hpp"
#include "run/RunData.hpp"
#include "sim/LevelSetup.hpp"
#include "sim/Pcg32.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

// The state machine of one run: route choices, level setups and results, rewards, shops, break
// rooms and relics, to the results. Every player decision checks the step it belongs to and is
// refused otherwise, so a doubled press or a stale screen can never move the run twice.
class RunFlow
{
public:
    enum class Step
    {
        CHOOSE,
        LEVEL,
        REWARD,
        SHOP,
        BREAK_ROOM,
        RESULTS,
        RELIC
    };
    static const char* step_name(Step step);

    // opts: "seed" (required), "seeded", "difficulty", "fresh_shift", "starter_pack", "levels".
    static RunFlow start(const GameContent& content, const Json& profile, const Json& opts);
    // A run record already read and checked (`RunData::from_dict`); step and offers from its checkpoint.
    static RunFlow resume(const GameContent& content, const Json& profile, RunData run);

    const GameContent& content() const { return *_content; }

    std::vector<RouteNode> choices() const;
    bool choose(const std::string& node_id);
    // Only at step LEVEL; nothing otherwise. Marks the level as in progress.
    std::optional<LevelSetup> level_setup();
    // The same setup without starting anything: what the level will be when it starts.
    std::optional<LevelSetup> planned_setup() const;
    // Guests the chosen level plans, intro packs and the boss counted, from the very setup the
    // level is played with (0 away from step LEVEL): the number the pre-level screen shows.
    int guest_count() const;
    bool on_life_lost(int lives);
    bool finish_level(const LevelOutcome& outcome);
    void offer_reward(const RouteNode& node);
    // The rarities a node kind's reward keeps to while it can ("bonus": rare and better, "hard_shift":
    // very rare); empty for no limit.
    static std::vector<std::string> rarity_limit(const std::string& kind);
    std::map<std::string, double> weights() const;

    bool pick(const std::string& card);
    bool skip();
    bool take_bonus_life();
    bool reroll();
    void add_card(const std::string& card);
    // Next slot; only from a reward (not the starting pick), a supply stop or a break room.
    bool advance();
    bool abandon();

    int reputation() const;
    Json reputation_parts() const;
    bool has_talent(const std::string& id) const;
    Json talent_modifiers() const;
    int rerolls_per_city() const;
    Pcg32 rng(const std::string& stream, const std::string& suffix = "") const;

    void capture_pending();
    void restore_pending();

    RunData run;
    Json profile = Json::object();
    Step step = Step::CHOOSE;
    std::vector<std::string> offer;
    std::vector<std::string> relic_offer;
    bool offer_bonus_life = false;
    std::vector<std::string> shop_stock;
    int shop_rerolls = 0;
    Json last_level = Json::object();
    bool start_pick = false;

private:
    explicit RunFlow(const GameContent& content) : _content(&content) {}
    void end(bool won);
    void end_start_pick();
    const Json& starter() const;
    const Json& run_tuning(const std::string& key) const;

    const GameContent* _content;
    // The life the "fragile" curse lent out of the run for the level being played.
    bool _fragile_loan = false;
};
