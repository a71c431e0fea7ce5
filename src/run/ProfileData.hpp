#pragma once

#include "content/Json.hpp"

#include <string>

// Everything the game keeps about the player between runs. `profile.json` is exactly `to_dict()`;
// a file is untrusted, so `from_dict` takes each field only in the shape it should have and a fresh
// default otherwise.
class ProfileData
{
public:
    static constexpr int VERSION = 1;
    static constexpr int ARCHIVE_SIZE = 50;

    int reputation = 0;
    Json unlocked = Json::object();   // id -> true: bought cards, packs, talents, cosmetics
    Json talents_on = Json::object(); // talent id -> true
    Json cosmetics = Json::object();  // cosmetic kind -> cosmetic id worn
    Json seen = Json::object();       // guest types, level events, bar and bonus rules met
    bool tutorial_done = false;
    Json achievements = Json::object(); // achievement id -> Unix seconds of earning
    Json counters = Json::object();     // counter key -> (id -> true)
    Json records = Json::object();      // record_key -> best score
    int longest_run_levels = 0;
    Json archive = Json::array();   // past runs, newest first
    Json lifetime = Json::object(); // total name -> integer

    // What a run takes at its start: "unlocked", "talents" (none for a fresh shift), "seen",
    // "first_run", "seen_all".
    Json snapshot(bool fresh_shift) const;

    // Items that cost nothing are owned without an entry.
    bool is_unlocked(const std::string& id, int cost) const;
    bool buy(const std::string& id, int cost);
    void add_archive(const Json& entry);
    // Adds to a lifetime total, stopping at the int range instead of wrapping.
    void add_lifetime(const std::string& name, int amount);

    static std::string record_key(const std::string& difficulty, bool fresh);

    // Entries any map or list of the profile may hold; a real profile holds a few hundred ids.
    static constexpr std::size_t MAX_ENTRIES = 10'000;
    // Empty when every map and list of a saved profile is within MAX_ENTRIES (and the archive within
    // ARCHIVE_SIZE), else what is too long.
    static std::string size_error(const Json& d);

    Json to_dict() const;
    // Takes the document by value: the maps move out of it rather than being copied.
    static ProfileData from_dict(Json d);

    // Puts `id` into the set `key` of a counter map, making the set when it is absent.
    static void add_to_counter(Json& counters, const std::string& key, const std::string& id);
    // a + b held inside the int range.
    static int add_clamped(int a, long long b);

    bool operator==(const ProfileData& other) const = default;
};
