#pragma once

#include "content/Defs.hpp"
#include "content/Json.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

// The content catalogue: every data file of one or more data folders, loaded once and read-only
// afterwards. Later folders add to or replace what earlier ones gave; bad records are refused with
// a line in `errors` and loading goes on.
class GameContent
{
public:
    using Records = std::map<std::string, Json>;

    Json tuning = Json::object();
    std::map<std::string, Defs::DrinkDef> drinks;
    std::vector<std::string> drink_ids;
    std::map<std::string, Defs::GuestDef> guests;
    Records cities;
    Records bars;
    Records house_moves;
    Records events;
    Records event_rules;
    Records bonus_rules;
    Records upgrades;
    std::vector<std::string> upgrade_ids;
    std::map<std::string, double> stat_base;
    std::vector<std::string> card_sets;
    Json set_bonus = Json::object();
    Records relics;
    std::vector<std::string> relic_ids;
    Records starter_packs;
    std::vector<std::string> starter_pack_ids;
    std::map<std::string, Defs::LevelDef> levels;
    std::vector<Defs::PackDef> packs;
    Records talents;
    std::vector<std::string> talent_ids;
    Records cosmetics;
    std::vector<std::string> cosmetic_ids;
    Records achievements;
    std::vector<std::string> achievement_ids;
    Json audio = Json::object();
    Json fx = Json::object();
    Json barks = Json::object();
    std::vector<std::string> errors;

    static GameContent load_dirs(const std::vector<std::string>& dirs);
    static GameContent standard();
    static GameContent with_test_fixtures();
    // The fixture folder's sandbox route: city id -> slot key -> level id.
    static Json sandbox_route();
    // False for a catalogue without its real levels: runs over it play the sandbox route.
    bool has_routes() const;

    // Tuning at section and key; section "" reads a top-level key. A missing key gives null and
    // logs once, so an overlay that drops a section never crashes a reader.
    const Json& t(const std::string& section, const std::string& key) const;
    double t_num(const std::string& section, const std::string& key, double fallback = 0.0) const;
    int t_int(const std::string& section, const std::string& key, int fallback = 0) const;
    bool t_bool(const std::string& section, const std::string& key, bool fallback = false) const;
    // Tuning value where the rules give a default in code: no log when absent.
    double t_opt(const std::string& section, const std::string& key, double fallback) const;
    std::vector<int> chain_milestones() const;

    const Defs::DrinkDef* drink(const std::string& id) const;
    const Defs::GuestDef* guest(const std::string& id) const;
    const Defs::LevelDef* level(const std::string& id) const;
    static const Json& record(const Records& records, const std::string& id);

    void load_dir(const std::string& dir);

private:
    mutable std::set<std::string> _missing_logged;
};
