/*
 * Groups the plain value types for parsed records, with small predicates that work out what a
 * drink or guest is from its numbers. Numbers, flags and Json fields carry defaults, so a
 * default-made record is fully defined and none of the predicates holds for it. GameContent keeps
 * drinks, guests and levels in maps by id and packs in a list. A pack owns its spawns by value, so
 * copying a pack copies them too.
 */
#pragma once

#include "content/Json.hpp"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The five kinds of data record the rules read often enough to be worth typed fields. Everything
// else stays a string-keyed map as it was in the file.
struct Defs
{
    struct DrinkDef
    {
        std::string id;
        int index = 0;
        double speed = 0.0;
        double knockback_px = 0.0;
        std::string icon;
        double pass_through_speed = 0.0;
        int pass_through_hits = 0;
        double pass_through_knockback_px = 0.0;
        double slow_factor = 1.0;
        double slow_duration_s = 0.0;

        bool is_pass_through() const { return pass_through_hits > 0; }
        // The duration alone decides: a slow_factor of 0.5 with a slow_duration_s of 0 does not
        // count as slowing.
        bool slows() const { return slow_duration_s > 0.0; }
    };

    struct GuestDef
    {
        std::string id;
        double speed = 0.0;
        int segments = 1;
        int wrong_gain = 0;
        int satisfy_score = 0;
        double telegraph_s = 0.0;
        bool blocks_pass_through = false;
        double pair_gap_px = 0.0;
        std::string sprite;
        std::pair<int, int> size{0, 0};
        std::string sfx_arrive;
        Json boss = Json::object();

        bool is_pair() const { return pair_gap_px > 0.0; }
        // Needs at least one key, so both the default {} and a null give false.
        bool is_boss() const { return boss.is_object() && !boss.empty(); }
    };

    struct SpawnDef
    {
        double t = 0.0;
        std::string lane;
        std::string type;
        std::string order;
    };

    struct PackDef
    {
        std::string id;
        std::vector<std::string> tags;
        std::vector<std::string> types;
        double duration = 0.0;
        std::vector<SpawnDef> spawns;
        double quiet_after_s = 0.0;
        std::string source; // file the pack came from, for error messages
    };

    struct LevelDef
    {
        std::string id;
        std::string city;
        std::string bar;
        std::string node_type;
        int guest_count = 0;
        double speed_mult = 1.0;
        double pack_gap_s = 0.0;
        std::vector<std::string> pack_tags;
        std::map<std::string, double> mix;
        std::map<std::string, double> order_weights;
        std::vector<Json> events;
        std::string music;
        std::string reward_profile;
        int arcade_target = 0;
        std::string bonus_rule;
        std::string boss;
        Json raw = Json::object();
        std::string source;
    };
};
