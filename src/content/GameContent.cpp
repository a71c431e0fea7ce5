/*
 * Fills a catalogue by running one ContentLoader per folder over the same object, in the order
 * given, and then answers lookups on it. Tuning reads go through t(), whose null for a missing key
 * the typed readers turn into the caller's fallback. Lookups by id answer a miss with a null
 * pointer or the shared null value. What they return on a hit points into the catalogue, so it is
 * good only while the catalogue lives and that entry stays in place.
 */
#include "content/GameContent.hpp"

#include "content/ContentIds.hpp"
#include "content/ContentLoader.hpp"
#include "content/JsonRead.hpp"
#include "content/Log.hpp"
#include "content/ResourceRoot.hpp"
#include "content/TextFile.hpp"

GameContent GameContent::load_dirs(const std::vector<std::string>& dirs)
{
    GameContent content;
    for (const std::string& dir : dirs)
        content.load_dir(dir);
    return content;
}

void GameContent::load_dir(const std::string& dir)
{
    ContentLoader(*this, dir).load();
}

GameContent GameContent::standard()
{
    return load_dirs({ResourceRoot::data_dir()});
}

GameContent GameContent::with_test_fixtures()
{
    // The fixture folder comes last, so its records are loaded over the standard ones.
    return load_dirs({ResourceRoot::data_dir(), ResourceRoot::fixture_dir()});
}

Json GameContent::sandbox_route()
{
    auto text = TextFile::read(ResourceRoot::fixture_dir() + "/route_sandbox.json");
    if (!text)
        return Json::object();
    Json doc = JsonRead::parse(*text);
    // An unreadable file, bad JSON and a "route" that is not an object end alike as {}. The route
    // is returned by value, so it is copied out before doc is destroyed.
    return JsonRead::opt_object(doc, "route");
}

bool GameContent::has_routes() const
{
    // Only this one city is asked: routes given for other cities alone still give false.
    return !JsonRead::opt_object(record(cities, ContentIds::Cities::CANAL), "route").empty();
}

const Json& GameContent::t(const std::string& section, const std::string& key) const
{
    const Json& holder = section.empty() ? tuning : JsonRead::get(tuning, section);
    const Json& value = JsonRead::get(holder, key);
    // A key written as null in the data counts as missing too.
    if (value.is_null())
    {
        std::string name = section.empty() ? key : section + "." + key;
        // insert() reports true only for a new name, which keeps a repeated read from logging
        // again. The set is mutable so that const readers can update it.
        if (_missing_logged.insert(name).second)
            Log::error(fmt::format("GameContent: tuning key {} is missing", name));
    }
    return value;
}

double GameContent::t_num(const std::string& section, const std::string& key, double fallback) const
{
    return JsonRead::as_number(t(section, key), fallback);
}

int GameContent::t_int(const std::string& section, const std::string& key, int fallback) const
{
    return JsonRead::as_int(t(section, key), fallback);
}

bool GameContent::t_bool(const std::string& section, const std::string& key, bool fallback) const
{
    const Json& v = t(section, key);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

double GameContent::t_opt(const std::string& section, const std::string& key, double fallback) const
{
    // Looks the value up without t(), which would log the absence.
    const Json& holder = section.empty() ? tuning : JsonRead::get(tuning, section);
    return JsonRead::opt_number(holder, key, fallback);
}

std::vector<int> GameContent::chain_milestones() const
{
    std::vector<int> out;
    const Json& list = t("chain", "milestones");
    if (list.is_array())
        for (const Json& v : list)
            if (v.is_number())
                out.push_back(JsonRead::as_int(v));
    return out;
}

const Defs::DrinkDef* GameContent::drink(const std::string& id) const
{
    auto it = drinks.find(id);
    return it == drinks.end() ? nullptr : &it->second;
}

const Defs::GuestDef* GameContent::guest(const std::string& id) const
{
    auto it = guests.find(id);
    return it == guests.end() ? nullptr : &it->second;
}

const Defs::LevelDef* GameContent::level(const std::string& id) const
{
    auto it = levels.find(id);
    return it == levels.end() ? nullptr : &it->second;
}

const Json& GameContent::record(const Records& records, const std::string& id)
{
    auto it = records.find(id);
    return it == records.end() ? JsonRead::null_value() : it->second;
}
