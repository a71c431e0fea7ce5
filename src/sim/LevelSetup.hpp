#pragma once

#include "content/ContentIds.hpp"
#include "content/Defs.hpp"
#include "content/Json.hpp"

#include <map>
#include <string>
#include <vector>

// The parameters of one level instance: which level, under which seed and node, with what the run
// brings into it (lives, house charge, stats and card handlers). A level is a pure function of this
// record, the catalogue and the commands it receives.
struct LevelSetup
{
    Defs::LevelDef level;
    std::string difficulty = ContentIds::Difficulties::STANDARD;
    std::string run_seed = "TEST-0000";
    std::string node_id;
    int lives = 3;
    int max_lives = 5;
    bool tutorial_speed = false;
    bool auto_catch = false;
    std::string curse;
    bool fragile_taken = false;
    bool record_log = false;
    bool report_errors = true;
    std::vector<std::string> shelf;
    std::string house_move;
    double house_charge = 0.0;
    double house_charge_scale = 1.0;
    bool seen_all = true;
    std::map<std::string, bool> seen;
    std::map<std::string, double> stats;
    // handler id -> {"level": int, "params": object}
    std::map<std::string, Json> handlers;

    static LevelSetup make(const Defs::LevelDef& level_def, const std::string& profile,
                           const std::string& seed_text, const Json& tuning);

    double stat(const std::string& name, double fallback = 0.0) const;
    // A stat used as a count, clamped to the int range.
    int stat_int(const std::string& name) const;
    double house_duration_bonus(const std::string& move) const;
    int house_extra_serves(const std::string& move) const;
    bool has_seen(const std::string& id) const;
};
