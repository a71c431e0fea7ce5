/*
 * Turns the player's saved profile into JSON and back, and changes its totals, purchases and
 * archive in memory. size_error() measures a document without altering it, while from_dict()
 * replaces an over-long map with an empty one, so a caller that wants to hear about excess must
 * ask size_error() first. Integer sums go through add_clamped(), and maps used as sets store id ->
 * true, with the presence of the key as the test.
 */
#include "run/ProfileData.hpp"

#include "content/JsonRead.hpp"

#include <fmt/format.h>
#include <limits>

namespace
{
// The map under `key`, moved out of `d`; an empty one when it is absent, not a map, or longer than
// any profile holds (only a newer game's file, read but never written, gets this far with one).
Json take_map(Json& d, const char* key)
{
    auto it = d.find(key);
    if (it == d.end() || !it->is_object() || it->size() > ProfileData::MAX_ENTRIES)
        return Json::object();
    // Leaves a moved-from value under the key, so a key of `d` can be taken once only.
    return std::move(*it);
}

// A set is a map id -> true; anything else under a counter key is not a set we made.
Json counter_sets(Json& d)
{
    Json out = Json::object();
    // take_map() bounds the number of sets; the loop below bounds each set on its own, dropping a
    // bad one and keeping the rest.
    Json in = take_map(d, "counters");
    for (auto it = in.begin(); it != in.end(); ++it)
        if (it.value().is_object() && it.value().size() <= ProfileData::MAX_ENTRIES)
            JsonRead::append_new_key(out, it.key(), std::move(it.value()));
    return out;
}
} // namespace

Json ProfileData::snapshot(bool fresh_shift) const
{
    Json snap = Json::object();
    snap["unlocked"] = unlocked;
    snap["talents"] = fresh_shift ? Json::object() : talents_on;
    snap["seen"] = seen;
    snap["first_run"] = !tutorial_done;
    snap["seen_all"] = false;
    return snap;
}

bool ProfileData::is_unlocked(const std::string& id, int cost) const
{
    return cost <= 0 || unlocked.contains(id);
}

// Refuses without changing anything when the id is owned or too dear. Reputation equal to the cost
// is enough: 30 with a cost of 30 leaves 0. Prerequisites are not looked at here;
// Repertoire::buy() does that before calling.
bool ProfileData::buy(const std::string& id, int cost)
{
    if (unlocked.contains(id) || reputation < cost)
        return false;
    // Widened before negating, since negating the lowest int would overflow.
    reputation = add_clamped(reputation, -static_cast<long long>(cost));
    unlocked[id] = true;
    return true;
}

void ProfileData::add_archive(const Json& entry)
{
    // The front insert can push a full list to 51; the loop then drops the last entry, the oldest.
    archive.insert(archive.begin(), entry);
    while (archive.size() > static_cast<size_t>(ARCHIVE_SIZE))
        archive.erase(archive.end() - 1);
}

void ProfileData::add_lifetime(const std::string& name, int amount)
{
    lifetime[name] = add_clamped(JsonRead::opt_int(lifetime, name, 0), amount);
}

std::string ProfileData::record_key(const std::string& difficulty, bool fresh)
{
    return fmt::format("{}:{}", difficulty, fresh ? "fresh" : "normal");
}

Json ProfileData::to_dict() const
{
    Json d = Json::object();
    d["version"] = VERSION;
    d["reputation"] = reputation;
    d["unlocked"] = unlocked;
    d["talents_on"] = talents_on;
    d["cosmetics"] = cosmetics;
    d["seen"] = seen;
    d["tutorial_done"] = tutorial_done;
    d["achievements"] = achievements;
    d["counters"] = counters;
    d["records"] = records;
    d["longest_run_levels"] = longest_run_levels;
    d["archive"] = archive;
    d["lifetime"] = lifetime;
    return d;
}

std::string ProfileData::size_error(const Json& d)
{
    auto too_long = [](const std::string& key, const Json& v, std::size_t cap)
    {
        return (v.is_object() || v.is_array()) && v.size() > cap
                   ? fmt::format("\"{}\" holds {} entries, more than {}", key, v.size(), cap)
                   : std::string();
    };
    for (const char* key :
         {"unlocked", "talents_on", "cosmetics", "seen", "achievements", "counters", "records", "lifetime"})
        if (std::string e = too_long(key, JsonRead::get(d, key), MAX_ENTRIES); !e.empty())
            return e;
    if (std::string e = too_long("archive", JsonRead::get(d, "archive"), ARCHIVE_SIZE); !e.empty())
        return e;
    // Sets inside the counters are measured separately, as the loop above only saw how many there
    // are.
    for (const auto& [key, set] : JsonRead::opt_object(d, "counters").items())
        if (std::string e = too_long("counters." + key, set, MAX_ENTRIES); !e.empty())
            return e;
    return "";
}

ProfileData ProfileData::from_dict(Json d)
{
    ProfileData p;
    p.reputation = JsonRead::opt_int(d, "reputation", 0);
    p.unlocked = take_map(d, "unlocked");
    p.talents_on = take_map(d, "talents_on");
    p.cosmetics = take_map(d, "cosmetics");
    p.seen = take_map(d, "seen");
    p.tutorial_done = JsonRead::opt_bool(d, "tutorial_done", false);
    p.achievements = take_map(d, "achievements");
    p.counters = counter_sets(d);
    p.records = take_map(d, "records");
    p.longest_run_levels = JsonRead::opt_int(d, "longest_run_levels", 0);
    // Entries that are not objects are skipped without using up a place; from a longer list the
    // first 50, the newest, are kept.
    if (auto it = d.find("archive"); it != d.end() && it->is_array())
        for (Json& entry : *it)
            if (entry.is_object() && p.archive.size() < ARCHIVE_SIZE)
                p.archive.push_back(std::move(entry));
    p.lifetime = take_map(d, "lifetime");
    return p;
}

void ProfileData::add_to_counter(Json& counters, const std::string& key, const std::string& id)
{
    if (!counters.is_object())
        counters = Json::object();
    Json& set = counters[key];
    if (!set.is_object())
        set = Json::object();
    set[id] = true;
}

int ProfileData::add_clamped(int a, long long b)
{
    // Summed as long long, so the int range can be tested after adding: 2147483647 + 1 gives
    // 2147483648 here and comes back as 2147483647.
    long long sum = a + b;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
